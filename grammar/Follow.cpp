#include "grammar/Follow.h"

#include <algorithm>
#include <cstdint>

#include "grammar/Following.h"
#include "grammar/PassQueue.h"
#include "text/Text.h"

namespace Orvane {
namespace {

// A nonterminal B at the end of a right side of A, or followed only by symbols that can vanish:
// FOLLOW(A) flows into FOLLOW(B) on every pass.
struct Tail {
  std::int32_t From = 0;    // row of A
  std::int32_t Into = 0;    // row of B
  std::uint32_t Taken = 0;  // members of FOLLOW(A) inserted so far
};

// FOLLOW by passes over the rules. On the first pass every nonterminal of a right side takes
// what can follow it there (a fixed set, so later passes insert none of it again) and its left
// side's set where that can flow in. Later passes only move what is new in those left sides'
// sets, and only along the tails whose source has grown since they last ran (PassQueue): the
// sets and their orders are those of whole passes.
class FollowComputation {
 public:
  explicit FollowComputation(Grammar& grammar) : grammar_(grammar), following_(grammar) {}

  // Fills FollowSets; returns how many passes the plain computation makes.
  size_t Run();
  // Messages one plain pass shows: rules whose left side is missing, and symbols of right sides
  // that are neither terminals nor nonterminals.
  size_t ErrorsPerPass() const { return errors_; }

 private:
  bool FirstPass();
  bool FirstPassRule(const Rule& rule);
  bool Classify(const Rule& rule);
  bool Take(Tail& tail);
  SymbolList& Set(std::int32_t row) { return grammar_.FollowSets[static_cast<size_t>(row)]; }

  Grammar& grammar_;
  Following following_;
  std::vector<std::int32_t> rows_;            // the right side in hand, as Following classifies it
  std::vector<Tail> tails_;                   // in the order the passes meet them
  std::vector<std::vector<size_t>> readers_;  // per row: the tails that read its set
  std::vector<size_t> due_;                   // tails to run again on the second pass
  std::vector<std::uint8_t> isDue_;
  size_t errors_ = 0;
};

// True when the right side holds a nonterminal with a set.
bool FollowComputation::Classify(const Rule& rule) {
  rows_.resize(rule.Rhs.size());
  bool any = false;
  for (size_t i = 0; i < rule.Rhs.size(); ++i) {
    const std::string& symbol = rule.Rhs[i];
    if (IsTerminal(symbol)) {
      rows_[i] = symbol == "#" ? Following::kVanishes : Following::kTerminal;
      continue;
    }
    const int pos = IndexOf(symbol, grammar_.Nonterminals);
    if (pos < 1) {
      // Only the empty symbol of an empty alternative gets here from rules read from text.
      ++errors_;
      rows_[i] = symbol.empty() ? Following::kVanishes : Following::kNoSet;
      continue;
    }
    rows_[i] = static_cast<std::int32_t>(pos - 1);
    any = true;
  }
  return any;
}

bool FollowComputation::Take(Tail& tail) {
  const SymbolList& from = Set(tail.From);
  SymbolList& into = Set(tail.Into);
  bool changed = false;
  // By position: from and into may be the same set.
  for (int p = static_cast<int>(tail.Taken) + 1; p <= from.Count(); ++p) {
    if (from.At(p) != "#") changed |= SetInsert(from.At(p), into);
  }
  tail.Taken = static_cast<std::uint32_t>(from.Count());
  return changed;
}

bool FollowComputation::FirstPassRule(const Rule& rule) {
  const int k = IndexOf(rule.Lhs, grammar_.Nonterminals);
  if (k < 1) {
    ++errors_;
    return false;
  }
  if (!Classify(rule)) return false;
  following_.Load(rule.Rhs, rows_);
  bool changed = false;
  for (size_t i = 0; i < rule.Rhs.size(); ++i) {
    const std::int32_t b = rows_[i];
    if (b < 0) continue;
    bool grew = false;
    for (const std::string* x : following_.After(i)) grew |= SetInsert(*x, Set(b));
    const bool tail = following_.Vanishes(i);
    if (tail) {
      tails_.push_back(Tail{static_cast<std::int32_t>(k - 1), b, 0});
      grew |= Take(tails_.back());
    }
    // The tails met so far have read this set before it grew.
    if (grew) {
      for (const size_t reader : readers_[static_cast<size_t>(b)]) {
        if (!isDue_[reader]) due_.push_back(reader);
        isDue_[reader] = 1;
      }
    }
    if (tail) {
      readers_[static_cast<size_t>(k - 1)].push_back(tails_.size() - 1);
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
  const size_t rows = static_cast<size_t>(grammar_.Nonterminals.Count());
  grammar_.FollowSets.assign(rows, SymbolList{});
  if (rows == 0) return 0;
  readers_.assign(rows, {});
  // The end marker opens the start symbol's set; it does not count as a change.
  grammar_.FollowSets[0].Append("$");
  size_t lastChange = FirstPass() ? 1 : 0;
  std::sort(due_.begin(), due_.end());
  PassQueue queue(tails_.size(), due_);
  do {
    size_t t = 0;
    while (queue.Next(t)) {
      if (!Take(tails_[t])) continue;
      lastChange = queue.Pass() + 1;
      for (const size_t reader : readers_[static_cast<size_t>(tails_[t].Into)]) {
        queue.Schedule(reader, t);
      }
    }
  } while (queue.Advance());
  return lastChange + 1;
}

}  // namespace

void ComputeFollow(Grammar& grammar, const MessageSink& sink) {
  FollowComputation computation(grammar);
  const size_t passes = computation.Run();
  // Every pass meets the same missing symbols; all the messages read the same.
  static const std::string kError = "ERROR";
  for (size_t i = 0; i < passes * computation.ErrorsPerPass(); ++i) sink(kError);
}

}  // namespace Orvane
