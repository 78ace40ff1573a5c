#pragma once

// The analysis's records in words: conflicts, their claims and witnesses, and the check's
// findings, in the student's language. The records below views/ hold kinds, ids and phrases
// with their arguments; these functions alone write them out.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/Check.h"
#include "analysis/Conflicts.h"
#include "analysis/Witness.h"
#include "grammar/Grammar.h"
#include "text/Phrases.h"

namespace Orvane {

// A finding in plain words, without its line number.
std::string FindingText(const CheckReport& report, const Finding& finding, Lang lang = Lang::En);

// A conflict's kind in the student's language: KindName's words.
std::string KindText(ConflictKind kind, Lang lang);

// Plain-words lines for one conflict: the cell, the rule that kept it, each losing claim with its
// reason and kind.
std::vector<std::string> ExplainConflict(const Grammar& grammar, const CellConflict& conflict,
                                         Lang lang = Lang::En);
// The same with the claims' witnesses given apart (one per claim, or none).
std::vector<std::string> ExplainConflict(const Grammar& grammar, const CellConflict& conflict,
                                         const std::vector<Witness>& witnesses, Lang lang);
// The same lines appended to out, each ended by "\n": the first after head, the others after
// indent spaces. witnessOf(k) gives claim k's witness, or null for none, asked claim by claim in
// order.
void AppendExplanation(std::string& out, const Grammar& grammar, const CellConflict& conflict,
                       const std::function<const Witness*(size_t)>& witnessOf, Lang lang,
                       std::string_view head, size_t indent);

// The conflict in one line, as the check lists it: the cell, how often it is claimed, the rule
// that keeps it and each losing rule with its kind.
std::string SummariseConflict(const Grammar& grammar, const CellConflict& conflict,
                              Lang lang = Lang::En);

// Why a claim, kept or losing, is in its cell: "x is in FIRST(x y)", "... is in FOLLOW(A)".
std::string ClaimReason(const Grammar& grammar, const TableClaim& claim, Lang lang = Lang::En);

// "e.g. "if id then x": A := x must be used at "then"", or why there is none. A lookahead that
// stands more than once in the sentence is named with its place: "at the 2nd "a"".
std::string WitnessText(const Grammar& grammar, const TableClaim& claim, const Witness& witness,
                        Lang lang = Lang::En);
// The same appended to out, the sentence written from its ids.
void AppendWitnessText(std::string& out, const Grammar& grammar, const TableClaim& claim,
                       const Witness& witness, Lang lang = Lang::En);

// "1st", "2nd", "3rd", "11th" in English; the number alone in Japanese, whose phrases add つ目.
std::string Ordinal(size_t n, Lang lang);

// Why a claim has no witness, in the student's language.
std::string WhyText(const Grammar& grammar, const Witness& witness, Lang lang = Lang::En);

}  // namespace Orvane
