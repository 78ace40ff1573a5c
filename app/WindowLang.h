#pragma once

#include "text/Phrases.h"

namespace Orvane {

// The language of the window's texts and of the study views, for every window of the program.
Lang WindowLang();
// Installs the Japanese translation of the windows' texts, or removes it, and tells every window.
void SetWindowLang(Lang lang);
// Japanese when the system's locale is Japanese, else English.
Lang SystemLang();

}  // namespace Orvane
