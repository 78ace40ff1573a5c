#include "cli/GrammarFile.h"

#include "cli/Input.h"
#include "text/Text.h"

namespace Orvane::Cli {

std::vector<std::string> GrammarLines(const std::string& path) {
  return SplitText(LoadText(path), "\r\n");
}

Grammar BuildGrammarFile(const std::string& path, std::vector<CellConflict>* conflicts) {
  ConflictCollector collector;
  Grammar grammar = BuildGrammar(
      GrammarLines(path), [](const std::string&) {}, collector.Observer());
  if (conflicts != nullptr) *conflicts = collector.Take();
  return grammar;
}

std::string NoRulesLine() { return "文法に規則がありません\n"; }

std::string FileName(const std::string& path) {
  return path == kStdinPath ? "standard input" : path;
}

}  // namespace Orvane::Cli
