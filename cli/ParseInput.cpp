#include "cli/ParseInput.h"

#include "cli/GrammarFile.h"
#include "cli/Input.h"

namespace Orvane::Cli {

ParseInput LoadParseInput(const std::string& grammarPath, const std::string& programPath) {
  ParseInput input;
  input.Analysed = BuildGrammarFile(grammarPath, nullptr);
  Tokenize(LoadText(programPath), input.Tokens);
  return input;
}

}  // namespace Orvane::Cli
