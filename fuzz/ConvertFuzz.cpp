// One input is a grammar text and a program text, cut at the first NUL byte (no NUL: the whole
// input is the grammar and the program is empty). Whatever the bytes, the pass must return, give
// the listing and the result in their shapes, show only the system's own messages, and agree
// with the plain analysis. A broken rule stops the run with a trap.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/Check.h"
#include "analysis/Sentences.h"
#include "convert/Convert.h"
#include "fuzz/FuzzSupport.h"
#include "grammar/Grammar.h"
#include "parse/Token.h"
#include "proof/Proof.h"
#include "repair/Fix.h"
#include "tests/reference/Earley.h"
#include "tests/reference/PlainAnalysis.h"
#include "tests/reference/PlainRecovery.h"
#include "tests/reference/ProofCheck.h"
#include "tests/reference/Replay.h"
#include "text/Text.h"
#include "views/CheckText.h"
#include "views/ConflictText.h"
#include "views/Steps.h"
#include "views/Trace.h"

namespace Orvane {
namespace {

constexpr std::string_view kNoRules = "文法に規則がありません";

using Fuzz::IsOwnMessage;
using Fuzz::Require;

// The analysis against its plain statement: sets, orders, cells and messages alike.
void CheckAnalysis(const Grammar& grammar, const std::vector<std::string>& messages) {
  const Reference::PlainSets plain = Reference::PlainAnalysis(grammar);
  const Reference::PlainSets real = Reference::AsTexts(grammar);
  Require(real.First == plain.First);
  Require(real.Follow == plain.Follow);
  Require(real.Table == plain.Table);
  Require(messages == plain.Messages);
}

// Every fact of the analysis has a proof that the plain checker accepts, and no other fact has
// one; the proofs and the reasons of absent facts read in both languages.
void CheckProofs(const Grammar& grammar) {
  if (grammar.Rules.size() > 64) return;
  Require(Reference::CheckAllProofs(grammar).empty());
  Prover prover(grammar);
  for (size_t row = 0; row < grammar.Rows(); ++row) {
    for (size_t column = 0; column <= grammar.EndColumn(); ++column) {
      const Fact cell = CellFact(grammar, row, column);
      const std::optional<Proof> proof = prover.Prove(cell);
      for (const Lang lang : {Lang::En, Lang::Ja}) {
        Require(
            !(proof ? ProofText(grammar, *proof, lang) : WhyNotText(grammar, cell, lang)).empty());
      }
    }
  }
}

// The study texts of every finding and conflict exist in both languages.
void CheckStudyTexts(const CheckReport& report) {
  for (const Lang lang : {Lang::En, Lang::Ja}) {
    for (const Finding& finding : report.Findings)
      Require(!FindingText(report, finding, lang).empty());
    Require(!RenderCheck("g", report, lang).empty());
  }
}

// Every witness replays: its derivation gives its sentence and applies the claim's rule where
// it says.
void CheckWitnesses(const std::vector<std::string>& lines) {
  const CheckReport report = CheckGrammar(lines);
  for (const CellConflict& conflict : report.Conflicts) {
    Require(conflict.Witnesses.size() == conflict.Claims.size());
    for (size_t k = 0; k < conflict.Claims.size(); ++k) {
      if (!conflict.Witnesses[k].Found) continue;
      Require(Reference::ReplayWitness(report.Analysed, conflict.Claims[k], conflict.Witnesses[k])
                  .empty());
    }
  }
  CheckStudyTexts(report);
}

// The compact step records give back every row of the trace: the whole stack from the chain of
// entries below the top, the remaining input, the action.
void CheckSteps(const Grammar& grammar, std::string_view programText) {
  if (grammar.Rows() == 0 || programText.size() > 1024) return;
  std::vector<TokenCls> tokens;
  Tokenize(programText, tokens);
  const SymbolId start = StartSymbol(grammar);
  const StepRun run = RecordSteps(grammar, start, tokens);
  size_t k = 0;
  const ParseRun trace = TraceParse(
      grammar, start, tokens,
      [&](const TraceRow& row) {
        Require(k < run.Steps.size());
        const StepRecord& record = run.Steps[k];
        Require(record.Kind == row.Kind && record.Depth == row.StackDepth);
        const std::vector<std::int32_t> stack = StackAt(run, k);
        Require(stack.size() == row.Stack.size());
        for (size_t i = 0; i < stack.size(); ++i) {
          Require(grammar.Name(EntrySymbol(run, stack[i])) == row.Stack[row.Stack.size() - 1 - i]);
        }
        Require(StepAction(grammar, run, k) == row.Action);
        ++k;
      },
      TraceWindow{1 << 20, 8});
  Require(k == run.Steps.size() && run.Parse.Accepted == trace.Accepted);
}

// The recovering run: as the plain one where that goes (Fuzz::RequireRecovery), and its errors,
// token, top and action, those of the rules written plainly.
void CheckRecovery(const Grammar& grammar, std::string_view programText) {
  if (grammar.Rows() == 0 || programText.size() > 1024) return;
  std::vector<TokenCls> tokens;
  Tokenize(programText, tokens);
  const RecoveryRun run = Fuzz::RequireRecovery(grammar, tokens);
  std::vector<std::string> words;
  for (const TokenCls& token : tokens) words.emplace_back(token.Symbol);
  const std::vector<Reference::PlainRecoveryError> plain = Reference::PlainRecover(grammar, words);
  Require(plain.size() == run.Errors.size());
  for (size_t e = 0; e < plain.size(); ++e) {
    const RecoveryError& error = run.Errors[e];
    Require(plain[e].Token == error.Token && plain[e].Top == grammar.Name(error.Top) &&
            plain[e].Action == (error.Action == RecoveryAction::Skip ? 's' : 'p'));
  }
}

// fix keeps the language: every word of up to three tokens over a small alphabet is in both
// or in neither, by a recognizer of the tests' own.
void CheckFix(std::string_view grammarText, const std::vector<std::string>& lines) {
  if (grammarText.size() > 256) return;
  const FixResult fixed = FixGrammar(lines);
  const Reference::Earley before{std::string(grammarText)};
  const Reference::Earley after{fixed.Grammar};
  std::vector<std::string> alphabet(before.Terminals().begin(), before.Terminals().end());
  if (alphabet.size() > 5) return;
  std::vector<std::vector<std::string>> words{{}};
  for (size_t n = 0; n <= 3; ++n) {
    std::vector<std::vector<std::string>> longer;
    for (const auto& word : words) {
      Require(before.Accepts(word) == after.Accepts(word));
      if (n == 3) continue;
      for (const std::string& t : alphabet) {
        longer.push_back(word);
        longer.back().push_back(t);
      }
    }
    words = std::move(longer);
  }
}

// Sentences end on every grammar, keep their bound, and are sentences, by the recognizer of the
// tests' own; the shortest ones too.
void CheckSentences(std::string_view grammarText, const Grammar& grammar) {
  if (grammar.Rows() == 0 || grammarText.size() > 256) return;
  const Reference::Earley earley{std::string(grammarText)};
  const auto words = [&](const std::vector<SymbolId>& sentence) {
    std::vector<std::string> out;
    for (const SymbolId s : sentence) out.push_back(grammar.Name(s));
    return out;
  };
  for (const auto& sentence : RandomSentences(grammar, 0, 4, 8, grammarText.size())) {
    Require(sentence.size() <= 8);
    Require(earley.Accepts(words(sentence)));
  }
  const auto shortest = ShortestSentences(grammar);
  if (shortest[0] && shortest[0]->size() <= 12) Require(earley.Accepts(words(*shortest[0])));
}

void CheckPass(std::string_view grammarText, std::string_view programText) {
  std::vector<std::string> messages;
  const ConvertOutput output = Convert(grammarText, programText, [&](const std::string& text) {
    Require(IsOwnMessage(text));
    messages.push_back(text);
  });

  std::vector<std::string> analysisMessages;
  const Grammar grammar =
      BuildGrammar(SplitText(grammarText, "\r\n"),
                   [&](const std::string& text) { analysisMessages.push_back(text); });
  CheckAnalysis(grammar, analysisMessages);
  CheckProofs(grammar);
  const std::vector<std::string> lines = SplitText(grammarText, "\r\n");
  CheckWitnesses(lines);
  CheckSteps(grammar, programText);
  CheckRecovery(grammar, programText);
  CheckFix(grammarText, lines);
  CheckSentences(grammarText, grammar);

  if (grammar.Nonterminals.Empty()) {
    analysisMessages.emplace_back(kNoRules);
    Require(!output.Ran && output.ListItems.Text.empty() && output.ResultText.empty());
    Require(messages == analysisMessages);
    return;
  }
  Require(messages == analysisMessages);
  Fuzz::RequirePassShapes(output, grammar);
  Fuzz::RequireSameResult(output, grammar, programText);
}

}  // namespace
}  // namespace Orvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t cut = input.find('\0');
  const std::string_view grammar = input.substr(0, cut);
  const std::string_view program =
      cut == std::string_view::npos ? std::string_view{} : input.substr(cut + 1);
  Orvane::CheckPass(grammar, program);
  return 0;
}
