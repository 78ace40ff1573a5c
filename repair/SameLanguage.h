#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "grammar/Grammar.h"

namespace Orvane {

// Whether two grammars generate the same sentences of up to a number of tokens, each from its
// own start symbol, terminals compared by their text.
struct LanguageComparison {
  bool Same = true;
  size_t UpTo = 0;  // every sentence of up to this many tokens was compared
  // When not the same: the shortest sentence in one language and not the other, the least by
  // its text among those, tokens one space apart; and whose it is.
  std::string Counterexample;
  bool OnlyInFirst = false;
};

// Compares every sentence of up to maxTokens tokens. Grammars whose sentences of that length
// would take more than a bounded work to list are compared up to fewer tokens, as UpTo says.
// maxTokens is at most 63.
LanguageComparison CompareLanguages(const Grammar& first, const Grammar& second, size_t maxTokens);

// The sentences of one grammar of up to maxTokens tokens, listed once, to compare with many
// others: a grammar compared with it gives what CompareLanguages gives. Copies share one listing.
class LanguageListing {
 public:
  LanguageListing(const Grammar& first, size_t maxTokens);
  struct Listed;

 private:
  friend LanguageComparison CompareLanguages(const LanguageListing& first, const Grammar& second);
  std::shared_ptr<const Listed> listed_;
};
LanguageComparison CompareLanguages(const LanguageListing& first, const Grammar& second);

}  // namespace Orvane
