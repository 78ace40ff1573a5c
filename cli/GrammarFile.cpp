#include "cli/GrammarFile.h"

#include "cli/Input.h"
#include "study/Witness.h"
#include "text/Messages.h"
#include "text/Text.h"

namespace Orvane::Cli {

std::vector<std::string> GrammarLines(const std::string& path) {
  return SplitText(LoadText(path), "\r\n");
}

Grammar BuildGrammarFile(const std::string& path, std::vector<CellConflict>* conflicts) {
  ConflictCollector collector;
  Grammar grammar = BuildGrammar(
      GrammarLines(path), [](const std::string&) {}, collector.Observer());
  if (conflicts != nullptr) {
    *conflicts = collector.Take();
    FindWitnesses(grammar, *conflicts);
  }
  return grammar;
}

std::string NoRulesLine() { return std::string(kNoRulesMessage) + "\n"; }

}  // namespace Orvane::Cli
