/*
 * Turns a grammar text and a program text into the table listing and the parse result, passing
 * messages to the caller's sink along the way. The grammar is analysed first, because both the
 * listing and the parse depend on it.
 */
#include "convert/Convert.h"

#include "grammar/Table.h"
#include "parse/Driver.h"
#include "parse/Render.h"
#include "text/Messages.h"
#include "text/Text.h"

namespace Orvane {

const std::string_view kSampleProgram =
    "if id + id then\r\n"
    "  id\r\n"
    "else\r\n"
    "  while id * id do\r\n"
    "  { id , id }\r\n";

// Convert cuts the grammar at CR LF only, so a bare LF here would run two rules together.
const std::string_view kSampleGrammar =
    "S := E | if E then S else S | while E do S | { Slist }\r\n"
    "E := T E'\r\n"
    "E' := + T E' | #\r\n"
    "T := F T'\r\n"
    "T' := * F T' | #\r\n"
    "F := ( E ) | id | const\r\n"
    "Slist := S Slist'\r\n"
    "Slist' := , S Slist' | #\r\n";

ConvertOutput Convert(std::string_view grammarText, std::string_view programText,
                      const MessageSink& sink) {
  ConvertOutput output;
  const Grammar grammar = BuildGrammar(SplitText(grammarText, "\r\n"), sink);
  // Without a nonterminal there is no start symbol and no table to show.
  if (grammar.Nonterminals.Empty()) {
    // Sent after any messages from BuildGrammar; the output returned still has Ran false and empty
    // texts.
    sink(std::string(kNoRulesMessage));
    return output;
  }
  output.Ran = true;
  output.ListItems.Text = FormatTable(grammar);

  const ParseTree tree = ParseProgram(grammar, StartSymbol(grammar), programText);

  output.ResultText =
      RenderBoth(grammar, tree, "----RESULT----\r\n\r\n", "\r\n\r\n----RESULT----\r\n\r\n");
  return output;
}

}  // namespace Orvane
