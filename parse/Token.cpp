#include "parse/Token.h"

#include <algorithm>
#include <cassert>

#include "parse/SymbolFinder.h"
#include "text/Pages.h"

namespace Orvane {
namespace {

// Separators are the space, the TAB and the CR LF pair; a lone CR or LF belongs to its word.
// This is what replacing TABs and CR LF pairs by spaces, collapsing runs of spaces, trimming and
// cutting at spaces gives, in one walk over the text instead of five copies of it. An LF is part
// of a pair exactly when a CR stands before it, as no pair ends in a CR.
bool SeparatorByte(std::string_view text, size_t at) {
  const char c = text[at];
  return c == ' ' || c == '\t' || (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ||
         (c == '\n' && at > 0 && text[at - 1] == '\r');
}

// The tokens text gives: its words, or one empty word, and the end marker. A word begins at
// every byte that is no separator's after one that is, or at the start. Inside the text every
// byte's neighbours can be read, and the count is a sum without a branch per byte, which the
// compiler can do many bytes at a time.
size_t CountTokens(std::string_view text) {
  const auto* const d = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  const auto separator = [d](size_t i) -> unsigned {
    const unsigned c = d[i];
    return static_cast<unsigned>(c == ' ') | static_cast<unsigned>(c == '\t') |
           (static_cast<unsigned>(c == '\r') & static_cast<unsigned>(d[i + 1] == '\n')) |
           (static_cast<unsigned>(c == '\n') & static_cast<unsigned>(d[i - 1] == '\r'));
  };
  size_t words = 0;
  if (n < 4) {
    for (size_t i = 0; i < n; ++i) {
      words += SeparatorByte(text, i) || (i > 0 && !SeparatorByte(text, i - 1)) ? 0 : 1;
    }
  } else {
    words += SeparatorByte(text, 0) ? 0 : 1;
    words += !SeparatorByte(text, 1) && SeparatorByte(text, 0) ? 1 : 0;
    for (size_t i = 2; i + 1 < n; ++i) words += (separator(i) ^ 1u) & separator(i - 1);
    words += !SeparatorByte(text, n - 1) && SeparatorByte(text, n - 2) ? 1 : 0;
  }
  return std::max<size_t>(words, 1) + 1;
}

// Cuts text into its count tokens, each placed at the line and column where its word begins:
// both from 1, the column counted in characters (UTF-8 continuation bytes add none), a line
// ending at CR LF, LF or a lone CR. One walk over the bytes does both.
void CutTokens(std::string_view text, size_t count, std::vector<TokenCls>& tokens) {
  tokens.clear();
  tokens.reserve(count);
  AdviseHugePages(tokens.data(), tokens.capacity() * sizeof(TokenCls));
  const char* const data = text.data();
  const size_t size = text.size();
  std::uint32_t line = 1;
  std::uint32_t column = 1;
  size_t i = 0;
  for (;;) {
    while (i < size) {
      const char c = data[i];
      if (c == ' ' || c == '\t') {
        ++column;
        ++i;
      } else if (c == '\r' && i + 1 < size && data[i + 1] == '\n') {
        ++line;
        column = 1;
        i += 2;
      } else {
        break;
      }
    }
    if (i == size) break;
    const size_t start = i;
    const std::uint32_t startLine = line;
    const std::uint32_t startColumn = column;
    while (i < size) {
      const char c = data[i];
      if (c == ' ' || c == '\t') break;
      if (c == '\r' || c == '\n') {
        if (c == '\r' && i + 1 < size && data[i + 1] == '\n') break;
        ++line;
        column = 1;
      } else {
        column += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
      }
      ++i;
    }
    tokens.push_back(TokenCls{text.substr(start, i - start), startLine, startColumn});
  }
  if (tokens.empty()) tokens.push_back(TokenCls{{}});
  tokens.push_back(TokenCls{"$", line, column});
  assert(tokens.size() == count);
}

// Calls word(piece, readable) for every word of text, in order, with how many bytes of the text
// stand from the word's start on.
template <typename WordFn>
void ForEachWord(std::string_view text, WordFn&& word) {
  const char* const data = text.data();
  const size_t size = text.size();
  size_t i = 0;
  for (;;) {
    while (i < size && (data[i] == ' ' || data[i] == '\t' ||
                        (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n'))) {
      i += data[i] == '\r' ? 2 : 1;
    }
    if (i == size) return;
    const size_t start = i;
    while (i < size && data[i] != ' ' && data[i] != '\t' &&
           !(data[i] == '\r' && i + 1 < size && data[i + 1] == '\n')) {
      ++i;
    }
    word(text.substr(start, i - start), size - start);
  }
}

}  // namespace

void Tokenize(std::string_view text, std::vector<TokenCls>& tokens) {
  CutTokens(text, CountTokens(text), tokens);
}

std::vector<SymbolId> FindTokenIds(const SymbolTable& symbols,
                                   const std::vector<TokenCls>& tokens) {
  const SymbolFinder finder(symbols);
  std::vector<SymbolId> ids;
  ids.reserve(tokens.size());
  for (const TokenCls& token : tokens) ids.push_back(finder.Find(token.Symbol));
  return ids;
}

std::vector<SymbolId> FindWordIds(std::string_view text, const SymbolTable& symbols) {
  const SymbolFinder finder(symbols);
  std::vector<SymbolId> ids;
  // Room for the most words a text of its length can hold, each with a separator after it, and
  // "$": the pages past the last id are never written, and cost nothing.
  ids.reserve(text.size() / 2 + 2);
  AdviseHugePages(ids.data(), ids.capacity() * sizeof(SymbolId));
  ForEachWord(text, [&](std::string_view word, size_t readable) {
    ids.push_back(finder.Find(word, readable));
  });
  if (ids.empty()) ids.push_back(finder.Find({}));
  ids.push_back(SymbolTable::kEnd);
  return ids;
}

std::string_view TokenText(std::string_view text, size_t index) {
  size_t at = 0;
  std::string_view found = "$";
  ForEachWord(text, [&](std::string_view word, size_t) {
    if (at++ == index) found = word;
  });
  // A text without words gives one empty token before the end marker.
  return at == 0 && index == 0 ? std::string_view() : found;
}

}  // namespace Orvane
