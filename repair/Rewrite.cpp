#include "repair/Rewrite.h"

#include <algorithm>

#include "repair/Rewriter.h"
#include "text/Text.h"

namespace Orvane {
namespace Fixing {

Rewriter::Rewriter(const Grammar& read) : symbols_(read.Symbols) {
  at_.assign(symbols_.IdLimit(), -1);
  for (const Rule& rule : read.Rules) {
    if (Find(rule.Lhs) < 0) {
      at_[size_t(rule.Lhs)] = static_cast<std::int32_t>(nts_.size());
      nts_.push_back(Nonterminal{rule.Lhs, {}});
    }
    Alt alt;
    // A side that starts with "#" derives nothing, whatever follows.
    if (!PushesNothing(rule)) {
      for (const SymbolId symbol : rule.Rhs) {
        if (symbol != SymbolTable::kHash && symbol != SymbolTable::kEmpty) alt.push_back(symbol);
      }
    }
    nts_[At(rule.Lhs)].Alts.push_back(std::move(alt));
  }
  if (!nts_.empty()) start_ = nts_.front().Name;
}

std::string Rewriter::Line(const Nonterminal& nt) const {
  std::string line = symbols_.Name(nt.Name) + " :=";
  for (size_t a = 0; a < nt.Alts.size(); ++a) {
    if (a > 0) line += " |";
    if (nt.Alts[a].empty()) line += " #";
    for (const SymbolId symbol : nt.Alts[a]) line += " " + symbols_.Name(symbol);
  }
  return line;
}

Rewriting Rewriter::Write() const {
  Rewriting out;
  for (const Nonterminal& nt : nts_) out.Grammar += Line(nt) + "\r\n";
  const auto lines = [&](const std::vector<Nonterminal>& nts) {
    std::vector<std::string> text;
    for (const Nonterminal& nt : nts) text.push_back(Line(nt));
    return text;
  };
  for (const StepRecord& step : steps_) {
    std::vector<std::string> args;
    for (const SymbolId symbol : step.Args) args.push_back(symbols_.Name(symbol));
    out.Steps.push_back(FixStep{step.Kind, symbols_.Name(step.Subject), lines(step.Before),
                                lines(step.After), step.Why, std::move(args)});
  }
  return out;
}

GrammarGraph Rewriter::Graph() const {
  GrammarGraph graph(nts_.size());
  for (size_t i = 0; i < nts_.size(); ++i) {
    if (IsNt(nts_[i].Name)) graph.Name(nts_[i].Name, i);
  }
  for (size_t i = 0; i < nts_.size(); ++i) {
    for (const Alt& alt : nts_[i].Alts) graph.Add(i, alt);
  }
  return graph;
}

Flags Rewriter::ByNode(const Flags& byId) const {
  Flags byNode(nts_.size(), 0);
  for (size_t i = 0; i < nts_.size(); ++i) byNode[i] = Vanishes(nts_[i].Name, byId);
  return byNode;
}

SymbolId Rewriter::Fresh(SymbolId originId) {
  // A new nonterminal's name must read back as one symbol of a right side: a left side such as
  // "w" gives "W'", one that holds a space, "|", ":" or a control character gives "N'".
  const std::string& origin = symbols_.Name(originId);
  const bool unsafe = std::any_of(origin.begin(), origin.end(), [](char c) {
    return c == ' ' || c == '|' || c == ':' || static_cast<unsigned char>(c) < 0x20;
  });
  std::string base = unsafe ? std::string(1, 'N') : origin;
  if (IsTerminal(base)) {
    base =
        base[0] >= 'a' && base[0] <= 'z' ? char(base[0] - 'a' + 'A') + base.substr(1) : "N" + base;
  }
  // Names made from made names share their root: E, then E', E'', and from the third on a
  // number after one prime (E'3, E'4, ...), which a student can still read.
  const size_t mark = base.find('\'');
  if (mark != std::string::npos && mark > 0 &&
      base.find_first_not_of("'0123456789", mark) == std::string::npos) {
    base.resize(mark);
  }
  const auto taken = [&](const std::string& text) {
    const SymbolId id = symbols_.Find(text);
    return id != SymbolTable::kNone && !(size_t(id) < freed_.size() && freed_[size_t(id)]);
  };
  std::string name = base + "'";
  for (size_t n = 2; taken(name); ++n) {
    name = n == 2 ? base + "''" : base + "'" + std::to_string(n);
  }
  const SymbolId id = symbols_.Intern(name);
  assert(IsNt(id));
  if (size_t(id) >= made_.size()) made_.resize(size_t(id) + 1, 0);
  if (size_t(id) < freed_.size()) freed_[size_t(id)] = 0;
  made_[size_t(id)] = 1;
  ++madeCount_;
  return id;
}

// A made name given back: it names nothing any more, and the next Fresh may take it again.
void Rewriter::Forget(SymbolId made) {
  if (size_t(made) >= freed_.size()) freed_.resize(size_t(made) + 1, 0);
  freed_[size_t(made)] = 1;
  made_[size_t(made)] = 0;
  --madeCount_;
}

size_t Rewriter::Insert(size_t after, Nonterminal nt) {
  // After the origin and the nonterminals made from it before.
  size_t at = after + 1;
  while (at < nts_.size() && Made(nts_[at].Name)) ++at;
  nts_.insert(nts_.begin() + static_cast<std::ptrdiff_t>(at), std::move(nt));
  Reindex();
  return at;
}

void Rewriter::Reindex() {
  at_.assign(symbols_.IdLimit(), -1);
  for (size_t i = 0; i < nts_.size(); ++i) at_[size_t(nts_[i].Name)] = std::int32_t(i);
}

bool Rewriter::RemoveUseless() {
  const Flags productive = Graph().Productive();
  const auto dead = [&](SymbolId s) { return IsNt(s) && (Find(s) < 0 || !productive[At(s)]); };
  if (Find(start_) < 0 || !productive[At(start_)]) {
    Step(FixStepKind::Unproductive, start_, {}, {}, Phrase::FixStartUnproductive, {start_});
    return false;
  }
  std::vector<Nonterminal> kept;
  for (size_t i = 0; i < nts_.size(); ++i) {
    Nonterminal& nt = nts_[i];
    if (!productive[i]) {
      Step(FixStepKind::Unproductive, nt.Name, {nt}, {}, Phrase::WhyUnproductive, {nt.Name});
      continue;
    }
    const Nonterminal before = nt;
    SymbolId first = SymbolTable::kNone;
    std::erase_if(nt.Alts, [&](const Alt& alt) {
      const auto at = std::find_if(alt.begin(), alt.end(), dead);
      if (at == alt.end()) return false;
      if (first == SymbolTable::kNone) first = *at;
      return true;
    });
    if (first != SymbolTable::kNone) {
      Step(FixStepKind::Unproductive, nt.Name, {before}, {nt}, Phrase::FixUsesUnproductive,
           {first});
    }
    kept.push_back(std::move(nt));
  }
  nts_ = std::move(kept);
  Reindex();
  // Then what the start symbol cannot reach.
  const Flags reached = Graph().Reachable(At(start_));
  std::vector<Nonterminal> reachable;
  for (size_t i = 0; i < nts_.size(); ++i) {
    if (reached[i]) {
      reachable.push_back(std::move(nts_[i]));
    } else {
      Step(FixStepKind::Unreachable, nts_[i].Name, {nts_[i]}, {}, Phrase::WhyUnreachable,
           {start_, nts_[i].Name});
    }
  }
  nts_ = std::move(reachable);
  Reindex();
  return true;
}

void Rewriter::DropDuplicates() {
  for (Nonterminal& nt : nts_) {
    const Nonterminal before = nt;
    std::vector<Alt> seen;
    std::erase_if(nt.Alts, [&](const Alt& alt) {
      if (std::find(seen.begin(), seen.end(), alt) != seen.end()) return true;
      seen.push_back(alt);
      return false;
    });
    if (nt.Alts.size() != before.Alts.size()) {
      Step(FixStepKind::Duplicate, nt.Name, {before}, {nt}, Phrase::FixDuplicate, {});
    }
  }
}

Flags Rewriter::NullableSet() const {
  const Flags byNode = Graph().Nullable();
  Flags byId(symbols_.IdLimit(), 0);
  for (size_t i = 0; i < nts_.size(); ++i) {
    if (IsNt(nts_[i].Name)) byId[size_t(nts_[i].Name)] = byNode[i];
  }
  return byId;
}

// Puts the alternatives of a leading nonterminal in place of it, for those that lead back to
// nonterminal i: one made before it in this order, or one that can vanish in front of it.

void Rewriter::LeftFactor() {
  for (size_t i = 0; i < nts_.size() && madeCount_ < kMaxNew; ++i) {
    for (bool again = true; again && madeCount_ < kMaxNew;) {
      again = false;
      Nonterminal& nt = nts_[i];
      for (size_t a = 0; a < nt.Alts.size() && !again; ++a) {
        if (nt.Alts[a].empty()) continue;
        std::vector<size_t> group{a};
        for (size_t b = a + 1; b < nt.Alts.size(); ++b) {
          if (!nt.Alts[b].empty() && nt.Alts[b][0] == nt.Alts[a][0]) group.push_back(b);
        }
        if (group.size() < 2) continue;
        size_t common = nt.Alts[a].size();
        for (const size_t b : group) {
          size_t k = 0;
          while (k < common && k < nt.Alts[b].size() && nt.Alts[b][k] == nt.Alts[a][k]) ++k;
          common = k;
        }
        const Nonterminal before = nt;
        const SymbolId prime = Fresh(nt.Name);
        Nonterminal tail{prime, {}};
        for (const size_t b : group) {
          tail.Alts.emplace_back(nt.Alts[b].begin() + static_cast<std::ptrdiff_t>(common),
                                 nt.Alts[b].end());
        }
        Alt factored(nt.Alts[a].begin(), nt.Alts[a].begin() + static_cast<std::ptrdiff_t>(common));
        factored.push_back(prime);
        for (size_t g = group.size(); g-- > 1;) {
          nt.Alts.erase(nt.Alts.begin() + static_cast<std::ptrdiff_t>(group[g]));
        }
        nt.Alts[a] = std::move(factored);
        const Nonterminal after = nt;
        const size_t at = Insert(i, std::move(tail));
        // The insertion moved the nonterminals: nt is no longer to be used.
        Step(FixStepKind::LeftFactor, after.Name, {before}, {after, nts_[at]},
             Phrase::FixLeftFactor, {after.Name});
        again = true;
        break;
      }
    }
  }
}

}  // namespace Fixing

Rewriting RewriteTowardsLL1(const Grammar& read) {
  Fixing::Rewriter rewriter(read);
  if (!rewriter.Empty() && rewriter.RemoveUseless()) {
    rewriter.DropDuplicates();
    rewriter.RemoveLeftRecursion();
    rewriter.DropDuplicates();
    rewriter.LeftFactor();
    // Substitution can leave a nonterminal that nothing uses any more.
    rewriter.RemoveUseless();
  }
  return rewriter.Write();
}

}  // namespace Orvane
