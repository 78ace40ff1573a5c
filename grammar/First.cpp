#include "grammar/First.h"

#include <array>
#include <cstdint>
#include <unordered_set>

#include "grammar/PassQueue.h"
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

// A member of a right side as the walk of its rule meets it. Left out: empty members, a
// nonterminal met a second time (it adds nothing and vanishes like the first time), and
// everything after a member that can never vanish.
struct Member {
  const std::string* Terminal = nullptr;  // a terminal: inserted, and the walk stops
  std::int32_t Row = -1;                  // else the FIRST set read; -1: a symbol with no set,
                                          // which stops the walk and adds nothing
  std::uint32_t Walked = 0;               // elements of that set inserted so far
};

struct FirstRule {
  std::int32_t Row = -1;    // left side; -1 when it is not in Nonterminals
  bool EmptyFront = false;  // the right side starts with "#": only "#" is inserted
  size_t Begin = 0;         // members_[Begin, End)
  size_t End = 0;
};

// FIRST by passes over the rules, running again only the rules whose sets have grown since they
// last ran (PassQueue), and inserting from each set only what is new since then: what the plain
// passes would insert again is present already, so the sets and their orders are the same.
class FirstComputation {
 public:
  explicit FirstComputation(Grammar& grammar) : grammar_(grammar) {}

  // Fills FirstSets; returns how many passes the plain computation makes.
  size_t Run();
  size_t MissingLeftSides() const { return missing_; }

 private:
  void Prepare();
  void PrepareMembers(const Rule& rule, size_t index);
  bool Walk(const FirstRule& rule);
  bool Insert(const std::string& value, std::int32_t row);

  Grammar& grammar_;
  std::vector<FirstRule> rules_;
  std::vector<Member> members_;
  std::vector<std::vector<size_t>> readers_;  // per row: the rules whose walk may read its set
  std::vector<std::uint8_t> vanishes_;        // per row: its set holds "#"
  size_t missing_ = 0;
};

void FirstComputation::PrepareMembers(const Rule& rule, size_t index) {
  for (const std::string& symbol : rule.Rhs) {
    if (IsEmptyMember(symbol)) continue;
    if (IsTerminal(symbol)) {
      members_.push_back(Member{&symbol, -1, 0});
      return;
    }
    const int pos = IndexOf(symbol, grammar_.Nonterminals);
    if (pos < 1) {
      members_.push_back(Member{});
      return;
    }
    std::vector<size_t>& readers = readers_[static_cast<size_t>(pos - 1)];
    if (!readers.empty() && readers.back() == index) continue;  // met before in this rule
    readers.push_back(index);
    members_.push_back(Member{nullptr, static_cast<std::int32_t>(pos - 1), 0});
  }
}

void FirstComputation::Prepare() {
  const size_t rows = static_cast<size_t>(grammar_.Nonterminals.Count());
  grammar_.FirstSets.assign(rows, SymbolList{});
  readers_.assign(rows, {});
  vanishes_.assign(rows, 0);
  rules_.resize(grammar_.Rules.size());
  for (size_t r = 0; r < grammar_.Rules.size(); ++r) {
    const Rule& rule = grammar_.Rules[r];
    FirstRule& prepared = rules_[r];
    prepared.Row = static_cast<std::int32_t>(IndexOf(rule.Lhs, grammar_.Nonterminals) - 1);
    if (prepared.Row < 0) {
      ++missing_;
      continue;
    }
    prepared.EmptyFront = !rule.Rhs.empty() && rule.Rhs.front() == "#";
    prepared.Begin = members_.size();
    if (!prepared.EmptyFront) PrepareMembers(rule, r);
    prepared.End = members_.size();
  }
}

bool FirstComputation::Insert(const std::string& value, std::int32_t row) {
  if (!SetInsert(value, grammar_.FirstSets[static_cast<size_t>(row)])) return false;
  if (value == "#") vanishes_[static_cast<size_t>(row)] = 1;
  return true;
}

bool FirstComputation::Walk(const FirstRule& rule) {
  if (rule.EmptyFront) return Insert("#", rule.Row);
  bool changed = false;
  for (size_t m = rule.Begin; m < rule.End; ++m) {
    Member& member = members_[m];
    if (member.Terminal != nullptr) return Insert(*member.Terminal, rule.Row) || changed;
    if (member.Row < 0) return changed;
    const SymbolList& first = grammar_.FirstSets[static_cast<size_t>(member.Row)];
    // By position: first may be the rule's own set and grow meanwhile.
    for (int p = static_cast<int>(member.Walked) + 1; p <= first.Count(); ++p) {
      if (first.At(p) != "#") changed |= Insert(first.At(p), rule.Row);
    }
    member.Walked = static_cast<std::uint32_t>(first.Count());
    if (!vanishes_[static_cast<size_t>(member.Row)]) return changed;
  }
  return Insert("#", rule.Row) || changed;
}

size_t FirstComputation::Run() {
  Prepare();
  PassQueue queue(rules_.size());
  size_t lastChange = 0;
  do {
    size_t r = 0;
    while (queue.Next(r)) {
      if (rules_[r].Row < 0 || !Walk(rules_[r])) continue;
      lastChange = queue.Pass();
      for (const size_t reader : readers_[static_cast<size_t>(rules_[r].Row)]) {
        queue.Schedule(reader, r);
      }
    }
  } while (queue.Advance());
  // The plain passes go on until one changes nothing.
  return lastChange + 1;
}

// Sequences often repeat a nonterminal ("A A A"); its set is walked once. The first few are kept
// in a short array, longer sequences get a hash set.
class WalkedOnce {
 public:
  // True the first time row is offered.
  bool First(std::int32_t row) {
    if (many_.empty()) {
      for (size_t i = 0; i < count_; ++i) {
        if (few_[i] == row) return false;
      }
      if (count_ < few_.size()) {
        few_[count_++] = row;
        return true;
      }
      many_.insert(few_.begin(), few_.end());
    }
    return many_.insert(row).second;
  }

 private:
  std::array<std::int32_t, 8> few_{};
  size_t count_ = 0;
  std::unordered_set<std::int32_t> many_;
};

}  // namespace

void ComputeFirst(Grammar& grammar, const MessageSink& sink) {
  FirstComputation computation(grammar);
  const size_t passes = computation.Run();
  // Each pass meets every rule whose left side is missing; all the messages read the same.
  static const std::string kError = "ERROR";
  for (size_t i = 0; i < passes * computation.MissingLeftSides(); ++i) sink(kError);
}

SymbolList FirstOfSequence(const Grammar& grammar, const std::vector<std::string>& rhs,
                           size_t start) {
  SymbolList result;
  WalkedOnce walked;
  bool vanishes = false;
  for (size_t i = start; i < rhs.size(); ++i) {
    const std::string& member = rhs[i];
    vanishes = false;
    if (IsEmptyMember(member)) {
      vanishes = true;
    } else if (IsTerminal(member)) {
      SetInsert(member, result);
    } else if (const SymbolList* first = StoredFirst(grammar, member)) {
      const auto row = static_cast<std::int32_t>(first - grammar.FirstSets.data());
      // A repeat inserts nothing new, and vanishes, since the walk got past the first one.
      if (!walked.First(row)) {
        vanishes = true;
        continue;
      }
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
