/*
 * Checks proofs of grammar facts against the rules and the plain analysis, and reports the first
 * fault as text, with an empty string for none. CheckProof replays a proof step by step, Shortest
 * looks for a smaller set of facts that proves the same goal, and CheckAllProofs asks the prover
 * about the chosen facts and passes each proof through both checks as requested. Facts are
 * compared as Texts, by name instead of by id. StepCheck holds the reasoning over one right side
 * that the replay and the search share.
 */
#include "tests/reference/ProofCheck.h"

#include <algorithm>
#include <set>
#include <vector>

#include "tests/reference/PlainAnalysis.h"
#include "text/Text.h"

namespace Orvane::Reference {
namespace {

// A fact by its names, ordered so that it can be kept in a set. Lookups match all four fields, so
// a nullable fact has to carry an empty Symbol and a false EndColumn.
struct Texts {
  std::string Kind;  // "nullable", "first", "follow", "cell"
  std::string Row;
  std::string Symbol;
  bool EndColumn = false;  // a cell in the end marker's column
  bool operator<(const Texts& other) const {
    return std::tie(Kind, Row, Symbol, EndColumn) <
           std::tie(other.Kind, other.Row, other.Symbol, other.EndColumn);
  }
  bool operator==(const Texts& other) const = default;
};

// kKinds is indexed by the value of FactKind, so its order must follow that enum.
Texts AsTexts(const Grammar& grammar, const Fact& fact) {
  static const char* const kKinds[] = {"nullable", "first", "follow", "cell"};
  Texts texts{kKinds[static_cast<int>(fact.Kind)], grammar.RowName(fact.Row), "", false};
  if (fact.Kind != FactKind::Nullable) texts.Symbol = grammar.Name(fact.Symbol);
  // Tells the end marker's column from the column of a terminal that is itself written "$".
  if (fact.Kind == FactKind::Cell) texts.EndColumn = texts.Symbol == "$" && !fact.OwnColumn;
  return texts;
}

bool IsNonterminal(const std::string& symbol) { return !symbol.empty() && !IsTerminal(symbol); }

// Questions about one right side, answered from a given set of facts: the steps a proof step
// cites, or all facts held so far in Derivable. Both arguments are kept by reference and must
// outlive the object.
class StepCheck {
 public:
  StepCheck(const std::vector<std::string>& rhs, const std::set<Texts>& used)
      : rhs_(rhs), used_(used) {}

  // "#" and the empty symbol vanish by themselves, a nonterminal needs its nullable fact in the
  // set, and any other terminal does not vanish.
  bool Vanishes(size_t i) const {
    const std::string& symbol = rhs_[i];
    return symbol == "#" || symbol.empty() ||
           (IsNonterminal(symbol) && used_.count({"nullable", symbol, "", false}) > 0);
  }
  // An empty range vanishes, which is what lets a nonterminal at the end of a side take its left
  // side's FOLLOW.
  bool AllVanish(size_t begin, size_t end) const {
    for (size_t i = begin; i < end; ++i) {
      if (!Vanishes(i)) return false;
    }
    return true;
  }
  // x itself, or a nonterminal with x in FIRST by a used step.
  bool Gives(size_t i, const std::string& x) const {
    return (rhs_[i] == x && IsTerminal(x)) ||
           (IsNonterminal(rhs_[i]) && used_.count({"first", rhs_[i], x, false}) > 0);
  }
  // x begins rhs[begin..]: the symbols before one that gives x vanish.
  bool Begins(size_t begin, const std::string& x) const {
    // For B c and x = c, the walk passes B if nullable(B) is held and then finds c itself. Without
    // that fact, and without first(B, c), it stops at B.
    for (size_t j = begin; j < rhs_.size(); ++j) {
      if (Gives(j, x)) return true;
      if (!Vanishes(j)) return false;
    }
    return false;
  }
  bool Used(const Texts& fact) const { return used_.count(fact) > 0; }

