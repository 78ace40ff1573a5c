#include "parse/Token.h"

#include <algorithm>

#include "parse/SymbolFinder.h"
#include "text/Pages.h"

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

// Line and column of successive places of one text, each found from the last one, so that
// placing every word costs one walk over the text.
class Places {
 public:
  explicit Places(std::string_view text) : text_(text) {}

  void AdvanceTo(size_t to) {
    for (; at_ < to; ++at_) {
      const auto c = static_cast<unsigned char>(text_[at_]);
      if (c == '\n' || (c == '\r' && (at_ + 1 >= text_.size() || text_[at_ + 1] != '\n'))) {
        ++line_;
        column_ = 1;
      } else if (c != '\r' && (c & 0xC0) != 0x80) {
        ++column_;  // a byte that begins a character
      }
    }
  }
  void Place(TokenCls& token) const {
    token.Line = line_;
    token.Column = column_;
  }

 private:
  std::string_view text_;
  size_t at_ = 0;
  std::uint32_t line_ = 1;
  std::uint32_t column_ = 1;
};

// The tokens text gives: its words, or one empty word, and the end marker.
size_t CountTokens(std::string_view text) {
  size_t words = 0;
  ForEachWord(text, [&](std::string_view) { ++words; });
  return std::max<size_t>(words, 1) + 1;
}

// Cuts text into its count tokens, calling found(token, readable) for each word's token with
// how many bytes of the text stand from the word's start on.
template <typename FoundFn>
void CutTokens(std::string_view text, size_t count, std::vector<TokenCls>& tokens,
               FoundFn&& found) {
  tokens.clear();
  tokens.reserve(count);
  AdviseHugePages(tokens.data(), tokens.capacity() * sizeof(TokenCls));
  Places places(text);
  ForEachWord(text, [&](std::string_view word) {
    const auto at = static_cast<size_t>(word.data() - text.data());
    places.AdvanceTo(at);
    TokenCls& token = tokens.emplace_back(TokenCls{word});
    places.Place(token);
    found(token, text.size() - at);
  });
  if (tokens.empty()) found(tokens.emplace_back(TokenCls{{}}), 0);
  places.AdvanceTo(text.size());
  places.Place(tokens.emplace_back(TokenCls{"$"}));
}

}  // namespace

void Tokenize(std::string_view text, std::vector<TokenCls>& tokens) {
  CutTokens(text, CountTokens(text), tokens, [](const TokenCls&, size_t) {});
}

void Tokenize(std::string_view text, const SymbolTable& symbols, std::vector<TokenCls>& tokens,
              std::vector<SymbolId>& ids) {
  const SymbolFinder finder(symbols);
  const size_t count = CountTokens(text);
  ids.clear();
  ids.reserve(count);
  AdviseHugePages(ids.data(), ids.capacity() * sizeof(SymbolId));
  CutTokens(text, count, tokens, [&](const TokenCls& token, size_t readable) {
    ids.push_back(finder.Find(token.Symbol, readable));
  });
  ids.push_back(SymbolTable::kEnd);
}

std::vector<SymbolId> FindTokenIds(const SymbolTable& symbols,
                                   const std::vector<TokenCls>& tokens) {
  const SymbolFinder finder(symbols);
  std::vector<SymbolId> ids;
  ids.reserve(tokens.size());
  for (const TokenCls& token : tokens) ids.push_back(finder.Find(token.Symbol));
  return ids;
}

}  // namespace Orvane
