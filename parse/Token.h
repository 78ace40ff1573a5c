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
// The id each token's word has among symbols: SymbolTable::kNone where it names none, kEnd for
// the end marker (and a "$" written in the text).
std::vector<SymbolId> FindTokenIds(const SymbolTable& symbols, const std::vector<TokenCls>& tokens);
// The same ids for the tokens text gives, found in one walk over the text without making the
// tokens, for a parse that needs no places: each word is looked up where it is at hand.
std::vector<SymbolId> FindWordIds(std::string_view text, const SymbolTable& symbols);
// The text of the index-th token text gives (index below their count), found by walking the
// text again: for the one token a failed parse names.
std::string_view TokenText(std::string_view text, size_t index);

}  // namespace Orvane
