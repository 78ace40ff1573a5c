// The reading of a grammar and its check, at full speed: one input is a grammar text. Whatever
// the bytes, every rule read knows a line of the text that holds it, every finding stands on an
// existing line (or on none), and every finding and the whole check read in both languages (each
// input reads one of them in one language). The conflicts' witnesses are the deep target's: it
// replays each one, and reads the check written with them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/Check.h"
#include "fuzz/FuzzSupport.h"
#include "text/Text.h"
#include "views/CheckText.h"
#include "views/ConflictText.h"

namespace Orvane {
namespace {

using Fuzz::Require;

void CheckReading(std::string_view text) {
  const std::vector<std::string> lines = SplitText(text, "\r\n");
  const CheckReport report = CheckGrammar(lines, nullptr, /*witnesses=*/false);
  const Grammar& grammar = report.Analysed;
  const int lineCount = static_cast<int>(lines.size());
  for (size_t r = 0; r < grammar.Rules.size(); ++r) {
    const int line = grammar.Rules[r].Line;
    Require(line >= 1 && line <= lineCount);
    // The rule's left side is written on its line.
    Require(lines[line - 1].find(grammar.Name(grammar.Rules[r].Lhs)) != std::string::npos);
  }
  Require(report.IsLL1() == (report.Conflicts.empty() && grammar.Rows() > 0));
  for (const Finding& finding : report.Findings) {
    Require(finding.Line >= 0 && finding.Line <= lineCount);
  }
  // The texts in one language per input, and either each finding's own text or the rendered
  // check, which holds every finding's text but a conflict's, explained at length instead of
  // summed up (Fuzz::Draw).
  const std::uint32_t draw = Fuzz::Draw(text);
  const Lang lang = draw & 1 ? Lang::Ja : Lang::En;
  if (draw & 2) {
    for (const Finding& finding : report.Findings) {
      Require(!FindingText(report, finding, lang).empty());
    }
  } else {
    // The rendered check opens with its summary line.
    const std::string rendered = RenderCheck("g", report, lang);
    Require(!rendered.empty() && rendered.front() != '\n');
  }
}

}  // namespace
}  // namespace Orvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Orvane::CheckReading({reinterpret_cast<const char*>(data), size});
  return 0;
}
