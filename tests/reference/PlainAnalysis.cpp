/*
 * Computes FIRST sets, FOLLOW sets and the parse table by repeated passes over lists of strings.
 * PlainAnalysis copies the names out of a grammar and runs First, Follow and Table in that order,
 * because Follow reads the FIRST sets and Table reads both. The steps share the lists and the
 * growing result in one Analysis object. AsTexts brings the sets and table of an already analysed
 * grammar into the same form.
 */
#include "tests/reference/PlainAnalysis.h"

#include "text/Text.h"

namespace Orvane::Reference {
namespace {

using List = std::vector<std::string>;

struct PlainRule {
  std::string Lhs;
  List Rhs;
};

std::string Text(const PlainRule& rule) {
  std::string text = rule.Lhs + " :=";
  // An empty alternative is its one unnamed symbol, written as nothing at all.
  if (rule.Rhs.size() == 1 && rule.Rhs.front().empty()) return text;
  for (const std::string& symbol : rule.Rhs) text += " " + symbol;
  return text;
}

// Position from 1 of the last equal element, or -1.
int Find(const List& list, const std::string& value) {
  int found = -1;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] == value) found = static_cast<int>(i) + 1;
  }
  return found;
}

// Keeps a list free of duplicates and in order of arrival. The result tells the pass loops whether
// another pass is needed.
bool Insert(List& list, const std::string& value) {
  if (Find(list, value) != -1) return false;
  list.push_back(value);
  return true;
}

// Gives every member that the pass inserted its number.
void Stamp(const std::vector<List>& sets, std::vector<std::vector<int>>& passes, int pass) {
  // resize fills just the new places, so older members keep their number: {1, 1} grown to three
  // members in pass 2 becomes {1, 1, 2}. This works because the sets only grow at the end.
  passes.resize(sets.size());
  for (size_t i = 0; i < sets.size(); ++i) passes[i].resize(sets[i].size(), pass);
}

// Positions from Find start at 1, so each use as an index subtracts 1.
struct Analysis {
  List terminals;
  List nonterminals;
  std::vector<PlainRule> rules;
  PlainSets out;

  // Points into out.First, so it sees members added later; null if the symbol is no nonterminal.
  const List* FirstOf(const std::string& symbol) const {
    const int pos = Find(nonterminals, symbol);
    return pos < 1 ? nullptr : &out.First[static_cast<size_t>(pos - 1)];
  }

  // With start at the end of rhs the result is empty, without "#", so FollowPassRule tests for the
  // last symbol itself. For A B with FIRST(A) = a # and FIRST(B) = b the result is a b: A vanishes
  // and lets B add its members, but B does not, so "#" stays out.
  List FirstOfSequence(const List& rhs, size_t start) const {
    List result;
    bool vanishes = false;
    for (size_t i = start; i < rhs.size(); ++i) {
      // Reset for each symbol. The loop goes on only past a symbol that vanishes, so true after
      // the loop means that all of them did.
      vanishes = false;
      if (rhs[i].empty() || rhs[i] == "#") {
        vanishes = true;
      } else if (IsTerminal(rhs[i])) {
        Insert(result, rhs[i]);
      } else if (const List* first = FirstOf(rhs[i])) {
        for (const std::string& x : *first) {
          if (x == "#") {
            vanishes = true;
          } else {
            Insert(result, x);
          }
        }
      }
      if (!vanishes) break;
    }
    if (vanishes) Insert(result, "#");
    return result;
  }

  // A leading "#" makes the whole side empty, whatever comes after it. Otherwise "#" is added only
  // if no member stopped the loop.
  bool FirstPassRule(const PlainRule& rule, List& target) {
    if (!rule.Rhs.empty() && rule.Rhs.front() == "#") return Insert(target, "#");
    bool changed = false;
    bool allVanish = true;
    for (const std::string& member : rule.Rhs) {
      if (member.empty() || member == "#") continue;
      if (IsTerminal(member)) {
        changed |= Insert(target, member);
        allVanish = false;
        break;
      }
      const List* first = FirstOf(member);
      bool vanishes = false;
      // Indexes, not iterators: first may be target itself and grow meanwhile.
      for (size_t p = 0; first != nullptr && p < first->size(); ++p) {
        // A copy, because inserting into target may move the strings of the list that x came from.
        const std::string x = (*first)[p];
        if (x == "#") {
          vanishes = true;
        } else {
          changed |= Insert(target, x);
        }
      }
      if (!vanishes) {
        allVanish = false;
        break;
      }
    }
    if (allVanish) changed |= Insert(target, "#");
    return changed;
  }

  // For S := A and A := a, the first pass gives a to A, the second to S, and the third finds no
  // change and ends the loop. That last pass is counted too.
  void First() {
    out.First.assign(nonterminals.size(), List{});
    bool changed = true;
    while (changed) {
      changed = false;
      for (const PlainRule& rule : rules) {
        const int pos = Find(nonterminals, rule.Lhs);
        if (pos < 1) {
          out.Messages.push_back("ERROR");
          continue;
        }
        changed |= FirstPassRule(rule, out.First[static_cast<size_t>(pos - 1)]);
      }
      Stamp(out.First, out.FirstPass, ++out.FirstPasses);
    }
  }

