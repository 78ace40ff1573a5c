/*
 * Writes a finished analysis as JSON for a page, reading the Analysis and its StudyIndex without
 * changing either. WriteStudyJson gives counts, widths and short texts, and WriteStudySliceJson
 * then gives the rows of one view, a range at a time; WriteStudyRecordJson instead puts the tables
 * and texts in a single record. Trace rows, the tree picture, proofs and generated code have
 * writers of their own. Row, column and conflict numbers are positions in the analysis, so the
 * index must have been made from the study passed with it.
 */
#include "views/StudyJson.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/Conflicts.h"
#include "analysis/Witness.h"
#include "convert/Convert.h"
#include "proof/Proof.h"
#include "text/Messages.h"
#include "text/Text.h"
#include "views/CheckText.h"
#include "views/ConflictText.h"
#include "views/Json.h"
#include "views/NodeStyles.h"
#include "views/Passes.h"
#include "views/ProofJson.h"
#include "views/Recovery.h"
#include "views/Steps.h"
#include "views/TableGrid.h"
#include "views/Trace.h"
#include "views/TreeSvg.h"

namespace Orvane {
namespace {

// Members of a set shown in a row of the sets before "…"; the whole set is a list of its own.
constexpr size_t kMembersInRow = 40;

// Names the first kMembersInRow members and, when more exist, adds the size of the whole set: 41
// members give 40 names and then "… (41)". A set of exactly 40 is written without the mark.
std::string CutSet(const Grammar& g, const SymbolSet& set) {
  std::string out;
  for (size_t k = 0; k < set.Size() && k < kMembersInRow; ++k) {
    if (k > 0) out += ' ';
    out += g.Name(set[k]);
  }
  if (set.Size() > kMembersInRow) out += " \u2026 (" + std::to_string(set.Size()) + ")";
  return out;
}

// A grid column as wide as its longest text (in UTF-16 units, as the page counts), within
// bounds, judged by its first kWidthSample texts: the grid's geometry is known before any of
// its cells is drawn.
constexpr size_t kWidthSample = 5000;

std::int64_t ColumnWidth(const std::vector<std::string_view>& texts) {
  size_t widest = 3;
  for (size_t k = 0; k < texts.size() && k < kWidthSample; ++k) {
    size_t units = 0;
    for (const char c : texts[k]) {
      const auto byte = static_cast<unsigned char>(c);
      // A UTF-8 continuation byte has the form 10xxxxxx and adds nothing, so a character counts at
      // its lead byte: "é" (two bytes) adds 1, while a four-byte character adds 1 here and 1 on
      // the next line, making 2.
      if ((byte & 0xC0) != 0x80) ++units;
      if (byte >= 0xF0) ++units;  // beyond the BMP: a surrogate pair
    }
    widest = std::max(widest, units);
  }
  return static_cast<std::int64_t>(std::min<size_t>(24, widest));
}

// What the page says of a claim beside orvane-cli's record of it: its reason, its kind (for a
// claim that loses) and its witness, in the language. A witness the conflict does not hold is
// made by the searches, when the analysis kept them instead.
void ClaimTexts(JsonWriter& json, const CheckReport& report, const CellConflict& conflict, size_t k,
                Lang lang, const WitnessSearches* searches) {
  const Grammar& g = report.Analysed;
  const TableClaim& claim = conflict.Claims[k];
  json.Key("reason").String(ClaimReason(g, claim, lang));
  if (k > 0) json.Key("kindText").String(KindText(KindOf(g, conflict.Claims.front(), claim), lang));
  const Witness* witness = k < conflict.Witnesses.size() ? &conflict.Witnesses[k]
                           : searches != nullptr         ? searches->Made(conflict, k, true)
                                                         : nullptr;
  if (witness != nullptr) json.Key("witness").String(WitnessText(g, claim, *witness, lang));
}

// A conflict's texts: {"summary", "claims": [{"reason", "kindText"?, "witness"?}]}.
void ConflictTexts(JsonWriter& json, const CheckReport& report, size_t index, Lang lang,
                   const WitnessSearches* searches) {
  const CellConflict& conflict = report.Conflicts[index];
  json.BeginObject();
  json.Key("summary").String(SummariseConflict(report.Analysed, conflict, lang));
  json.Key("claims").BeginArray();
  for (size_t k = 0; k < conflict.Claims.size(); ++k) {
    json.BeginObject();
    ClaimTexts(json, report, conflict, k, lang, searches);
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
}

void Phrases(JsonWriter& json, Lang lang) {
  const struct {
    const char* key;
    Phrase phrase;
  } kHeads[] = {{"nonterminal", Phrase::SetsNonterminal},
                {"nullable", Phrase::SetsNullable},
                {"first", Phrase::SetsFirst},
                {"follow", Phrase::SetsFollow},
                {"step", Phrase::TraceStep},
                {"stack", Phrase::TraceStack},
                {"input", Phrase::TraceInput},
                {"action", Phrase::TraceAction},
                {"accepted", Phrase::Accepted},
                {"rejected", Phrase::Rejected},
                {"yes", Phrase::Yes},
                {"no", Phrase::No},
                {"hint", Phrase::HintMark},
                {"levelError", Phrase::LevelError},
                {"levelWarning", Phrase::LevelWarning}};
  json.BeginObject();
  for (const auto& head : kHeads) json.Key(head.key).String(Say(lang, head.phrase));
  json.EndObject();
}

// The code points of a UTF-8 text.
std::int64_t CodePoints(std::string_view text) {
  return std::count_if(text.begin(), text.end(),
                       [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

// The errors of a recovering run, at most this many listed: each is a mark in the program box.
constexpr size_t kErrorsListed = 10000;

// {"on", "count", "status", "errors": [{"token", "step", "line", "column", "length", "top",
// "action", "text"}]}: a recovering run's errors as orvane-cli trace --recover --json gives them,
// with the length of each one's token in code points for its mark.
void RecoveryJson(JsonWriter& json, const Analysis& made, Lang lang) {
  const RecoveryRecord& recovery = made.Recovery;
  const Grammar& g = made.Check.Analysed;
  json.BeginObject();
  json.Key("on").Bool(recovery.On && made.HasRules());
  // Counts the errors in full, although the list below stops at kErrorsListed: 12000 errors give a
  // count of 12000 and 10000 entries, by which a reader can tell that the list was cut.
  json.Key("count").Integer(static_cast<std::int64_t>(recovery.Errors.size()));
  json.Key("status").String(recovery.On && made.HasRules()
                                ? RecoveryStatusText(g, made.Tokens, recovery.Errors, lang)
                                : "");
  json.Key("errors").BeginArray();
  for (size_t e = 0; e < recovery.Errors.size() && e < kErrorsListed; ++e) {
    const RecoveryError& error = recovery.Errors[e];
    // The last token is taken as the end of input, with nothing to mark. With 6 tokens an error at
    // index 5 or beyond has length 0, which also keeps the length's look-up in range.
    const bool end = size_t{error.Token} + 1 >= made.Tokens.size();
    json.BeginObject();
    json.Key("token").Integer(error.Token);
    json.Key("step").Integer(error.Step);
    json.Key("line").Integer(error.Line);
    json.Key("column").Integer(error.Column);
    json.Key("length").Integer(end ? 0 : CodePoints(made.Tokens[error.Token].Symbol));
    json.Key("top").String(g.Name(error.Top));
    json.Key("action").String(RecoveryActionName(error.Action));
    json.Key("text").String(RecoveryErrorText(g, made.Tokens, error, lang));
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
}

// Adds its two keys to an object the caller has already begun and must end, so an answer for a bad
// row or conflict has "count" and "rows" like a full one.
void EmptyRows(JsonWriter& json) {
  json.Key("count").Integer(0);
  json.Key("rows").BeginArray().EndArray();
}

// The range must already be clamped to the grammar's rows, as WriteStudySliceJson does through
// SliceRows, because k indexes the row tables unchecked.
void SetsRows(JsonWriter& json, const Grammar& g, RowSlice rows) {
  json.BeginArray();
  for (size_t k = rows.Begin; k < rows.End; ++k) {
    json.BeginObject();
    json.Key("name").String(g.RowName(k));
    json.Key("nullable").Bool(g.Nullable[k]);
    json.Key("first").String(CutSet(g, g.FirstSets[k]));
    json.Key("follow").String(CutSet(g, g.FollowSets[k]));
    json.EndObject();
  }
  json.EndArray();
}

// Whether the row can vanish, then FIRST's members, then FOLLOW's: each a fact to ask why of.
void MembersRows(JsonWriter& json, const Grammar& g, const StudySlice& slice) {
  json.BeginObject();
  if (slice.Row < 0 || size_t(slice.Row) >= g.Rows()) {
    EmptyRows(json);
    json.EndObject();
    return;
  }
  const auto r = size_t(slice.Row);
  const SymbolSet& first = g.FirstSets[r];
  const SymbolSet& follow = g.FollowSets[r];
  // One list is laid over three sources without being built: the nullable fact, FIRST's members,
  // FOLLOW's. With 3 members in FIRST and 2 in FOLLOW there are 6 rows, where k = 1 to 3 read
  // first[0] to first[2], and k = 4 and 5 read follow[0] and follow[1].
  const size_t all = 1 + first.Size() + follow.Size();
  json.Key("count").Integer(static_cast<std::int64_t>(all));
  json.Key("rows").BeginArray();
  const RowSlice rows = SliceRows(slice.From, slice.Count, all);
  for (size_t k = rows.Begin; k < rows.End; ++k) {
    json.BeginObject();
    if (k == 0) {
      json.Key("kind").String("nullable").Key("name").String(g.RowName(r));
      json.Key("symbol").String("").Key("nullable").Bool(g.Nullable[r]);
    } else if (k <= first.Size()) {
      const std::string& symbol = g.Name(first[k - 1]);
      // The member "#" in FIRST is a matter of the row being nullable, so its kind asks for that
      // fact; handed to WriteWhyJson, kind "nullable" makes the symbol play no part in the proof,
      // though "set" still says FIRST.
      json.Key("kind").String(symbol == "#" ? "nullable" : "first");
      json.Key("name").String(g.RowName(r)).Key("symbol").String(symbol);
      json.Key("set").String("FIRST");
    } else {
      json.Key("kind").String("follow").Key("name").String(g.RowName(r));
      json.Key("symbol").String(g.Name(follow[k - 1 - first.Size()]));
      json.Key("set").String("FOLLOW");
    }
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
}

void GridRows(JsonWriter& json, const Analysis& study, const StudyIndex& index,
              const StudySlice& slice, Lang lang) {
  const Grammar& g = study.Check.Analysed;
  const std::vector<size_t>& columns = index.Columns;
  // The page is cut in both directions: c counts grid columns, and columns[c] is the table column
  // behind it. Table, Sync and Conflicts must be asked with the table column, since the grid
  // leaves some out and the two numberings then differ.
  const RowSlice shown = SliceRows(slice.ColFrom, slice.ColCount, columns.size());
  json.BeginObject();
  json.Key("columns").BeginArray();
  for (size_t c = shown.Begin; c < shown.End; ++c) json.String(g.ColumnName(columns[c]));
  json.EndArray();
  json.Key("rows").BeginArray();
  const RowSlice rows = SliceRows(slice.From, slice.Count, g.Table.Rows);
  for (size_t k = rows.Begin; k < rows.End; ++k) {
    json.BeginObject();
    json.Key("name").String(g.RowName(k));
    json.Key("cells").BeginArray();
    for (size_t c = shown.Begin; c < shown.End; ++c) {
      const std::int32_t rule = g.Table.At(k, columns[c]);
      // A cell is a pair: its text, then the index of its conflict or -1. The index can be passed
      // back as slice.Conflict to get the cell's claims.
      json.BeginArray();
      // A rule wins over a synch mark: only a cell without a rule, in a recovering run, is looked
      // up in the sync table.
      const bool synch = rule < 0 && study.Recovery.On && study.Recovery.Sync.At(k, columns[c]);
      json.String(rule >= 0 ? CellText(g, g.Rules[size_t(rule)], lang) : synch ? "synch" : "");
      json.Integer(index.Conflicts.At(k, columns[c]));
      json.EndArray();
    }
    json.EndArray();
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
}

void ClaimsRows(JsonWriter& json, const CheckReport& check, const StudySlice& slice, Lang lang,
                const WitnessSearches* searches) {
  const Grammar& g = check.Analysed;
  json.BeginObject();
  if (slice.Conflict < 0 || size_t(slice.Conflict) >= check.Conflicts.size()) {
    EmptyRows(json);
    json.EndObject();
    return;
  }
  const CellConflict& cell = check.Conflicts[size_t(slice.Conflict)];
  const auto lineOf = [&](const TableClaim& claim) {
    return g.RuleLine(std::int64_t(claim.RuleIndex));
  };
  int line = 0;
  for (const TableClaim& claim : cell.Claims) {
    if (lineOf(claim) > 0 && (line == 0 || lineOf(claim) < line)) line = lineOf(claim);
  }
  json.Key("count").Integer(static_cast<std::int64_t>(cell.Claims.size()));
  json.Key("summary").String(SummariseConflict(g, cell, lang));
  json.Key("line").Integer(line);
  json.Key("rows").BeginArray();
  // Paging does not renumber: k stays the claim's position in the whole conflict, so on a later
  // page ClaimTexts still finds the right witness and does not take the first row shown for the
  // first claim.
  const RowSlice rows = SliceRows(slice.From, slice.Count, cell.Claims.size());
  for (size_t k = rows.Begin; k < rows.End; ++k) {
    const TableClaim& claim = cell.Claims[k];
    json.BeginObject();
    json.Key("rule").String(RuleText(g, g.Rules[claim.RuleIndex]));
    json.Key("via").String(claim.ViaFollow ? "follow" : "first");
    json.Key("line").Integer(lineOf(claim));
    ClaimTexts(json, check, cell, k, lang, searches);
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
}

}  // namespace

void WriteStudyJson(JsonWriter& json, const Analysis& study, const StudyIndex& index, Lang lang) {
  const CheckReport& check = study.Check;
  const Grammar& g = check.Analysed;
  const std::vector<size_t>& columns = index.Columns;
  std::vector<std::string_view> rowNames(g.Nonterminals.begin(), g.Nonterminals.end());
  // Cell widths are judged from the rules' texts, since a filled cell shows the text of one rule;
  // that needs at most kWidthSample texts instead of a pass over the whole table.
  std::vector<std::string> cells;
  for (size_t r = 0; r < g.Rules.size() && r < kWidthSample; ++r) {
    cells.push_back(CellText(g, g.Rules[r], lang));
  }
  // Taken only after cells has its last text: a push_back can move the strings, and views into
  // them would dangle.
  const std::vector<std::string_view> cellTexts(cells.begin(), cells.end());
  std::vector<std::string_view> columnNames;
  for (size_t c = 0; c < columns.size() && c < kWidthSample; ++c) {
    columnNames.push_back(g.ColumnName(columns[c]));
  }
  const ParseRun& run = study.Run.Parse;
  json.BeginObject();
  json.Key("hasRules").Bool(study.HasRules());
  json.Key("noRules").String(kNoRulesMessage);
  json.Key("phrases");
  Phrases(json, lang);
  json.Key("trace").BeginObject();
  WriteTraceEndMembers(json, g, run, lang);
  json.EndObject();
  json.Key("treeNodes").Integer(static_cast<std::int64_t>(run.Tree.Nodes.size()));
  json.Key("legend");
  WriteLegendJson(json, lang);
  json.Key("errorText")
      .String(run.Error ? RejectionText(g, *run.Error, lang, kExpectedInStatus) : "");
  json.Key("checkSummary").String(CheckSummary("", check, lang));
  json.Key("ll1").Bool(check.IsLL1());
  json.Key("sets").Integer(static_cast<std::int64_t>(rowNames.size()));
  json.Key("rows").Integer(static_cast<std::int64_t>(rowNames.size()));
  json.Key("columns").Integer(static_cast<std::int64_t>(columns.size()));
  json.Key("conflicts").Integer(static_cast<std::int64_t>(check.Conflicts.size()));
  json.Key("findings").Integer(static_cast<std::int64_t>(check.Findings.size()));
  json.Key("rowWidth").Integer(ColumnWidth(rowNames));
  json.Key("cellWidth").Integer(std::max(ColumnWidth(columnNames), ColumnWidth(cellTexts)));
  json.Key("recovery");
  RecoveryJson(json, study, lang);
  json.EndObject();
}

// Carries the sets, table, grid and conflict texts whole, with rule numbers in the grid in place
// of repeated cell texts.
void WriteStudyRecordJson(JsonWriter& json, const Analysis& study, const StudyIndex& index,
                          Lang lang) {
  const Grammar& g = study.Check.Analysed;
  const bool hasRules = study.HasRules();
  json.BeginObject();
  json.Key("hasRules").Bool(hasRules);
  json.Key("noRules").String(kNoRulesMessage);
  json.Key("phrases");
  Phrases(json, lang);
  json.Key("legend");
  WriteLegendJson(json, lang);
  json.Key("sets");
  WriteSetsJson(json, g);
  json.Key("table");
  WriteTableJson(json, g, study.Check.Conflicts, lang, false, study.Searches.get(), nullptr);
  json.Key("check");
  WriteCheckJson(json, "", study.Check, lang, false);
  json.Key("trace").BeginObject();
  const ParseRun& run = study.Run.Parse;
  WriteTraceEndMembers(json, g, run, lang);
  json.EndObject();
  json.Key("gridColumns").BeginArray();
  for (const size_t c : index.Columns) json.String(g.ColumnName(c));
  json.EndArray();
  // Entries follow gridColumns. Each integer is a rule number, negative for a cell without a rule;
  // an entry of 3 is explained by cellTexts[3] and ruleLines[3], so those two lists must run over
  // Rules in order without skipping.
  json.Key("grid").BeginArray();
  for (size_t r = 0; r < g.Table.Rows; ++r) {
    json.BeginArray();
    for (const size_t c : index.Columns) json.Integer(g.Table.At(r, c));
    json.EndArray();
  }
  json.EndArray();
  json.Key("cellTexts").BeginArray();
  for (size_t r = 0; r < g.Rules.size(); ++r) json.String(CellText(g, g.Rules[r], lang));
  json.EndArray();
  json.Key("ruleLines").BeginArray();
  for (const Rule& rule : g.Rules) json.Integer(rule.Line);
  json.EndArray();
  json.Key("conflictTexts").BeginArray();
  for (size_t k = 0; k < study.Check.Conflicts.size(); ++k) {
    ConflictTexts(json, study.Check, k, lang, study.Searches.get());
  }
  json.EndArray();
  json.Key("treeNodes").Integer(static_cast<std::int64_t>(run.Tree.Nodes.size()));
  json.Key("passesText").String(hasRules ? RenderPasses(g, study.Passes, lang) : "");
  json.Key("errorText")
      .String(run.Error ? RejectionText(g, *run.Error, lang, kExpectedInStatus) : "");
  json.Key("recovery");
  RecoveryJson(json, study, lang);
  json.EndObject();
}

std::optional<StudyView> ParseStudyView(std::string_view name) {
  static constexpr std::pair<std::string_view, StudyView> kNames[] = {
      {"sets", StudyView::Sets},         {"members", StudyView::Members},
      {"grid", StudyView::Grid},         {"claims", StudyView::Claims},
      {"findings", StudyView::Findings}, {"passes", StudyView::Passes}};
  for (const auto& [text, view] : kNames) {
    if (text == name) return view;
  }
  return std::nullopt;
}

// The shape of the answer depends on the view: an array for sets and findings, an object for
// members, grid and claims, and for passes a string or an object with "tooLarge".
void WriteStudySliceJson(JsonWriter& json, const Analysis& study, const StudyIndex& index,
                         const StudySlice& slice, Lang lang) {
  const CheckReport& check = study.Check;
  const Grammar& g = check.Analysed;
  switch (slice.View) {
    case StudyView::Sets:
      return SetsRows(json, g, SliceRows(slice.From, slice.Count, g.Rows()));
    case StudyView::Members:
      return MembersRows(json, g, slice);
    case StudyView::Grid:
      return GridRows(json, study, index, slice, lang);
    case StudyView::Claims:
      return ClaimsRows(json, check, slice, lang, study.Searches.get());
    case StudyView::Findings: {
      json.BeginArray();
      const RowSlice rows = SliceRows(slice.From, slice.Count, index.FindingOrder.size());
      for (size_t k = rows.Begin; k < rows.End; ++k) {
        WriteFindingJson(json, check, check.Findings[index.FindingOrder[k]], lang);
      }
      json.EndArray();
      return;
    }
    case StudyView::Passes: {
      // More text than a page shows, which making it would need more memory for than a
      // browser gives: {"tooLarge": its megabytes} instead.
      constexpr size_t kMostBytes = size_t(64) << 20;
      // The bound is worked out before the text exists, so that an oversized one is never built.
      // Exactly 64 << 20 bytes still passes, as the test is strict; a bound of 100000000 is
      // refused and reported as 95, the shift dropping the fraction.
      const size_t bytes = study.HasRules() ? PassesTextBound(g, study.Passes) : 0;
      if (bytes > kMostBytes) {
        json.BeginObject().Key("tooLarge").Integer(std::int64_t(bytes >> 20)).EndObject();
        return;
      }
      json.String(study.HasRules() ? RenderPasses(g, study.Passes, lang) : "");
      return;
    }
  }
}

void WriteStepRowsJson(JsonWriter& json, const Analysis& study, std::int64_t from,
                       std::int64_t count, Lang lang) {
  const Grammar& g = study.Check.Analysed;
  const StepRun& run = study.Run;
  json.BeginArray();
  TraceRow row;
  // Both numbers are raised to 0 first, which changes what a negative start means: from -3 with
  // count 5 gives steps 0 to 4 here, where SliceRows alone would give only 0 and 1.
  const RowSlice rows = SliceRows(std::max<std::int64_t>(0, from), std::max<std::int64_t>(0, count),
                                  run.Steps.size());
  for (size_t k = rows.Begin; k < rows.End; ++k) {
    const StepRecord& record = run.Steps[k];
    StepRow(g, run, study.Tokens, k, row, {}, lang);
    const bool recovering = study.Recovery.On;
    // Must follow StepRow, which writes the plain action into the same field and would overwrite
    // this one.
    if (recovering) row.Action = RecoveryStepText(g, run, study.Recovery, study.Tokens, k, lang);
    json.BeginObject();
    WriteTraceRowMembers(json, row);
    if (recovering) json.Key("recovers").Bool(record.Kind == StepKind::Error);
    // An error of a recovering run works on the node it pops or skips before.
    json.Key("node").Integer(record.Kind == StepKind::Error && !recovering ? 0 : record.Top);
    json.EndObject();
  }
  json.EndArray();
}

bool WriteTreePictureJson(JsonWriter& json, const Analysis& study) {
  const ParseTree& tree = study.Run.Parse.Tree;
  // Nothing has been written when false is returned, so the caller can still put another answer in
  // this place.
  if (tree.Nodes.empty()) return false;
  std::ostringstream svg;
  WriteSvg(study.Check.Analysed, tree, svg);
  json.BeginObject();
  json.Key("svg").String(svg.str());
  json.Key("order").BeginArray();
  for (const std::uint32_t node : BreadthFirst(tree)) json.Integer(node);
  json.EndArray();
  json.EndObject();
  return true;
}

// Returns false, having written nothing, when there are no rules or the name is not a nonterminal.
// A fact that does not hold still returns true, with a text saying why not.
bool WriteWhyJson(JsonWriter& json, const Analysis& study, std::string_view kind,
                  std::string_view nonterminal, std::string_view symbol, Lang lang) {
  if (!study.HasRules()) return false;
  const Grammar& g = study.Check.Analysed;
  Fact fact;
  for (const FactKind k : {FactKind::Nullable, FactKind::First, FactKind::Follow, FactKind::Cell}) {
    if (FactKindName(k) == kind) fact.Kind = k;
  }
  const SymbolId row = g.Symbols.Find(nonterminal);
  // kNone is tested first so that Row is asked only about a symbol that exists; a negative row
  // then rejects one that is not a nonterminal.
  if (row == SymbolTable::kNone || g.Symbols.Row(row) < 0) return false;
  fact.Row = static_cast<size_t>(g.Symbols.Row(row));
  // Nullability concerns the row alone, so the symbol is neither looked up nor required; 0 only
  // fills the field.
  fact.Symbol = fact.Kind == FactKind::Nullable ? 0 : g.Symbols.Find(symbol);
  std::optional<Proof> proof;
  std::string text;
  // An unknown name and a nonterminal are both turned away before Prove, leaving proof empty; the
  // message quotes the name as given, since an unknown one has no id.
  if (fact.Kind != FactKind::Nullable &&
      (fact.Symbol == SymbolTable::kNone || !SymbolTable::IsTerminal(fact.Symbol))) {
    text = Say(lang, Phrase::WhyNotTerminal, {symbol}) + "\n";
  } else {
    proof = Prove(g, fact);
    text = proof ? ProofText(g, *proof, lang) : WhyNotText(g, fact, lang);
  }
  json.BeginObject();
  json.Key("fact");
  WriteFactJson(json, fact.Kind, nonterminal, symbol);
  WriteWhyMembers(json, g, proof, text);
  json.Key("lines").BeginArray();
  // One line number for each step, in the steps' order, and an empty list without a proof. The
  // conditional yields a temporary vector, which the range-for keeps alive until the loop ends.
  for (const ProofStep& step : proof ? proof->Steps() : std::vector<ProofStep>{}) {
    json.Integer(g.RuleLine(step.Rule));
  }
  json.EndArray();
  json.EndObject();
  return true;
}

void WriteCodeJson(JsonWriter& json, const Analysis& study, const StudyIndex& index,
                   const CodeOptions& options) {
  json.BeginObject();
  if (!study.HasRules()) {
    json.EndObject();
    return;
  }
  const CheckReport& check = study.Check;
  const Grammar& g = check.Analysed;
  const GeneratedCode code = GenerateParser(g, check.Conflicts, options);
  json.Key("text").String(code.Text);
  // The inverse of index.Columns: table column to grid column, with -1 where the grid has none.
  // Four table columns of which the grid shows 0, 2 and 3 give {0, -1, 1, 2}.
  std::vector<std::int32_t> gridColumn(g.Table.Columns, -1);
  for (size_t k = 0; k < index.Columns.size(); ++k) gridColumn[index.Columns[k]] = std::int32_t(k);
  json.Key("cases").BeginArray();
  for (const CodeCase& c : code.Cases) {
    // Flat list, four numbers a case: line in the generated code, table row, grid column, line of
    // the rule in the grammar. A reader must step by four.
    json.Integer(std::int64_t(c.Line)).Integer(std::int64_t(c.Row));
    json.Integer(gridColumn[c.Column]).Integer(g.Rules[size_t(c.Rule)].Line);
  }
  json.EndArray();
  json.Key("marks").BeginArray();
  constexpr size_t kMarkedBytes = 4u << 20;
  // Above 4 << 20 bytes the marks stay an empty list, while the text itself has already been
  // written in full.
  if (code.Text.size() <= kMarkedBytes) {
    bool inComment = false;
    size_t start = 0;
    std::vector<std::int64_t> units;  // the UTF-16 unit each byte of the line starts at
    // A final newline adds no empty last line, because start then equals the size; a last line
    // without one ends at the size, and start = end + 1 then stops the loop.
    for (size_t line = 1; start < code.Text.size(); ++line) {
      size_t end = code.Text.find('\n', start);
      if (end == std::string::npos) end = code.Text.size();
      const std::string_view text(code.Text.data() + start, end - start);
      const std::vector<CodeMark> marks = MarkCodeLine(text, options.Target, inComment);
      if (!marks.empty()) {
        // One slot more than there are bytes, so that a mark reaching the end of the line can look
        // up its End. For "é=" the three bytes and the end give {0, 1, 1, 2}: the second byte of
        // "é" adds no unit.
        units.assign(text.size() + 1, 0);
        std::int64_t unit = 0;
        for (size_t i = 0; i < text.size(); ++i) {
          units[i] = unit;
          const auto c = static_cast<unsigned char>(text[i]);
          if ((c & 0xC0) != 0x80) unit += c >= 0xF0 ? 2 : 1;
        }
        units[text.size()] = unit;
        for (const CodeMark& mark : marks) {
          json.Integer(std::int64_t(line)).Integer(units[mark.Begin]).Integer(units[mark.End]);
          json.Integer(std::int64_t(mark.Kind));
        }
      }
      start = end + 1;
    }
  }
  json.EndArray();
  json.EndObject();
}

void WritePressJson(JsonWriter& json, const std::vector<std::string>& messages,
                    const ConvertOutput& output) {
  json.BeginObject();
  WriteConvertMembers(json, messages, output);
  json.Key("ran").Bool(output.Ran);
  json.EndObject();
}

void WriteSampleJson(JsonWriter& json) {
  json.BeginObject();
  // Line ends are made "\n" so that the samples read the same whichever way their source text was
  // stored.
  json.Key("grammar").String(ReplaceAll(kSampleGrammar, "\r\n", "\n"));
  json.Key("program").String(ReplaceAll(kSampleProgram, "\r\n", "\n"));
  json.Key("intro").BeginObject();
  json.Key("en").String(Say(Lang::En, Phrase::Intro));
  json.Key("ja").String(Say(Lang::Ja, Phrase::Intro));
  json.EndObject();
  json.EndObject();
}

}  // namespace Orvane
