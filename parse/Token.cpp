#include "parse/Token.h"

#include <algorithm>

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

}  // namespace

void Tokenize(std::string_view text, std::vector<TokenCls>& tokens) {
  size_t words = 0;
  ForEachWord(text, [&](std::string_view) { ++words; });
  tokens.clear();
  // A text without words gives one empty word.
  tokens.reserve(std::max<size_t>(words, 1) + 1);
  AdviseHugePages(tokens.data(), tokens.capacity() * sizeof(TokenCls));
  Places places(text);
  ForEachWord(text, [&](std::string_view word) {
    places.AdvanceTo(static_cast<size_t>(word.data() - text.data()));
    places.Place(tokens.emplace_back(TokenCls{word}));
  });
  if (tokens.empty()) tokens.push_back(TokenCls{{}});
  places.AdvanceTo(text.size());
  places.Place(tokens.emplace_back(TokenCls{"$"}));
}

}  // namespace Orvane