  // Both arguments can be the same list, as for E' := + T E', where E' ends its own right side.
  // Hence the index and the copy.
  bool InsertAll(const List& from, List& to) {
    bool changed = false;
    for (size_t p = 0; p < from.size(); ++p) {
      const std::string x = from[p];
      if (x != "#") changed |= Insert(to, x);
    }
    return changed;
  }

  bool FollowPassRule(const PlainRule& rule) {
    const int k = Find(nonterminals, rule.Lhs);
    if (k < 1) {
      out.Messages.push_back("ERROR");
      return false;
    }
    bool changed = false;
    for (size_t i = 0; i < rule.Rhs.size(); ++i) {
      if (IsTerminal(rule.Rhs[i])) continue;
      const int b = Find(nonterminals, rule.Rhs[i]);
      if (b < 1) {
        out.Messages.push_back("ERROR");
        continue;
      }
      const List rest = FirstOfSequence(rule.Rhs, i + 1);
      List& fb = out.Follow[static_cast<size_t>(b - 1)];
      changed |= InsertAll(rest, fb);
      // What follows the left side also follows a symbol that ends the right side or whose rest
      // can vanish. With E := T E' and "#" in FIRST(E'), FOLLOW(E) goes into FOLLOW(T).
      if (i + 1 == rule.Rhs.size() || Find(rest, "#") > 0) {
        changed |= InsertAll(out.Follow[static_cast<size_t>(k - 1)], fb);
      }
    }
    return changed;
  }

  void Follow() {
    out.Follow.assign(nonterminals.size(), List{});
    // Without nonterminals there is no first set to receive "$".
    if (out.Follow.empty()) return;
    out.Follow[0].push_back("$");
    // Gives the "$" of the start symbol the number 0, before any pass has run.
    Stamp(out.Follow, out.FollowPass, 0);
    bool changed = true;
    while (changed) {
      changed = false;
      for (const PlainRule& rule : rules) changed |= FollowPassRule(rule);
      Stamp(out.Follow, out.FollowPass, ++out.FollowPasses);
    }
  }

  // The first rule keeps the cell; a later claim leaves it as it is and adds a message. A position
  // below 1 claims nothing.
  void Claim(const PlainRule& rule, size_t row, int pos, const std::string& symbol) {
    if (pos < 1) return;
    std::string& cell = out.Table[row][static_cast<size_t>(pos - 1)];
    if (cell.empty()) {
      cell = Text(rule);
    } else {
      out.Messages.push_back("M[" + rule.Lhs + "," + symbol + "] で重複");
    }
  }

  void Table() {
    const size_t end = terminals.size();
    // One column more than there are terminals, the last for "$". With three terminals "$" has
    // position 4 and index 3.
    out.Table.assign(nonterminals.size(), List(end + 1));
    for (const PlainRule& rule : rules) {
      const int lhs = Find(nonterminals, rule.Lhs);
      if (lhs < 1) continue;
      const size_t row = static_cast<size_t>(lhs - 1);
      const List first = FirstOfSequence(rule.Rhs, 0);
      for (const std::string& x : first) {
        if (x != "#" && IsTerminal(x)) Claim(rule, row, Find(terminals, x), x);
      }
      // Only a right side that can vanish claims cells through FOLLOW.
      if (Find(first, "#") < 0) continue;
      for (const std::string& y : out.Follow[row]) {
        Claim(rule, row, y == "$" ? static_cast<int>(end) + 1 : Find(terminals, y), y);
      }
    }
  }
};

}  // namespace

// Takes just the symbols and rules from read, so the grammar need not be analysed before.
PlainSets PlainAnalysis(const Grammar& read) {
  Analysis analysis;
  analysis.terminals.assign(read.Terminals.begin(), read.Terminals.end());
  analysis.nonterminals.assign(read.Nonterminals.begin(), read.Nonterminals.end());
  for (const Rule& rule : read.Rules) {
    PlainRule& plain = analysis.rules.emplace_back();
    plain.Lhs = read.Name(rule.Lhs);
    for (const SymbolId symbol : rule.Rhs) plain.Rhs.push_back(read.Name(symbol));
  }
  analysis.First();
  analysis.Follow();
  analysis.Table();
  // out is a member, not a local variable, so without the move it would be copied.
  return std::move(analysis.out);
}

// Needs the sets and the table of analysed to be filled in. Members keep the order of the sets,
// and a cell without a rule stays an empty string.
PlainSets AsTexts(const Grammar& analysed) {
  PlainSets sets;
  const auto texts = [&](const SymbolSet& set) {
    List list;
    for (const SymbolId member : set) list.push_back(analysed.Name(member));
    return list;
  };
  for (const SymbolSet& set : analysed.FirstSets) sets.First.push_back(texts(set));
  for (const SymbolSet& set : analysed.FollowSets) sets.Follow.push_back(texts(set));
  const ParseTable& table = analysed.Table;
  sets.Table.assign(table.Rows, List(table.Columns));
  for (size_t r = 0; r < table.Rows; ++r) {
    for (size_t c = 0; c < table.Columns; ++c) {
      const std::int32_t cell = table.At(r, c);
      if (cell != ParseTable::kNoRule) {
        sets.Table[r][c] = RuleText(analysed, analysed.Rules[static_cast<size_t>(cell)]);
      }
    }
  }
  return sets;
}

}  // namespace Orvane::Reference
