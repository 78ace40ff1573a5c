#include "grammar/Grammar.h"

#include <cassert>

#include "grammar/First.h"
#include "grammar/Follow.h"
#include "grammar/Table.h"
#include "text/Text.h"

namespace Orvane {

Grammar BuildGrammar(const std::vector<std::string>& lines, const MessageSink& sink,
                     const ClaimObserver& observer) {
  Grammar grammar;
  // Symbols and rules first: their rows and columns select every set and cell below.
  ReadRules(lines, grammar);
  // Nullable and FIRST together, by passes over the rules.
  ComputeFirst(grammar, sink);
  // FOLLOW reads the finished FIRST sets.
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

namespace {

SymbolId AddNonterminal(Grammar& grammar, std::string_view text) {
  const SymbolId id = grammar.Symbols.Intern(text);
  if (grammar.Symbols.Row(id) < 0) {
    grammar.Nonterminals.Append(std::string(text));
    grammar.Symbols.AddRow(id);
  }
  return id;
}

SymbolId AddTerminal(Grammar& grammar, std::string_view text) {
  const SymbolId id = grammar.Symbols.Intern(text);
  if (grammar.Symbols.Column(id) < 0) {
    grammar.Terminals.Append(std::string(text));
    grammar.Symbols.AddColumn(id);
  }
  return id;
}

}  // namespace

void AddRule(Grammar& grammar, const std::string& lhs, std::string_view rhsText) {
  Rule rule;
  // The left side takes its position ahead of the symbols of its own right side.
  rule.Lhs = AddNonterminal(grammar, lhs);
  // An empty text gives one empty piece: the empty symbol, in no list.
  for (const std::string& symbol : SplitText(CollapseSpaces(rhsText), " ")) {
    if (symbol.empty()) {
      rule.Rhs.push_back(SymbolTable::kEmpty);
    } else {
      rule.Rhs.push_back(IsTerminal(symbol) ? AddTerminal(grammar, symbol)
                                            : AddNonterminal(grammar, symbol));
    }
  }
  assert(!rule.Rhs.empty());
  grammar.Rules.push_back(std::move(rule));
  grammar.RuleCount = static_cast<std::int32_t>(grammar.Rules.size());
}

std::string JoinSymbols(const Grammar& grammar, const std::vector<SymbolId>& symbols) {
  std::string text;
  for (size_t i = 0; i < symbols.size(); ++i) {
    if (i > 0) text += ' ';
    text += grammar.Name(symbols[i]);
  }
  return text;
}

std::string RuleText(const Grammar& grammar, const Rule& rule) {
  const std::string rhs = JoinSymbols(grammar, rule.Rhs);
  return grammar.Name(rule.Lhs) + (rhs.empty() ? " :=" : " := " + rhs);
}

}  // namespace Orvane
