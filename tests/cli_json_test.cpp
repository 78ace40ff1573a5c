#include <gtest/gtest.h>

#include <string>

#include "cli/Json.h"

namespace Orvane::Cli {
namespace {

TEST(AppendJsonString, Escapes) {
  const std::pair<std::string, std::string> cases[] = {
      {"", R"("")"},
      {R"(a"b\c/d)", R"("a\"b\\c/d")"},
      {"\r\n\t\b\f", R"("\r\n\t\b\f")"},
      {std::string("\x01\x1F\0", 3), R"("\u0001\u001f\u0000")"},
      {"\x7F", "\"\x7F\""},
      {"M[S,if] ： 文", "\"M[S,if] ： 文\""},
  };
  for (const auto& [text, expected] : cases) {
    std::string out = "x";
    AppendJsonString(out, text);
    EXPECT_EQ(out, "x" + expected);
  }
}

TEST(JsonWriter, CommasFallBetweenMembersAndItems) {
  std::string out;
  JsonWriter json(out);
  json.BeginObject();
  json.Key("empty").StringArray({});
  json.Key("list").StringArray({"a", "", "b"});
  json.Key("rows").BeginArray();
  json.BeginObject().Key("n").Integer(-3).Key("ok").Bool(true).EndObject();
  json.BeginObject().EndObject();
  json.BeginArray().Bool(false).EndArray();
  json.EndArray();
  json.Key("last").String("z");
  json.EndObject();
  EXPECT_EQ(out, R"({"empty": [], "list": ["a", "", "b"], "rows": [{"n": -3, "ok": true}, {}, )"
                 R"([false]], "last": "z"})");
}

}  // namespace
}  // namespace Orvane::Cli
