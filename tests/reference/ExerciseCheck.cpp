/*
 * Judges a grammar from its text lines alone. ReadPlain turns the lines into string rules and a
 * verdict on their form, Reduced runs over those rules to a fixed point, and PlainGrammarFacts
 * gathers, for each nonterminal and lookahead, the rules that claim that table cell. FIRST and
 * FOLLOW come from PlainAnalysis, run on a second reading of the same lines. Cells with two or
 * more claims become Conflicts, which the two GrammarFacts predicates then classify.
 */
#include "tests/reference/ExerciseCheck.h"

#include <algorithm>
#include <map>
#include <set>

#include "grammar/Grammar.h"
#include "tests/reference/PlainAnalysis.h"
#include "text/Text.h"

namespace Orvane::Reference {
namespace {

using Rules = std::vector<std::pair<std::string, std::vector<std::string>>>;

bool Nonterminal(const std::string& s) { return !s.empty() && s[0] >= 'A' && s[0] <= 'Z'; }

// A line without exactly one ":=" yields no rule; other faults clear clean but still leave their
// rules in the result.
Rules ReadPlain(const std::vector<std::string>& lines, bool& clean) {
  Rules rules;
  clean = true;
  std::set<std::string> heads;
  for (const std::string& line : lines) {
    const size_t assign = line.find(":=");
    if (assign == std::string::npos || line.find(":=", assign + 2) != std::string::npos) {
      clean = false;
      continue;
    }
    const std::string lhs(Trim(line.substr(0, assign), kSpace));
    // Once clean is false the short circuit stops filling heads and sides. This changes no result,
    // since they feed nothing but clean.
    clean = clean && Nonterminal(lhs) && heads.insert(lhs).second;
    std::set<std::vector<std::string>> sides;
    for (const std::string& alternative : SplitText(line.substr(assign + 2), "|")) {
      std::vector<std::string> rhs;
      for (const std::string& s : SplitText(Trim(alternative, kSpace), " ")) rhs.push_back(s);
      const bool hashAlone = rhs == std::vector<std::string>{"#"};
      for (const std::string& s : rhs) clean = clean && !s.empty() && (s != "#" || hashAlone);
      clean = clean && sides.insert(rhs).second;
      rules.push_back({lhs, hashAlone ? std::vector<std::string>{} : rhs});
    }
  }
  // Waits until all lines are read, because a side may name a nonterminal whose own line comes
  // later.
  for (const auto& [lhs, rhs] : rules) {
    for (const std::string& s : rhs) clean = clean && (!Nonterminal(s) || heads.contains(s));
  }
  return rules;
}

// Needs at least one rule, as the first left side is the start. With S := A and A := a, the first
// pass finds A productive and reachable, the second S productive, and the third changes nothing.
bool Reduced(const Rules& rules) {
  std::set<std::string> productive, reachable{rules.front().first};
  for (bool changed = true; changed;) {
    changed = false;
    for (const auto& [lhs, rhs] : rules) {
      const bool all = std::all_of(rhs.begin(), rhs.end(), [&](const std::string& s) {
        return !Nonterminal(s) || productive.contains(s);
      });
      if (all) changed |= productive.insert(lhs).second;
      if (!reachable.contains(lhs)) continue;
      for (const std::string& s : rhs) {
        if (Nonterminal(s)) changed |= reachable.insert(s).second;
      }
    }
  }
  for (const auto& [lhs, rhs] : rules) {
    if (!productive.contains(lhs) || !reachable.contains(lhs)) return false;
  }
  return true;
}

}  // namespace

bool GrammarFacts::AllFirstFirst() const {
  if (Conflicts.empty()) return false;
  for (const auto& cell : Conflicts) {
    std::set<std::string> rules;
    for (const Claim& c : cell) {
      if (c.ViaFollow || !rules.insert(c.Rule).second) return false;
    }
  }
  return true;
}

bool GrammarFacts::AllFirstFollow() const {
  if (Conflicts.empty()) return false;
  for (const auto& cell : Conflicts) {
    if (cell.size() != 2 || cell[0].ViaFollow == cell[1].ViaFollow ||
        cell[0].Rule == cell[1].Rule) {
      return false;
    }
  }
  return true;
}

GrammarFacts PlainGrammarFacts(const std::vector<std::string>& lines) {
  GrammarFacts facts;
  const Rules rules = ReadPlain(lines, facts.Clean);
  if (rules.empty()) return facts;
  facts.Reduced = Reduced(rules);
  // FIRST and FOLLOW of the plain analysis, looked up by name.
  Grammar read;
  ReadRules(lines, read);
  const PlainSets sets = PlainAnalysis(read);
  std::map<std::string, std::set<std::string>> first, follow;
  for (size_t row = 0; row < read.Rows(); ++row) {
    first[read.RowName(row)] = {sets.First[row].begin(), sets.First[row].end()};
    follow[read.RowName(row)] = {sets.Follow[row].begin(), sets.Follow[row].end()};
  }
  std::map<std::pair<std::string, std::string>, std::vector<GrammarFacts::Claim>> cells;
  for (const auto& [lhs, rhs] : rules) {
    std::set<std::string> start;
    // Still true after the loop when the side is empty or each of its symbols has "#" in FIRST.
    bool vanishes = true;
    for (const std::string& s : rhs) {
      if (!Nonterminal(s)) {
        start.insert(s);
        vanishes = false;
        break;
      }
      for (const std::string& m : first[s]) {
        if (m != "#") start.insert(m);
      }
      if (!first[s].contains("#")) {
        vanishes = false;
        break;
      }
    }
    std::string text = lhs + " :=";
    for (const std::string& s : rhs) text += " " + s;
    for (const std::string& a : start) cells[{lhs, a}].push_back({text, false});
    if (!vanishes) continue;
    // With S := A a and A := a | #, cell (A, a) gets "A := a" through FIRST and "A :=" through
    // FOLLOW. One rule can also claim a cell both ways; that counts as a conflict, but both
    // predicates turn it down.
    for (const std::string& a : follow[lhs]) cells[{lhs, a}].push_back({text, true});
  }
  for (const auto& [cell, claims] : cells) {
    if (claims.size() > 1) facts.Conflicts.push_back(claims);
  }
  return facts;
}

}  // namespace Orvane::Reference