 private:
  const std::vector<std::string>& rhs_;
  const std::set<Texts>& used_;
};

// Checks that step k follows from its rule and the steps it cites, and returns the reason if not.
// The cited indices must have been checked already, since they index steps directly.
std::string CheckStep(const Grammar& grammar, const std::vector<ProofStep>& steps, size_t k,
                      int claim) {
  const ProofStep& step = steps[k];
  const Texts fact = AsTexts(grammar, step.Proves);
  // A negative rule marks the one fact that needs no rule: "$" in FOLLOW of the start symbol,
  // which is row 0. It may cite nothing.
  if (step.Rule < 0) {
    const bool start = fact.Kind == "follow" && step.Proves.Row == 0 && fact.Symbol == "$";
    return start && step.Uses.empty() ? "" : "no rule, and not $ after the start symbol";
  }
  if (static_cast<size_t>(step.Rule) >= grammar.Rules.size()) return "no such rule";
  const Rule& rule = grammar.Rules[static_cast<size_t>(step.Rule)];
  std::vector<std::string> rhs;
  for (const SymbolId symbol : rule.Rhs) rhs.push_back(grammar.Name(symbol));
  std::set<Texts> used;
  for (const size_t use : step.Uses) used.insert(AsTexts(grammar, steps[use].Proves));
  const StepCheck check(rhs, used);
  const std::string lhs = grammar.Name(rule.Lhs);
  // FOLLOW comes first because its row stands on the right side of the rule, while the kinds below
  // need it on the left. In S := A b, follow(A, b) holds at position 0 because b begins what comes
  // after A. In S := b A, nothing comes after A, so follow(A, x) needs follow(S, x) among the
  // cited steps.
  if (fact.Kind == "follow") {
    if (step.Position >= rhs.size() || rhs[step.Position] != fact.Row || !IsNonterminal(fact.Row)) {
      return "the nonterminal does not stand at the position";
    }
    if (check.Begins(step.Position + 1, fact.Symbol)) return "";
    if (check.AllVanish(step.Position + 1, rhs.size()) &&
        check.Used({"follow", lhs, fact.Symbol, false})) {
      return "";
    }
    return "nothing after the position gives the member";
  }
  if (lhs != fact.Row) return "the rule's left side is another nonterminal";
  if (fact.Kind == "nullable") {
    // A side that begins with "#" counts as empty whatever comes after it.
    return rhs[0] == "#" || check.AllVanish(0, rhs.size()) ? "" : "a symbol does not vanish";
  }
  if (fact.Kind == "first") {
    if (rhs[0] == "#") return "a right side that begins with # gives only #";
    // Position names the symbol that gives the member, so each symbol before it must vanish by a
    // cited step.
    if (step.Position >= rhs.size() || !check.AllVanish(0, step.Position)) {
      return "the symbols before the position do not vanish";
    }
    return check.Gives(step.Position, fact.Symbol) ? "" : "the position does not give the member";
  }
  // A cell: the rule it holds, claimed from FIRST of its right side, or from FOLLOW when it
  // vanishes; "$" from FOLLOW is the end column, "$" from FIRST the column of its own.
  const int column = fact.EndColumn ? static_cast<int>(grammar.EndColumn())
                                    : IndexOf(fact.Symbol, grammar.Terminals) - 1;
  if (column < 0) return "the cell has no column";
  const int held = grammar.Table.At(step.Proves.Row, static_cast<size_t>(column));
  // A claim of zero or more names the rule the proof must use, even where the table holds another;
  // a negative one asks for the rule in the table.
  if (step.Rule != (claim >= 0 ? claim : held)) return "the cell holds another rule";
  if (!fact.EndColumn && check.Begins(0, fact.Symbol)) return "";
  const bool viaFollow = fact.EndColumn || fact.Symbol != "$";
  if (viaFollow && check.AllVanish(0, rhs.size()) &&
      check.Used({"follow", lhs, fact.Symbol, false})) {
    return "";
  }
  return "the rule does not claim the cell";
}

}  // namespace

// The last step must prove the asked fact, no fact may be proved twice, and each step may cite
// only earlier ones, each once. Together with the check for unused steps at the end, this leaves
// no circular and no idle step.
std::string CheckProof(const Grammar& grammar, const Fact& asked, const Proof& proof, int claim) {
  const std::vector<ProofStep> steps = proof.Steps();
  if (steps.empty()) return "no steps";
  if (!(AsTexts(grammar, steps.back().Proves) == AsTexts(grammar, asked))) {
    return "the last step proves another fact";
  }
  std::set<Texts> proved;
  std::vector<bool> usedLater(steps.size(), false);
  for (size_t k = 0; k < steps.size(); ++k) {
    const std::string where = "step " + std::to_string(k + 1) + ": ";
    if (!proved.insert(AsTexts(grammar, steps[k].Proves)).second) return where + "proved twice";
    std::set<size_t> uses;
    for (const size_t use : steps[k].Uses) {
      // Must come before usedLater is written and before CheckStep, which both index by use.
      if (use >= k) return where + "uses a step that is not earlier";
      if (!uses.insert(use).second) return where + "uses a step twice";
      usedLater[use] = true;
    }
    const std::string wrong = CheckStep(grammar, steps, k, claim);
    if (!wrong.empty()) return where + wrong;
  }
  // The last step is left out, being the goal itself. If step 3 of three cites step 1 alone, step
  // 2 is reported.
  for (size_t k = 0; k + 1 < steps.size(); ++k) {
    if (!usedLater[k]) return "step " + std::to_string(k + 1) + " is used by no later step";
  }
  return "";
}

namespace {

// Whether fact follows in one step from the facts held, by any rule and place; a cell by its
// rule alone.
bool Derivable(const Grammar& grammar, const Texts& fact, int cellRule,
               const std::set<Texts>& held) {
  const std::string& x = fact.Symbol;
  if (fact.Kind == "follow" && fact.Row == grammar.RowName(0) && x == "$") return true;
  for (size_t r = 0; r < grammar.Rules.size(); ++r) {
    // A cell stands for one particular rule, so another rule that could claim the same cell does
    // not count.
    if (fact.Kind == "cell" && static_cast<int>(r) != cellRule) continue;
    const Rule& rule = grammar.Rules[r];
    const std::string lhs = grammar.Name(rule.Lhs);
    bool row = false;  // the rules the analysis reads: those of a row, a lower-case one too
    for (size_t k = 0; k < grammar.Rows() && !row; ++k) row = grammar.RowName(k) == lhs;
    if (!row) continue;
    std::vector<std::string> rhs;
    for (const SymbolId symbol : rule.Rhs) rhs.push_back(grammar.Name(symbol));
    const StepCheck check(rhs, held);
    const bool vanishes = rhs[0] == "#" || check.AllVanish(0, rhs.size());
    const bool fromFollow = check.Used({"follow", lhs, x, false});
    if (fact.Kind == "follow") {
      // The nonterminal may stand in several places of one side, and any one of them is enough.
      for (size_t i = 0; i < rhs.size(); ++i) {
        if (rhs[i] != fact.Row) continue;
        if (check.Begins(i + 1, x) || (check.AllVanish(i + 1, rhs.size()) && fromFollow))
          return true;
      }
      continue;
    }
    if (lhs != fact.Row) continue;
    if (fact.Kind == "nullable" && vanishes) return true;
    if (fact.Kind == "first" && rhs[0] != "#" && check.Begins(0, x)) return true;
    if (fact.Kind == "cell") {
      if (!fact.EndColumn && check.Begins(0, x)) return true;
      if ((fact.EndColumn || x != "$") && check.AllVanish(0, rhs.size()) && fromFollow) return true;
    }
  }
  return false;
}

// Whether the facts prove goal, each from those before it: what follows from nothing, then from
// that, until nothing more follows.
bool Proves(const Grammar& grammar, const std::vector<Texts>& facts, const Texts& goal,
            int cellRule) {
  // Only facts from the list can enter held, each once those already there support it. Their order
  // in the list does not matter, and two facts that rest on nothing but each other stay out. Each
  // further pass needs a new fact, so the loop ends.
  std::set<Texts> held;
  for (bool more = true; more;) {
    more = false;
    for (const Texts& fact : facts) {
      if (held.count(fact) == 0 && Derivable(grammar, fact, cellRule, held)) {
        held.insert(fact);
        more = true;
      }
    }
  }
  return held.count(goal) > 0;
}

// Returns an empty string both when no smaller set exists and when there are too many sets to try,
// so an empty result does not prove that the proof is shortest.
std::string Shortest(const Grammar& grammar, const PlainSets& plain, const Fact& asked,
                     const Proof& proof, int claim, size_t limit) {
  const size_t steps = proof.Size();
  if (steps <= 1) return "";
  const Texts goal = AsTexts(grammar, asked);
  int cellRule = claim;
  // Without a claim, the rule of the proof's last step is the one a smaller set has to prove as
  // well.
  if (asked.Kind == FactKind::Cell && cellRule < 0) cellRule = proof.Steps().back().Rule;
  // Every other fact that holds and could stand in the proof: what vanishes, and FIRST and
  // FOLLOW of the asked member.
  std::vector<Texts> others;
  for (size_t row = 0; row < grammar.Rows(); ++row) {
    const std::string& name = grammar.RowName(row);
    const auto has = [](const std::vector<std::string>& set, const std::string& member) {
      return std::find(set.begin(), set.end(), member) != set.end();
    };
    if (has(plain.First[row], "#")) others.push_back({"nullable", name, "", false});
    // Nullable facts rest on nothing but other nullable facts, so FIRST and FOLLOW would only add
    // sets to try.
    if (asked.Kind == FactKind::Nullable) continue;
    if (has(plain.First[row], goal.Symbol)) others.push_back({"first", name, goal.Symbol, false});
    if (has(plain.Follow[row], goal.Symbol)) others.push_back({"follow", name, goal.Symbol, false});
  }
  // The goal is put into each set separately; left in here, it could be chosen a second time and
  // waste a place.
  others.erase(std::remove(others.begin(), others.end(), goal), others.end());
  // A set of fewer facts that proves the goal grows into one of steps - 1 that does too: each
  // set of that size with the goal in it is tried.
  const size_t pick = std::min(steps - 2, others.size());
  // Counts the choices in floating point, where a large count does not wrap around. A proof of 5
  // steps with 8 other facts picks 3, and the product runs 8, 28, 56.
  double sets = 1;
  for (size_t k = 0; k < pick; ++k)
    sets = sets * static_cast<double>(others.size() - k) / static_cast<double>(k + 1);
  if (sets > static_cast<double>(limit)) return "";
  std::vector<size_t> chosen(pick);
  for (size_t k = 0; k < pick; ++k) chosen[k] = k;
  std::vector<Texts> facts;
  while (true) {
    // Facts that the goal does not need do no harm in Proves, which is why trying the one largest
    // size covers the smaller ones. The reported list may therefore hold more than is needed.
    facts.assign(1, goal);
    for (const size_t k : chosen) facts.push_back(others[k]);
    if (Proves(grammar, facts, goal, cellRule)) {
      std::string list;
      for (const Texts& fact : facts)
        list += " " + fact.Kind + "(" + fact.Row + "," + fact.Symbol + ")";
      return std::to_string(steps) + " steps where " + std::to_string(facts.size()) +
             " suffice:" + list;
    }
    // The next choice of pick indices in increasing order.
    size_t k = pick;
    while (k > 0 && chosen[k - 1] == others.size() - pick + k - 1) --k;
    // Zero means each index has reached its last place, or that nothing was to be picked, so all
    // sets have been tried. Otherwise, with 5 facts and 3 picks, {0, 3, 4} stops at k = 1: the
    // first index rises to 1 and those after it restart right behind, giving {1, 2, 3}.
    if (k == 0) return "";
    ++chosen[k - 1];
    for (size_t j = k; j < pick; ++j) chosen[j] = chosen[j - 1] + 1;
  }
}

}  // namespace

// Runs the plain analysis anew on each call; CheckAllProofs runs it once and calls Shortest
// directly.
std::string CheckShortest(const Grammar& grammar, const Fact& asked, const Proof& proof, int claim,
                          size_t limit) {
  return Shortest(grammar, PlainAnalysis(grammar), asked, proof, claim, limit);
}

}  // namespace Orvane::Reference

