#include "views/Columns.h"

#include <algorithm>
#include <cstdint>

namespace Orvane {
namespace {

struct Range {
  char32_t From;
  char32_t To;
};

// Wide and fullwidth blocks: Hangul Jamo, CJK and Japanese scripts, Hangul syllables,
// compatibility ideographs, vertical and small forms, fullwidth forms, the supplementary
// ideographic planes.
constexpr Range kWide[] = {
    {0x1100, 0x115F}, {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},
    {0xA000, 0xA4CF}, {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE30, 0xFE4F},   {0xFF00, 0xFF60},
    {0xFFE0, 0xFFE6}, {0x1F300, 0x1F64F}, {0x1F900, 0x1F9FF}, {0x20000, 0x3FFFD},
};

// Combining marks that sit on the character before them.
constexpr Range kZero[] = {
    {0x0300, 0x036F}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x200B, 0x200F},
    {0x20D0, 0x20FF}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F},
};

template <size_t N>
bool InRanges(char32_t c, const Range (&ranges)[N]) {
  return std::any_of(std::begin(ranges), std::end(ranges),
                     [c](const Range& r) { return r.From <= c && c <= r.To; });
}

// Decodes the character at text[i] and moves i past it; an invalid byte decodes as itself.
char32_t NextChar(std::string_view text, size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  const size_t length = lead < 0x80           ? 1
                        : (lead >> 5) == 0x6  ? 2
                        : (lead >> 4) == 0xE  ? 3
                        : (lead >> 3) == 0x1E ? 4
                                              : 0;
  if (length <= 1 || i + length > text.size()) {
    ++i;
    return lead;
  }
  char32_t c = lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) {
      ++i;
      return lead;
    }
    c = (c << 6) | (next & 0x3F);
  }
  i += length;
  return c;
}

size_t CharWidth(char32_t c) {
  if (c < 0x80) return 1;  // most text is ASCII: skip the range scans
  if (InRanges(c, kZero)) return 0;
  return InRanges(c, kWide) ? 2 : 1;
}

}  // namespace

size_t DisplayWidth(std::string_view text) {
  size_t width = 0;
  for (size_t i = 0; i < text.size();) width += CharWidth(NextChar(text, i));
  return width;
}

std::string CutToWidth(std::string_view text, size_t width) {
  size_t used = 0;
  size_t i = 0;
  while (i < text.size()) {
    size_t next = i;
    const size_t w = CharWidth(NextChar(text, next));
    if (used + w > width) break;
    used += w;
    i = next;
  }
  return std::string(text.substr(0, i));
}

std::string AlignColumns(const std::vector<std::vector<std::string>>& rows) {
  std::vector<size_t> widths;
  for (const auto& row : rows) {
    if (widths.size() < row.size()) widths.resize(row.size(), 0);
    for (size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], DisplayWidth(row[c]));
  }
  std::string out;
  for (const auto& row : rows) {
    std::string line;
    size_t pending = 0;  // padding owed before the next non-empty cell
    for (size_t c = 0; c < row.size(); ++c) {
      if (c > 0) pending += 2;
      if (!row[c].empty()) {
        line.append(pending, ' ');
        line += row[c];
        pending = 0;
      }
      pending += widths[c] - DisplayWidth(row[c]);
    }
    out += line;
    out += '\n';
  }
  return out;
}

}  // namespace Orvane
