/*
 * Parses tokens top down with an LL(1) table and an explicit stack of node indices, building the
 * tree as it goes. Both entry functions turn the tokens into symbol ids, then give a Driver those
 * ids and a callback that fetches a token's text for messages. Run acts on the stack's top until
 * the last token is matched or an error goes through Fail, which still returns the tree.
 */
#include "parse/Driver.h"

#include <cassert>
#include <utility>

#include "parse/DriverParts.h"
#include "text/Messages.h"

namespace Orvane {
namespace {

using WordFn = std::function<std::string_view(size_t)>;

class Driver : DriverState {
 public:
  Driver(const Grammar& grammar, std::span<const SymbolId> ids, const WordFn& word,
         const ParseObserver& observer)
      : DriverState(grammar, ids), word_(word), observer_(observer) {}

  // Picks the instantiation once, so an unobserved parse has no observer test on its ordinary
  // steps.
  ParseTree Run(SymbolId start) { return observer_ ? Run<true>(start) : Run<false>(start); }

 private:
  template <bool kObserved>
  ParseTree Run(SymbolId start);
  void Observe(StepKind kind, std::int32_t applied = -1, const std::string* label = nullptr,
               StopKind stop = StopKind::Mismatch) {
    // Fail calls this in unobserved runs too, hence the test.
    if (observer_) observer_(ParseStep{kind, stack_, tree_, index_, applied, label, stop});
  }
  ParseTree Fail(StopKind stop, std::string label);
  void Expand(std::int32_t node, size_t rule);

  const WordFn& word_;  // the text of the token at an index, for the messages
  const ParseObserver& observer_;
};

// Observers are told first, while the root has its old kind and label still holds its text. The
// tree is then moved out, so a Driver serves one run.
ParseTree Driver::Fail(StopKind stop, std::string label) {
  Observe(StepKind::Error, -1, &label, stop);
  tree_.Nodes[0].Kind = NodeKind::Error;
  tree_.ErrorLabel = std::move(label);
  return std::move(tree_);
}

inline void Driver::Expand(std::int32_t node, size_t rule) {
  ExpandNode(tree_, stack_, ruleNodes_.Of(rule), node);
}

// Every step reads the top's label, and the current token's id and column, from arrays; the
// token's are read again only when a match moves on to the next token.
template <bool kObserved>
ParseTree Driver::Run(SymbolId start) {
  Begin(start);
  if (ids_.empty()) return Fail(StopKind::NoTokens, std::string(kNoTokensLabel));

  const std::int32_t* const cells = grammar_.Table.Cells.data();
  const size_t width = grammar_.Table.Columns;
  SymbolId tokenId = ids_[0];
  // The + 1 gives kNone (-1) slot 0, whose column is -1.
  std::int32_t column = columns_[static_cast<size_t>(tokenId + 1)];
  for (;;) {
    // A "$" written in the program can match the bottom node while tokens remain.
    if (stack_.empty()) return Fail(StopKind::Mismatch, MismatchLabel("$", word_(index_)));
    const std::int32_t top = stack_.back();
    // The bottom "$" is the lowest entry; nothing is ever pushed below it.
    assert(stack_.front() == kStackBottom);
    const SymbolId label = StackSymbol(tree_, top);

    if (label == SymbolTable::kEmpty) {
      if constexpr (kObserved) Observe(StepKind::SkipEmpty);
      stack_.pop_back();
      continue;
    }
    if (SymbolTable::IsTerminal(label)) {  // "$", the bottom's label, is one too
      if (label != tokenId) {
        return Fail(StopKind::Mismatch, MismatchLabel(grammar_.Name(label), word_(index_)));
      }
      if constexpr (kObserved) Observe(StepKind::Match);
      Matched(top);
      stack_.pop_back();
      marks_.Clear();
      // Input can run out with entries still on the stack; LeaveUnreached settles those.
      if (++index_ == ids_.size()) break;
      tokenId = ids_[index_];
      column = columns_[static_cast<size_t>(tokenId + 1)];
      continue;
    }

    // Must precede RowAndCell, where a column of -1 would index outside the row.
    if (column < 0) return Fail(StopKind::NotInGrammar, NotInGrammarLabel(word_(index_)));
    const auto [row, cell] = RowAndCell(cells, width, label, column);
    if (cell == ParseTable::kNoRule) {
      return Fail(StopKind::NoRule, NoRuleLabel(grammar_.Name(label), word_(index_)));
    }
    // The height still counts top. With a rule E -> E a, E is marked at height 2 and comes up
    // again at height 3 with that mark standing, so the parse stops.
    if (marks_.Repeats(static_cast<size_t>(row), stack_.size())) {
      return Fail(StopKind::Endless, EndlessLabel(grammar_.Name(label), word_(index_)));
    }

    if constexpr (kObserved) Observe(StepKind::Expand, cell);
    // Popped first, so that the children take the place of top.
    stack_.pop_back();
    Expand(top, static_cast<size_t>(cell));
  }

  LeaveUnreached();
  return std::move(tree_);
}

}  // namespace

ParseTree ParseTokens(const Grammar& grammar, SymbolId start, const std::vector<TokenCls>& tokens,
                      const ParseObserver& observer) {
  const std::vector<SymbolId> ids = FindTokenIds(grammar.Symbols, tokens);
  const WordFn word = [&tokens](size_t index) { return tokens[index].Symbol; };
  // Driver keeps only a view of ids and references to word and observer, so they must outlive Run.
  return Driver(grammar, ids, word, observer).Run(start);
}

ParseTree ParseProgram(const Grammar& grammar, SymbolId start, std::string_view program) {
  const std::vector<SymbolId> ids = FindWordIds(program, grammar.Symbols);
  const WordFn word = [program](size_t index) { return TokenText(program, index); };
  // The {} makes a temporary observer that lives until this statement ends; a Driver stored in a
  // variable would be left with a dangling reference.
  return Driver(grammar, ids, word, {}).Run(start);
}

}  // namespace Orvane
