#pragma once

#include <cstdint>
#include <vector>

#include "grammar/Grammar.h"
#include "analysis/Derivations.h"

namespace Orvane {

// Whether a sequence of symbols derives exactly a given string of tokens: a table of which
// nonterminal derives which stretch of the tokens, grown by stretch length, each length settled
// by passes over the rules until nothing changes. It costs the rules times the cube of the
// tokens' length, passes aside: meant for short strings.
class Recognizer {
 public:
  // The grammar and the tokens must outlive the recognizer.
  Recognizer(const Grammar& grammar, const std::vector<SymbolId>& tokens);

  // Whether the symbols derive tokens[from, to).
  bool Sequence(const std::vector<SymbolId>& symbols, size_t from, size_t to) const;

 private:
  std::uint8_t& At(size_t row, size_t i, size_t j) {
    return table_[(row * (n_ + 1) + i) * (n_ + 1) + j];
  }
  std::uint8_t At(size_t row, size_t i, size_t j) const {
    return table_[(row * (n_ + 1) + i) * (n_ + 1) + j];
  }

  const Grammar& g_;
  const ShortestDerivations min_;
  const std::vector<SymbolId>& tokens_;
  size_t n_;
  std::vector<std::uint8_t> table_;  // by row, then start, then end of a stretch
};

}  // namespace Orvane
