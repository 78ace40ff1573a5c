#include "grammar/Grammar.h"

#include <cassert>

#include "grammar/First.h"
#include "grammar/Follow.h"
#include "grammar/GrammarLine.h"
#include "grammar/Table.h"
#include "text/Text.h"

namespace Orvane {

Grammar BuildSets(const std::vector<std::string>& lines, const MessageSink& sink,
                  SetPasses* passes) {
  Grammar grammar;
  // Symbols and rules first: their rows and columns select every set and cell below.
  ReadRules(lines, grammar);
  // Nullable and FIRST together, by passes over the rules.
  ComputeFirst(grammar, sink, passes);
  // FOLLOW reads the finished FIRST sets.
  ComputeFollow(grammar, sink, passes);
  return grammar;
}

Grammar BuildGrammar(const std::vector<std::string>& lines, const MessageSink& sink,
                     const ClaimObserver& observer, SetPasses* passes) {
  Grammar grammar = BuildSets(lines, sink, passes);
  BuildTable(grammar, sink, observer);
  return grammar;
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

// Appends the rule lhs := symbols; no symbol gives the empty symbol, and an empty text too.
template <typename Symbols>
void AddSymbols(Grammar& grammar, std::string_view lhs, const Symbols& symbols, int line) {
  Rule rule;
  rule.Line = line;
  // The left side takes its position ahead of the symbols of its own right side.
  rule.Lhs = AddNonterminal(grammar, lhs);
  for (const std::string_view symbol : symbols) {
    if (symbol.empty()) {
      rule.Rhs.push_back(SymbolTable::kEmpty);  // in no list
    } else {
      rule.Rhs.push_back(IsTerminal(symbol) ? AddTerminal(grammar, symbol)
                                            : AddNonterminal(grammar, symbol));
    }
  }
  if (rule.Rhs.empty()) rule.Rhs.push_back(SymbolTable::kEmpty);
  grammar.Rules.push_back(std::move(rule));
  grammar.RuleCount = static_cast<std::int32_t>(grammar.Rules.size());
}

}  // namespace

void ReadRules(const std::vector<std::string>& lines, Grammar& grammar) {
  std::vector<std::string_view> symbols;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const GrammarLine read = ReadLine(line);
    if (!read.GivesRules()) continue;
    for (const std::vector<Span>& alternative : read.Alternatives) {
      symbols.clear();
      for (const Span& symbol : alternative) symbols.push_back(symbol.Of(line));
      AddSymbols(grammar, read.Lhs.Of(line), symbols, static_cast<int>(i) + 1);
    }
  }
}

void AddRule(Grammar& grammar, const std::string& lhs, std::string_view rhsText) {
  // An empty text gives one empty piece: the empty symbol.
  AddSymbols(grammar, lhs, SplitText(CollapseSpaces(rhsText), " "), 0);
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
