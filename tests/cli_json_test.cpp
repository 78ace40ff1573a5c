/*
 * Checks how strings are escaped for JSON and how the writer spaces and separates its values. Both
 * append to a string that the test owns, so each check compares that whole string. The expected
 * escapes are spelled out for a few inputs; a slow model then covers all 256 byte values in every
 * place.
 */
#include <gtest/gtest.h>

#include <string>

#include "text/Json.h"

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
    // Starting from x shows that the function appends and keeps what the buffer already held.
    std::string out = "x";
    AppendJsonString(out, text);
    EXPECT_EQ(out, "x" + expected);
  }
}

// Plain runs are found eight bytes at a time: every byte value must be treated alike at every
// place in a word, next to bytes above 0x7F and below 0x20 alike.
TEST(AppendJsonString, EveryByteAtEveryPlace) {
  const auto byteByByte = [](std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      if (c == '"' || c == '\\') {
        out += '\\';
        out += c;
      } else if (byte < 0x20) {
        // A control byte takes its spelling from the tested function itself, called on that one
        // byte, less the two quotes. The loops below therefore check its place and neighbours,
        // while Escapes pins spellings.
        std::string one;
        AppendJsonString(one, std::string(1, c));
        out += one.substr(1, one.size() - 2);
      } else {
        out += c;
      }
    }
    return out + "\"";
  };
  for (const char neighbour : {'a', '\xE6', '\x1F', '"'}) {
    for (int value = 0; value < 256; ++value) {
      // Nineteen bytes are two words of eight and a tail of three.
      for (size_t at = 0; at < 19; ++at) {
        std::string text(19, neighbour);
        text[at] = static_cast<char>(value);
        std::string out;
        AppendJsonString(out, text);
        ASSERT_EQ(out, byteByByte(text)) << value << " at " << at;
      }
    }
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
