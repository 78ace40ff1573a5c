#pragma once

#include <cassert>
#include <cstdint>
#include <string>
#include <vector>

#include "grammar/Grammar.h"
#include "analysis/GrammarGraph.h"
#include "repair/Rewrite.h"

// The rewriter behind fix, shared by its two sources (Rewrite.cpp, RewriteLeftRecursion.cpp): the
// grammar as nonterminals with alternatives of symbol ids, and the steps it records in symbols.
namespace Orvane::Fixing {

// An alternative's symbols; empty: the empty side. "#" and the empty symbol never stand in one.
using Alt = std::vector<SymbolId>;

struct Nonterminal {
  SymbolId Name = SymbolTable::kNone;
  std::vector<Alt> Alts;
};

// A step as the rewriting records it, in symbols; its text is written once the rewriting ends.
struct StepRecord {
  FixStepKind Kind;
  SymbolId Subject;                 // the nonterminal the step is about
  std::vector<Nonterminal> Before;  // the nonterminals as they were
  std::vector<Nonterminal> After;   // and as they became
  Phrase Why;
  std::vector<SymbolId> Args;  // the phrase's parameters: all of them names of symbols
};

// Past these the transformations stop and say so: they must end on every grammar.
constexpr size_t kMaxRounds = 200;  // substitutions into one nonterminal
constexpr size_t kMaxNew = 1000;    // new nonterminals

using Flags = std::vector<std::uint8_t>;

class Rewriter {
 public:
  explicit Rewriter(const Grammar& read);

  bool Empty() const { return nts_.empty(); }
  // False when the language is empty: then nothing else is done.
  bool RemoveUseless();
  void DropDuplicates();
  void RemoveLeftRecursion();
  void LeftFactor();
  Rewriting Write() const;

 private:
  // Alternatives hold neither "#" nor the empty symbol: every odd id is a nonterminal. A text
  // that reads as a terminal is one, whatever left side has it.
  static bool IsNt(SymbolId symbol) { return !SymbolTable::IsTerminal(symbol); }
  // A nonterminal that can derive the empty string, by a set over ids.
  bool Vanishes(SymbolId symbol, const Flags& nullable) const {
    return IsNt(symbol) && size_t(symbol) < nullable.size() && nullable[size_t(symbol)];
  }
  // The position in nts_ of the nonterminal the symbol names, or -1.
  std::int32_t Find(SymbolId symbol) const {
    return size_t(symbol) < at_.size() ? at_[size_t(symbol)] : -1;
  }
  size_t At(SymbolId symbol) const {
    assert(Find(symbol) >= 0);
    return size_t(Find(symbol));
  }
  bool Made(SymbolId symbol) const {
    return size_t(symbol) < made_.size() && made_[size_t(symbol)];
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
  // The grammar as it stands, its nonterminals as nodes in the order of nts_.
  GrammarGraph Graph() const;
  // A set over ids as a set over the nodes of Graph().
  Flags ByNode(const Flags& byId) const;
  SymbolId Fresh(SymbolId origin);
  void Forget(SymbolId made);
  size_t Insert(size_t after, Nonterminal nt);
  void Reindex();
  Flags NullableSet() const;
  bool Substitute(size_t i, const std::vector<size_t>& earlier, const Flags& nullable);
  // Returns the nonterminal it made, or kNone when there was no direct left recursion.
  SymbolId RemoveDirect(size_t i);
  void Step(FixStepKind kind, SymbolId nt, std::vector<Nonterminal> before,
            std::vector<Nonterminal> after, Phrase why, std::vector<SymbolId> args) {
    steps_.push_back(
        StepRecord{kind, nt, std::move(before), std::move(after), why, std::move(args)});
  }

  SymbolTable symbols_;           // the grammar's, and every name made here
  std::vector<Nonterminal> nts_;  // in the order of the lines written
  std::vector<std::int32_t> at_;  // by id: the position in nts_, or -1
  Flags made_;                    // by id: a nonterminal made here
  Flags freed_;                   // by id: a name made here and given back, free again
  size_t madeCount_ = 0;
  SymbolId start_ = SymbolTable::kNone;
  std::vector<StepRecord> steps_;
};

}  // namespace Orvane::Fixing