#include <algorithm>

#include "tests/reference/PlainAnalysis.h"

namespace Orvane::Reference {
namespace {

bool Has(const std::vector<std::string>& set, const std::string& member) {
  return std::find(set.begin(), set.end(), member) != set.end();
}

std::string Fault(const Grammar& grammar, const Fact& fact, const std::string& what) {
  return FactText(grammar, fact, Lang::En) + ": " + what;
}

}  // namespace

// Tests both directions: a fact in the plain analysis must have a proof, and one absent from it
// must have none. kinds is a mask of KindBit values. The loops go through nullable facts, then
// FIRST and FOLLOW member by member, then cells, and ask nothing more after the first fault.
std::string CheckAllProofs(const Grammar& analysed, unsigned kinds, const ProvedFact& proved,
                           const std::function<bool(size_t row)>& asksRow, bool shortest) {
  const auto asks = [kinds](FactKind kind) { return (kinds & KindBit(kind)) != 0; };
  // An empty asksRow skips no row.
  const auto skips = [&asksRow](size_t row) { return asksRow && !asksRow(row); };
  const PlainSets plain = PlainAnalysis(analysed);
  Prover prover(analysed);
  const auto ask = [&](const Fact& fact, bool holds) -> std::string {
    std::optional<Proof> proof = prover.Prove(fact);
    if (proof.has_value() != holds) return Fault(analysed, fact, holds ? "no proof" : "a proof");
    std::string fault = proof ? CheckProof(analysed, fact, *proof) : "";
    // The claim of -1 leaves the choice of rule to the proof, and past 200000 sets the search
    // gives up without a fault.
    if (fault.empty() && proof && shortest)
      fault = Shortest(analysed, plain, fact, *proof, -1, 200000);
    if (!fault.empty()) return Fault(analysed, fact, fault);
    // Called for each fact that passed, with an empty optional where the fact rightly has no
    // proof. The proof is moved away, so nothing may read it after this.
    if (fault.empty() && proved) proved(fact, std::move(proof));
    return fault;
  };
  std::string fault;
  for (size_t row = 0; row < analysed.Rows() && fault.empty() && asks(FactKind::Nullable); ++row) {
    if (skips(row)) continue;
    // The symbol 0 only fills the field; AsTexts does not read it for a nullable fact.
    fault = ask(Fact{FactKind::Nullable, row, 0}, Has(plain.First[row], "#"));
  }
  // The end marker is entered once by its id, so a terminal written "$" is left out below, as is
  // "#", whose place in FIRST the nullable facts cover.
  std::vector<SymbolId> members{SymbolTable::kEnd};
  for (const std::string& terminal : analysed.Terminals) {
    if (terminal != "#" && terminal != "$") members.push_back(analysed.Symbols.Find(terminal));
  }
  for (const SymbolId x : members) {
    const std::string& name = analysed.Name(x);
    for (size_t row = 0; row < analysed.Rows() && fault.empty(); ++row) {
      if (skips(row)) continue;
      if (asks(FactKind::First))
        fault = ask(Fact{FactKind::First, row, x}, Has(plain.First[row], name));
      if (fault.empty() && asks(FactKind::Follow)) {
        fault = ask(Fact{FactKind::Follow, row, x}, Has(plain.Follow[row], name));
      }
    }
  }
  for (size_t row = 0; row < analysed.Rows() && fault.empty() && asks(FactKind::Cell); ++row) {
    if (skips(row)) continue;
    // Runs up to and including EndColumn, the column of the end marker.
    for (size_t column = 0; column <= analysed.EndColumn() && fault.empty(); ++column) {
      const Fact cell = CellFact(analysed, row, column);
      const std::string& rule = plain.Table[row][column];
      fault = ask(cell, !rule.empty());
      // A valid proof shows that the held rule may claim the cell, not that it is the one the
      // plain analysis chose, so the two are also compared as text. A negative value means the
      // cell holds no rule.
      const std::int32_t held = analysed.Table.At(row, column);
      if (fault.empty() && held >= 0 &&
          RuleText(analysed, analysed.Rules[static_cast<size_t>(held)]) != rule) {
        fault = Fault(analysed, cell, "the table holds another rule than the plain one");
      }
    }
  }
  return fault;
}

}  // namespace Orvane::Reference
