/*
 * Holds the run's output language, English until SetOutputLang is called.
 */
#include "cli/Language.h"

namespace Orvane::Cli {
namespace {

Lang outputLang = Lang::En;

}  // namespace

Lang OutputLang() { return outputLang; }
void SetOutputLang(Lang lang) { outputLang = lang; }

}  // namespace Orvane::Cli
