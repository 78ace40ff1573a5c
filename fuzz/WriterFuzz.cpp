// The writers of the records, at full speed: one input is a grammar text, NUL, a program. Whatever
// the bytes, the check, the sets and the table written as JSON, the tree and the trace streamed
// as JSON, are each one JSON value, valid UTF-8 when the texts were; the tree's SVG picture is
// well-formed XML; the table as CSV is one record a row of the table after the header, each as
// wide as the header. Which of them an input writes, and in which language, its draw picks.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/Check.h"
#include "fuzz/Formats.h"
#include "fuzz/FuzzSupport.h"
#include "text/Json.h"
#include "text/Text.h"
#include "views/Json.h"
#include "views/TableCsv.h"
#include "views/TableGrid.h"
#include "views/TreeSvg.h"

namespace Orvane {
namespace {

using Fuzz::Require;

void RequireJson(const std::string& text, bool utf8) {
  Require(Fuzz::IsJson(text));
  Require(!utf8 || Fuzz::IsUtf8(text));
}

void CheckWriters(std::string_view input) {
  const Fuzz::Texts texts = Fuzz::SplitInput(input);
  const bool utf8 = Fuzz::IsUtf8(input);
  const std::uint32_t draw = Fuzz::Draw(input);
  const Lang lang = draw & 1 ? Lang::Ja : Lang::En;
  const CheckReport report =
      CheckGrammar(SplitText(texts.Grammar, "\r\n"), nullptr, /*witnesses=*/false);
  const Grammar& grammar = report.Analysed;
  {
    std::string out;
    JsonWriter json(out);
    switch ((draw >> 1) % 3) {
      case 0:
        WriteCheckJson(json, std::string(texts.Grammar.substr(0, 16)), report, lang);
        break;
      case 1:
        WriteSetsJson(json, grammar);
        break;
      default:
        WriteTableJson(json, grammar, report.Conflicts, lang);
    }
    // A file's name cut at 16 bytes may end inside a character.
    RequireJson(out, utf8 && ((draw >> 1) % 3 != 0 || Fuzz::IsUtf8(texts.Grammar.substr(0, 16))));
  }
  // One record a row, as wide as the header: the row's name, then a field per grid column.
  const auto records = Fuzz::CsvRecords(TableCsv(grammar, lang));
  Require(records.has_value() && records->size() == grammar.Rows() + 1);
  const size_t width = GridColumns(grammar).size() + 1;
  for (const auto& record : *records) Require(record.size() == width);
  if (grammar.Rows() == 0) return;
  std::vector<TokenCls> tokens;
  Tokenize(texts.Program, tokens);
  const ParseTree tree = ParseTokens(grammar, StartSymbol(grammar), tokens);
  switch ((draw >> 3) % 3) {
    case 0: {
      std::ostringstream svg;
      WriteSvg(grammar, tree, svg);
      Require(Fuzz::IsXml(svg.str()));
      Require(!utf8 || Fuzz::IsUtf8(svg.str()));
      break;
    }
    case 1: {
      std::ostringstream json;
      StreamTreeJson(grammar, tree, json);
      RequireJson(json.str(), utf8);
      break;
    }
    default: {
      std::ostringstream json;
      StreamTraceJson(grammar, tokens, lang, json);
      RequireJson(json.str(), utf8);
    }
  }
}

}  // namespace
}  // namespace Orvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Orvane::CheckWriters({reinterpret_cast<const char*>(data), size});
  return 0;
}
