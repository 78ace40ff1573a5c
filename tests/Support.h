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

// The texts of symbols, in order.
inline std::vector<std::string> Names(const Grammar& grammar, const std::vector<SymbolId>& ids) {
  std::vector<std::string> names;
  for (const SymbolId id : ids) names.push_back(grammar.Name(id));
  return names;
}

inline std::vector<std::string> Items(const Grammar& grammar, const SymbolSet& set) {
  return Names(grammar, std::vector<SymbolId>(set.begin(), set.end()));
}

// The list items one string each.
inline std::vector<std::string> Items(const ListItemText& list) {
  std::vector<std::string> items;
  list.ForEach([&](std::string_view item) { items.emplace_back(item); });
  return items;
}

// The rule of a table cell as "A := x y", or "" for an empty cell.
inline std::string CellRule(const Grammar& grammar, size_t row, size_t column) {
  const std::int32_t cell = grammar.Table.At(row, column);
  return cell == ParseTable::kNoRule ? ""
                                     : RuleText(grammar, grammar.Rules[static_cast<size_t>(cell)]);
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
