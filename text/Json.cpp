#include "text/Json.h"

#include <charconv>
#include <cstring>

namespace Orvane {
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

namespace {

// Whether any of the eight bytes in word needs an escape: a control character, '"' or '\\'.
bool AnyToEscape(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHigh = 0x8080808080808080ull;
  const auto zeroByte = [&](std::uint64_t x) { return (x - kOnes) & ~x & kHigh; };
  // A byte below 0x20 that is not itself above 0x7F: the high bits of ~word keep bytes of UTF-8
  // (0x80 and up) out.
  const std::uint64_t control = (word - 0x20 * kOnes) & ~word & kHigh;
  return (control | zeroByte(word ^ (0x22 * kOnes)) | zeroByte(word ^ (0x5C * kOnes))) != 0;
}

// The first index from `from` on whose byte needs an escape, or text.size().
size_t NextToEscape(std::string_view text, size_t from) {
  size_t i = from;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    if (AnyToEscape(word)) break;
  }
  for (; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == '"' || byte == '\\') return i;
  }
  return i;
}

}  // namespace

namespace {

// The text between the quotes.
void AppendJsonBody(std::string& out, std::string_view text) {
  constexpr char kHex[] = "0123456789abcdef";
  // Runs of bytes that need no escape are found eight bytes at a time and copied at once: nearly
  // every byte of a listing or a trace is one.
  for (size_t plain = 0; plain < text.size();) {
    const size_t i = NextToEscape(text, plain);
    out.append(text.data() + plain, i - plain);
    if (i == text.size()) break;
    const auto byte = static_cast<unsigned char>(text[i]);
    if (const char escape = ShortEscape(text[i])) {
      out += '\\';
      out += escape;
    } else {
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
    plain = i + 1;
  }
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  AppendJsonBody(out, text);
  out += '"';
}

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
  empty_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::EndObject() {
  out_ += '}';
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

JsonWriter& JsonWriter::String(std::string_view text, const std::function<void()>& afterPiece) {
  // Every escape stands for one byte, so the text may be cut anywhere.
  constexpr size_t kPiece = 1 << 20;
  BeforeValue();
  out_ += '"';
  for (size_t at = 0; at < text.size(); at += kPiece) {
    AppendJsonBody(out_, text.substr(at, kPiece));
    afterPiece();
  }
  out_ += '"';
  return *this;
}

JsonWriter& JsonWriter::Raw(std::string_view value) {
  BeforeValue();
  out_ += value;
  return *this;
}

JsonWriter& JsonWriter::Integer(std::int64_t value) {
  BeforeValue();
  AppendInteger(value);
  return *this;
}

void JsonWriter::AppendInteger(std::int64_t value) {
  // Written in place: a witness's derivation is hundreds of rule numbers.
  char digits[24];
  const auto written = std::to_chars(digits, digits + sizeof digits, value);
  out_.append(digits, written.ptr);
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

}  // namespace Orvane
