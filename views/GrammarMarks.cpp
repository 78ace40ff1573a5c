/*
 * Turns the cuts that ReadLine makes in a grammar line into spans to colour, so the colours follow
 * the reader's own split of the line.
 */
#include "views/GrammarMarks.h"

#include "text/Text.h"

namespace Orvane {

std::vector<Mark> MarkLine(std::string_view line) {
  const GrammarLine read = ReadLine(line);
  if (read.Why == GrammarLine::Ignored::Blank) return {};
  if (!read.GivesRules()) return {Mark{Span{0, line.size()}, MarkKind::Ignored}};
  // For "E := T" Assign is 2: the left side spans bytes 0 to 2, the sign 2 to 4.
  std::vector<Mark> marks{Mark{Span{0, read.Assign}, MarkKind::Nonterminal},
                          Mark{Span{read.Assign, read.Assign + 2}, MarkKind::Assign}};
  for (size_t a = 0; a < read.Alternatives.size(); ++a) {
    // Bars[a - 1] stands before alternative a, so adding it first keeps the marks in order.
    if (a > 0) marks.push_back(Mark{Span{read.Bars[a - 1], read.Bars[a - 1] + 1}, MarkKind::Bar});
    for (const Span& symbol : read.Alternatives[a]) {
      const std::string_view text = symbol.Of(line);
      const MarkKind kind = text == "#"        ? MarkKind::Hash
                            : IsTerminal(text) ? MarkKind::Terminal
                                               : MarkKind::Nonterminal;
      marks.push_back(Mark{symbol, kind});
    }
  }
  if (read.Cut != GrammarLine::kNone) {
    marks.push_back(Mark{Span{read.Cut, line.size()}, MarkKind::Ignored});
  }
  return marks;
}

}  // namespace Orvane
