#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "grammar/Grammar.h"

namespace Orvane {

// The texts the window opens with; every line ends in CR LF.
extern const std::string_view kSampleProgram;
extern const std::string_view kSampleGrammar;

struct ConvertOutput {
  // False when the grammar gave no nonterminal: the list and the result keep what they showed.
  bool Ran = false;
  std::vector<std::string> ListItems;  // the table listing, one item per line, empty ones included
  std::string ResultText;              // both renderings under "----RESULT----", lines in CR LF
};

// One press of the convert button on the two texts (lines separated by CR LF).
ConvertOutput Convert(std::string_view grammarText, std::string_view programText,
                      const MessageSink& sink);

}  // namespace Orvane
