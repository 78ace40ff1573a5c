#include "parse/Token.h"

#include <algorithm>

namespace Orvane {
namespace {

// Separators are the space, the TAB and the CR LF pair; a lone CR or LF belongs to its word.
// This is what replacing TABs and CR LF pairs by spaces, collapsing runs of spaces, trimming and
// cutting at spaces gives, in one walk over the text instead of five copies of it.
size_t SeparatorAt(std::string_view text, size_t at) {
  const char c = text[at];
  if (c == ' ' || c == '\t') return 1;
  if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') return 2;
  return 0;
}

// The bytes that can begin a separator; every other byte is inside a word.
bool MaySeparate(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Calls word(piece) for every word of text, in order.
template <typename WordFn>
void ForEachWord(std::string_view text, WordFn&& word) {
  size_t i = 0;
  while (i < text.size()) {
    for (size_t length = 0; i < text.size() && (length = SeparatorAt(text, i)) > 0;) i += length;
    const size_t start = i;
    while (i < text.size() && (!MaySeparate(text[i]) || SeparatorAt(text, i) == 0)) ++i;
    if (i > start) word(text.substr(start, i - start));
  }
}

}  // namespace

void Tokenize(std::string_view text, std::vector<TokenCls>& tokens) {
  size_t words = 0;
  ForEachWord(text, [&](std::string_view) { ++words; });
  tokens.clear();
  // A text without words gives one empty word.
  tokens.reserve(std::max<size_t>(words, 1) + 1);
  ForEachWord(text, [&](std::string_view word) { tokens.push_back(TokenCls{word}); });
  if (tokens.empty()) tokens.push_back(TokenCls{{}});
  tokens.push_back(TokenCls{"$"});
}

}  // namespace Orvane
