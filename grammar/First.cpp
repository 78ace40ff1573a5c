#include "grammar/First.h"

#include "text/Text.h"

namespace Orvane {
namespace {

// "#" and the empty symbol of an empty alternative vanish and contribute nothing.
bool IsEmptyMember(const std::string& symbol) { return symbol.empty() || symbol == "#"; }

// The stored FIRST set of a nonterminal member, or null when it has none.
const SymbolList* StoredFirst(const Grammar& grammar, const std::string& symbol) {
  const int pos = IndexOf(symbol, grammar.Nonterminals);
  if (pos < 1 || static_cast<size_t>(pos) > grammar.FirstSets.size()) return nullptr;
  return &grammar.FirstSets[static_cast<size_t>(pos - 1)];
}

// One rule's contribution to its left side's set; true when anything was inserted.
bool AddRuleFirst(Grammar& grammar, const Rule& rule, SymbolList& target) {
  bool changed = false;
  if (!rule.Rhs.empty() && rule.Rhs.front() == "#") return SetInsert("#", target);
  bool allVanish = true;
  for (const std::string& member : rule.Rhs) {
    if (IsEmptyMember(member)) continue;
    if (IsTerminal(member)) {
      changed |= SetInsert(member, target);
      allVanish = false;
      break;
    }
    const SymbolList* first = StoredFirst(grammar, member);
    bool vanishes = false;
    if (first != nullptr) {
      // A rule may copy its left side's own set into itself; walk by position, not iterators,
      // because target may be that very set.
      for (int p = 1; p <= first->Count(); ++p) {
        const std::string& x = first->At(p);
        if (x == "#") {
          vanishes = true;
        } else {
          changed |= SetInsert(x, target);
        }
      }
    }
    if (!vanishes) {
      allVanish = false;
      break;
    }
  }
  if (allVanish) changed |= SetInsert("#", target);
  return changed;
}

}  // namespace

void ComputeFirst(Grammar& grammar, const MessageSink& sink) {
  grammar.FirstSets.assign(static_cast<size_t>(grammar.Nonterminals.Count()), SymbolList{});
  bool changed = true;
  while (changed) {
    changed = false;
    for (const Rule& rule : grammar.Rules) {
      const int pos = IndexOf(rule.Lhs, grammar.Nonterminals);
      if (pos < 1) {
        sink("ERROR");
        continue;
      }
      changed |= AddRuleFirst(grammar, rule, grammar.FirstSets[static_cast<size_t>(pos - 1)]);
    }
  }
}

SymbolList FirstOfSequence(const Grammar& grammar, const std::vector<std::string>& rhs,
                           size_t start) {
  SymbolList result;
  bool vanishes = false;
  for (size_t i = start; i < rhs.size(); ++i) {
    const std::string& member = rhs[i];
    vanishes = false;
    if (IsEmptyMember(member)) {
      vanishes = true;
    } else if (IsTerminal(member)) {
      SetInsert(member, result);
    } else if (const SymbolList* first = StoredFirst(grammar, member)) {
      for (const std::string& x : *first) {
        if (x == "#") {
          vanishes = true;
        } else {
          SetInsert(x, result);
        }
      }
    }
    if (!vanishes) break;
  }
  if (vanishes) SetInsert("#", result);
  return result;
}

}  // namespace Orvane

