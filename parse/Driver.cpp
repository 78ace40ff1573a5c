#include "parse/Driver.h"

#include <cassert>
#include <utility>

#include "text/Messages.h"
#include "text/Pages.h"

namespace Orvane {
namespace {

// Expanding a nonterminal again at the same token, while an earlier expansion of it is still in
// progress (the stack has not fallen below the height it had then), repeats forever: the same
// cell gives the same rule. Marks of (height, row) are cleared on every match and dropped as the
// stack falls below them, so the check is O(1) amortised per step.
class ExpansionMarks {
 public:
  explicit ExpansionMarks(size_t rows) : active_(rows, 0) {}

  void Clear() {
    for (const auto& mark : marks_) --active_[mark.second];
    marks_.clear();
  }

  // Records the expansion of row at stack height; true when it repeats one in progress.
  bool Repeats(size_t row, size_t height) {
    while (!marks_.empty() && marks_.back().first > height) {
      --active_[marks_.back().second];
      marks_.pop_back();
    }
    if (active_[row] != 0) return true;
    marks_.emplace_back(height, row);
    ++active_[row];
    return false;
  }

 private:
  std::vector<std::pair<size_t, size_t>> marks_;
  std::vector<std::uint32_t> active_;
};

// The table column a token selects, by its id (from kNone on): -1 where it is no terminal of the
// grammar. "$" always selects the end-marker column, also when "$" is a terminal of its own.
std::vector<std::int32_t> TokenColumns(const Grammar& grammar) {
  const SymbolTable& symbols = grammar.Symbols;
  std::vector<std::int32_t> columns(symbols.IdLimit() + 1, -1);
  symbols.ForEach([&](SymbolId id) { columns[static_cast<size_t>(id + 1)] = symbols.Column(id); });
  columns[SymbolTable::kEnd + 1] = static_cast<std::int32_t>(grammar.EndColumn());
  return columns;
}

// The table row of each symbol by its id: -1 for one without a row.
std::vector<std::int32_t> SymbolRows(const SymbolTable& symbols) {
  std::vector<std::int32_t> rows(symbols.IdLimit(), -1);
  symbols.ForEach([&](SymbolId id) { rows[static_cast<size_t>(id)] = symbols.Row(id); });
  return rows;
}

NodeKind NewNodeKind(const SymbolTable& symbols, SymbolId label) {
  if (label == SymbolTable::kEmpty) return NodeKind::Empty;
  return symbols.IsTerminal(label) ? NodeKind::Unmatched : NodeKind::Unexpanded;
}

// The nodes an expansion by each rule makes, made once: an expansion copies them.
class RuleNodes {
 public:
  explicit RuleNodes(const Grammar& grammar) {
    for (const Rule& rule : grammar.Rules) {
      begin_.push_back(nodes_.size());
      if (PushesNothing(rule)) continue;
      for (const SymbolId symbol : rule.Rhs) {
        nodes_.push_back(TTNode{symbol, -1, 0, 0, NewNodeKind(grammar.Symbols, symbol)});
      }
    }
    begin_.push_back(nodes_.size());
  }
  // Empty for a rule whose right side is empty.
  std::span<const TTNode> Of(size_t rule) const {
    return {nodes_.data() + begin_[rule], begin_[rule + 1] - begin_[rule]};
  }

 private:
  std::vector<TTNode> nodes_;
  std::vector<size_t> begin_;
};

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

// The node's children are made one after another at the end of the tree, so they are adjacent.
// A rule has a few symbols: the nodes are copied one by one.
inline void Driver::Expand(std::int32_t node, size_t rule) {
  const auto at = static_cast<size_t>(node);
  assert(at < tree_.Nodes.size() && tree_.Nodes[at].SubNodeCount == 0);
  const std::span<const TTNode> children = ruleNodes_.Of(rule);
  if (children.empty()) {
    tree_.Nodes[at].Kind = NodeKind::Empty;
    return;
  }
  const auto first = static_cast<std::uint32_t>(tree_.Nodes.size());
  for (const TTNode& child : children) tree_.Nodes.push_back(child);
  TTNode& expanded = tree_.Nodes[at];
  expanded.SubNode = first;
  expanded.SubNodeCount = static_cast<std::uint32_t>(children.size());
  expanded.Kind = NodeKind::Nonterminal;
  for (size_t i = children.size(); i-- > 0;) {
    stack_.push_back(static_cast<std::int32_t>(first + i));
  }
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
