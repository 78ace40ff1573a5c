#pragma once

// The study views as JSON: what orvane-cli --json writes and the page's worker reads, key for
// key. Each writer puts one value (or, for the *Members writers, the members of an object the
// caller opened) into the JsonWriter; texts for a student are in the language given.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "analysis/Check.h"
#include "analysis/Conflicts.h"
#include "analysis/Witness.h"
#include "convert/Convert.h"
#include "grammar/Grammar.h"
#include "parse/Recovery.h"
#include "parse/Tree.h"
#include "text/Json.h"
#include "text/Phrases.h"
#include "views/Steps.h"
#include "views/Trace.h"

namespace Orvane {

// Every rule as "A := x y", in reading order: the rules a witness's derivation indexes.
void WriteRulesJson(JsonWriter& json, const Grammar& grammar);

// The conflicts as an array: each cell with the rule it kept and every claim in order, the
// first one the kept one; a losing claim also names its kind. Each claim has its witness
// ({"sentence", "at", "derivation", "step"}) or null and why there is none.
void WriteConflictsJson(JsonWriter& json, const Grammar& grammar,
                        const std::vector<CellConflict>& conflicts, Lang lang);
// The same; with searches (of the grammar and these conflicts) the witnesses are made by them a
// batch of conflicts at a time, and dropped once written, instead of read from the conflicts.
// After each batch piece() may take what stands in the output away.
void WriteConflictsJson(JsonWriter& json, const Grammar& grammar,
                        const std::vector<CellConflict>& conflicts, Lang lang,
                        const WitnessSearches* searches, const std::function<void()>& piece);

// {"nonterminals", "terminals", "nullable", "first", "follow"}: sets by the nonterminal's name.
void WriteSetsJson(JsonWriter& json, const Grammar& grammar);
// The same; before each set piece() may take what stands in the output away.
void WriteSetsJson(JsonWriter& json, const Grammar& grammar, const std::function<void()>& piece);

// {"columns", "rows", "rules", "cells", "conflicts"}; "cells" is every cell, row by row, as
// [row, column, rule or null], and is left out when withCells is false.
void WriteTableJson(JsonWriter& json, const Grammar& grammar,
                    const std::vector<CellConflict>& conflicts, Lang lang, bool withCells = true);
// The same, the witnesses made by searches as WriteConflictsJson makes them; piece() may take
// what stands in the output away after each row of cells and each batch of conflicts. With sync,
// "synch" follows: every synch cell as [nonterminal, terminal or "$"], as "cells" names them, row
// by row.
void WriteTableJson(JsonWriter& json, const Grammar& grammar,
                    const std::vector<CellConflict>& conflicts, Lang lang, bool withCells,
                    const WitnessSearches* searches, const std::function<void()>& piece,
                    const SyncTable* sync = nullptr);

// One finding as {"level", "kind", "line" (null without one), "text"}.
void WriteFindingJson(JsonWriter& json, const CheckReport& report, const Finding& finding,
                      Lang lang);

// The findings as an array of them. Now and then piece(), when given, may take what stands in
// the output away.
void WriteFindingsJson(JsonWriter& json, const CheckReport& report, Lang lang,
                       const std::function<void()>& piece = nullptr);

// {"file", "ll1", "summary", "rules", "conflicts", "findings"} for the grammar of the file
// named; without rules and conflicts when withConflicts is false. Searches and piece as for
// WriteConflictsJson.
void WriteCheckJson(JsonWriter& json, const std::string& file, const CheckReport& report, Lang lang,
                    bool withConflicts = true, const WitnessSearches* searches = nullptr,
                    const std::function<void()>& piece = nullptr);

// The members of a trace row: "step", "kind", "depth", "stack", "remaining", "input", "action".
void WriteTraceRowMembers(JsonWriter& json, const TraceRow& row);
// The same with the kind named by the caller, for runs whose steps are of another kind (the
// recovering run's).
void WriteTraceRowMembers(JsonWriter& json, const TraceRow& row, std::string_view kind);

// The members "steps", "accepted", "label" (the root's, or null without a tree), "error" and
// "hint" (only when there is one, in the language) that end a trace.
void WriteTraceEndMembers(JsonWriter& json, const Grammar& grammar, const ParseRun& run, Lang lang);

// {"token", "line", "column", "expected"} of a rejection, or null for an accepted parse.
void WriteRejectionJson(JsonWriter& json, const Grammar& grammar,
                        const std::optional<Rejection>& error);

// {"rows": [ one row a line ], "steps", "accepted", "label", "hint" (only when there is one)}:
// the trace of the driver's run on tokens from the start symbol, each row written as the driver
// takes its step; no row for a grammar without rules.
void StreamTraceJson(const Grammar& grammar, const std::vector<TokenCls>& tokens, Lang lang,
                     std::ostream& out);

// {"accepted", "label", "nodes": [ one node a line ]}: the nodes in breadth-first order, the
// root first, each {"label", "kind", "children": [indices]}; written a node at a time.
void StreamTreeJson(const Grammar& grammar, const ParseTree& tree, std::ostream& out);

// The members "messages", "list" and "result" of one press of the convert button; afterItem,
// when given, is called after each list item (a listing can be hundreds of megabytes).
void WriteConvertMembers(JsonWriter& json, const std::vector<std::string>& messages,
                         const ConvertOutput& output,
                         const std::function<void()>& afterItem = nullptr);

}  // namespace Orvane
