#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane {

// Appends text as a JSON string: quotes, backslashes and control characters escaped, every
// other byte (UTF-8 included) as it is.
void AppendJsonString(std::string& out, std::string_view text);

// Writes one JSON value into a string the caller owns, separators placed as in
// {"key": [1, 2], "other": "x"}. Keeps track of open containers so that commas fall right;
// within an object every value follows a Key.
class JsonWriter {
 public:
  explicit JsonWriter(std::string& out) : out_(out) {}

  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  JsonWriter& Key(std::string_view key);
  JsonWriter& String(std::string_view text);
  // The same value, escaped a megabyte at a time; after each piece afterPiece() may take what
  // stands in the output away, so that a string of megabytes is not copied whole.
  JsonWriter& String(std::string_view text, const std::function<void()>& afterPiece);
  JsonWriter& Integer(std::int64_t value);
  JsonWriter& Bool(bool value);
  JsonWriter& Null();
  JsonWriter& StringArray(const std::vector<std::string>& items);
  // A value another writer wrote, as it stands: the separators fall as for any other value
  // (a writer's text does not depend on where its value is placed).
  JsonWriter& Raw(std::string_view value);

 private:
  void BeforeValue();

  std::string& out_;
  std::vector<bool> empty_;  // one per open container: nothing written in it yet
  bool afterKey_ = false;    // a key was written and waits for its value
};

}  // namespace Orvane
