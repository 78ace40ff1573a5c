/*
 * Cuts the text of --sync at spaces into names, turns each into a symbol of the grammar and hands
 * them to BuildSyncTable as extra synchronizing tokens. The first name that is no usable terminal
 * ends it with a UsageError, before a table is built.
 */
#include "cli/Recover.h"

#include <vector>

#include "cli/Args.h"
#include "cli/Language.h"

namespace Orvane::Cli {

SyncTable SyncOption(const Grammar& grammar, const std::optional<std::string>& tokens) {
  std::vector<SymbolId> extra;
  if (tokens) {
    const std::string& text = *tokens;
    size_t at = 0;
    // Spaces are skipped one by one, so runs of them yield no empty name: "a  b" gives "a" and
    // "b".
    while (at < text.size()) {
      if (text[at] == ' ') {
        ++at;
        continue;
      }
      size_t end = text.find(' ', at);
      if (end == std::string::npos) end = text.size();
      const std::string name = text.substr(at, end - at);
      at = end;
      const SymbolId id = grammar.Symbols.Find(name);
      // The end marker is accepted without the column test; another terminal needs a column in the
      // table, and kHash is refused.
      const bool terminal =
          id == SymbolTable::kEnd || (id != SymbolTable::kNone && SymbolTable::IsTerminal(id) &&
                                      grammar.Symbols.Column(id) >= 0 && id != SymbolTable::kHash);
      if (!terminal) {
        throw UsageError(Tr("--sync: {1} is not a terminal of the grammar",
                            "--sync: {1} はこの文法の終端記号ではありません", {name}));
      }
      extra.push_back(id);
    }
  }
  return BuildSyncTable(grammar, extra);
}

std::string SyncNeedsRecover() {
  return Tr("--sync needs --recover", "--sync は --recover と併せて指定してください");
}

}  // namespace Orvane::Cli
