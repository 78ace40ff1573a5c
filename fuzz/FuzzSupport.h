// What the fuzz targets share: how a broken promise stops a run, and how one input holds a
// grammar and a program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/Convert.h"
#include "grammar/Grammar.h"
#include "parse/Driver.h"
#include "parse/Recovery.h"
#include "parse/Rejection.h"
#include "parse/Render.h"
#include "text/Phrases.h"

namespace Orvane::Fuzz {

// A broken promise stops the run with a trap, which libFuzzer reports with the input.
inline void Require(bool holds) {
  if (!holds) __builtin_trap();
}

// A number drawn from the whole input (FNV-1a), which picks what of an input's texts are read:
// each input pays for a part, a run reads them all.
inline std::uint32_t Draw(std::string_view input) {
  std::uint32_t hash = 2166136261u;
  for (const char c : input) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash;
}

// The language an input's texts are read in, by its draw's lowest bit.
inline Lang LangOf(std::string_view input) { return Draw(input) & 1 ? Lang::Ja : Lang::En; }

// The grammar before the first NUL byte, the program after it (no NUL: no program).
struct Texts {
  std::string_view Grammar;
  std::string_view Program;
};
inline Texts SplitInput(std::string_view input) {
  const size_t cut = input.find('\0');
  if (cut == std::string_view::npos) return {input, {}};
  return {input.substr(0, cut), input.substr(cut + 1)};
}

// The messages of the convert pass: the conflict message, "ERROR", and the one for no rules.
inline bool IsOwnMessage(std::string_view text) {
  constexpr std::string_view kConflictEnd = "] で重複";
  if (text == "ERROR" || text == "文法に規則がありません") return true;
  return text.size() >= 2 + kConflictEnd.size() && text.starts_with("M[") &&
         text.ends_with(kConflictEnd);
}

// The pass's output in its shapes, for a grammar with rules: a list line per cell, one per row's
// end and a closing empty one, and the result's two renderings under their markers.
inline void RequirePassShapes(const ConvertOutput& output, const Grammar& grammar) {
  const size_t rows = static_cast<size_t>(grammar.Nonterminals.Count());
  const size_t terminals = static_cast<size_t>(grammar.Terminals.Count());
  Require(output.Ran);
  size_t items = 0;
  std::string_view last;
  output.ListItems.ForEach([&](std::string_view item) {
    ++items;
    last = item;
  });
  Require(items == rows * (terminals + 1) + rows + 1);
  Require(last.empty());
  Require(output.ResultText.starts_with("----RESULT----\r\n\r\n"));
  Require(output.ResultText.find("\r\n\r\n----RESULT----\r\n\r\n") != std::string::npos);
}

// The pass's result against the plain way to the same texts: the driver finding each token's id
// itself, each rendering written alone.
inline void RequireSameResult(const ConvertOutput& output, const Grammar& grammar,
                              std::string_view program) {
  std::vector<TokenCls> tokens;
  Tokenize(program, tokens);
  const ParseTree tree = ParseTokens(grammar, StartSymbol(grammar), tokens);
  Require(output.ResultText == "----RESULT----\r\n\r\n" + RenderTree(grammar, tree, false) +
                                   "\r\n\r\n----RESULT----\r\n\r\n" +
                                   RenderTree(grammar, tree, true));
}

// The recovering run on the same tokens: it ends; its first error is where the plain run stops,
// at the same token; without an error it is the plain run, node for node. Gives the run.
inline RecoveryRun RequireRecovery(const Grammar& grammar, const std::vector<TokenCls>& tokens) {
  std::optional<size_t> stopped;
  const ParseTree plain =
      ParseTokens(grammar, StartSymbol(grammar), tokens, [&](const ParseStep& step) {
        if (step.Kind == StepKind::Error) stopped = step.TokenIndex;
      });
  RecoveryRun run = ParseRecovering(grammar, StartSymbol(grammar), tokens, BuildSyncTable(grammar));
  Require(plain.Failed() == !run.Errors.empty());
  if (!run.Errors.empty()) {
    Require(stopped && run.Errors.front().Token == *stopped);
    for (const RecoveryError& error : run.Errors) Require(error.Token < tokens.size());
    // Each step consumes a token, pops an entry, or expands at most once per node made.
    Require(run.Steps <= tokens.size() + 2 * run.Tree.Nodes.size() + 1);
    return run;
  }
  Require(run.Tree.Nodes.size() == plain.Nodes.size());
  for (size_t v = 0; v < plain.Nodes.size(); ++v) {
    const TTNode& a = run.Tree.Nodes[v];
    const TTNode& b = plain.Nodes[v];
    Require(a.Label == b.Label && a.Kind == b.Kind && a.Token == b.Token &&
            a.SubNode == b.SubNode && a.SubNodeCount == b.SubNodeCount);
  }
  return run;
}

}  // namespace Orvane::Fuzz
