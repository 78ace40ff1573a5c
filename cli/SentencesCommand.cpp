/*
 * Answers the sentences command: it reads a grammar, asks for the shortest terminal string of each
 * nonterminal and for random sentences from one of them, and prints both as JSON or as text.
 * Options are settled before the grammar is read, except --from, whose name can only be looked up
 * in the analysed grammar. A grammar without rules returns early, so the generators are given at
 * least one row.
 */
#include "cli/SentencesCommand.h"

#include "analysis/Sentences.h"
#include "cli/Args.h"
#include "cli/GrammarFile.h"
#include "cli/Language.h"
#include "text/Json.h"
#include "views/Columns.h"

namespace Orvane::Cli {
namespace {

void TokensJson(JsonWriter& json, const Grammar& grammar, const std::vector<SymbolId>& tokens) {
  json.BeginArray();
  for (const SymbolId token : tokens) json.String(grammar.Name(token));
  json.EndArray();
}

}  // namespace

const Command kSentencesCommand{
    "sentences",
    "[--json] [-n N] [--max-tokens L] [--seed S] [--from NT] GRAMMAR",
    "the shortest terminal string each nonterminal derives, then N random sentences of at most L "
    "tokens",
    RunSentences,
};

CommandOutput RunSentences(const std::vector<std::string>& args) {
  std::vector<std::string> rest = args;
  // The options that carry a value are taken out of the copy first, because ParseArguments is told
  // of --json alone.
  const auto n = TakeOption(rest, "-n");
  const auto maxTokens = TakeOption(rest, "--max-tokens");
  const auto seed = TakeOption(rest, "--seed");
  const auto from = TakeOption(rest, "--from");
  const Arguments arguments = ParseArguments(rest, {"--json"});
  RequireOperands(arguments, {"GRAMMAR"});
  const size_t count = n ? NumberOption(*n, "-n", 100000) : 5;
  const size_t longest = maxTokens ? NumberOption(*maxTokens, "--max-tokens", 100000) : 20;
  // The default seed is a fixed 1, not a clock value, so runs without --seed all start from the
  // same number.
  const std::uint64_t start = seed ? NumberOption(*seed, "--seed", UINT64_MAX / 2) : 1;
  const auto made =
      AnalyseFiles(arguments.Operands[0], {},
                   {.Witnesses = false, .Findings = false, .Parse = ParseDepth::None});
  const Grammar& grammar = made->Check.Analysed;
  CommandOutput output;
  if (grammar.Nonterminals.Empty()) {
    output.Err = NoRulesLine();
    // The JSON stays a whole document with both keys, so a reader need not treat a grammar without
    // rules as a special shape.
    if (arguments.Has("--json")) output.Out = "{\"shortest\": {}, \"sentences\": []}\n";
    return output;
  }
  size_t row = 0;
  if (from) {
    const int pos = IndexOf(*from, grammar.Nonterminals);
    // Positions count from 1 here while rows count from 0: the first nonterminal has position 1
    // and becomes row 0. Lower positions must be refused before the cast, where -1 would wrap to a
    // huge row. Without --from, row stays 0.
    if (pos < 1)
      throw UsageError(Tr("--from: {1} heads no line of the grammar",
                          "--from: {1} を左辺とする規則は文法にありません", {*from}));
    row = static_cast<size_t>(pos - 1);
  }
  const auto shortest = ShortestSentences(grammar);
  const auto sentences = RandomSentences(grammar, row, count, longest, start);
  if (arguments.Has("--json")) {
    JsonWriter json(output.Out);
    json.BeginObject();
    json.Key("shortest").BeginObject();
    for (size_t r = 0; r < grammar.Rows(); ++r) {
      json.Key(grammar.RowName(r));
      // A nonterminal with no shortest string is written as null, which keeps it apart from one
      // whose shortest string is empty, written as [].
      if (shortest[r]) {
        TokensJson(json, grammar, *shortest[r]);
      } else {
        json.Null();
      }
    }
    json.EndObject();
    json.Key("sentences").BeginArray();
    for (const auto& sentence : sentences) TokensJson(json, grammar, sentence);
    json.EndArray();
    json.EndObject();
    output.Out += '\n';
    return output;
  }
  const Lang lang = OutputLang();
  std::vector<std::vector<std::string>> rows{
      {Say(lang, Phrase::SetsNonterminal), Say(lang, Phrase::SentencesShortest)}};
  for (size_t r = 0; r < grammar.Rows(); ++r) {
    rows.push_back({grammar.RowName(r),
                    shortest[r] ? Say(lang, Phrase::Quoted, {JoinSymbols(grammar, *shortest[r])})
                                : Say(lang, Phrase::SentencesNoShortest)});
  }
  output.Out = AlignColumns(rows) + "\n";
  const std::string& name = grammar.RowName(row);
  const std::string most = std::to_string(longest);
  if (sentences.empty()) {
    // A nonterminal that has no terminal string gets the message without the limit, since a higher
    // --max-tokens would not help it.
    output.Out += shortest[row] ? Say(lang, Phrase::SentencesNoneShort, {name, most})
                                : Say(lang, Phrase::SentencesNone, {name});
    output.Out += '\n';
    return output;
  }
  // The heading shows the seed even when it is the default, so the reader can ask for the same run
  // again with --seed.
  output.Out += Say(lang, Phrase::SentencesHeading, {name, most, std::to_string(start)}) + "\n";
  for (const auto& sentence : sentences) output.Out += JoinSymbols(grammar, sentence) + "\n";
  return output;
}

}  // namespace Orvane::Cli
