#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "grammar/Grammar.h"
#include "parse/Driver.h"
#include "parse/Token.h"

namespace Orvane {

// Where a parse stopped, why, and what it would have taken there: facts only, which views/
// puts into words.
struct Rejection {
  size_t Token = 0;  // index of the token the driver stopped at
  std::uint32_t Line = 1;
  std::uint32_t Column = 1;  // as TokenCls gives them
  StopKind Reason = StopKind::Mismatch;
  SymbolId Top = SymbolTable::kEnd;  // on top of the stack; "$" for the bottom or none
  // What would have been accepted: the terminal (or "$") on top for a mismatch; for a
  // nonterminal on top, the columns of its row that hold a rule, in table order, "$" last.
  // A column no token selects is left out: a "$" written on a right side has a column of its
  // own, yet every "$" of a program is the end marker and selects the end column.
  std::vector<SymbolId> Expected;
  // The terminal of the token stopped at ("$" at the end), or kNone for a word that is none.
  SymbolId At = SymbolTable::kNone;
  // For an expansion that never ends: true when the top derives itself alone (a cycle), false
  // when it comes back with more below it (left recursion).
  bool Cycle = false;
  // The hint: when the token stopped at is no terminal but terminals written together
  // ("id+id"), those terminals, fewest first; else empty.
  std::vector<SymbolId> Together;
};

// The rejection of a parse's error step.
Rejection RejectionOf(const Grammar& grammar, const ParseStep& error,
                      const std::vector<TokenCls>& tokens);

// The same from the symbol on top of the stack (SymbolTable::kEnd when the stack is empty:
// only the end was left to come) and the current token.
Rejection RejectionAt(const Grammar& grammar, SymbolId top, const std::vector<TokenCls>& tokens,
                      size_t token, StopKind reason = StopKind::Mismatch);

// A word of a program that is no terminal but two or more terminals written together ("id+id"):
// the terminals, fewest first, or none when the word is a terminal or cannot be cut so.
std::optional<std::vector<SymbolId>> TerminalsWrittenTogether(const Grammar& grammar,
                                                              std::string_view word);

}  // namespace Orvane
