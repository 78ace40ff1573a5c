#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "convert/Convert.h"
#include "grammar/Grammar.h"
#include "text/SymbolList.h"
#include "text/Text.h"

namespace Orvane::Testing {

// Collects the texts the analysis would show in message boxes, in order.
struct Recorder {
  std::vector<std::string> Messages;
  MessageSink Sink() {
    return [this](const std::string& text) { Messages.push_back(text); };
  }
};

inline std::vector<std::string> Items(const SymbolList& list) {
  return std::vector<std::string>(list.begin(), list.end());
}

// Builds a grammar from lines joined by CR LF, as the grammar box holds them.
inline Grammar Build(std::string_view text, Recorder& recorder) {
  return BuildGrammar(SplitText(text, "\r\n"), recorder.Sink());
}

inline Grammar Build(std::string_view text) {
  Recorder ignored;
  return Build(text, ignored);
}

inline Grammar SampleGrammar() { return Build(kSampleGrammar); }

}  // namespace Orvane::Testing
