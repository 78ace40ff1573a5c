#pragma once

#include <string_view>
#include <vector>

namespace Orvane {

// One token of the program: a word of the text it was cut from, which outlives it.
class TokenCls {
 public:
  std::string_view Symbol;  // the word as written, or "$" for the end marker
};

// Replaces tokens with the words of text (separated by spaces, TABs and CR LF pairs), then the
// end marker "$". A text without words gives one empty token before the end marker. The tokens
// view text: it must outlive them.
void Tokenize(std::string_view text, std::vector<TokenCls>& tokens);

}  // namespace Orvane
