#pragma once

#include <string>
#include <vector>

#include "grammar/Grammar.h"
#include "text/Json.h"
#include "text/Phrases.h"

namespace Orvane {

// The members a pass inserted into each set: per pass (from 0, FOLLOW's start), per row, in the
// order of insertion. Passes that inserted nothing are there too, the last one always.
using PassColumns = std::vector<std::vector<std::vector<SymbolId>>>;
PassColumns MembersByPass(const std::vector<SymbolSet>& sets,
                          const std::vector<std::vector<std::uint32_t>>& passOf,
                          std::uint32_t count);

// FIRST and then FOLLOW, each a heading and one line per nonterminal with one column per pass,
// as a course lays a hand computation out; FOLLOW's first column is the "$" it starts with.
std::string RenderPasses(const Grammar& grammar, const SetPasses& passes, Lang lang);
// About the bytes RenderPasses makes, found without making them: every column is as wide as its
// widest cell, and a grammar of thousands of rows and long sets makes hundreds of megabytes.
size_t PassesTextBound(const Grammar& grammar, const SetPasses& passes);

// {"first": [{"pass": 1, "added": [{"nonterminal", "symbols"}]}, ...], "follow": [{"pass": 0,
// ...}, ...]}: every pass, with the nonterminals it inserted something into.
void WritePassesJson(JsonWriter& json, const Grammar& grammar, const SetPasses& passes);

}  // namespace Orvane
