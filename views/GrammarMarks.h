#pragma once

#include <string_view>
#include <vector>

#include "grammar/GrammarLine.h"

namespace Orvane {

// What an editor of a grammar colours in a line, as reading cuts it.
enum class MarkKind {
  Nonterminal,  // the left side (the text before ":=", its spaces too) and symbols from A to Z
  Terminal,
  Assign,   // the first ":="
  Bar,      // each "|" of the right side
  Hash,     // a symbol "#"
  Ignored,  // what reading does not read: from a second ":=" on, or a whole line without rule
};

struct Mark {
  Span At;  // byte columns of the line
  MarkKind Kind;
};

// The marks of one line, from left to right; none for a blank line, one Ignored mark over the
// whole of a line that gives no rule.
std::vector<Mark> MarkLine(std::string_view line);

}  // namespace Orvane
