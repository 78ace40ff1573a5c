#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/Check.h"
#include "analysis/Witness.h"

namespace Orvane {

// One line that says whether the grammar is LL(1) and how many problems it has:
// "sample.txt: LL(1), no problems", "bad.txt: not LL(1): 2 conflicts, 3 errors, 1 warning".
std::string CheckSummary(std::string_view name, const CheckReport& report, Lang lang = Lang::En);

// The findings' indices down the file, as the student fixes them: by line, those without one
// last, each line's in the report's order.
std::vector<size_t> FindingsByLine(const CheckReport& report);

// The summary line, then every finding on its own indented line, with its line number where it
// has one; a conflict is explained claim by claim as the table view does.
std::string RenderCheck(std::string_view name, const CheckReport& report, Lang lang = Lang::En);

// The same text, appended to text finding by finding; after each one, piece() may take what
// stands in text away (write it out and clear it), so that the whole is never held at once.
// With searches (of the report's grammar and conflicts), the conflicts' witnesses are made by
// them as each batch of findings is written, and dropped once it is, instead of read from the
// report.
void RenderCheck(std::string& text, std::string_view name, const CheckReport& report, Lang lang,
                 const std::function<void()>& piece, const WitnessSearches* searches = nullptr);

}  // namespace Orvane
