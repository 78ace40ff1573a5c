#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane {

// A stretch of a line, by byte columns from 0: [Begin, End).
struct Span {
  size_t Begin = 0;
  size_t End = 0;

  bool Empty() const { return Begin == End; }
  std::string_view Of(std::string_view line) const { return line.substr(Begin, End - Begin); }
};

// One line of a grammar as reading cuts it, every part with its columns:
//   left side ":=" alternative "|" alternative ... [":=" what is not read]
// The left side is the text before the first ":=" without its outer spaces; the right side runs
// to a second ":=" or the end, is cut at every "|" into alternatives, and each alternative at
// runs of spaces (U+0020 only) into symbols. The right side is cut whenever the line has a
// ":=", even when the line gives no rule, so that what it holds can still be looked at.
struct GrammarLine {
  static constexpr size_t kNone = static_cast<size_t>(-1);

  // Why a line gives no rule.
  enum class Ignored {
    No,        // the line gives one rule per alternative
    Blank,     // nothing but spaces, or nothing
    NoAssign,  // no ":="
    NoLhs,     // only spaces before the first ":="
  };

  Ignored Why = Ignored::No;
  Span Lhs;                  // empty unless there is a ":="
  size_t Assign = kNone;     // the first ":=", or kNone
  size_t Cut = kNone;        // the second ":=": it and all after it are not read; or kNone
  std::vector<size_t> Bars;  // each "|" of the right side
  // Each alternative's symbols, in order; an alternative without one is the empty alternative.
  std::vector<std::vector<Span>> Alternatives;

  bool GivesRules() const { return Why == Ignored::No; }
  // The end of what is read: Cut, or the end of the line.
  size_t ReadEnd(std::string_view line) const { return Cut == kNone ? line.size() : Cut; }
};

GrammarLine ReadLine(std::string_view line);

}  // namespace Orvane
