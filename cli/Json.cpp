/*
 * Writes JSON piece by piece onto the end of a string, placing commas and escapes itself. The
 * stack empty_ holds one flag per open object or array, and afterKey_ marks a key still waiting
 * for its value. Callers must pair each Begin with its End, as nothing here checks it.
 */
#include "cli/Json.h"

namespace Orvane::Cli {
namespace {

// The two-character escapes of JSON; other control characters become \u00XX.
char ShortEscape(char c) {
  switch (c) {
    case '"':
      return '"';
    case '\\':
      return '\\';
    case '\b':
      return 'b';
    case '\f':
      return 'f';
    case '\n':
      return 'n';
    case '\r':
      return 'r';
    case '\t':
      return 't';
    default:
      return 0;
  }
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
  constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  // Runs of bytes that need no escape are copied at once: nearly every byte of a listing or a
  // trace is one.
  size_t plain = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Unsigned, because a signed char would make UTF-8 bytes from 0x80 up negative and so below
    // 0x20.
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte != '"' && byte != '\\') continue;
    out.append(text.data() + plain, i - plain);
    plain = i + 1;
    if (const char escape = ShortEscape(text[i])) {
      out += '\\';
      out += escape;
    } else {
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  out.append(text.data() + plain, text.size() - plain);
  out += '"';
}

// Puts ", " before every item but the first of a container. In {"a": 1, "b": 2} the key "a" finds
// the flag true and clears it, 1 follows a key and gets no comma, and "b" finds the flag false and
// gets one. A value outside any container gets none.
void JsonWriter::BeforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (empty_.empty()) return;
  if (!empty_.back()) out_ += ", ";
  empty_.back() = false;
}

JsonWriter& JsonWriter::BeginObject() {
  BeforeValue();
  out_ += '{';
  // Pushed after BeforeValue, which must look at the enclosing container's flag and not at this
  // new one.
  empty_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::EndObject() {
  out_ += '}';
  // Brings back the enclosing container's flag, already false, so the next item there gets its
  // comma.
  empty_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::BeginArray() {
  BeforeValue();
  out_ += '[';
  empty_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::EndArray() {
  out_ += ']';
  empty_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
  BeforeValue();
  AppendJsonString(out_, key);
  out_ += ": ";
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::String(std::string_view text) {
  BeforeValue();
  AppendJsonString(out_, text);
  return *this;
}

JsonWriter& JsonWriter::Integer(std::int64_t value) {
  BeforeValue();
  out_ += std::to_string(value);
  return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
  BeforeValue();
  out_ += value ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::Null() {
  BeforeValue();
  out_ += "null";
  return *this;
}

JsonWriter& JsonWriter::StringArray(const std::vector<std::string>& items) {
  BeginArray();
  for (const std::string& item : items) String(item);
  return EndArray();
}

}  // namespace Orvane::Cli
