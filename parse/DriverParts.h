#pragma once

// The pieces the plain driver and the recovering one share; no other room includes this.

#include <cassert>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "grammar/Grammar.h"
#include "parse/Driver.h"
#include "parse/Tree.h"
#include "text/Pages.h"

namespace Orvane {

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
inline std::vector<std::int32_t> TokenColumns(const Grammar& grammar) {
  const SymbolTable& symbols = grammar.Symbols;
  std::vector<std::int32_t> columns(symbols.IdLimit() + 1, -1);
  symbols.ForEach([&](SymbolId id) { columns[static_cast<size_t>(id + 1)] = symbols.Column(id); });
  columns[SymbolTable::kEnd + 1] = static_cast<std::int32_t>(grammar.EndColumn());
  return columns;
}

// The table row of each symbol by its id: -1 for one without a row.
inline std::vector<std::int32_t> SymbolRows(const SymbolTable& symbols) {
  std::vector<std::int32_t> rows(symbols.IdLimit(), -1);
  symbols.ForEach([&](SymbolId id) { rows[static_cast<size_t>(id)] = symbols.Row(id); });
  return rows;
}

inline NodeKind NewNodeKind(const SymbolTable& symbols, SymbolId label) {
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

// Gives node the children of its rule and pushes them, the first on top. The children are made
// one after another at the end of the tree, so they are adjacent; a rule has a few symbols, and
// the nodes are copied one by one. An empty rule leaves node an empty leaf.
inline void ExpandNode(ParseTree& tree, std::vector<std::int32_t>& stack,
                       std::span<const TTNode> children, std::int32_t node) {
  const auto at = static_cast<size_t>(node);
  assert(at < tree.Nodes.size() && tree.Nodes[at].SubNodeCount == 0);
  if (children.empty()) {
    tree.Nodes[at].Kind = NodeKind::Empty;
    return;
  }
  const auto first = static_cast<std::uint32_t>(tree.Nodes.size());
  for (const TTNode& child : children) tree.Nodes.push_back(child);
  TTNode& expanded = tree.Nodes[at];
  expanded.SubNode = first;
  expanded.SubNodeCount = static_cast<std::uint32_t>(children.size());
  expanded.Kind = NodeKind::Nonterminal;
  for (size_t i = children.size(); i-- > 0;) {
    stack.push_back(static_cast<std::int32_t>(first + i));
  }
}

// What the plain driver and the recovering one hold for a run: the grammar's tables as their
// loops read them, the tree, the stack and the current token's index.
class DriverState {
 protected:
  DriverState(const Grammar& grammar, std::span<const SymbolId> ids)
      : grammar_(grammar),
        ids_(ids),
        marks_(grammar.Table.Rows),
        ruleNodes_(grammar),
        columns_(TokenColumns(grammar)),
        rows_(SymbolRows(grammar.Symbols)) {}

  // The root, and the stack of it over the bottom "$".
  void Begin(SymbolId start) {
    // Room for the nodes of a typical tree at once: pages not written to cost nothing.
    tree_.Nodes.reserve(3 * ids_.size() + 16);
    AdviseHugePages(tree_.Nodes.data(), tree_.Nodes.capacity() * sizeof(TTNode));
    tree_.Nodes.push_back(TTNode{start, -1, 0, 0, NewNodeKind(grammar_.Symbols, start)});
    stack_.reserve(64);
    stack_ = {kStackBottom, 0};
  }

  // The terminal on top, a node or the bottom "$", matches the current token.
  void Matched(std::int32_t top) {
    if (top == kStackBottom) return;
    TTNode& node = tree_.Nodes[static_cast<size_t>(top)];
    node.Token = static_cast<std::int32_t>(index_);
    node.Kind = NodeKind::Terminal;
  }

  // The row of the nonterminal label and its cell in column, ParseTable::kNoRule where that is
  // empty. The loops keep the table's cells and width in locals, which the tree's stores cannot
  // alias.
  std::pair<std::int32_t, std::int32_t> RowAndCell(const std::int32_t* cells, size_t width,
                                                   SymbolId label, std::int32_t column) const {
    const std::int32_t row = rows_[static_cast<size_t>(label)];
    assert(row >= 0);  // every nonterminal on the stack came from a rule, which gave it a row
    return {row, row < 0 ? ParseTable::kNoRule
                         : cells[static_cast<size_t>(row) * width + static_cast<size_t>(column)]};
  }

  // A "$" of the grammar's own can match the last token above the bottom: what stays on the
  // stack was never reached, and its nonterminals count as empty, not as cut off by an error.
  void LeaveUnreached() {
    for (const std::int32_t entry : stack_) {
      if (entry == kStackBottom) continue;
      TTNode& node = tree_.Nodes[static_cast<size_t>(entry)];
      if (node.Kind == NodeKind::Unexpanded) node.Kind = NodeKind::Empty;
    }
  }

  const Grammar& grammar_;
  const std::span<const SymbolId> ids_;
  ExpansionMarks marks_;
  const RuleNodes ruleNodes_;
  const std::vector<std::int32_t> columns_;  // see TokenColumns
  const std::vector<std::int32_t> rows_;     // see SymbolRows
  ParseTree tree_;
  std::vector<std::int32_t> stack_;
  size_t index_ = 0;
};

}  // namespace Orvane
