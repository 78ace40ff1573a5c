/*
 * Fills one heap-allocated ParseInput from a grammar file and a program file, storing the
 * program's text before cutting the tokens that view it.
 */
#include "cli/ParseInput.h"

#include "cli/GrammarFile.h"
#include "cli/Input.h"

namespace Orvane::Cli {

std::unique_ptr<ParseInput> LoadParseInput(const std::string& grammarPath,
                                           const std::string& programPath) {
  auto input = std::make_unique<ParseInput>();
  input->Analysed = BuildGrammarFile(grammarPath, nullptr);
  input->Program = LoadText(programPath);
  Tokenize(input->Program, input->Tokens);
  return input;
}

}  // namespace Orvane::Cli
