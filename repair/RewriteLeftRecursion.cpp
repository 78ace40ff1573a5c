#include <algorithm>

#include "analysis/Graph.h"
#include "repair/Rewriter.h"

// Left recursion removed: substitution of leading nonterminals in the order of the grammar, then
// the direct recursion that is left, for each group of nonterminals that lead back to themselves.
namespace Orvane::Fixing {

bool Rewriter::Substitute(size_t i, const std::vector<size_t>& earlier, const Flags& nullable) {
  Nonterminal& nt = nts_[i];
  // What leads back to i, found only when a nullable first symbol asks: most do not.
  Flags leadsBack;
  for (size_t a = 0; a < nt.Alts.size(); ++a) {
    const Alt alt = nt.Alts[a];
    if (alt.empty() || !IsNt(alt[0]) || alt[0] == nt.Name) continue;  // a terminal, or direct
    if (Find(alt[0]) < 0) continue;
    const size_t j = At(alt[0]);
    const bool before = std::find(earlier.begin(), earlier.end(), j) != earlier.end();
    // A nullable first symbol hides what stands behind it: the alternative leads back when any
    // symbol it can begin with is this nonterminal or leads to it.
    bool hidden = false;
    for (size_t k = 0; k < alt.size() && !hidden && Vanishes(alt[0], nullable); ++k) {
      const std::int32_t corner = IsNt(alt[k]) ? Find(alt[k]) : -1;
      if (corner >= 0 && leadsBack.empty()) {
        leadsBack = Reaching(Graph().LeftCorners(ByNode(nullable)), i);
      }
      hidden = corner >= 0 && (alt[k] == nt.Name || leadsBack[size_t(corner)]);
      if (!Vanishes(alt[k], nullable)) break;
    }
    // A later member of the group has its own turn: put in front now, while it still begins
    // some of its own alternatives, it would come back in front for ever.
    if (hidden && !before && !leadsBack.empty() && leadsBack[j]) hidden = false;
    if (!before && !hidden) continue;
    const Nonterminal lineBefore = nt;
    std::vector<Alt> replaced;
    for (const Alt& lead : nts_[j].Alts) {
      Alt joined = lead;
      joined.insert(joined.end(), alt.begin() + 1, alt.end());
      replaced.push_back(std::move(joined));
    }
    nt.Alts.erase(nt.Alts.begin() + static_cast<std::ptrdiff_t>(a));
    nt.Alts.insert(nt.Alts.begin() + static_cast<std::ptrdiff_t>(a), replaced.begin(),
                   replaced.end());
    Step(FixStepKind::Substitute, nt.Name, {lineBefore, nts_[j]}, {nt},
         hidden ? Phrase::FixSubstituteHidden : Phrase::FixSubstitute, {alt[0], nt.Name});
    return true;
  }
  return false;
}

// A := A x | y  becomes  A := y A'  and  A' := x A' | #.
SymbolId Rewriter::RemoveDirect(size_t i) {
  std::vector<Alt> recursive;
  std::vector<Alt> others;
  const Nonterminal before = nts_[i];
  const SymbolId name = nts_[i].Name;
  for (const Alt& alt : nts_[i].Alts) {
    if (!alt.empty() && IsNt(alt[0]) && alt[0] == name) {
      // A := A derives nothing new.
      if (alt.size() > 1) recursive.emplace_back(alt.begin() + 1, alt.end());
    } else {
      others.push_back(alt);
    }
  }
  if (recursive.empty()) {
    if (nts_[i].Alts.size() != others.size()) {
      nts_[i].Alts = others;
      Step(FixStepKind::LeftRecursion, name, {before}, {nts_[i]}, Phrase::FixSelfLoop, {name});
    }
    return SymbolTable::kNone;
  }
  const SymbolId prime = Fresh(name);
  Nonterminal tail{prime, {}};
  for (Alt& alt : recursive) {
    alt.push_back(prime);
    tail.Alts.push_back(std::move(alt));
  }
  tail.Alts.emplace_back();
  for (Alt& alt : others) alt.push_back(prime);
  nts_[i].Alts = others;
  const size_t at = Insert(i, std::move(tail));
  Step(FixStepKind::LeftRecursion, name, {before}, {nts_[i], nts_[at]}, Phrase::FixDirect, {name});
  return prime;
}

void Rewriter::RemoveLeftRecursion() {
  // Substitution and the removal keep every nonterminal's language, so what can vanish stays
  // what it was; only the new tails join, and they all can.
  Flags nullable = NullableSet();
  const GrammarGraph graph = Graph();
  const GrammarGraph::Edges corners = graph.LeftCorners(ByNode(nullable));
  const GrammarGraph::Edges units = graph.LeftCorners(ByNode(nullable), true);
  // The nonterminals that lead back to themselves, a group for each component, in the order of
  // the grammar; a group with a cycle A =>+ A is left, since the method needs there be none.
  const std::vector<size_t> comp = Components(corners);
  const std::vector<bool> recursive = OnCycle(corners, comp);
  const std::vector<bool> cycle = OnCycle(units, Components(units));
  std::vector<std::vector<SymbolId>> groups;
  std::vector<std::int64_t> groupOf(nts_.size(), -1);
  std::vector<bool> skipped(nts_.size(), false);
  for (size_t v = 0; v < nts_.size(); ++v) {
    if (recursive[v] && cycle[v]) skipped[comp[v]] = true;
  }
  for (size_t v = 0; v < nts_.size(); ++v) {
    if (!recursive[v]) continue;
    if (skipped[comp[v]]) {
      if (cycle[v]) {
        Step(FixStepKind::Cycle, nts_[v].Name, {nts_[v]}, {nts_[v]}, Phrase::FixCycle,
             {nts_[v].Name});
      }
      continue;
    }
    if (groupOf[comp[v]] < 0) {
      groupOf[comp[v]] = static_cast<std::int64_t>(groups.size());
      groups.emplace_back();
    }
    groups[static_cast<size_t>(groupOf[comp[v]])].push_back(nts_[v].Name);
  }
  for (const std::vector<SymbolId>& group : groups) {
    // Substitution can multiply alternatives: past a bound the group is put back as it was.
    // Only the group's own alternatives change, and the nonterminals it makes are new.
    std::vector<std::vector<Alt>> saved;
    for (const SymbolId name : group) saved.push_back(nts_[At(name)].Alts);
    const size_t savedSteps = steps_.size();
    std::vector<SymbolId> made;
    const size_t bound = 20 * Size() + 1000;
    bool stopped = false;
    std::vector<SymbolId> earlier;
    for (const SymbolId name : group) {
      const size_t i = At(name);
      std::vector<size_t> before;
      for (const SymbolId e : earlier) before.push_back(At(e));
      for (size_t rounds = 0; !stopped && Substitute(i, before, nullable); ++rounds) {
        stopped = rounds > kMaxRounds || Size() > bound;
      }
      if (stopped) break;
      const SymbolId prime = RemoveDirect(i);
      if (prime != SymbolTable::kNone) {
        if (size_t(prime) >= nullable.size()) nullable.resize(size_t(prime) + 1, 0);
        nullable[size_t(prime)] = 1;
        made.push_back(prime);
      }
      earlier.push_back(name);
    }
    if (stopped) {
      for (size_t k = 0; k < group.size(); ++k) nts_[At(group[k])].Alts = saved[k];
      std::erase_if(nts_, [&](const Nonterminal& nt) {
        return std::find(made.begin(), made.end(), nt.Name) != made.end();
      });
      for (const SymbolId name : made) Forget(name);
      steps_.resize(savedSteps);
      Reindex();
      Step(FixStepKind::LeftRecursion, group.front(), {}, {}, Phrase::FixTooLarge, {});
    }
  }
}

}  // namespace Orvane::Fixing
