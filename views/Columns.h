#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Orvane {

// Columns the UTF-8 text takes in a terminal: wide East Asian characters take two, combining
// marks none, every other character one. A byte that starts no valid character counts as one.
size_t DisplayWidth(std::string_view text);

// The longest start of text that takes at most width columns, cut between characters.
std::string CutToWidth(std::string_view text, size_t width);

// Lays rows of cells out as aligned columns, two spaces apart, each line ending in "\n" with no
// trailing spaces. A column is as wide as its widest cell; rows may be shorter than others.
std::string AlignColumns(const std::vector<std::vector<std::string>>& rows);

}  // namespace Orvane
