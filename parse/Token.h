#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane {

// One token of the program; shared by the token array and the tree node that matched it.
class TokenCls {
 public:
  std::string Symbol;  // the word as written, or "$" for the end marker
};
using TokenPtr = std::shared_ptr<TokenCls>;

// Replaces tokens with the words of text (separated by spaces, TABs and CR LF pairs), then the
// end marker "$". A text without words gives one empty token before the end marker.
void Tokenize(std::string_view text, std::vector<TokenPtr>& tokens);

}  // namespace Orvane
