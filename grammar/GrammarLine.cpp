/*
 * Cuts a line of grammar text into column spans: ReadLine locates the markers, has one helper trim
 * the left side and another split each alternative at spaces, and copies no text.
 */
#include "grammar/GrammarLine.h"

#include "text/Text.h"

namespace Orvane {
namespace {

// The span without the spaces at its ends.
Span Trimmed(std::string_view line, Span span) {
  const std::string_view part = line.substr(span.Begin, span.End - span.Begin);
  const std::string_view kept = Trim(part, kSpace);
  // The column comes from a pointer distance, so Trim must return a view into part.
  const size_t begin = span.Begin + static_cast<size_t>(kept.data() - part.data());
  return Span{begin, begin + kept.size()};
}

// The runs of characters other than the space in [from, to).
std::vector<Span> Symbols(std::string_view line, size_t from, size_t to) {
  std::vector<Span> symbols;
  for (size_t i = from; i < to;) {
    if (line[i] == ' ') {
      ++i;
      continue;
    }
    const size_t begin = i;
    while (i < to && line[i] != ' ') ++i;
    symbols.push_back(Span{begin, i});
  }
  return symbols;
}

}  // namespace

GrammarLine ReadLine(std::string_view line) {
  GrammarLine read;
  read.Assign = line.find(":=");
  if (read.Assign == std::string_view::npos) {
    read.Assign = GrammarLine::kNone;
    const bool blank = line.find_first_not_of(' ') == std::string_view::npos;
    read.Why = blank ? GrammarLine::Ignored::Blank : GrammarLine::Ignored::NoAssign;
    return read;
  }
  read.Lhs = Trimmed(line, Span{0, read.Assign});
  if (read.Lhs.Empty()) read.Why = GrammarLine::Ignored::NoLhs;
  const size_t cut = line.find(":=", read.Assign + 2);
  read.Cut = cut == std::string_view::npos ? GrammarLine::kNone : cut;
  const size_t end = read.ReadEnd(line);
  size_t from = read.Assign + 2;
  // A bar past end, or npos when none is left, fails the test and stops the loop. The text after
  // the last bar is added below, so "S:=a b|" has Bars {6} and two alternatives, the second empty.
  for (size_t bar = line.find('|', from); bar < end; bar = line.find('|', from)) {
    read.Bars.push_back(bar);
    read.Alternatives.push_back(Symbols(line, from, bar));
    from = bar + 1;
  }
  read.Alternatives.push_back(Symbols(line, from, end));
  return read;
}

}  // namespace Orvane
