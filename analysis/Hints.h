#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "grammar/Grammar.h"
#include "text/Phrases.h"

namespace Orvane {

// A word of a program that is no terminal but two or more terminals written together ("id+id"):
// the terminals, fewest first, or none when the word is a terminal or cannot be cut so.
std::optional<std::vector<SymbolId>> TerminalsWrittenTogether(const Grammar& grammar,
                                                              std::string_view word);

// "«id+id» is not a terminal but «id + id» written together: separate them with spaces", when
// the parse stopped on such a word; else "".
std::string WordHint(const Grammar& grammar, std::string_view word, Lang lang = Lang::En);

}  // namespace Orvane
