/*
 * Turns a parse's error step into a place in the text and the symbols acceptable there, judged by
 * the stack's top: a terminal stands for itself, a nonterminal for the filled cells of its row.
 */
#include "parse/Rejection.h"

namespace Orvane {

Rejection RejectionAt(const Grammar& grammar, SymbolId top, const std::vector<TokenCls>& tokens,
                      size_t token) {
  Rejection rejection;
  rejection.Token = token;
  if (token < tokens.size()) {
    rejection.Line = tokens[token].Line;
    rejection.Column = tokens[token].Column;
  }
  const std::int32_t row = grammar.Symbols.IsTerminal(top) ? -1 : grammar.Symbols.Row(top);
  // Without a row to scan, top is itself the one symbol expected; the empty symbol leaves the list
  // empty.
  if (row < 0) {
    if (top != SymbolTable::kEmpty) rejection.Expected.push_back(top);
    return rejection;
  }
  const ParseTable& table = grammar.Table;
  for (size_t column = 0; column < table.Columns; ++column) {
    if (!table.Filled(static_cast<size_t>(row), column)) continue;
    rejection.Expected.push_back(
        column == grammar.EndColumn() ? SymbolTable::kEnd : grammar.Symbols.ColumnSymbol(column));
  }
  return rejection;
}

Rejection RejectionOf(const Grammar& grammar, const ParseStep& error,
                      const std::vector<TokenCls>& tokens) {
  const SymbolId top =
      error.Stack.empty() ? SymbolTable::kEnd : StackSymbol(error.Tree, error.Stack.back());
  return RejectionAt(grammar, top, tokens, error.TokenIndex);
}

}  // namespace Orvane
