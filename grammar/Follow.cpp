#include "grammar/Follow.h"

#include "grammar/First.h"
#include "text/Text.h"

namespace Orvane {
namespace {

// Inserts every member of from (except "#") into to; true when anything was new. Walks by
// position because from and to may be the same set.
bool InsertAll(const SymbolList& from, SymbolList& to) {
  bool changed = false;
  for (int p = 1; p <= from.Count(); ++p) {
    const std::string& x = from.At(p);
    if (x != "#") changed |= SetInsert(x, to);
  }
  return changed;
}

bool AddRuleFollow(Grammar& grammar, const Rule& rule, const MessageSink& sink) {
  const int k = IndexOf(rule.Lhs, grammar.Nonterminals);
  if (k < 1) {
    sink("ERROR");
    return false;
  }
  bool changed = false;
  for (size_t i = 0; i < rule.Rhs.size(); ++i) {
    const std::string& b = rule.Rhs[i];
    if (IsTerminal(b)) continue;
    const int pos = IndexOf(b, grammar.Nonterminals);
    if (pos < 1) {
      // Only the empty symbol of an empty alternative gets here.
      sink("ERROR");
      continue;
    }
    const SymbolList rest = FirstOfSequence(grammar, rule.Rhs, i + 1);
    SymbolList& fb = grammar.FollowSets[static_cast<size_t>(pos - 1)];
    changed |= InsertAll(rest, fb);
    if (i + 1 == rule.Rhs.size() || IndexOf("#", rest) > 0) {
      changed |= InsertAll(grammar.FollowSets[static_cast<size_t>(k - 1)], fb);
    }
  }
  return changed;
}

}  // namespace

void ComputeFollow(Grammar& grammar, const MessageSink& sink) {
  grammar.FollowSets.assign(static_cast<size_t>(grammar.Nonterminals.Count()), SymbolList{});
  if (grammar.FollowSets.empty()) return;
  grammar.FollowSets[0].Append("$");
  bool changed = true;
  while (changed) {
    changed = false;
    for (const Rule& rule : grammar.Rules) changed |= AddRuleFollow(grammar, rule, sink);
  }
}

}  // namespace Orvane
