#pragma once

#include <string>
#include <vector>

#include "grammar/Grammar.h"
#include "parse/Token.h"

namespace Orvane::Cli {

// A grammar file and a program file, read as convert reads them: the grammar analysed as one
// press of the convert button analyses it, the program cut into tokens ending in "$".
struct ParseInput {
  Grammar Analysed;
  std::vector<TokenPtr> Tokens;
  bool HasRules() const { return !Analysed.Nonterminals.Empty(); }
  const std::string& Start() const { return Analysed.Nonterminals.At(1); }
};

// Reads both files before anything is parsed, so that a bad file stops the command first.
ParseInput LoadParseInput(const std::string& grammarPath, const std::string& programPath);

}  // namespace Orvane::Cli
