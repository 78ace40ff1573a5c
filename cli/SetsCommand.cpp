/*
 * Answers the sets command in one of four forms: the finished sets or the passes that built them,
 * each as text or JSON. The passes are rendered into Out at once, while the finished sets are left
 * to a Stream function that produces them when it is called. That function shares ownership of the
 * analysis, because it is called after RunSets has returned.
 */
#include "cli/SetsCommand.h"

#include "cli/Args.h"
#include "cli/GrammarFile.h"
#include "cli/Language.h"
#include "views/Json.h"
#include "views/Passes.h"
#include "views/Sets.h"

namespace Orvane::Cli {
const Command kSetsCommand{
    "sets",
    "[--passes] [--json] GRAMMAR",
    "whether each nonterminal can vanish, and its FIRST and FOLLOW sets; with --passes, what "
    "each pass of their computation adds",
    RunSets,
};

CommandOutput RunSets(const std::vector<std::string>& args) {
  const Arguments arguments = ParseArguments(args, {"--json", "--passes"});
  RequireOperands(arguments, {"GRAMMAR"});
  const bool byPass = arguments.Has("--passes");
  const auto made = AnalyseFiles(arguments.Operands[0], {},
                                 {.Witnesses = false,
                                  .Findings = false,
                                  .Table = false,
                                  .Passes = byPass,
                                  .Parse = ParseDepth::None});
  const Grammar& grammar = made->Check.Analysed;
  const SetPasses& passes = made->Passes;
  CommandOutput output;
  // This does not return: the JSON forms still write their document for a grammar without rules,
  // while the text forms write nothing more.
  if (grammar.Nonterminals.Empty()) output.Err = NoRulesLine();
  if (byPass && arguments.Has("--json")) {
    JsonWriter json(output.Out);
    WritePassesJson(json, grammar, passes);
    output.Out += '\n';
  } else if (byPass) {
    if (!grammar.Nonterminals.Empty()) output.Out = RenderPasses(grammar, passes, OutputLang());
  } else if (arguments.Has("--json")) {
    // Written as it is made, as the text is.
    output.Stream = [made](std::ostream& out) {
      std::string text;
      const auto write = [&] {
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        text.clear();
      };
      JsonWriter json(text);
      WriteSetsJson(json, made->Check.Analysed, [&] {
        // The buffer is emptied once it holds 1,048,576 bytes or more; below that the callback
        // does nothing. The writer goes on appending to the same string after it is cleared.
        if (text.size() >= (1u << 20)) write();
      });
      text += '\n';
      // Sends the tail, which is usually below the size that the callback waits for.
      write();
    };
  } else if (!grammar.Nonterminals.Empty()) {
    // Written as it is made, a megabyte at a time: the sets of a large grammar are smaller than
    // their text.
    output.Stream = [made](std::ostream& out) {
      std::string text;
      const auto write = [&] {
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        text.clear();
      };
      RenderSets(text, made->Check.Analysed, OutputLang(), [&] {
        if (text.size() >= (1u << 20)) write();
      });
      write();
    };
  }
  return output;
}

}  // namespace Orvane::Cli
