#include "parse/Driver.h"

#include <cassert>
#include <utility>

#include "parse/DriverParts.h"
#include "text/Messages.h"
#include "text/Pages.h"

namespace Orvane {
namespace {

using WordFn = std::function<std::string_view(size_t)>;

class Driver {
 public:
  Driver(const Grammar& grammar, std::span<const SymbolId> ids, const WordFn& word,
         const ParseObserver& observer)
      : grammar_(grammar),
        word_(word),
        ids_(ids),
        observer_(observer),
        marks_(grammar.Table.Rows),
        ruleNodes_(grammar),
        columns_(TokenColumns(grammar)),
        rows_(SymbolRows(grammar.Symbols)) {}

  ParseTree Run(SymbolId start) { return observer_ ? Run<true>(start) : Run<false>(start); }

 private:
  template <bool kObserved>
  ParseTree Run(SymbolId start);
  void Observe(StepKind kind, std::int32_t applied = -1, const std::string* label = nullptr,
               StopKind stop = StopKind::Mismatch) {
    if (observer_) observer_(ParseStep{kind, stack_, tree_, index_, applied, label, stop});
  }
  ParseTree Fail(StopKind stop, std::string label);
  void Expand(std::int32_t node, size_t rule);

  const Grammar& grammar_;
  const WordFn& word_;  // the text of the token at an index, for the messages
  const std::span<const SymbolId> ids_;
  const ParseObserver& observer_;
  ExpansionMarks marks_;
  const RuleNodes ruleNodes_;
  const std::vector<std::int32_t> columns_;  // see TokenColumns
  const std::vector<std::int32_t> rows_;     // see SymbolRows
  ParseTree tree_;
  std::vector<std::int32_t> stack_;
  size_t index_ = 0;
};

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
  const SymbolTable& symbols = grammar_.Symbols;
  // Room for the nodes of a typical tree at once: pages not written to cost nothing.
  tree_.Nodes.reserve(3 * ids_.size() + 16);
  AdviseHugePages(tree_.Nodes.data(), tree_.Nodes.capacity() * sizeof(TTNode));
  tree_.Nodes.push_back(TTNode{start, -1, 0, 0, NewNodeKind(symbols, start)});
  stack_.reserve(64);
  stack_ = {kStackBottom, 0};
  if (ids_.empty()) return Fail(StopKind::NoTokens, std::string(kNoTokensLabel));

  const std::int32_t* const cells = grammar_.Table.Cells.data();
  const size_t width = grammar_.Table.Columns;
  SymbolId tokenId = ids_[0];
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
      if (top != kStackBottom) {
        TTNode& node = tree_.Nodes[static_cast<size_t>(top)];
        node.Token = static_cast<std::int32_t>(index_);
        node.Kind = NodeKind::Terminal;
      }
      stack_.pop_back();
      marks_.Clear();
      if (++index_ == ids_.size()) break;
      tokenId = ids_[index_];
      column = columns_[static_cast<size_t>(tokenId + 1)];
      continue;
    }

    if (column < 0) return Fail(StopKind::NotInGrammar, NotInGrammarLabel(word_(index_)));
    const std::int32_t row = rows_[static_cast<size_t>(label)];
    assert(row >= 0);  // every nonterminal on the stack came from a rule, which gave it a row
    const std::int32_t cell =
        row < 0 ? ParseTable::kNoRule
                : cells[static_cast<size_t>(row) * width + static_cast<size_t>(column)];
    if (cell == ParseTable::kNoRule) {
      return Fail(StopKind::NoRule, NoRuleLabel(grammar_.Name(label), word_(index_)));
    }
    if (marks_.Repeats(static_cast<size_t>(row), stack_.size())) {
      return Fail(StopKind::Endless, EndlessLabel(grammar_.Name(label), word_(index_)));
    }

    if constexpr (kObserved) Observe(StepKind::Expand, cell);
    stack_.pop_back();
    Expand(top, static_cast<size_t>(cell));
  }

  // A "$" of the grammar's own can match the last token above the bottom: what stays on the
  // stack was never reached, and its nonterminals count as empty, not as cut off by an error.
  for (const std::int32_t entry : stack_) {
    if (entry == kStackBottom) continue;
    TTNode& node = tree_.Nodes[static_cast<size_t>(entry)];
    if (node.Kind == NodeKind::Unexpanded) node.Kind = NodeKind::Empty;
  }
  return std::move(tree_);
}

}  // namespace

ParseTree ParseTokens(const Grammar& grammar, SymbolId start, const std::vector<TokenCls>& tokens,
                      const ParseObserver& observer) {
  const std::vector<SymbolId> ids = FindTokenIds(grammar.Symbols, tokens);
  const WordFn word = [&tokens](size_t index) { return tokens[index].Symbol; };
  return Driver(grammar, ids, word, observer).Run(start);
}

ParseTree ParseProgram(const Grammar& grammar, SymbolId start, std::string_view program) {
  const std::vector<SymbolId> ids = FindWordIds(program, grammar.Symbols);
  const WordFn word = [program](size_t index) { return TokenText(program, index); };
  return Driver(grammar, ids, word, {}).Run(start);
}

}  // namespace Orvane
