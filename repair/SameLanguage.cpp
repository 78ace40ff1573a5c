#include "repair/SameLanguage.h"

#include <algorithm>
#include <optional>
#include <set>

namespace Orvane {
namespace {

// The work one comparison may take: sentences joined, over every pass of every listing of both
// grammars (each length's listing starts again from nothing). About a tenth of a second on a
// common machine.
constexpr size_t kWorkBudget = 250'000;

using Sentences = std::set<std::string>;  // tokens one space apart; ordered, so the least is first

std::string Join(const std::string& left, const std::string& right) {
  if (left.empty()) return right;
  if (right.empty()) return left;
  return left + ' ' + right;
}

// Every sentence of up to maxTokens tokens that each row derives, by length: passes over the
// rules until a pass adds nothing, each right side's sentences built from its end, so that
// nothing recurses on a long side. Nothing when the work would pass the budget.
// spent counts the work of the comparison so far, this listing's included.
std::optional<std::vector<std::vector<Sentences>>> ListSentences(const Grammar& grammar,
                                                                 size_t maxTokens, size_t& spent) {
  std::vector<std::vector<Sentences>> rows(grammar.Rows(), std::vector<Sentences>(maxTokens + 1));
  const auto over = [&](size_t more) {
    spent += more;
    return spent > kWorkBudget;
  };
  // Of one symbol, the sentences of one length; nothing for a symbol that derives none.
  static const Sentences kNone;
  static const Sentences kEmptyOnly{std::string()};
  const auto of = [&](SymbolId symbol, size_t length) -> const Sentences* {
    if (symbol == SymbolTable::kHash || symbol == SymbolTable::kEmpty) {
      return length == 0 ? &kEmptyOnly : &kNone;
    }
    const std::int32_t row = SymbolTable::IsTerminal(symbol) ? -1 : grammar.Symbols.Row(symbol);
    if (row >= 0) return &rows[size_t(row)][length];
    return nullptr;  // a terminal: itself, of length one
  };
  for (bool changed = true; changed;) {
    changed = false;
    for (const Rule& rule : grammar.Rules) {
      const auto lhs = size_t(grammar.Symbols.Row(rule.Lhs));
      const std::vector<SymbolId> rhs = PushesNothing(rule) ? std::vector<SymbolId>{} : rule.Rhs;
      // tail[len]: the sentences of the side from position i on.
      std::vector<Sentences> tail(maxTokens + 1);
      tail[0].insert(std::string());
      for (size_t i = rhs.size(); i-- > 0;) {
        std::vector<Sentences> next(maxTokens + 1);
        for (size_t length = 0; length <= maxTokens; ++length) {
          for (size_t own = 0; own <= length; ++own) {
            const Sentences& rest = tail[length - own];
            if (rest.empty()) continue;
            const Sentences* heads = of(rhs[i], own);
            if (heads == nullptr) {
              if (own != 1) continue;
              for (const std::string& r : rest) next[length].insert(Join(grammar.Name(rhs[i]), r));
              if (over(rest.size())) return std::nullopt;
              continue;
            }
            for (const std::string& h : *heads) {
              for (const std::string& r : rest) next[length].insert(Join(h, r));
            }
            if (over(heads->size() * rest.size())) return std::nullopt;
          }
        }
        tail = std::move(next);
      }
      for (size_t length = 0; length <= maxTokens; ++length) {
        for (const std::string& s : tail[length]) changed |= rows[lhs][length].insert(s).second;
      }
    }
  }
  return rows;
}

}  // namespace

LanguageComparison CompareLanguages(const Grammar& first, const Grammar& second, size_t maxTokens) {
  LanguageComparison result;
  if (first.Rows() == 0 || second.Rows() == 0) {
    result.Same = first.Rows() == second.Rows();
    return result;
  }
  // Longer and longer, while the work stays within its bound: the last lists that were made
  // whole decide.
  std::optional<std::vector<std::vector<Sentences>>> a, b;
  size_t spent = 0;
  for (size_t upTo = 0; upTo <= maxTokens; ++upTo) {
    auto longerA = ListSentences(first, upTo, spent);
    auto longerB = longerA ? ListSentences(second, upTo, spent) : std::nullopt;
    if (!longerA || !longerB) break;
    a = std::move(longerA);
    b = std::move(longerB);
    result.UpTo = upTo;
  }
  if (!a) return result;
  for (size_t length = 0; length <= result.UpTo; ++length) {
    const Sentences& x = (*a)[0][length];
    const Sentences& y = (*b)[0][length];
    std::vector<std::string> onlyX, onlyY;
    std::set_difference(x.begin(), x.end(), y.begin(), y.end(), std::back_inserter(onlyX));
    std::set_difference(y.begin(), y.end(), x.begin(), x.end(), std::back_inserter(onlyY));
    if (onlyX.empty() && onlyY.empty()) continue;
    result.Same = false;
    result.OnlyInFirst = !onlyX.empty() && (onlyY.empty() || onlyX.front() < onlyY.front());
    result.Counterexample = result.OnlyInFirst ? onlyX.front() : onlyY.front();
    return result;
  }
  return result;
}

}  // namespace Orvane
