/*
 * Writes one nonterminal out wherever it is used, and prints rows of a grammar as lines of the
 * notation. The rules are first gathered into alternatives by row with the empty markers dropped,
 * so a vector without symbols stands for the empty side and prints as "#". Row numbers index these
 * lists throughout, and lines come out in row order. The grammar passed in is only read; the
 * results are new text.
 */
#include "repair/Inline.h"

#include <algorithm>

namespace Orvane {
namespace {

using Alt = std::vector<SymbolId>;

bool IsEmptySymbol(SymbolId symbol) {
  return symbol == SymbolTable::kHash || symbol == SymbolTable::kEmpty;
}

// A right side without "#" and the empty symbol: empty for the empty side.
Alt Members(const Rule& rule) {
  Alt members;
  for (const SymbolId symbol : rule.Rhs) {
    if (!IsEmptySymbol(symbol)) members.push_back(symbol);
  }
  return members;
}

std::string AltText(const Grammar& grammar, const Alt& alt) {
  if (alt.empty()) return "#";
  std::string text;
  for (const SymbolId symbol : alt) {
    if (!text.empty()) text += ' ';
    text += grammar.Name(symbol);
  }
  return text;
}

// The alternatives of each row, in the order of the rules.
std::vector<std::vector<Alt>> AltsByRow(const Grammar& grammar) {
  std::vector<std::vector<Alt>> alts(grammar.Rows());
  for (const Rule& rule : grammar.Rules) {
    const std::int32_t row = grammar.Symbols.Row(rule.Lhs);
    if (row >= 0) alts[size_t(row)].push_back(Members(rule));
  }
  return alts;
}

std::string LineOf(const Grammar& grammar, size_t row, const std::vector<Alt>& alts) {
  std::string line = grammar.RowName(row) + " :=";
  for (size_t k = 0; k < alts.size(); ++k)
    line += (k == 0 ? " " : " | ") + AltText(grammar, alts[k]);
  return line;
}

bool Uses(const Alt& alt, SymbolId symbol) {
  return std::find(alt.begin(), alt.end(), symbol) != alt.end();
}

}  // namespace

std::optional<std::vector<std::string>> InlineRow(const Grammar& grammar, size_t row,
                                                  size_t maxAlternatives) {
  if (row == 0 || row >= grammar.Rows()) return std::nullopt;
  const SymbolId name = grammar.Symbols.RowSymbol(row);
  const std::vector<std::vector<Alt>> alts = AltsByRow(grammar);
  const std::vector<Alt>& own = alts[row];
  // A row that uses itself would leave its own name in the lines after its definition is gone. A
  // row without alternatives offers nothing to put in, so every alternative using it would
  // disappear.
  if (own.empty() ||
      std::any_of(own.begin(), own.end(), [&](const Alt& a) { return Uses(a, name); }))
    return std::nullopt;
  std::vector<std::string> lines;
  size_t total = 0;
  bool used = false;
  for (size_t r = 0; r < alts.size(); ++r) {
    if (r == row) continue;
    std::vector<Alt> written;
    for (const Alt& alt : alts[r]) {
      // Each use of the row is replaced by each of its alternatives in turn.
      std::vector<Alt> ways{Alt{}};
      // The ways grow as a product, symbol by symbol. With B := x | y, the alternative "B c B"
      // goes from one empty way to x and y, then x c and y c, then x c x, x c y, y c x and y c y.
      for (const SymbolId symbol : alt) {
        if (symbol != name) {
          for (Alt& way : ways) way.push_back(symbol);
          continue;
        }
        used = true;
        std::vector<Alt> more;
        for (const Alt& way : ways) {
          for (const Alt& put : own) {
            Alt next = way;
            next.insert(next.end(), put.begin(), put.end());
            more.push_back(std::move(next));
          }
          // Checked while the product grows, so a huge one is given up before it is built. The
          // ways never become fewer later, because own has at least one alternative.
          if (more.size() + total > maxAlternatives) return std::nullopt;
        }
        ways = std::move(more);
      }
      // Alternatives of untouched rows count too, and duplicates count before they are dropped.
      total += ways.size();
      if (total > maxAlternatives) return std::nullopt;
      for (Alt& way : ways) {
        // Different choices can give the same text: with B := x | #, "B B" yields x x, x, x and
        // the empty side, and the second x is dropped.
        if (std::find(written.begin(), written.end(), way) == written.end())
          written.push_back(std::move(way));
      }
    }
    if (!written.empty()) lines.push_back(LineOf(grammar, r, written));
  }
  // Without a use, the only effect would be losing the row's line.
  if (!used) return std::nullopt;
  return lines;
}

std::vector<std::string> GrammarLines(const Grammar& grammar) {
  const std::vector<std::vector<Alt>> alts = AltsByRow(grammar);
  std::vector<std::string> lines;
  for (size_t r = 0; r < alts.size(); ++r) {
    if (!alts[r].empty()) lines.push_back(LineOf(grammar, r, alts[r]));
  }
  return lines;
}

std::vector<std::string> LinesUsing(const Grammar& grammar, size_t row) {
  const SymbolId name = grammar.Symbols.RowSymbol(row);
  const std::vector<std::vector<Alt>> alts = AltsByRow(grammar);
  std::vector<std::string> lines;
  for (size_t r = 0; r < alts.size(); ++r) {
    const bool uses =
        std::any_of(alts[r].begin(), alts[r].end(), [&](const Alt& a) { return Uses(a, name); });
    if (r == row || uses) lines.push_back(LineOf(grammar, r, alts[r]));
  }
  return lines;
}

}  // namespace Orvane
