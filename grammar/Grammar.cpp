#include "grammar/Grammar.h"

#include "grammar/First.h"
#include "grammar/Follow.h"
#include "grammar/Table.h"
#include "text/Text.h"

namespace Orvane {

Grammar BuildGrammar(const std::vector<std::string>& lines, const MessageSink& sink,
                     const ClaimObserver& observer) {
  Grammar grammar;
  // Symbols and rules first: their list positions select every set, row and column below.
  ReadRules(lines, grammar);
  ComputeFirst(grammar, sink);
  // FOLLOW reads the finished FIRST sets through FirstOfSequence.
  ComputeFollow(grammar, sink);
  BuildTable(grammar, sink, observer);
  return grammar;
}

void ReadRules(const std::vector<std::string>& lines, Grammar& grammar) {
  for (const std::string& line : lines) {
    const size_t assign = line.find(":=");
    if (assign == std::string::npos) continue;
    const std::string lhs = TrimSpaces(std::string_view(line).substr(0, assign));
    if (lhs.empty()) continue;
    // Only the text up to a second ":=" is the right side.
    std::string_view rhs = std::string_view(line).substr(assign + 2);
    rhs = rhs.substr(0, rhs.find(":="));
    for (const std::string& alternative : SplitText(rhs, "|")) {
      AddRule(grammar, lhs, TrimSpaces(alternative));
    }
  }
}

void AddRule(Grammar& grammar, const std::string& lhs, std::string_view rhsText) {
  std::vector<std::string> symbols = SplitText(CollapseSpaces(rhsText), " ");
  // The left side takes its position ahead of the symbols of its own right side.
  AddIfAbsent(lhs, grammar.Nonterminals);
  for (const std::string& symbol : symbols) {
    if (symbol.empty()) continue;
    AddIfAbsent(symbol, IsTerminal(symbol) ? grammar.Terminals : grammar.Nonterminals);
  }
  grammar.Rules.push_back(Rule{lhs, std::move(symbols)});
  grammar.RuleCount = static_cast<std::int32_t>(grammar.Rules.size());
}

std::string RuleText(const Rule& rule) {
  std::string text = rule.Lhs + " :=";
  for (const std::string& symbol : rule.Rhs) {
    text += ' ';
    text += symbol;
  }
  return text;
}

}  // namespace Orvane
