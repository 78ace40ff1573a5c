#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "grammar/Grammar.h"
#include "parse/Driver.h"
#include "parse/Token.h"

namespace Orvane {

// Where a parse stopped and what it would have taken there.
struct Rejection {
  size_t Token = 0;  // index of the token the driver stopped at
  std::uint32_t Line = 1;
  std::uint32_t Column = 1;  // as TokenCls gives them
  // What would have been accepted: the terminal (or "$") on top for a mismatch; for a
  // nonterminal on top, the columns of its row that hold a rule, in table order, "$" last.
  std::vector<SymbolId> Expected;
};

// The rejection of a parse's error step.
Rejection RejectionOf(const Grammar& grammar, const ParseStep& error,
                      const std::vector<TokenCls>& tokens);

// The same from the symbol on top of the stack (SymbolTable::kEnd when the stack is empty:
// only the end was left to come) and the current token.
Rejection RejectionAt(const Grammar& grammar, SymbolId top, const std::vector<TokenCls>& tokens,
                      size_t token);

}  // namespace Orvane
