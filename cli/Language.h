#pragma once

#include "text/Phrases.h"

namespace Orvane::Cli {

// The language of the study views' texts for this run: --lang, else the locale's variables.
// Set once per run, before the command runs.
Lang OutputLang();
void SetOutputLang(Lang lang);

}  // namespace Orvane::Cli
