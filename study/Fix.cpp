#include "study/Fix.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "study/Derivations.h"
#include "study/Graph.h"
#include "text/Text.h"

namespace Orvane {
namespace {

using Alt = std::vector<std::string>;  // an alternative's symbols; empty: the empty side

struct Nonterminal {
  std::string Name;
  std::vector<Alt> Alts;
};

// Past these the transformations stop and say so: they must end on every grammar.
constexpr size_t kMaxRounds = 200;  // substitutions into one nonterminal
constexpr size_t kMaxNew = 1000;    // new nonterminals

class Rewriter {
 public:
  explicit Rewriter(const Grammar& read);

  bool Empty() const { return nts_.empty(); }
  // False when the language is empty: then nothing else is done.
  bool RemoveUseless();
  void DropDuplicates();
  void RemoveLeftRecursion();
  void LeftFactor();
  std::string Text() const;
  std::vector<FixStep> TakeSteps() { return std::move(steps_); }

 private:
  bool IsNt(const std::string& symbol) const { return !symbol.empty() && !IsTerminal(symbol); }
  // A nonterminal that can derive the empty string: a terminal never can, whatever left side
  // has its text.
  bool Vanishes(const std::string& symbol, const std::unordered_set<std::string>& nullable) const {
    return IsNt(symbol) && nullable.count(symbol) > 0;
  }
  Nonterminal* Find(const std::string& name) {
    const auto at = index_.find(name);
    return at == index_.end() ? nullptr : &nts_[at->second];
  }
  std::string Line(const Nonterminal& nt) const;
  // The symbols of all alternatives, and one for each alternative.
  size_t Size() const {
    size_t size = 0;
    for (const Nonterminal& nt : nts_) {
      for (const Alt& alt : nt.Alts) size += alt.size() + 1;
    }
    return size;
  }
  std::string Fresh(const std::string& origin);
  size_t Insert(size_t after, Nonterminal nt);
  void Reindex();
  std::unordered_set<std::string> NullableSet() const;
  std::vector<std::vector<size_t>> LeftCorners(const std::unordered_set<std::string>& nullable,
                                               bool units) const;
  bool Substitute(size_t i, const std::vector<size_t>& earlier,
                  const std::unordered_set<std::string>& nullable);
  // Returns the nonterminal it made, or "" when there was no direct left recursion.
  std::string RemoveDirect(size_t i);
  void Step(std::string kind, const std::string& nt, std::vector<std::string> before,
            std::vector<std::string> after, Phrase why, std::vector<std::string> args) {
    steps_.push_back(
        FixStep{std::move(kind), nt, std::move(before), std::move(after), why, std::move(args)});
  }

