#pragma once

#include <string>
#include <string_view>

namespace Orvane {

// The text with control characters spelt out ("\r", "\n", "\t", "\x1b"), so that one cell of a
// table stays on its line and an XML text stays valid; and with the characters that show nothing
// or turn the text around spelt by their code point ("\u202e" for a right-to-left override,
// "\u200b", "\ufeff", "\u0085", "\U000e0041"), so that "\u202eevil" never displays as "live".
// Backslashes stay as they are; bytes that are not UTF-8 stay as they are.
std::string VisibleText(std::string_view text);
void AppendVisible(std::string& out, std::string_view text);

// True for the code points VisibleText spells by number: C1 controls, bidirectional controls and
// marks, zero-width and other invisible format characters, line and paragraph separators, tags.
bool IsInvisibleFormat(char32_t code);
// The controls and marks that set the direction of text (U+061C, U+200E, U+200F, U+202A to
// U+202E, U+2066 to U+2069).
bool IsBidiControl(char32_t code);
// The first code point from text[at] on that IsInvisibleFormat accepts, with at moved past it;
// 0 with at at the end when there is none.
char32_t FindInvisibleFormat(std::string_view text, size_t& at);
// "U+202E".
std::string CodePointName(char32_t code);

}  // namespace Orvane
