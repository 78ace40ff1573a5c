#pragma once

// The pieces the plain driver and the recovering one share; no other room includes this.

#include <cassert>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "grammar/Grammar.h"
#include "parse/Tree.h"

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

}  // namespace Orvane
