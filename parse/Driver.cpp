#include "parse/Driver.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "parse/Arena.h"
#include "text/Text.h"

namespace Orvane {
namespace {

std::string MismatchLabel(const std::string& expected, const std::string& found) {
  return "$$ [ " + expected + " ]が来るべきところに [ " + found + " ]が来ています";
}

std::string NotInGrammarLabel(const std::string& found) {
  return "$$ トークン[ " + found + " ]は文法中に存在しません";
}

std::string NoRuleLabel(const std::string& nonterminal, const std::string& found) {
  return "$$ M[" + nonterminal + "," + found + "]に対応するルールがありません";
}

std::string EndlessLabel(const std::string& nonterminal, const std::string& found) {
  return "$$ M[" + nonterminal + "," + found + "]の展開が左再帰で終わりません";
}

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

bool IsEmptySide(const std::string& first) { return first.size() == 1 && first[0] == '#'; }

// The table column of the current token, looked up once per token rather than once per
// expansion; 0 when the token is not a terminal of the grammar.
class ColumnOf {
 public:
  explicit ColumnOf(const Grammar& grammar) : grammar_(grammar) {}
  int Position(size_t index, const std::string& symbol) {
    if (index != index_) {
      index_ = index;
      // "$" always selects the end-marker column, also when "$" is a terminal of its own.
      position_ = symbol == "$" ? grammar_.Terminals.Count() + 1
                                : std::max(IndexOf(symbol, grammar_.Terminals), 0);
    }
    return position_;
  }

 private:
  const Grammar& grammar_;
  size_t index_ = static_cast<size_t>(-1);
  int position_ = 0;
};

}  // namespace

TTNodePtr ParseTokens(const Grammar& grammar, const std::string& start,
                      const std::vector<TokenPtr>& tokens, const ParseObserver& observer) {
  // The nodes of one tree are made in one arena: cheap to make, cheaper to drop.
  ArenaHandle arena;
  auto root = MakeShared<TTNode>(arena.Get(), start);
  std::vector<TTNodePtr> stack;
  stack.push_back(MakeShared<TTNode>(arena.Get(), std::string("$")));
  stack.push_back(root);
  ExpansionMarks marks(grammar.Table.size());
  ColumnOf columnOf(grammar);
  size_t index = 0;

  auto observe = [&](StepKind kind, const Rule* applied, const std::string* label) {
    if (observer) observer(ParseStep{kind, stack, index, applied, label});
  };
  auto fail = [&](std::string label) {
    observe(StepKind::Error, nullptr, &label);
    root->Label = std::move(label);
    return root;
  };

  do {
    if (index >= tokens.size()) return fail("$$ エラー");
    const TokenCls& token = *tokens[index];
    // A "$" written in the program can match the bottom node while tokens remain.
    if (stack.empty()) return fail(MismatchLabel("$", token.Symbol));
    TTNode* top = stack.back().get();  // every node but the bottom one is also held by the tree

    if (top->Label.empty()) {
      observe(StepKind::SkipEmpty, nullptr, nullptr);
      stack.pop_back();
      continue;
    }
    if (IsTerminal(top->Label)) {  // "$", the bottom node's label, is one too
      if (top->Label != token.Symbol) return fail(MismatchLabel(top->Label, token.Symbol));
      observe(StepKind::Match, nullptr, nullptr);
      top->Token = tokens[index];
      ++index;
      stack.pop_back();
      marks.Clear();
      continue;
    }

    const int columnPos = columnOf.Position(index, token.Symbol);
    if (columnPos < 1) return fail(NotInGrammarLabel(token.Symbol));
    const size_t column = static_cast<size_t>(columnPos - 1);
    const int rowPos = IndexOf(top->Label, grammar.Nonterminals);
    if (rowPos < 1 || static_cast<size_t>(rowPos) > grammar.Table.size()) {
      return fail(NoRuleLabel(top->Label, token.Symbol));
    }
    const size_t row = static_cast<size_t>(rowPos - 1);
    const Rule& rule = grammar.Table[row][column];
    if (rule.Lhs.empty()) return fail(NoRuleLabel(top->Label, token.Symbol));
    if (marks.Repeats(row, stack.size())) return fail(EndlessLabel(top->Label, token.Symbol));

    observe(StepKind::Expand, &rule, nullptr);
    stack.pop_back();
    if (rule.Rhs.empty() || IsEmptySide(rule.Rhs.front())) continue;
    top->SubNode.reserve(rule.Rhs.size());
    for (const std::string& symbol : rule.Rhs) {
      top->SubNode.push_back(MakeShared<TTNode>(arena.Get()));
      top->SubNode.back()->Label = symbol;
    }
    for (size_t i = top->SubNode.size(); i-- > 0;) stack.push_back(top->SubNode[i]);
  } while (index < tokens.size());
  return root;
}

}  // namespace Orvane
