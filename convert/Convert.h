#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "grammar/Grammar.h"

namespace Orvane {

// The texts the window opens with; every line ends in CR LF.
extern const std::string_view kSampleProgram;
extern const std::string_view kSampleGrammar;

// The table listing as list items: FormatTable's text, whose items are its pieces between CR LF
// breaks, empty ones included; an empty text holds no item, as a listing of any row ends in
// CR LF. No symbol read from a text cut at CR LF holds CR LF, so the pieces are the listing's
// lines, and a listing of millions of cells stays one allocation.
struct ListItemText {
  std::string Text;

  // Calls item(piece) for every item, in order.
  template <typename ItemFn>
  void ForEach(ItemFn&& item) const {
    const std::string_view text = Text;
    if (text.empty()) return;
    size_t start = 0;
    for (size_t hit = text.find("\r\n"); hit != std::string_view::npos;
         hit = text.find("\r\n", start)) {
      item(text.substr(start, hit - start));
      start = hit + 2;
    }
    item(text.substr(start));
  }
};

struct ConvertOutput {
  // False when the grammar gave no nonterminal: the list and the result keep what they showed.
  bool Ran = false;
  ListItemText ListItems;  // the table listing, one item per line, empty ones included
  std::string ResultText;  // both renderings under "----RESULT----", lines in CR LF
};

// One press of the convert button on the two texts (lines separated by CR LF).
ConvertOutput Convert(std::string_view grammarText, std::string_view programText,
                      const MessageSink& sink);

}  // namespace Orvane
