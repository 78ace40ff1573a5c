/*
 * Measures, escapes and pads UTF-8 text for columns in a terminal. DisplayWidth decodes the text
 * code point by code point and adds up widths, and AppendPadded fills up with spaces by that
 * measure instead of by bytes. Control characters count as one column each, so a text that may
 * hold them has to go through AppendVisible before it is measured.
 */
#include "views/TextWidth.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Orvane {
namespace {

// Decodes one code point at pos and advances pos; an invalid byte decodes as itself.
char32_t NextCodePoint(std::string_view text, size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  size_t length = lead < 0x80           ? 1
                  : (lead >> 5) == 0x6  ? 2
                  : (lead >> 4) == 0xE  ? 3
                  : (lead >> 3) == 0x1E ? 4
                                        : 0;
  // Length 0 marks a byte that cannot start a sequence. It is consumed alone, as is a lead whose
  // sequence would run past the end, so pos moves on by at least one.
  if (length <= 1 || pos + length > text.size()) {
    ++pos;
    return lead;
  }
  // The mask keeps the lead's payload bits, 0x0F for three bytes. E2 80 A6 gives 0x2, then 0x80,
  // then 0x2026.
  char32_t code = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + i]);
    // Only the lead is consumed here, so the byte that broke the sequence is decoded afresh by the
    // next call.
    if ((next & 0xC0) != 0x80) {
      ++pos;
      return lead;
    }
    code = (code << 6) | (next & 0x3F);
  }
  pos += length;
  return code;
}

bool IsWide(char32_t c) {
  // Both ends of a range belong to it.
  static constexpr std::array<std::pair<char32_t, char32_t>, 12> kWide = {{
      {0x1100, 0x115F},
      {0x2E80, 0x303E},
      {0x3041, 0x33FF},
      {0x3400, 0x4DBF},
      {0x4E00, 0x9FFF},
      {0xA000, 0xA4CF},
      {0xAC00, 0xD7A3},
      {0xF900, 0xFAFF},
      {0xFE30, 0xFE4F},
      {0xFF00, 0xFF60},
      {0xFFE0, 0xFFE6},
      {0x1F300, 0x3FFFD},
  }};
  for (const auto& [first, last] : kWide) {
    if (c >= first && c <= last) return true;
  }
  return false;
}

bool IsCombining(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x3099 && c <= 0x309A) || c == 0x200B ||
         (c >= 0xFE00 && c <= 0xFE0F);
}

bool IsControl(char c) {
  // Where char is signed, UTF-8 bytes are negative and would pass for values below 0x20 without
  // this cast.
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

}  // namespace

size_t DisplayWidth(std::string_view text) {
  size_t width = 0;
  for (size_t pos = 0; pos < text.size();) {
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      ++width;
      ++pos;
      continue;
    }
    const char32_t c = NextCodePoint(text, pos);
    // Combining is tested first because 0x3099 and 0x309A also lie inside a wide range and would
    // count two.
    width += IsCombining(c) ? 0 : IsWide(c) ? 2 : 1;
  }
  return width;
}

std::string VisibleText(std::string_view text) {
  std::string out;
  AppendVisible(out, text);
  return out;
}

void AppendVisible(std::string& out, std::string_view text) {
  if (std::none_of(text.begin(), text.end(), IsControl)) {
    out += text;
    return;
  }
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (!IsControl(c)) {
      out += c;
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      // High half first: byte 0x1B gives "\x1b".
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
}

// A text wider than width is appended whole, without padding.
void AppendPadded(std::string& out, std::string_view text, size_t width) {
  out += text;
  const size_t used = DisplayWidth(text);
  if (used < width) out.append(width - used, ' ');
}

}  // namespace Orvane
