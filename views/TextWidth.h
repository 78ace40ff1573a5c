#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Orvane {

// Columns a UTF-8 text takes in a terminal: East Asian wide and full-width characters take two,
// combining marks none, everything else one. Invalid bytes count one each.
size_t DisplayWidth(std::string_view text);

// The text with control characters spelt out ("\r", "\n", "\t", "\x1b"), so that one cell of a
// table stays on its line; backslashes stay as they are.
std::string VisibleText(std::string_view text);
void AppendVisible(std::string& out, std::string_view text);

// Appends text and then spaces up to width columns.
void AppendPadded(std::string& out, std::string_view text, size_t width);

}  // namespace Orvane
