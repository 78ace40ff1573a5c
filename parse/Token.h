#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "grammar/Symbols.h"

namespace Orvane {

// One token of the program: a word of the text it was cut from, which outlives it.
class TokenCls {
 public:
  std::string_view Symbol;  // the word as written, or "$" for the end marker
  // Where the word begins in the text, both from 1, the column counted in characters (a TAB and
  // an ideographic space are one each); a line ends at CR LF, LF or a lone CR, as editors show
  // it. The end marker stands just after the last character, an empty text's one word at 1, 1.
  std::uint32_t Line = 1;
  std::uint32_t Column = 1;
};

// Replaces tokens with the words of text (separated by spaces, TABs and CR LF pairs), then the
// end marker "$". A text without words gives one empty token before the end marker. The tokens
// view text: it must outlive them. The words are counted first, and the array is given room for
// exactly that many once, as a million tokens copied on growth would cost as much as cutting.
void Tokenize(std::string_view text, std::vector<TokenCls>& tokens);
// The same, and beside each token the id its word has among symbols (SymbolTable::kNone where
// it names none; the end marker's is kEnd), found once here, where the word is at hand, so that
// a parse of the tokens looks up no text.
void Tokenize(std::string_view text, const SymbolTable& symbols, std::vector<TokenCls>& tokens,
              std::vector<SymbolId>& ids);
// The ids of tokens already cut, found as Tokenize finds them.
std::vector<SymbolId> FindTokenIds(const SymbolTable& symbols, const std::vector<TokenCls>& tokens);

}  // namespace Orvane