  std::vector<Nonterminal> nts_;  // in the order of the lines written
  std::unordered_map<std::string, size_t> index_;
  std::unordered_set<std::string> names_;      // every symbol's name, so that new ones never clash
  std::unordered_set<std::string> madeNames_;  // the nonterminals made here
  std::string start_;
  std::vector<FixStep> steps_;
};

Rewriter::Rewriter(const Grammar& read) {
  const ShortestDerivations reading(read);
  for (size_t r = 0; r < read.Rules.size(); ++r) {
    const std::string& lhs = read.Name(read.Rules[r].Lhs);
    if (!Find(lhs)) {
      index_[lhs] = nts_.size();
      nts_.push_back(Nonterminal{lhs, {}});
    }
    Alt alt;
    for (const SymbolId symbol : reading.Rhs(r)) {
      if (symbol == SymbolTable::kHash || symbol == SymbolTable::kEmpty) continue;
      alt.push_back(read.Name(symbol));
    }
    Find(lhs)->Alts.push_back(std::move(alt));
  }
  read.Symbols.ForEach([&](SymbolId id) { names_.insert(read.Name(id)); });
  if (!nts_.empty()) start_ = nts_.front().Name;
}

std::string Rewriter::Line(const Nonterminal& nt) const {
  std::string line = nt.Name + " :=";
  for (size_t a = 0; a < nt.Alts.size(); ++a) {
    if (a > 0) line += " |";
    if (nt.Alts[a].empty()) line += " #";
    for (const std::string& symbol : nt.Alts[a]) line += " " + symbol;
  }
  return line;
}

std::string Rewriter::Text() const {
  std::string text;
  for (const Nonterminal& nt : nts_) text += Line(nt) + "\r\n";
  return text;
}

std::string Rewriter::Fresh(const std::string& origin) {
  // A new nonterminal's name must read back as one symbol of a right side: a left side such as
  // "w" gives "W'", one that holds a space, "|", ":" or a control character gives "N'".
  const bool unsafe = std::any_of(origin.begin(), origin.end(), [](char c) {
    return c == ' ' || c == '|' || c == ':' || static_cast<unsigned char>(c) < 0x20;
  });
  std::string base = unsafe ? std::string(1, 'N') : origin;
  if (IsTerminal(base)) {
    base =
        base[0] >= 'a' && base[0] <= 'z' ? char(base[0] - 'a' + 'A') + base.substr(1) : "N" + base;
  }
  std::string name = base + "'";
  while (names_.count(name)) name += "'";
  names_.insert(name);
  madeNames_.insert(name);
  return name;
}

size_t Rewriter::Insert(size_t after, Nonterminal nt) {
  // After the origin and the nonterminals made from it before.
  size_t at = after + 1;
  while (at < nts_.size() && madeNames_.count(nts_[at].Name)) ++at;
  nts_.insert(nts_.begin() + static_cast<std::ptrdiff_t>(at), std::move(nt));
  Reindex();
  return at;
}

void Rewriter::Reindex() {
  index_.clear();
  for (size_t i = 0; i < nts_.size(); ++i) index_[nts_[i].Name] = i;
}

bool Rewriter::RemoveUseless() {
  std::unordered_set<std::string> productive;
  for (bool changed = true; changed;) {
    changed = false;
    for (const Nonterminal& nt : nts_) {
      if (productive.count(nt.Name)) continue;
      for (const Alt& alt : nt.Alts) {
        const bool ok = std::all_of(alt.begin(), alt.end(), [&](const std::string& s) {
          return !IsNt(s) || productive.count(s);
        });
        if (ok) {
          productive.insert(nt.Name);
          changed = true;
          break;
        }
      }
    }
  }
  if (!productive.count(start_)) {
    Step("unproductive", start_, {}, {}, Phrase::FixStartUnproductive, {start_});
    return false;
  }
  std::vector<Nonterminal> kept;
  for (Nonterminal& nt : nts_) {
    if (!productive.count(nt.Name)) {
      Step("unproductive", nt.Name, {Line(nt)}, {}, Phrase::WhyUnproductive, {nt.Name});
      continue;
    }
    const std::string before = Line(nt);
    std::string dead;
    std::erase_if(nt.Alts, [&](const Alt& alt) {
      for (const std::string& s : alt) {
        if (IsNt(s) && !productive.count(s)) {
          if (dead.empty()) dead = s;
          return true;
        }
      }
      return false;
    });
    if (!dead.empty()) {
      Step("unproductive", nt.Name, {before}, {Line(nt)}, Phrase::FixUsesUnproductive, {dead});
    }
    kept.push_back(std::move(nt));
  }
  nts_ = std::move(kept);
  Reindex();
  // Then what the start symbol cannot reach.
  std::unordered_set<std::string> reached{start_};
  std::vector<std::string> work{start_};
  while (!work.empty()) {
    const Nonterminal* nt = Find(work.back());
    work.pop_back();
    if (!nt) continue;
    for (const Alt& alt : nt->Alts) {
      for (const std::string& s : alt) {
        if (IsNt(s) && reached.insert(s).second) work.push_back(s);
      }
    }
  }
  std::erase_if(nts_, [&](const Nonterminal& nt) {
    if (reached.count(nt.Name)) return false;
    Step("unreachable", nt.Name, {Line(nt)}, {}, Phrase::WhyUnreachable, {start_, nt.Name});
    return true;
  });
  Reindex();
  return true;
}

void Rewriter::DropDuplicates() {
  for (Nonterminal& nt : nts_) {
    const std::string before = Line(nt);
    std::vector<Alt> seen;
    std::erase_if(nt.Alts, [&](const Alt& alt) {
      if (std::find(seen.begin(), seen.end(), alt) != seen.end()) return true;
      seen.push_back(alt);
      return false;
    });
    if (Line(nt) != before) {
      Step("duplicate", nt.Name, {before}, {Line(nt)}, Phrase::FixDuplicate, {});
    }
  }
}

std::unordered_set<std::string> Rewriter::NullableSet() const {
  std::unordered_set<std::string> nullable;
  for (bool changed = true; changed;) {
    changed = false;
    for (const Nonterminal& nt : nts_) {
      if (nullable.count(nt.Name)) continue;
      for (const Alt& alt : nt.Alts) {
        if (std::all_of(alt.begin(), alt.end(),
                        [&](const std::string& s) { return Vanishes(s, nullable); })) {
          nullable.insert(nt.Name);
          changed = true;
          break;
        }
      }
    }
  }
  return nullable;
}

// Edges A -> B where B can begin A (after symbols that vanish); with units, only where the rest
// of the alternative vanishes too, so that A =>+ A through them.
std::vector<std::vector<size_t>> Rewriter::LeftCorners(
    const std::unordered_set<std::string>& nullable, bool units) const {
  std::vector<std::vector<size_t>> edges(nts_.size());
  for (size_t a = 0; a < nts_.size(); ++a) {
    for (const Alt& alt : nts_[a].Alts) {
      for (size_t k = 0; k < alt.size(); ++k) {
        // A symbol that reads as a terminal is one, even when a left side has its text.
        const auto at = IsNt(alt[k]) ? index_.find(alt[k]) : index_.end();
        const bool restVanishes =
            std::all_of(alt.begin() + static_cast<std::ptrdiff_t>(k) + 1, alt.end(),
                        [&](const std::string& s) { return Vanishes(s, nullable); });
        if (at != index_.end() && (!units || restVanishes)) edges[a].push_back(at->second);
        if (!Vanishes(alt[k], nullable)) break;
      }
    }
  }
  return edges;
}

std::vector<std::uint8_t> Reaches(const std::vector<std::vector<size_t>>& edges, size_t target) {
  // reaches[v]: v reaches target, by a walk backwards from it.
  std::vector<std::vector<size_t>> back(edges.size());
  for (size_t v = 0; v < edges.size(); ++v) {
    for (const size_t w : edges[v]) back[w].push_back(v);
  }
  std::vector<std::uint8_t> reaches(edges.size(), 0);
  std::vector<size_t> work{target};
  while (!work.empty()) {
    const size_t v = work.back();
    work.pop_back();
    for (const size_t u : back[v]) {
      if (!reaches[u]) {
        reaches[u] = 1;
        work.push_back(u);
      }
    }
  }
  return reaches;
}

// Puts the alternatives of a leading nonterminal in place of it, for those that lead back to
// nonterminal i: one made before it in this order, or one that can vanish in front of it.
bool Rewriter::Substitute(size_t i, const std::vector<size_t>& earlier,
                          const std::unordered_set<std::string>& nullable) {
  Nonterminal& nt = nts_[i];
  // What leads back to i, found only when a nullable first symbol asks: most do not.
  std::vector<std::uint8_t> leadsBack;
  for (size_t a = 0; a < nt.Alts.size(); ++a) {
    const Alt alt = nt.Alts[a];
    if (alt.empty() || !IsNt(alt[0]) || alt[0] == nt.Name) continue;  // a terminal, or direct
    const auto at = index_.find(alt[0]);
    if (at == index_.end()) continue;
    const size_t j = at->second;
    const bool before = std::find(earlier.begin(), earlier.end(), j) != earlier.end();
    // A nullable first symbol hides what stands behind it: the alternative leads back when any
    // symbol it can begin with is this nonterminal or leads to it.
    bool hidden = false;
    for (size_t k = 0; k < alt.size() && !hidden && Vanishes(alt[0], nullable); ++k) {
      const auto corner = IsNt(alt[k]) ? index_.find(alt[k]) : index_.end();
      if (corner != index_.end() && leadsBack.empty()) {
        leadsBack = Reaches(LeftCorners(nullable, false), i);
      }
      hidden = corner != index_.end() && (alt[k] == nt.Name || leadsBack[corner->second]);
      if (!Vanishes(alt[k], nullable)) break;
    }
    if (!before && !hidden) continue;
    const std::string lineBefore = Line(nt);
    std::vector<Alt> replaced;
    for (const Alt& lead : nts_[j].Alts) {
      Alt joined = lead;
      joined.insert(joined.end(), alt.begin() + 1, alt.end());
      replaced.push_back(std::move(joined));
    }
    nt.Alts.erase(nt.Alts.begin() + static_cast<std::ptrdiff_t>(a));
    nt.Alts.insert(nt.Alts.begin() + static_cast<std::ptrdiff_t>(a), replaced.begin(),
                   replaced.end());
    Step("substitute", nt.Name, {lineBefore, Line(nts_[j])}, {Line(nt)},
         hidden ? Phrase::FixSubstituteHidden : Phrase::FixSubstitute, {alt[0], nt.Name});
    return true;
  }
  return false;
}

// A := A x | y  becomes  A := y A'  and  A' := x A' | #.
std::string Rewriter::RemoveDirect(size_t i) {
  std::vector<Alt> recursive;
  std::vector<Alt> others;
  const std::string before = Line(nts_[i]);
  const std::string name = nts_[i].Name;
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
      Step("left-recursion", name, {before}, {Line(nts_[i])}, Phrase::FixSelfLoop, {name});
    }
    return "";
  }
  const std::string prime = Fresh(name);
  Nonterminal tail{prime, {}};
  for (Alt& alt : recursive) {
    alt.push_back(prime);
    tail.Alts.push_back(std::move(alt));
  }
  tail.Alts.emplace_back();
  for (Alt& alt : others) alt.push_back(prime);
  nts_[i].Alts = others;
  const size_t at = Insert(i, std::move(tail));
  Step("left-recursion", name, {before}, {Line(nts_[i]), Line(nts_[at])}, Phrase::FixDirect,
       {name});
  return prime;
}

