// The core for the web page, compiled to WebAssembly: each call takes the texts of the page's
// boxes and gives back one JSON text, made by the same code as the desktop's figures. The last
// analysis stays here, so that the page asks for the steps it shows, a window of rows at a time.
#include <emscripten/emscripten.h>

#include <memory>
#include <string>
#include <vector>

#include "cli/Json.h"
#include "convert/Convert.h"
#include "parse/Render.h"
#include "parse/Token.h"
#include "study/Check.h"
#include "study/Hints.h"
#include "study/Witness.h"
#include "text/Messages.h"
#include "text/Phrases.h"
#include "text/Text.h"
#include "views/CheckText.h"
#include "views/Sets.h"
#include "views/Steps.h"
#include "views/TableGrid.h"
#include "views/Trace.h"
#include "views/TreeModel.h"
#include "views/TreeSvg.h"

#include <sstream>

namespace Orvane {
namespace {

using Cli::JsonWriter;

// A box's text as the core reads it: every LF becomes CR LF (a text area ends lines in LF).
std::string CoreText(const char* text) { return ReplaceAll(text, "\n", "\r\n"); }

Lang LangOf(const char* code) { return ParseLang(code).value_or(Lang::En); }

// The last study analysis; the tokens view the program text.
struct Study {
  CheckReport Check;
  std::string Program;
  std::vector<TokenCls> Tokens;
  StepRun Run;
};
std::unique_ptr<Study> last;
std::string reply;  // the text handed to the page, alive until the next call

const char* Reply(std::string text) {
  reply = std::move(text);
  return reply.c_str();
}

void Symbols(JsonWriter& json, const Grammar& g, const SymbolSet& set) {
  json.BeginArray();
  for (const SymbolId member : set) json.String(g.Name(member));
  json.EndArray();
}

// The claims of a conflict with their reasons, kinds and witnesses in the language.
void Conflicts(JsonWriter& json, const CheckReport& report, Lang lang) {
  const Grammar& g = report.Analysed;
  json.BeginArray();
  for (const CellConflict& conflict : report.Conflicts) {
    json.BeginObject();
    json.Key("row").Integer(static_cast<std::int64_t>(conflict.Row));
    json.Key("column").Integer(static_cast<std::int64_t>(conflict.Column));
    json.Key("cell").String(CellName(g, conflict));
    json.Key("summary").String(SummariseConflict(g, conflict, lang));
    json.Key("claims").BeginArray();
    for (size_t k = 0; k < conflict.Claims.size(); ++k) {
      const TableClaim& claim = conflict.Claims[k];
      json.BeginObject();
      json.Key("rule").String(RuleText(g, g.Rules[claim.RuleIndex]));
      json.Key("line").Integer(report.RuleLines[claim.RuleIndex]);
      json.Key("via").String(claim.ViaFollow ? "FOLLOW" : "FIRST");
      json.Key("reason").String(ClaimReason(g, claim, lang));
      if (k > 0) {
        const ConflictKind kind = KindOf(g, conflict.Claims.front(), claim);
        json.Key("kind").String(KindName(kind));
        json.Key("kindText").String(KindText(kind, lang));
      }
      if (k < conflict.Witnesses.size()) {
        json.Key("witness").String(WitnessText(g, claim, conflict.Witnesses[k], lang));
      }
      json.EndObject();
    }
    json.EndArray();
    json.EndObject();
  }
  json.EndArray();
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
                {"treeNonterminal", Phrase::TreeNonterminal},
                {"treeTerminal", Phrase::TreeTerminal},
                {"treeUnmatched", Phrase::TreeUnmatched},
                {"treeEmpty", Phrase::TreeEmpty},
                {"treeUnexpanded", Phrase::TreeUnexpanded},
                {"treeError", Phrase::TreeError}};
  json.BeginObject();
  for (const auto& head : kHeads) json.Key(head.key).String(Say(lang, head.phrase));
  json.EndObject();
}

}  // namespace
}  // namespace Orvane

using namespace Orvane;
using Orvane::Cli::JsonWriter;

