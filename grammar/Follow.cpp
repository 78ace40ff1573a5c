#include "grammar/Follow.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

#include "grammar/Following.h"
#include "grammar/PassQueue.h"
#include "text/Messages.h"

namespace Orvane {

// FOLLOW is defined by whole passes over the rules in order, each insertion seen at once by the
// places after it, until a pass inserts nothing. The order of the members, and so the order of
// the conflict messages, follows from that order of passes, and so does the number of "ERROR"
// messages: one per pass for every symbol in no list.
//
// On the first pass every nonterminal B of a right side takes what can follow it there (fixed
// once FIRST is done, so later passes insert none of it again) and, where the rest can vanish,
// its left side A's set: a tail A -> B. Later passes can only move what is new in A's set along
// the tails, so they run just the tails whose source grew since they last ran (PassQueue).

namespace {

struct Tail {
  std::int32_t From = 0;    // row of A
  std::int32_t Into = 0;    // row of B
  std::uint32_t Taken = 0;  // members of FOLLOW(A) inserted so far
};

class FollowComputation {
 public:
  FollowComputation(Grammar& grammar, SetPasses* passes)
      : grammar_(grammar), passes_(passes), following_(grammar) {}

  // Fills FollowSets; returns the number of whole passes.
  size_t Run();
  // Messages one whole pass shows: rules whose left side has no row, and symbols of right
  // sides that are neither terminals nor nonterminals (the empty symbol).
  size_t ErrorsPerPass() const { return errors_; }

 private:
  bool FirstPass();
  bool FirstPassRule(const Rule& rule);
  bool Take(Tail& tail);
  SymbolSet& Set(std::int32_t row) { return grammar_.FollowSets[static_cast<size_t>(row)]; }
  bool Insert(std::int32_t row, SymbolId member);
  std::int32_t RowOf(SymbolId symbol) const {
    return grammar_.Symbols.IsTerminal(symbol) ? -1 : grammar_.Symbols.Row(symbol);
  }

  Grammar& grammar_;
  SetPasses* passes_;       // when given, the pass of each member
  std::uint32_t pass_ = 1;  // the whole pass the steps run in
  Following following_;
  std::vector<Tail> tails_;                   // in the order the passes meet them
  std::vector<std::vector<size_t>> readers_;  // per row: the tails that read its set
  std::vector<size_t> due_;                   // tails to run again on the second pass
  std::vector<std::uint8_t> isDue_;
  size_t errors_ = 0;
};

bool FollowComputation::Insert(std::int32_t row, SymbolId member) {
  if (!Set(row).Insert(member)) return false;
  if (passes_) passes_->Follow[static_cast<size_t>(row)].push_back(pass_);
  return true;
}

bool FollowComputation::Take(Tail& tail) {
  const SymbolSet& from = Set(tail.From);
  bool changed = false;
  // By index: from and into may be the same set.
  for (size_t i = tail.Taken; i < from.Size(); ++i) {
    // FOLLOW holds terminals and "$", never "#".
    assert(from[i] != SymbolTable::kHash && grammar_.Symbols.IsTerminal(from[i]));
    changed |= Insert(tail.Into, from[i]);
  }
  tail.Taken = static_cast<std::uint32_t>(from.Size());
  return changed;
}

bool FollowComputation::FirstPassRule(const Rule& rule) {
  const std::int32_t a = grammar_.Symbols.Row(rule.Lhs);
  if (a < 0) {
    ++errors_;
    return false;
  }
  bool any = false;
  for (const SymbolId symbol : rule.Rhs) {
    if (grammar_.Symbols.IsTerminal(symbol)) continue;
    if (RowOf(symbol) < 0) {
      ++errors_;
    } else {
      any = true;
    }
  }
  if (!any) return false;
  following_.Load(rule.Rhs);
  bool changed = false;
  for (size_t i = 0; i < rule.Rhs.size(); ++i) {
    const std::int32_t b = RowOf(rule.Rhs[i]);
    if (b < 0) continue;
    bool grew = false;
    for (const SymbolId x : following_.After(i)) grew |= Insert(b, x);
    const bool tail = following_.Vanishes(i);
    if (tail) {
      tails_.push_back(Tail{a, b, 0});
      grew |= Take(tails_.back());
    }
    // The tails met so far read this set before it grew.
    if (grew) {
      for (const size_t reader : readers_[static_cast<size_t>(b)]) {
        if (!isDue_[reader]) due_.push_back(reader);
        isDue_[reader] = 1;
      }
    }
    if (tail) {
      readers_[static_cast<size_t>(a)].push_back(tails_.size() - 1);
      isDue_.push_back(0);
    }
    changed |= grew;
  }
  return changed;
}

bool FollowComputation::FirstPass() {
  bool changed = false;
  for (const Rule& rule : grammar_.Rules) changed |= FirstPassRule(rule);
  return changed;
}

size_t FollowComputation::Run() {
  const size_t rows = grammar_.Rows();
  grammar_.FollowSets.assign(rows, SymbolSet{});
  if (rows == 0) return 0;
  readers_.assign(rows, {});
  // The end marker opens the start symbol's set; it does not count as a change.
  if (passes_) passes_->Follow.assign(rows, {});
  pass_ = 0;
  Insert(0, SymbolTable::kEnd);
  pass_ = 1;
  size_t lastChange = FirstPass() ? 1 : 0;
  std::sort(due_.begin(), due_.end());
  PassQueue queue(tails_.size(), std::move(due_));
  size_t pass = 2;
  do {
    pass_ = static_cast<std::uint32_t>(pass);
    for (size_t t = 0; queue.Next(t);) {
      if (!Take(tails_[t])) continue;
      lastChange = pass;
      for (const size_t reader : readers_[static_cast<size_t>(tails_[t].Into)]) {
        queue.Schedule(reader, t);
      }
    }
    ++pass;
  } while (queue.Advance());
  // The whole passes end with one that inserts nothing.
  return lastChange + 1;
}

}  // namespace

void ComputeFollow(Grammar& grammar, const MessageSink& sink, SetPasses* log) {
  FollowComputation computation(grammar, log);
  const size_t passes = computation.Run();
  if (log) log->FollowCount = static_cast<std::uint32_t>(passes);
  // Every pass meets the same symbols in no list; all the messages read the same.
  for (size_t i = 0; i < passes * computation.ErrorsPerPass(); ++i) sink(kErrorMessage);
}

}  // namespace Orvane