void Rewriter::RemoveLeftRecursion() {
  // Substitution and the removal keep every nonterminal's language, so what can vanish stays
  // what it was; only the new tails join, and they all can.
  std::unordered_set<std::string> nullable = NullableSet();
  const std::vector<std::vector<size_t>> corners = LeftCorners(nullable, false);
  const std::vector<std::vector<size_t>> units = LeftCorners(nullable, true);
  // The nonterminals that lead back to themselves, a group for each component, in the order of
  // the grammar; a group with a cycle A =>+ A is left, since the method needs there be none.
  const std::vector<size_t> comp = Components(corners);
  const std::vector<bool> recursive = OnCycle(corners, comp);
  const std::vector<bool> cycle = OnCycle(units, Components(units));
  std::vector<std::vector<std::string>> groups;
  std::vector<std::int64_t> groupOf(nts_.size(), -1);
  std::vector<bool> skipped(nts_.size(), false);
  for (size_t v = 0; v < nts_.size(); ++v) {
    if (recursive[v] && cycle[v]) skipped[comp[v]] = true;
  }
  for (size_t v = 0; v < nts_.size(); ++v) {
    if (!recursive[v]) continue;
    if (skipped[comp[v]]) {
      if (cycle[v]) {
        Step("cycle", nts_[v].Name, {Line(nts_[v])}, {Line(nts_[v])}, Phrase::FixCycle,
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
  for (const std::vector<std::string>& group : groups) {
    // Substitution can multiply alternatives: past a bound the group is put back as it was.
    // Only the group's own alternatives change, and the nonterminals it makes are new.
    std::vector<std::vector<Alt>> saved;
    for (const std::string& name : group) saved.push_back(nts_[index_.at(name)].Alts);
    const size_t savedSteps = steps_.size();
    std::vector<std::string> made;
    const size_t bound = 20 * Size() + 1000;
    bool stopped = false;
    std::vector<std::string> earlier;
    for (const std::string& name : group) {
      const size_t i = index_.at(name);
      std::vector<size_t> before;
      for (const std::string& e : earlier) before.push_back(index_.at(e));
      for (size_t rounds = 0; !stopped && Substitute(i, before, nullable); ++rounds) {
        stopped = rounds > kMaxRounds || Size() > bound;
      }
      if (stopped) break;
      const std::string prime = RemoveDirect(i);
      if (!prime.empty()) {
        nullable.insert(prime);
        made.push_back(prime);
      }
      earlier.push_back(name);
    }
    if (stopped) {
      for (size_t k = 0; k < group.size(); ++k) nts_[index_.at(group[k])].Alts = saved[k];
      std::erase_if(nts_, [&](const Nonterminal& nt) {
        return std::find(made.begin(), made.end(), nt.Name) != made.end();
      });
      for (const std::string& name : made) {
        names_.erase(name);
        madeNames_.erase(name);
      }
      steps_.resize(savedSteps);
      Reindex();
      Step("left-recursion", group.front(), {}, {}, Phrase::FixTooLarge, {});
    }
  }
}

void Rewriter::LeftFactor() {
  for (size_t i = 0; i < nts_.size() && madeNames_.size() < kMaxNew; ++i) {
    for (bool again = true; again && madeNames_.size() < kMaxNew;) {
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
        const std::string before = Line(nt);
        const std::string prime = Fresh(nt.Name);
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
        const std::string name = nt.Name;
        const std::string after = Line(nt);
        const size_t at = Insert(i, std::move(tail));
        Step("left-factor", name, {before}, {after, Line(nts_[at])}, Phrase::FixLeftFactor, {name});
        // The insertion moved the nonterminals: nt is no longer to be used.
        again = true;
        break;
      }
    }
  }
}

// Whether the symbols derive exactly the tokens: a table of which nonterminal derives which
// stretch, grown by stretch length, each length settled by passes until nothing changes.
class Recognizer {
 public:
  Recognizer(const Grammar& grammar, const std::vector<SymbolId>& tokens)
      : g_(grammar), min_(grammar), tokens_(tokens), n_(tokens.size()) {
    table_.assign(g_.Rows() * (n_ + 1) * (n_ + 1), 0);
    for (size_t length = 0; length <= n_; ++length) {
      for (size_t i = 0; i + length <= n_; ++i) {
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
  bool Sequence(const std::vector<SymbolId>& symbols, size_t from, size_t to) const {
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
          for (size_t e = q; e < reach.size(); ++e) {
            if (At(row, from + q, from + e)) next[e] = 1;
          }
        }
      }
      reach = std::move(next);
    }
    return reach.back() != 0;
  }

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
  std::vector<std::uint8_t> table_;
};

// The sentential form of a witness just before its step: what is left after the expanded row.
std::vector<SymbolId> RestAfterStep(const Grammar& grammar, const Witness& witness) {
  const ShortestDerivations min(grammar);
  std::vector<std::pair<SymbolId, bool>> form{{grammar.Symbols.RowSymbol(0), true}};
  for (size_t step = 0; step < witness.Step; ++step) {
    size_t at = 0;
    while (at < form.size() && !form[at].second) ++at;
    std::vector<std::pair<SymbolId, bool>> replaced;
    for (const SymbolId s : min.Rhs(witness.Derivation[step])) {
      if (min.PartOf(s) != Part::Vanishes) replaced.push_back({s, !SymbolTable::IsTerminal(s)});
    }
    form.erase(form.begin() + static_cast<std::ptrdiff_t>(at));
    form.insert(form.begin() + static_cast<std::ptrdiff_t>(at), replaced.begin(), replaced.end());
  }
  size_t at = 0;
  while (at < form.size() && !form[at].second) ++at;
  std::vector<SymbolId> rest;
  for (size_t k = at + 1; k < form.size(); ++k) rest.push_back(form[k].first);
  return rest;
}

// Proof of an ambiguity: a witness of one claim whose sentence another claim of the cell also
// derives from the same point, so that it has two leftmost derivations.
std::vector<std::string> ProveAmbiguity(const CheckReport& report) {
  // The recognizer costs the rules times the cube of the length, passes aside: a few short
  // witnesses are tried, within a budget, so that fix stays quick on any grammar.
  constexpr size_t kLongest = 16;
  constexpr size_t kTries = 16;
  constexpr double kBudget = 5e6;
  const Grammar& g = report.Analysed;
  const ShortestDerivations min(g);
  size_t tries = 0;
  for (const CellConflict& conflict : report.Conflicts) {
    for (size_t k = 0; k < conflict.Claims.size(); ++k) {
      const Witness& w = conflict.Witnesses[k];
      if (!w.Found || w.Sentence.size() > kLongest) continue;
      const double n = static_cast<double>(w.Sentence.size() - w.At + 1);
      if (static_cast<double>(g.Rules.size()) * n * n * n > kBudget) continue;
      if (++tries > kTries) return {};
      const std::vector<SymbolId> rest(w.Sentence.begin() + static_cast<std::ptrdiff_t>(w.At),
                                       w.Sentence.end());
      const Recognizer recognizer(g, rest);
      const std::vector<SymbolId> after = RestAfterStep(g, w);
      for (size_t other = 0; other < conflict.Claims.size(); ++other) {
        const size_t rule = conflict.Claims[other].RuleIndex;
        if (rule == conflict.Claims[k].RuleIndex) continue;
        std::vector<SymbolId> form = min.Rhs(rule);
        form.insert(form.end(), after.begin(), after.end());
        if (!recognizer.Sequence(form, 0, rest.size())) continue;
        return {JoinSymbols(g, w.Sentence), CellName(g, conflict),
                RuleText(g, g.Rules[conflict.Claims[k].RuleIndex]), RuleText(g, g.Rules[rule])};
      }
    }
  }
  return {};
}

}  // namespace

std::string FixStepText(const FixStep& step, Lang lang) {
  return Say(lang, step.Why, step.WhyArgs);
}

std::string AmbiguityText(const FixResult& result, Lang lang) {
  return result.Ambiguity.empty() ? std::string()
                                  : Say(lang, Phrase::FixAmbiguous, result.Ambiguity);
}

FixResult FixGrammar(const std::vector<std::string>& lines) {
  FixResult result;
  const Grammar read = BuildGrammar(lines, [](const std::string&) {});
  Rewriter rewriter(read);
  if (!rewriter.Empty() && rewriter.RemoveUseless()) {
    rewriter.DropDuplicates();
    rewriter.RemoveLeftRecursion();
    rewriter.DropDuplicates();
    rewriter.LeftFactor();
    // Substitution can leave a nonterminal that nothing uses any more.
    rewriter.RemoveUseless();
  }
  result.Grammar = rewriter.Text();
  result.Steps = rewriter.TakeSteps();
  result.Check = CheckGrammar(SplitText(result.Grammar, "\r\n"));
  if (!result.Check.Conflicts.empty()) result.Ambiguity = ProveAmbiguity(result.Check);
  return result;
}

}  // namespace Orvane
