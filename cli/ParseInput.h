#pragma once

#include <memory>
#include <string>
#include <vector>

#include "grammar/Grammar.h"
#include "parse/Driver.h"
#include "parse/Token.h"

namespace Orvane::Cli {

// A grammar file and a program file, read as convert reads them: the grammar analysed as one
// press of the convert button analyses it, the program cut into tokens ending in "$".
struct ParseInput {
  Grammar Analysed;
  std::string Program;  // the program's text, which the tokens view
  std::vector<TokenCls> Tokens;
  bool HasRules() const { return !Analysed.Nonterminals.Empty(); }
  SymbolId Start() const { return StartSymbol(Analysed); }
};

// Reads both files before anything is parsed, so that a bad file stops the command first.
// On the heap, so that the tokens' views of the program stay where they point.
std::unique_ptr<ParseInput> LoadParseInput(const std::string& grammarPath,
                                           const std::string& programPath);

}  // namespace Orvane::Cli
