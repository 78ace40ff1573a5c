/*
 * Explains why a fact about a grammar holds or fails: that a nonterminal can vanish, or that a
 * terminal is in its FIRST set, its FOLLOW set or one of its table cells. RunWhy checks the
 * operands, analyses the grammar file and has Read turn the names into symbol ids. Prove then
 * looks for a proof, and the proof or the reason there is none goes out as text or JSON. Bad
 * operands leave by exception, while a fact that does not hold is an ordinary result with its own
 * exit status.
 */
#include "cli/WhyCommand.h"

#include <optional>

#include "cli/Args.h"
#include "cli/GrammarFile.h"
#include "cli/Language.h"
#include "proof/Proof.h"
#include "text/Messages.h"
#include "views/ProofJson.h"

namespace Orvane::Cli {
namespace {

std::optional<FactKind> KindNamed(const std::string& name) {
  for (const FactKind kind :
       {FactKind::Nullable, FactKind::First, FactKind::Follow, FactKind::Cell}) {
    if (FactKindName(kind) == name) return kind;
  }
  return std::nullopt;
}

// What was asked, read against the grammar. A symbol that is no terminal of the grammar leaves
// Known false: such a fact cannot hold, and says so.
struct Question {
  // Its Symbol stays at the placeholder 0 for nullable and may be SymbolTable::kNone when Known is
  // false, so Known has to be tested before this goes to Prove.
  Fact Asked;
  bool Known = true;
  std::string Symbol;
};

Question Read(const Grammar& grammar, const std::string& path, FactKind kind,
              const std::string& nonterminal, const std::string& symbol) {
  const SymbolId row = grammar.Symbols.Find(nonterminal);
  // A name can be in the table and still have no row, as a terminal does. The cast to size_t below
  // relies on negative rows being turned away here.
  if (row == SymbolTable::kNone || grammar.Symbols.Row(row) < 0) {
    throw CliError(Tr("{1}: {2} is not a nonterminal of the grammar",
                      "{1}: {2} は文法の非終端記号ではありません", {path, nonterminal}));
  }
  Question question{Fact{kind, static_cast<size_t>(grammar.Symbols.Row(row)), 0}, true, symbol};
  if (kind == FactKind::Nullable) return question;
  if (symbol == "#") {
    throw CliError(
        Tr("# stands for the empty string, never a member or a column: ask why {1} nullable {2}",
           "# は空列を表し、集合の要素や表の列にはなりません。why {1} nullable {2} "
           "と尋ねてください",
           {path, nonterminal}));
  }
  const SymbolId id = grammar.Symbols.Find(symbol);
  if (id != SymbolTable::kNone && !SymbolTable::IsTerminal(id)) {
    throw CliError(
        Tr("{1}: {2} is a nonterminal; FIRST, FOLLOW and the columns hold terminals and $",
           "{1}: {2} は非終端記号です。FIRST 集合、FOLLOW 集合、表の列に入るのは終端記号と "
           "$ だけです",
           {path, symbol}));
  }
  question.Asked.Symbol = id;
  // The id is tested first, so CellColumn is asked only about a symbol the grammar has. A cell
  // whose terminal has no column counts as unknown, not as an error.
  question.Known = id != SymbolTable::kNone &&
                   (kind != FactKind::Cell || CellColumn(grammar, question.Asked).has_value());
  return question;
}

}  // namespace

const Command kWhyCommand{
    "why",
    "[--json] GRAMMAR nullable A | first A x | follow A x | cell A x",
    "a shortest proof that A can vanish, that x is in FIRST(A) or FOLLOW(A), or that the cell "
    "M[A,x] holds its rule, one step a line; or why not (exit status 1)",
    RunWhy,
};

CommandOutput RunWhy(const std::vector<std::string>& args) {
  const Arguments arguments = ParseArguments(args, {"--json"});
  const std::vector<std::string>& operands = arguments.Operands;
  if (operands.size() < 3)
    throw UsageError(Tr("a grammar, a kind of fact and a nonterminal are needed",
                        "文法ファイル、事実の種類、非終端記号を指定してください"));
  const std::optional<FactKind> kind = KindNamed(operands[1]);
  if (!kind) {
    throw UsageError(
        Tr("unknown kind of fact {1} (nullable, first, follow or cell)",
           "{1} という事実の種類はありません（nullable、first、follow、cell のいずれか）",
           {operands[1]}));
  }
  // The count includes the grammar and the kind: "G nullable A" is 3 operands, "G first A x" is 4.
  const size_t wanted = *kind == FactKind::Nullable ? 3 : 4;
  if (operands.size() != wanted) {
    throw UsageError(wanted == 3 ? Tr("{1} takes a nonterminal only",
                                      "{1} には非終端記号だけを指定します", {operands[1]})
                                 : Tr("{1} takes a nonterminal and a terminal",
                                      "{1} には非終端記号と終端記号を指定します", {operands[1]}));
  }
  const std::string& path = operands[0];
  const auto made =
      AnalyseFiles(path, {}, {.Witnesses = false, .Findings = false, .Parse = ParseDepth::None});
  const Grammar& grammar = made->Check.Analysed;
  if (grammar.Nonterminals.Empty()) throw CliError(path + ": " + std::string(kNoRulesMessage));
  // operands[3] exists only when four were wanted, so it is indexed only then; for nullable, Read
  // returns before it looks at the symbol.
  const Question question = Read(grammar, path, *kind, operands[2], wanted == 4 ? operands[3] : "");
  const Lang lang = OutputLang();
  std::optional<Proof> proof;
  std::string text;
  if (question.Known) {
    proof = Prove(grammar, question.Asked);
    text = proof ? ProofText(grammar, *proof, lang) : WhyNotText(grammar, question.Asked, lang);
  } else {
    text = Say(lang, Phrase::WhyNotTerminal, {question.Symbol}) + "\n";
  }
  CommandOutput output;
  // proof is empty both for an unknown terminal and for a fact Prove finds no proof of, so both
  // give kExitFinding.
  output.Status = proof ? kExitRan : kExitFinding;
  if (arguments.Has("--json")) {
    JsonWriter json(output.Out);
    json.BeginObject();
    json.Key("fact");
    WriteFactJson(json, *kind, operands[2], question.Symbol);
    WriteWhyMembers(json, grammar, proof, text);
    json.EndObject();
    output.Out += '\n';
  } else {
    output.Out = text;
  }
  return output;
}

}  // namespace Orvane::Cli
