#pragma once

#include "text/Phrases.h"

namespace Orvane::Cli {

// The language of the study views' texts for this run: --lang, else the locale's variables.
// Set once per run, before the command runs.
Lang OutputLang();
void SetOutputLang(Lang lang);

// A text of the command line's own (a usage error, a failure), in the run's language, with
// "{1}" to "{9}" filled in: the symbols and file names it names stay as they are.
std::string Tr(std::string_view en, std::string_view ja,
               std::initializer_list<std::string_view> args = {});

}  // namespace Orvane::Cli
