#include "grammar/Table.h"

#include "grammar/First.h"
#include "text/Text.h"

namespace Orvane {
namespace {

struct TableBuilder {
  Grammar& grammar;
  const MessageSink& sink;
  const ClaimObserver& observer;

  void Claim(size_t row, size_t column, size_t ruleIndex, const std::string& symbol,
             bool viaFollow) {
    const Rule& rule = grammar.Rules[ruleIndex];
    Rule& cell = grammar.Table[row][column];
    const bool won = cell.Lhs.empty();
    // Cells claimed twice keep their first rule.
    if (won) {
      cell = rule;
    } else {
      sink("M[" + rule.Lhs + "," + symbol + "] で重複");
    }
    if (observer) observer(TableClaim{row, column, ruleIndex, symbol, viaFollow, won});
  }
};

}  // namespace

void BuildTable(Grammar& grammar, const MessageSink& sink, const ClaimObserver& observer) {
  const size_t rows = static_cast<size_t>(grammar.Nonterminals.Count());
  const size_t endColumn = static_cast<size_t>(grammar.Terminals.Count());
  grammar.Table.assign(rows, std::vector<Rule>(endColumn + 1));
  TableBuilder builder{grammar, sink, observer};
  for (size_t r = 0; r < grammar.Rules.size(); ++r) {
    const Rule& rule = grammar.Rules[r];
    const int lhsPos = IndexOf(rule.Lhs, grammar.Nonterminals);
    if (lhsPos < 1) continue;
    const size_t row = static_cast<size_t>(lhsPos - 1);
    const SymbolList first = FirstOfSequence(grammar, rule.Rhs, 0);
    for (const std::string& x : first) {
      const int column = IndexOf(x, grammar.Terminals);
      if (x == "#" || !IsTerminal(x) || column < 1) continue;
      builder.Claim(row, static_cast<size_t>(column - 1), r, x, false);
    }
    if (IndexOf("#", first) < 0) continue;
    for (const std::string& y : grammar.FollowSets[row]) {
      const int pos = y == "$" ? static_cast<int>(endColumn) + 1 : IndexOf(y, grammar.Terminals);
      if (pos < 1) continue;
      builder.Claim(row, static_cast<size_t>(pos - 1), r, y, true);
    }
  }
}

std::string FormatTable(const Grammar& grammar) {
  static const std::string kEndMarker = "$";
  std::string text;
  const int columns = grammar.Terminals.Count() + 1;
  for (size_t row = 0; row < grammar.Table.size(); ++row) {
    const std::string& x = grammar.Nonterminals.At(static_cast<int>(row) + 1);
    for (int c = 0; c < columns; ++c) {
      const std::string& a = c + 1 < columns ? grammar.Terminals.At(c + 1) : kEndMarker;
      text += "M[";
      text += x;
      text += ',';
      text += a;
      text += "] ： ";
      const Rule& cell = grammar.Table[row][static_cast<size_t>(c)];
      if (!cell.Lhs.empty()) {
        text += x;
        text += " := ";
        for (const std::string& symbol : cell.Rhs) {
          text += symbol;
          text += ' ';
        }
      }
      text += "\r\n";
    }
    text += "\r\n";
  }
  return text;
}

}  // namespace Orvane
