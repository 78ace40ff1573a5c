#include "parse/Rejection.h"

#include <algorithm>
#include <limits>

namespace Orvane {
namespace {

// Runs the driver's expansions from top alone at the token at (the end marker for kNone), as the
// driver does, until a nonterminal repeats: true when it comes back on a stack no higher than
// where it was expanded first (it derived itself alone), false when more lies below it (left
// recursion) or when no repeat shows within a bound.
bool ComesBackAlone(const Grammar& grammar, SymbolId top, SymbolId at) {
  const ParseTable& table = grammar.Table;
  const std::int32_t columnOfAt = at == SymbolTable::kNone || at == SymbolTable::kEnd
                                      ? static_cast<std::int32_t>(grammar.EndColumn())
                                      : grammar.Symbols.Column(at);
  if (columnOfAt < 0) return false;
  const auto column = static_cast<size_t>(columnOfAt);
  std::vector<SymbolId> stack{top};
  std::vector<std::pair<size_t, SymbolId>> marks;  // height of an expansion in progress, symbol
  const size_t bound = 4 * (grammar.Rules.size() + 1);
  for (size_t step = 0; step < bound && !stack.empty(); ++step) {
    const SymbolId symbol = stack.back();
    const std::int32_t row = grammar.Symbols.IsTerminal(symbol) ? -1 : grammar.Symbols.Row(symbol);
    if (row < 0) return false;  // a terminal would be matched or refused: no endless expansion
    const size_t height = stack.size();
    while (!marks.empty() && marks.back().first > height) marks.pop_back();
    for (const auto& [at_height, marked] : marks) {
      if (marked == symbol) return height <= at_height;
    }
    marks.emplace_back(height, symbol);
    const std::int32_t cell = table.Cells[static_cast<size_t>(row) * table.Columns + column];
    if (cell == ParseTable::kNoRule) return false;
    stack.pop_back();
    const Rule& rule = grammar.Rules[static_cast<size_t>(cell)];
    if (PushesNothing(rule)) continue;
    for (auto it = rule.Rhs.rbegin(); it != rule.Rhs.rend(); ++it) {
      if (*it != SymbolTable::kEmpty) stack.push_back(*it);
    }
  }
  return false;
}

}  // namespace

Rejection RejectionAt(const Grammar& grammar, SymbolId top, const std::vector<TokenCls>& tokens,
                      size_t token, StopKind reason) {
  Rejection rejection;
  rejection.Token = token;
  rejection.Reason = reason;
  rejection.Top = top;
  if (token < tokens.size()) {
    rejection.Line = tokens[token].Line;
    rejection.Column = tokens[token].Column;
    const SymbolId at = grammar.Symbols.Find(tokens[token].Symbol);
    // "$" is the end marker wherever it stands in the program.
    if (tokens[token].Symbol == "$") {
      rejection.At = SymbolTable::kEnd;
    } else if (at != SymbolTable::kNone && at != SymbolTable::kHash &&
               grammar.Symbols.Column(at) >= 0) {
      rejection.At = at;
    }
    if (auto together = TerminalsWrittenTogether(grammar, tokens[token].Symbol)) {
      rejection.Together = std::move(*together);
    }
  }
  const std::int32_t row = grammar.Symbols.IsTerminal(top) ? -1 : grammar.Symbols.Row(top);
  if (row < 0) {
    if (top != SymbolTable::kEmpty) rejection.Expected.push_back(top);
    return rejection;
  }
  const ParseTable& table = grammar.Table;
  for (size_t column = 0; column < table.Columns; ++column) {
    if (!table.Filled(static_cast<size_t>(row), column)) continue;
    if (column == grammar.EndColumn()) {
      rejection.Expected.push_back(SymbolTable::kEnd);
    } else if (grammar.Symbols.ColumnSymbol(column) != SymbolTable::kEnd) {
      rejection.Expected.push_back(grammar.Symbols.ColumnSymbol(column));
    }
  }
  if (reason == StopKind::Endless) rejection.Cycle = ComesBackAlone(grammar, top, rejection.At);
  return rejection;
}

Rejection RejectionOf(const Grammar& grammar, const ParseStep& error,
                      const std::vector<TokenCls>& tokens) {
  const SymbolId top =
      error.Stack.empty() ? SymbolTable::kEnd : StackSymbol(error.Tree, error.Stack.back());
  return RejectionAt(grammar, top, tokens, error.TokenIndex, error.Stop);
}

std::optional<std::vector<SymbolId>> TerminalsWrittenTogether(const Grammar& grammar,
                                                              std::string_view word) {
  const SymbolId whole = grammar.Symbols.Find(word);
  if (word.empty() || (whole != SymbolTable::kNone && grammar.Symbols.Column(whole) >= 0)) {
    return std::nullopt;
  }
  size_t longest = 0;
  for (const std::string& terminal : grammar.Terminals)
    longest = std::max(longest, terminal.size());
  // pieces[i]: the fewest terminals that make word[0, i); from[i]: where the last one begins.
  constexpr size_t kNone = std::numeric_limits<size_t>::max();
  std::vector<size_t> pieces(word.size() + 1, kNone);
  std::vector<size_t> from(word.size() + 1, 0);
  std::vector<SymbolId> last(word.size() + 1, SymbolTable::kNone);
  pieces[0] = 0;
  for (size_t i = 0; i < word.size(); ++i) {
    if (pieces[i] == kNone) continue;
    for (size_t length = 1; length <= longest && i + length <= word.size(); ++length) {
      const SymbolId id = grammar.Symbols.Find(word.substr(i, length));
      // "#" never stands for a token of its own.
      if (id == SymbolTable::kNone || id == SymbolTable::kHash || grammar.Symbols.Column(id) < 0) {
        continue;
      }
      if (pieces[i] + 1 < pieces[i + length]) {
        pieces[i + length] = pieces[i] + 1;
        from[i + length] = i;
        last[i + length] = id;
      }
    }
  }
  if (pieces[word.size()] == kNone || pieces[word.size()] < 2) return std::nullopt;
  std::vector<SymbolId> out;
  for (size_t at = word.size(); at > 0; at = from[at]) out.push_back(last[at]);
  return std::vector<SymbolId>(out.rbegin(), out.rend());
}

}  // namespace Orvane
