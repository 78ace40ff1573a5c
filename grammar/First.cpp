#include "grammar/First.h"

#include <array>
#include <cassert>
#include <unordered_set>

#include "grammar/PassQueue.h"
#include "text/Messages.h"

namespace Orvane {

// FIRST is defined by whole passes over the rules in order, each insertion seen at once by the
// rules after it, until a pass inserts nothing. The order of the members, and so the order of the
// conflict messages, follows from that order of passes; nothing here may change it.
//
// A rule can only insert something when a set it reads has grown since it last ran, so a pass
// runs just those rules (PassQueue), and each rule inserts from a set only the members that are
// new since its last walk: what a whole pass would insert again is present already.

namespace {

// A member of a right side as the walk of its rule meets it. Left out: "#" and the empty symbol,
// which vanish and add nothing; a nonterminal met a second time, which adds nothing new and
// vanishes like the first time; and everything after a terminal.
struct Member {
  SymbolId Terminal = SymbolTable::kNone;  // a terminal: inserted, and the walk stops
  std::int32_t Row = -1;                   // else the FIRST set read; -1: no set, the walk stops
  std::uint32_t Walked = 0;                // members of that set inserted so far
};

struct PreparedRule {
  std::int32_t Row = -1;    // left side; -1 when it has no row
  bool EmptyFront = false;  // the right side starts with "#": only "#" is inserted
  size_t Begin = 0;         // members_[Begin, End)
  size_t End = 0;
};

class FirstComputation {
 public:
  FirstComputation(Grammar& grammar, SetPasses* passes) : grammar_(grammar), passes_(passes) {}

  // Fills Nullable and FirstSets; returns the number of whole passes.
  size_t Run();
  size_t MissingLeftSides() const { return missing_; }

 private:
  void Prepare();
  void PrepareMembers(const Rule& rule, size_t index);
  bool Walk(PreparedRule& rule);
  bool Insert(SymbolId value, std::int32_t row);

