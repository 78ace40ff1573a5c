#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Orvane {

// Cuts text at every occurrence of delim; c occurrences give c + 1 pieces, empty ones included.
// An empty delimiter gives the whole text as the only piece.
std::vector<std::string> SplitText(std::string_view text, std::string_view delim);

// Replaces every occurrence of find, left to right; a replacement is never searched again.
// An empty find returns the text unchanged.
std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view replacement);

// A symbol is a terminal unless it is empty or starts with an ASCII capital letter.
bool IsTerminal(std::string_view symbol);

// What a trim removes is named where a text is trimmed. A grammar line and an answer lose the
// space U+0020 alone: a TAB, a line break and U+3000 stay, as characters of what was written.
inline constexpr std::string_view kSpace = " ";

// The text without the characters of atStart before it and of atEnd after it.
std::string_view Trim(std::string_view text, std::string_view atStart, std::string_view atEnd);
inline std::string_view Trim(std::string_view text, std::string_view chars) {
  return Trim(text, chars, chars);
}

// Shrinks every run of spaces to one space, in one pass.
std::string CollapseSpaces(std::string_view text);

}  // namespace Orvane
