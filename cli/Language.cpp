/*
 * Keeps the run's language in one variable, English until set, which Tr reads anew at each call.
 */
#include "cli/Language.h"

namespace Orvane::Cli {
namespace {

Lang outputLang = Lang::En;

}  // namespace

Lang OutputLang() { return outputLang; }
void SetOutputLang(Lang lang) { outputLang = lang; }

std::string Tr(std::string_view en, std::string_view ja,
               std::initializer_list<std::string_view> args) {
  return SayText(outputLang == Lang::Ja ? ja : en, args);
}

}  // namespace Orvane::Cli
