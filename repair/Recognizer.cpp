/*
 * Fills a table of stretches in the constructor, after which Sequence answers queries from it.
 * Sequence also does the filling: it tests each right side against the entries settled so far,
 * shorter stretches first.
 */
#include "repair/Recognizer.h"

namespace Orvane {

Recognizer::Recognizer(const Grammar& grammar, const std::vector<SymbolId>& tokens)
    : g_(grammar), min_(grammar), tokens_(tokens), n_(tokens.size()) {
  table_.assign(g_.Rows() * (n_ + 1) * (n_ + 1), 0);
  for (size_t length = 0; length <= n_; ++length) {
    for (size_t i = 0; i + length <= n_; ++i) {
      // One pass can miss entries of the same length: with A := B before B := a, the first pass
      // marks B and the second A. Entries only turn from 0 to 1, so this ends.
      for (bool changed = true; changed;) {
        changed = false;
        for (size_t r = 0; r < g_.Rules.size(); ++r) {
          const std::int32_t row = g_.Symbols.Row(g_.Rules[r].Lhs);
          if (row < 0 || At(size_t(row), i, i + length)) continue;
          if (Sequence(min_.Rhs(r), i, i + length)) {
            At(size_t(row), i, i + length) = 1;
            changed = true;
          }
        }
      }
    }
  }
}

bool Recognizer::Sequence(const std::vector<SymbolId>& symbols, size_t from, size_t to) const {
  // reach[q] means the symbols read so far derive tokens[from, from + q). It needs from <= to.
  std::vector<std::uint8_t> reach(to - from + 1, 0);
  reach[0] = 1;
  for (const SymbolId s : symbols) {
    std::vector<std::uint8_t> next(reach.size(), 0);
    const Part part = min_.PartOf(s);
    for (size_t q = 0; q < reach.size(); ++q) {
      if (!reach[q]) continue;
      if (part == Part::Vanishes) next[q] = 1;
      if (part == Part::Terminal && from + q < to && tokens_[from + q] == s) next[q + 1] = 1;
      if (part == Part::Nonterminal) {
        const auto row = static_cast<size_t>(g_.Symbols.Row(s));
        // Starting at e = q lets a nonterminal derive the empty stretch.
        for (size_t e = q; e < reach.size(); ++e) {
          if (At(row, from + q, from + e)) next[e] = 1;
        }
      }
    }
    reach = std::move(next);
  }
  return reach.back() != 0;
}

}  // namespace Orvane
