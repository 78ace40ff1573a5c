/*
 * Finds control and invisible format characters in UTF-8 text and writes them as escapes. Both
 * scans first test a single byte cheaply, then decode strictly, and only then ask
 * IsInvisibleFormat, so ordinary text costs little and malformed bytes are not taken for a code
 * point.
 */
#include "text/Visible.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace Orvane {
namespace {

bool IsControl(char c) {
  // Where char is signed, bytes from 0x80 up are negative and would pass the test below 0x20
  // without this cast.
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

// Lead bytes of the UTF-8 forms of every code point IsInvisibleFormat accepts; a text without
// them and without controls is copied as it is.
bool MayStartFormat(char c) {
  // A range added to IsInvisibleFormat needs its lead byte here too, or both scans pass over it.
  const auto byte = static_cast<unsigned char>(c);
  return byte == 0xC2 || byte == 0xD8 || byte == 0xE1 || byte == 0xE2 || byte == 0xEF ||
         byte == 0xF3;
}

// The code point of the well-formed UTF-8 sequence at text[at], and its length; length 0 when
// the bytes there are not one.
struct Decoded {
  char32_t code = 0;
  size_t length = 0;
};
Decoded DecodeAt(std::string_view text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  // Continuation bytes and the leads 0xC0 and 0xC1 get length 0. A lead above 0xF4 lands in the
  // 3-byte case and is turned away by the next line.
  size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || at + length > text.size()) return {};
  // The mask keeps the lead's payload bits: E2 80 AE starts with 2, then gives 0x80, then 0x202E.
  char32_t code = lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0) != 0x80) return {};
    code = (code << 6) | (next & 0x3F);
  }
  // The smallest code each length may carry, indexed by length; E0 80 80 decodes to 0, below
  // 0x800, and is refused as overlong.
  const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
  return {code, length};
}

void AppendHex(std::string& out, std::uint32_t value, int digits) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kHex[(value >> shift) & 0xF];
}

}  // namespace

bool IsInvisibleFormat(char32_t code) {
  return (code >= 0x80 && code <= 0x9F) || code == 0xAD || code == 0x61C || code == 0x180E ||
         (code >= 0x200B && code <= 0x200F) || (code >= 0x2028 && code <= 0x202E) ||
         (code >= 0x2060 && code <= 0x2064) || (code >= 0x2066 && code <= 0x206F) ||
         code == 0xFEFF || (code >= 0xFFF9 && code <= 0xFFFB) || code == 0xE0001 ||
         (code >= 0xE0020 && code <= 0xE007F);
}

bool IsBidiControl(char32_t code) {
  return code == 0x61C || code == 0x200E || code == 0x200F || (code >= 0x202A && code <= 0x202E) ||
         (code >= 0x2066 && code <= 0x2069);
}

char32_t FindInvisibleFormat(std::string_view text, size_t& at) {
  for (; at < text.size(); ++at) {
    if (!MayStartFormat(text[at])) continue;
    const Decoded decoded = DecodeAt(text, at);
    if (decoded.length > 0 && IsInvisibleFormat(decoded.code)) {
      // Leaving at behind the match lets a caller pass the same variable again to get the next
      // one.
      at += decoded.length;
      return decoded.code;
    }
  }
  return 0;
}

std::string CodePointName(char32_t code) {
  std::string out = "U+";
  AppendHex(out, code, code > 0xFFFF ? 5 : 4);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string VisibleText(std::string_view text) {
  std::string out;
  AppendVisible(out, text);
  return out;
}

void AppendVisible(std::string& out, std::string_view text) {
  // Text with nothing suspicious is appended in one go.
  if (std::none_of(text.begin(), text.end(),
                   [](char c) { return IsControl(c) || MayStartFormat(c); })) {
    out += text;
    return;
  }
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (MayStartFormat(c)) {
      const Decoded decoded = DecodeAt(text, i);
      if (decoded.length > 0 && IsInvisibleFormat(decoded.code)) {
        out += decoded.code > 0xFFFF ? "\\U" : "\\u";
        AppendHex(out, decoded.code, decoded.code > 0xFFFF ? 8 : 4);
        // The loop's own ++i takes the last byte: for the three bytes of U+202E, 2 are added here
        // and 1 there.
        i += decoded.length - 1;
        continue;
      }
    }
    // Sequences that are malformed or harmless arrive here too and are copied byte by byte, since
    // no byte from 0x80 up counts as a control.
    if (!IsControl(c)) {
      out += c;
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      out += "\\x";
      AppendHex(out, static_cast<unsigned char>(c), 2);
    }
  }
}

}  // namespace Orvane