extern "C" {

// The texts the window opens with, lines ended by LF as a text area holds them:
// {"grammar": "...", "program": "..."}.
EMSCRIPTEN_KEEPALIVE const char* orvane_sample() {
  std::string out;
  JsonWriter json(out);
  json.BeginObject();
  json.Key("grammar").String(ReplaceAll(kSampleGrammar, "\r\n", "\n"));
  json.Key("program").String(ReplaceAll(kSampleProgram, "\r\n", "\n"));
  json.EndObject();
  return Reply(std::move(out));
}

// One press of the convert button: {"messages": [...], "list": [...], "result": "..."}, as
// orvane-cli convert --json writes it.
EMSCRIPTEN_KEEPALIVE const char* orvane_convert(const char* grammar, const char* program) {
  std::vector<std::string> messages;
  const ConvertOutput output = Convert(CoreText(grammar), CoreText(program),
                                       [&](const std::string& text) { messages.push_back(text); });
  std::string out;
  JsonWriter json(out);
  json.BeginObject();
  json.Key("messages").StringArray(messages);
  json.Key("ran").Bool(output.Ran);
  json.Key("list").BeginArray();
  output.ListItems.ForEach([&](std::string_view item) { json.String(item); });
  json.EndArray();
  json.Key("result").String(output.ResultText);
  json.EndObject();
  return Reply(std::move(out));
}

// The study views of a grammar and a program, in the language given ("ja" or "en"); the steps
// themselves come from orvane_steps.
EMSCRIPTEN_KEEPALIVE const char* orvane_study(const char* grammar, const char* program,
                                              const char* langCode) {
  const Lang lang = LangOf(langCode);
  auto study = std::make_unique<Study>();
  study->Check = CheckGrammar(SplitText(CoreText(grammar), "\r\n"));
  study->Program = CoreText(program);
  const Grammar& g = study->Check.Analysed;
  const bool hasRules = !g.Nonterminals.Empty();
  if (hasRules) {
    Tokenize(study->Program, study->Tokens);
    study->Run = RecordSteps(g, StartSymbol(g), study->Tokens, lang);
  }
  std::string out;
  JsonWriter json(out);
  json.BeginObject();
  json.Key("hasRules").Bool(hasRules);
  json.Key("noRules").String(kNoRulesMessage);
  json.Key("phrases");
  Phrases(json, lang);
  json.Key("sets").BeginArray();
  for (size_t row = 0; row < g.Rows(); ++row) {
    json.BeginObject();
    json.Key("name").String(g.RowName(row));
    json.Key("nullable").Bool(g.Nullable[row]);
    json.Key("first");
    Symbols(json, g, g.FirstSets[row]);
    json.Key("follow");
    Symbols(json, g, g.FollowSets[row]);
    json.EndObject();
  }
  json.EndArray();
  // The grid without the "#" column, which is never a lookahead.
  const std::vector<size_t> columns = GridColumns(g);
  json.Key("columns").BeginArray();
  for (const size_t c : columns) json.String(g.ColumnName(c));
  json.EndArray();
  json.Key("columnIndex").BeginArray();
  for (const size_t c : columns) json.Integer(static_cast<std::int64_t>(c));
  json.EndArray();
  json.Key("rows").BeginArray();
  for (size_t r = 0; r < g.Table.Rows; ++r) json.String(g.RowName(r));
  json.EndArray();
  json.Key("rules").BeginArray();
  for (size_t r = 0; r < g.Rules.size(); ++r) json.String(RuleText(g, g.Rules[r]));
  json.EndArray();
  json.Key("cellTexts").BeginArray();
  for (size_t r = 0; r < g.Rules.size(); ++r) json.String(CellText(g, g.Rules[r], lang));
  json.EndArray();
  json.Key("grid").BeginArray();
  for (size_t r = 0; r < g.Table.Rows; ++r) {
    json.BeginArray();
    for (const size_t c : columns) json.Integer(g.Table.At(r, c));
    json.EndArray();
  }
  json.EndArray();
  json.Key("conflicts");
  Conflicts(json, study->Check, lang);
  json.Key("check").BeginObject();
  json.Key("ll1").Bool(study->Check.IsLL1());
  json.Key("summary").String(CheckSummary("", study->Check, lang).substr(2));
  json.Key("findings").BeginArray();
  for (const Finding& finding : study->Check.Findings) {
    json.BeginObject();
    json.Key("line").Integer(finding.Line);
    json.Key("level").String(finding.Level == Severity::Error ? "error" : "warning");
    json.Key("levelText")
        .String(Say(lang,
                    finding.Level == Severity::Error ? Phrase::LevelError : Phrase::LevelWarning));
    json.Key("kind").String(finding.Kind);
    json.Key("text").String(FindingText(study->Check, finding, lang));
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
  const StepRun& run = study->Run;
  json.Key("steps").Integer(static_cast<std::int64_t>(run.Steps.size()));
  json.Key("accepted").Bool(run.Accepted);
  json.Key("label");
  if (run.Tree.Nodes.empty()) {
    json.Null();
  } else {
    json.String(NodeLabel(g, run.Tree, 0));
  }
  json.Key("hint").String(run.Hint);
  json.Key("nodes").Integer(static_cast<std::int64_t>(run.Tree.Nodes.size()));
  json.EndObject();
  last = std::move(study);
  return Reply(std::move(out));
}

// Rows [from, from + count) of the last study's steps: {"step", "kind", "depth", "stack" (the
// top 12, lowest first), "remaining", "input" (the next 8), "action", "node"}.
EMSCRIPTEN_KEEPALIVE const char* orvane_steps(int from, int count, const char* langCode) {
  const Lang lang = LangOf(langCode);
  std::string out;
  JsonWriter json(out);
  json.BeginArray();
  if (last) {
    const Grammar& g = last->Check.Analysed;
    const StepRun& run = last->Run;
    for (size_t k = size_t(std::max(0, from));
         k < run.Steps.size() && k < size_t(std::max(0, from)) + size_t(std::max(0, count)); ++k) {
      const StepRecord& record = run.Steps[k];
      json.BeginObject();
      json.Key("step").Integer(static_cast<std::int64_t>(k + 1));
      json.Key("kind").String(StepKindName(record.Kind));
      json.Key("depth").Integer(record.Depth);
      const std::vector<std::int32_t> stack = StackAt(run, k, 12);
      json.Key("stack").BeginArray();
      for (size_t i = stack.size(); i-- > 0;) json.String(g.Name(EntrySymbol(run, stack[i])));
      json.EndArray();
      const size_t tokens = last->Tokens.size();
      const size_t at = std::min<size_t>(record.Token, tokens);
      json.Key("remaining").Integer(static_cast<std::int64_t>(tokens - at));
      json.Key("input").BeginArray();
      for (size_t i = at; i < tokens && i < at + 8; ++i) json.String(last->Tokens[i].Symbol);
      json.EndArray();
      json.Key("action").String(StepAction(g, run, k, lang));
      json.Key("node").Integer(record.Kind == StepKind::Error ? 0 : record.Top);
      json.EndObject();
    }
  }
  json.EndArray();
  return Reply(std::move(out));
}

// The last study's tree as the SVG picture of orvane-cli tree --format svg, or "" without one:
// {"svg": "...", "order": [node of each group of the picture, breadth first]}.
EMSCRIPTEN_KEEPALIVE const char* orvane_svg() {
  if (!last || last->Run.Tree.Nodes.empty()) return Reply("");
  std::ostringstream svg;
  WriteSvg(last->Check.Analysed, last->Run.Tree, svg);
  std::string out;
  JsonWriter json(out);
  json.BeginObject();
  json.Key("svg").String(svg.str());
  json.Key("order").BeginArray();
  for (const std::uint32_t node : BreadthFirst(last->Run.Tree)) json.Integer(node);
  json.EndArray();
  json.EndObject();
  return Reply(std::move(out));
}

// The last study's table as CSV: a header of terminals, then a row per nonterminal, each cell
// its rule's right side, fields quoted where they must be.
EMSCRIPTEN_KEEPALIVE const char* orvane_table_csv(const char* langCode) {
  const Lang lang = LangOf(langCode);
  if (!last) return Reply("");
  const Grammar& g = last->Check.Analysed;
  const auto field = [](std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    return "\"" + ReplaceAll(text, "\"", "\"\"") + "\"";
  };
  const std::vector<size_t> columns = GridColumns(g);
  std::string out;
  for (const size_t c : columns) {
    out += ',';
    out += field(g.ColumnName(c));
  }
  out += "\r\n";
  for (size_t r = 0; r < g.Table.Rows; ++r) {
    out += field(g.RowName(r));
    for (const size_t c : columns) {
      out += ',';
      const std::int32_t cell = g.Table.At(r, c);
      if (cell != ParseTable::kNoRule) out += field(CellText(g, g.Rules[size_t(cell)], lang));
    }
    out += "\r\n";
  }
  return Reply(std::move(out));
}

}  // extern "C"
