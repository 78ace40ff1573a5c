// The convert pass alone, at full speed: one input is a grammar text and a program text (see
// SplitInput). Whatever the bytes, the pass returns, shows only the system's own messages, and
// gives the listing (a line per cell, one per row's end, one closing empty line) and the result
// (two renderings under their markers) in their shapes; the recovering run on the same program
// agrees with the plain one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "convert/Convert.h"
#include "fuzz/FuzzSupport.h"
#include "grammar/Grammar.h"
#include "text/Text.h"

namespace Orvane {
namespace {

using Fuzz::Require;

void CheckPass(std::string_view grammarText, std::string_view programText) {
  std::vector<std::string> messages;
  const ConvertOutput output = Convert(grammarText, programText, [&](const std::string& text) {
    Require(Fuzz::IsOwnMessage(text));
    messages.push_back(text);
  });
  // The grammar's shape, from the same reading, for the listing's count of lines.
  const Grammar grammar = BuildGrammar(SplitText(grammarText, "\r\n"), [](const std::string&) {});
  if (grammar.Nonterminals.Empty()) {
    Require(!output.Ran && output.ListItems.Text.empty() && output.ResultText.empty());
    Require(!messages.empty() && messages.back() == "文法に規則がありません");
    return;
  }
  Fuzz::RequirePassShapes(output, grammar);
  Fuzz::RequireSameResult(output, grammar, programText);
  std::vector<TokenCls> tokens;
  Tokenize(programText, tokens);
  Fuzz::RequireRecovery(grammar, tokens);
}

}  // namespace
}  // namespace Orvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto texts = Orvane::Fuzz::SplitInput({reinterpret_cast<const char*>(data), size});
  Orvane::CheckPass(texts.Grammar, texts.Program);
  return 0;
}
