/*
 * Answers the table command: the parse table with its conflicts, as a grid in Out or as JSON
 * through Stream. With --recover, a table of synchronizing tokens is built first and both forms
 * receive it. The streaming function keeps its own shares of the analysis and of that table, since
 * both are read after RunTable has returned.
 */
#include "cli/TableCommand.h"

#include <memory>
#include <ostream>
#include <string>

#include "cli/Args.h"
#include "cli/GrammarFile.h"
#include "cli/Language.h"
#include "cli/Recover.h"
#include "views/Json.h"
#include "views/TableGrid.h"

namespace Orvane::Cli {
const Command kTableCommand{
    "table",
    "[--recover [--sync TOKENS]] [--json] GRAMMAR",
    "the parse table as a grid, and every cell claimed twice explained",
    RunTable,
};

CommandOutput RunTable(const std::vector<std::string>& args) {
  std::vector<std::string> rest = args;
  const std::optional<std::string> sync = TakeOption(rest, "--sync");
  const Arguments arguments = ParseArguments(rest, {"--json", "--recover"});
  // Refused before the grammar is read, so a misuse of the options is reported even if the file is
  // bad.
  if (sync && !arguments.Has("--recover")) throw UsageError(SyncNeedsRecover());
  RequireOperands(arguments, {"GRAMMAR"});
  const bool json = arguments.Has("--json");
  // The JSON is written as it is made, each batch of conflicts' witnesses made as it is
  // written: the cells and witnesses of a large grammar are gigabytes.
  const auto made =
      AnalyseFiles(arguments.Operands[0], {},
                   {.StreamWitnesses = json, .Findings = false, .Parse = ParseDepth::None});
  const Grammar& grammar = made->Check.Analysed;
  const std::vector<CellConflict>& conflicts = made->Check.Conflicts;
  CommandOutput output;
  if (grammar.Nonterminals.Empty()) output.Err = NoRulesLine();
  // Stays null without --recover or without rules. The JSON writer is then passed a null pointer
  // and the text form draws the plain grid.
  std::shared_ptr<const SyncTable> synch;
  if (arguments.Has("--recover") && !grammar.Nonterminals.Empty()) {
    synch = std::make_shared<const SyncTable>(SyncOption(grammar, sync));
  }
  if (json) {
    output.Stream = [made, synch](std::ostream& out) {
      std::string text;
      const auto flush = [&](bool always) {
        // flush(false) leaves anything under 1,048,576 bytes in the buffer, so the callback can
        // run often without many small writes; flush(true) at the end sends what remains.
        if (!always && text.size() < (1u << 20)) return;
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        text.clear();
      };
      JsonWriter writer(text);
      WriteTableJson(
          writer, made->Check.Analysed, made->Check.Conflicts, OutputLang(), true,
          made->Searches.get(), [&] { flush(false); }, synch.get());
      text += '\n';
      flush(true);
    };
  } else if (!grammar.Nonterminals.Empty()) {
    const std::string grid = synch ? RenderTableGrid(grammar, *synch, OutputLang())
                                   : RenderTableGrid(grammar, OutputLang());
    output.Out = grid + "\n" + RenderConflicts(grammar, conflicts, OutputLang());
  }
  return output;
}

}  // namespace Orvane::Cli
