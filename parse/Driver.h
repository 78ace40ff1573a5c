#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "grammar/Grammar.h"
#include "parse/Token.h"
#include "parse/Tree.h"

namespace Orvane {

enum class StepKind {
  Match,      // the top terminal matches the current token
  Expand,     // the top nonterminal is replaced by the right side of its table cell
  SkipEmpty,  // the top is the empty symbol of an empty alternative; it is popped
  Error,      // the parse stops; the root takes the label
};

// Why the driver stopped at an error step; the root's label says the same in the press's words.
enum class StopKind : std::uint8_t {
  NoTokens,      // not even the end marker came
  Mismatch,      // the terminal (or "$") on top is not the current token
  NotInGrammar,  // a nonterminal is on top and the current token is no terminal of the grammar
  NoRule,        // the top nonterminal's cell for the current token is empty
  Endless,       // the top nonterminal would be expanded again at the same token, forever
};

// The bottom of the parse stack: the end marker "$", which is no node of the tree.
inline constexpr std::int32_t kStackBottom = -1;

// What one step of the driver is about to do, seen before the stack changes.
struct ParseStep {
  StepKind Kind;
  std::span<const std::int32_t> Stack;  // node indices, bottom first, top last
  const ParseTree& Tree;                // as built so far
  size_t TokenIndex;                    // index of the current token
  std::int32_t Applied = -1;            // Expand: the rule of the cell
  const std::string* Label = nullptr;   // Error: the root's new label
  StopKind Stop = StopKind::Mismatch;   // Error: why
};
using ParseObserver = std::function<void(const ParseStep&)>;

// The symbol of a stack entry: a node's label, or "$" for the bottom.
inline SymbolId StackSymbol(const ParseTree& tree, std::int32_t entry) {
  return entry == kStackBottom ? SymbolTable::kEnd : tree.Nodes[static_cast<size_t>(entry)].Label;
}

// The first element of Nonterminals; the grammar has at least one.
inline SymbolId StartSymbol(const Grammar& grammar) { return grammar.Symbols.RowSymbol(0); }

// Table-driven LL(1) parse of tokens from start. Errors become the root's label ("$$ ...");
// the root and the tree built so far are returned in every case.
ParseTree ParseTokens(const Grammar& grammar, SymbolId start, const std::vector<TokenCls>& tokens,
                      const ParseObserver& observer = {});
// The same tree for a program's text, where no token's place is asked for: the words' ids are
// found in one walk over the text (FindWordIds) and no token array is made; a word's text is
// found again only for the message of a parse that fails at it.
ParseTree ParseProgram(const Grammar& grammar, SymbolId start, std::string_view program);

}  // namespace Orvane