  Grammar& grammar_;
  SetPasses* passes_;       // when given, the pass of each member
  std::uint32_t pass_ = 1;  // the whole pass the steps run in
  std::vector<PreparedRule> rules_;
  std::vector<Member> members_;
  std::vector<std::vector<size_t>> readers_;  // per row: the rules whose walk may read its set
  size_t missing_ = 0;
};

void FirstComputation::PrepareMembers(const Rule& rule, size_t index) {
  const SymbolTable& symbols = grammar_.Symbols;
  for (const SymbolId symbol : rule.Rhs) {
    if (symbol == SymbolTable::kHash || symbol == SymbolTable::kEmpty) continue;
    if (symbols.IsTerminal(symbol)) {
      members_.push_back(Member{symbol, -1, 0});
      return;
    }
    const std::int32_t row = symbols.Row(symbol);
    // Reading gives every nonterminal of a right side a row; one without a set stops the walk.
    if (row < 0) {
      members_.push_back(Member{});
      return;
    }
    std::vector<size_t>& readers = readers_[static_cast<size_t>(row)];
    if (!readers.empty() && readers.back() == index) continue;  // met before in this rule
    readers.push_back(index);
    members_.push_back(Member{SymbolTable::kNone, row, 0});
  }
}

void FirstComputation::Prepare() {
  const size_t rows = grammar_.Rows();
  grammar_.FirstSets.assign(rows, SymbolSet{});
  grammar_.Nullable.assign(rows, 0);
  readers_.assign(rows, {});
  if (passes_) passes_->First.assign(rows, {});
  rules_.resize(grammar_.Rules.size());
  for (size_t r = 0; r < grammar_.Rules.size(); ++r) {
    const Rule& rule = grammar_.Rules[r];
    PreparedRule& prepared = rules_[r];
    prepared.Row = grammar_.Symbols.Row(rule.Lhs);
    if (prepared.Row < 0) {
      ++missing_;
      continue;
    }
    prepared.EmptyFront = rule.Rhs.front() == SymbolTable::kHash;
    prepared.Begin = members_.size();
    if (!prepared.EmptyFront) PrepareMembers(rule, r);
    prepared.End = members_.size();
  }
}

bool FirstComputation::Insert(SymbolId value, std::int32_t row) {
  // FIRST holds terminals, and "#" for a nonterminal that can vanish.
  assert(value == SymbolTable::kHash || grammar_.Symbols.IsTerminal(value));
  const auto at = static_cast<size_t>(row);
  if (!grammar_.FirstSets[at].Insert(value)) return false;
  if (value == SymbolTable::kHash) grammar_.Nullable[at] = 1;
  if (passes_) passes_->First[at].push_back(pass_);
  return true;
}

bool FirstComputation::Walk(PreparedRule& rule) {
  if (rule.EmptyFront) return Insert(SymbolTable::kHash, rule.Row);
  bool changed = false;
  for (size_t m = rule.Begin; m < rule.End; ++m) {
    Member& member = members_[m];
    if (member.Terminal != SymbolTable::kNone) return Insert(member.Terminal, rule.Row) || changed;
    if (member.Row < 0) return changed;
    const SymbolSet& first = grammar_.FirstSets[static_cast<size_t>(member.Row)];
    // By index: first may be the rule's own set and grow meanwhile.
    for (size_t i = member.Walked; i < first.Size(); ++i) {
      if (first[i] != SymbolTable::kHash) changed |= Insert(first[i], rule.Row);
    }
    member.Walked = static_cast<std::uint32_t>(first.Size());
    if (!grammar_.Nullable[static_cast<size_t>(member.Row)]) return changed;
  }
  return Insert(SymbolTable::kHash, rule.Row) || changed;
}

size_t FirstComputation::Run() {
  Prepare();
  PassQueue queue(rules_.size(), AllSteps(rules_.size()));
  size_t pass = 1;
  size_t lastChange = 0;
  do {
    pass_ = static_cast<std::uint32_t>(pass);
    for (size_t r = 0; queue.Next(r);) {
      if (rules_[r].Row < 0 || !Walk(rules_[r])) continue;
      lastChange = pass;
      for (const size_t reader : readers_[static_cast<size_t>(rules_[r].Row)]) {
        queue.Schedule(reader, r);
      }
    }
    ++pass;
  } while (queue.Advance());
  // The whole passes end with one that inserts nothing.
  return lastChange + 1;
}

}  // namespace

void ComputeFirst(Grammar& grammar, const MessageSink& sink, SetPasses* log) {
  FirstComputation computation(grammar, log);
  const size_t passes = computation.Run();
  if (log) log->FirstCount = static_cast<std::uint32_t>(passes);
  // Each pass meets every rule whose left side has no row; all the messages read the same.
  for (size_t i = 0; i < passes * computation.MissingLeftSides(); ++i) sink(kErrorMessage);
}

bool Vanishes(const Grammar& grammar, SymbolId symbol) {
  if (symbol == SymbolTable::kHash || symbol == SymbolTable::kEmpty) return true;
  if (grammar.Symbols.IsTerminal(symbol)) return false;
  const std::int32_t row = grammar.Symbols.Row(symbol);
  return row >= 0 && static_cast<size_t>(row) < grammar.Nullable.size() &&
         grammar.Nullable[static_cast<size_t>(row)] != 0;
}

namespace {

// Sequences often repeat a nonterminal ("A A A"); its set is walked once, since a repeat adds
// nothing and vanishes. The first few rows are kept in a short array, more in a hash set.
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

SymbolSet FirstOfSequence(const Grammar& grammar, const std::vector<SymbolId>& rhs, size_t start) {
  SymbolSet result;
  WalkedOnce walked;
  bool vanishes = false;
  for (size_t i = start; i < rhs.size(); ++i) {
    const SymbolId member = rhs[i];
    if (member == SymbolTable::kHash || member == SymbolTable::kEmpty) {
      vanishes = true;
      continue;
    }
    if (grammar.Symbols.IsTerminal(member)) {
      result.Insert(member);
      vanishes = false;
      break;
    }
    const std::int32_t row = grammar.Symbols.Row(member);
    vanishes = Vanishes(grammar, member);
    if (row < 0 || static_cast<size_t>(row) >= grammar.FirstSets.size()) break;
    if (walked.First(row)) {
      for (const SymbolId x : grammar.FirstSets[static_cast<size_t>(row)]) {
        if (x != SymbolTable::kHash) result.Insert(x);
      }
    }
    if (!vanishes) break;
  }
  if (vanishes) result.Insert(SymbolTable::kHash);
  return result;
}

}  // namespace Orvane
