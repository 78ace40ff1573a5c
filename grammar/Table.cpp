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

namespace {

// The listing is written through one of these: to measure it, to write its text, or to cut it
// into lines as it is written.
struct MeasureListing {
  size_t Bytes = 0;
  void Add(std::string_view piece) { Bytes += piece.size(); }
  void EndLine() { Bytes += 2; }
};

struct ListingText {
  std::string Text;
  void Add(std::string_view piece) { Text += piece; }
  void EndLine() { Text += "\r\n"; }
};

struct ListingLines {
  std::vector<std::string> Lines;
  std::string Line;
  void Add(std::string_view piece) { Line += piece; }
  void EndLine() {
    Lines.push_back(Line);
    Line.clear();
  }
};

template <typename Out>
void WriteListing(const Grammar& grammar, Out& out) {
  static const std::string kEndMarker = "$";
  const int columns = grammar.Terminals.Count() + 1;
  for (size_t row = 0; row < grammar.Table.size(); ++row) {
    const std::string& x = grammar.Nonterminals.At(static_cast<int>(row) + 1);
    for (int c = 0; c < columns; ++c) {
      out.Add("M[");
      out.Add(x);
      out.Add(",");
      out.Add(c + 1 < columns ? grammar.Terminals.At(c + 1) : kEndMarker);
      out.Add("] ： ");
      const Rule& cell = grammar.Table[row][static_cast<size_t>(c)];
      if (!cell.Lhs.empty()) {
        out.Add(x);
        out.Add(" := ");
        for (const std::string& symbol : cell.Rhs) {
          out.Add(symbol);
          out.Add(" ");
        }
      }
      out.EndLine();
    }
    out.EndLine();
  }
}

}  // namespace

std::string FormatTable(const Grammar& grammar) {
  // Measured first, so that a listing of millions of lines is written into one allocation.
  MeasureListing size;
  WriteListing(grammar, size);
  ListingText out;
  out.Text.reserve(size.Bytes);
  WriteListing(grammar, out);
  return std::move(out.Text);
}

std::vector<std::string> ListingItems(const Grammar& grammar) {
  const size_t rows = grammar.Table.size();
  ListingLines out;
  out.Lines.reserve(rows * (static_cast<size_t>(grammar.Terminals.Count()) + 2) + 1);
  WriteListing(grammar, out);
  // The text ends with a line break, or is empty: either way one more, empty piece.
  out.Lines.emplace_back();
  return std::move(out.Lines);
}

}  // namespace Orvane
