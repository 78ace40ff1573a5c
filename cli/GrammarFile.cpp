/*
 * Reads grammar and program files for the commands, in the encoding set for the run, and hands
 * them on as lines or as a finished analysis.
 */
#include "cli/GrammarFile.h"

#include "cli/Input.h"
#include "text/Messages.h"
#include "text/Text.h"

namespace Orvane::Cli {

std::vector<std::string> GrammarLines(const std::string& path) {
  return SplitText(LoadText(path), "\r\n");
}

std::shared_ptr<const Analysis> AnalyseFiles(const std::string& grammarPath,
                                             const std::string& programPath,
                                             AnalysisOptions options) {
  const std::string grammar = LoadText(grammarPath);
  std::string program = programPath.empty() ? std::string() : LoadText(programPath);
  return Analyse(grammar, std::move(program), options);
}

// The line break is included because callers put this straight into Err.
std::string NoRulesLine() { return std::string(kNoRulesMessage) + "\n"; }

}  // namespace Orvane::Cli
