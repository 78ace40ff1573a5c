#include "parse/Token.h"

#include "text/Text.h"

namespace Orvane {

void Tokenize(std::string_view text, std::vector<TokenPtr>& tokens) {
  const std::string spaced = ReplaceAll(ReplaceAll(text, "\t", " "), "\r\n", " ");
  std::vector<std::string> words = SplitText(TrimSpaces(CollapseSpaces(spaced)), " ");
  tokens.clear();
  tokens.reserve(words.size() + 1);
  for (std::string& word : words) {
    tokens.push_back(std::make_shared<TokenCls>(TokenCls{std::move(word)}));
  }
  tokens.push_back(std::make_shared<TokenCls>(TokenCls{"$"}));
}

}  // namespace Orvane
