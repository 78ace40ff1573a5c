/*
 * Regroups the members of the FIRST and FOLLOW sets by the pass that inserted them and writes the
 * result as text tables or as JSON. MembersByPass turns two parallel lists per row into
 * columns[pass][row], the shape that both writers and the size estimate read. Column 0 is left out
 * for FIRST and kept for FOLLOW. PassesTextBound repeats the layout of RenderOne by arithmetic, so
 * a change to that layout has to be made in both.
 */
#include "views/Passes.h"

#include <algorithm>

#include "views/Columns.h"

namespace Orvane {

// passOf[row][i] is the pass of sets[row][i]. With one row {a, b, c}, passes {1, 1, 3} and count
// 3, columns[1][0] is {a, b}, columns[2][0] is empty and columns[3][0] is {c}.
PassColumns MembersByPass(const std::vector<SymbolSet>& sets,
                          const std::vector<std::vector<std::uint32_t>>& passOf,
                          std::uint32_t count) {
  // Passes run from 0 to count inclusive, hence count + 1. A list for each row is made up front,
  // so readers can index [pass][row] even where nothing was inserted.
  PassColumns columns(count + 1, std::vector<std::vector<SymbolId>>(sets.size()));
  // Both loops stop at the shorter list, so a member without a recorded pass is left out.
  for (size_t row = 0; row < sets.size() && row < passOf.size(); ++row) {
    for (size_t i = 0; i < sets[row].Size() && i < passOf[row].size(); ++i) {
      const std::uint32_t pass = passOf[row][i];
      if (pass <= count) columns[pass][row].push_back(sets[row][i]);
    }
  }
  return columns;
}

namespace {

std::string RenderOne(const Grammar& grammar, const PassColumns& columns, bool withStart,
                      Lang lang) {
  std::vector<std::vector<std::string>> rows{{Say(lang, Phrase::SetsNonterminal)}};
  const size_t first = withStart ? 0 : 1;
  for (size_t pass = first; pass < columns.size(); ++pass) {
    rows[0].push_back(pass == 0 ? Say(lang, Phrase::PassStart)
                                : Say(lang, Phrase::PassColumn, {std::to_string(pass)}));
  }
  // Indexes the columns by the grammar's rows, so the sets given to MembersByPass must have had at
  // least that many.
  for (size_t row = 0; row < grammar.Rows(); ++row) {
    rows.push_back({grammar.RowName(row)});
    for (size_t pass = first; pass < columns.size(); ++pass) {
      const std::vector<SymbolId>& added = columns[pass][row];
      rows.back().push_back(added.empty() ? "-" : JoinSymbols(grammar, added));
    }
  }
  return AlignColumns(rows);
}

void WriteOne(JsonWriter& json, const Grammar& grammar, const PassColumns& columns, size_t first) {
  json.BeginArray();
  for (size_t pass = first; pass < columns.size(); ++pass) {
    json.BeginObject();
    json.Key("pass").Integer(static_cast<std::int64_t>(pass));
    json.Key("added").BeginArray();
    for (size_t row = 0; row < grammar.Rows(); ++row) {
      // Only the row is dropped: a pass that inserted nothing still gets its object, with an empty
      // "added".
      if (columns[pass][row].empty()) continue;
      json.BeginObject();
      json.Key("nonterminal").String(grammar.RowName(row));
      json.Key("symbols").BeginArray();
      for (const SymbolId member : columns[pass][row]) json.String(grammar.Name(member));
      json.EndArray();
      json.EndObject();
    }
    json.EndArray();
    json.EndObject();
  }
  json.EndArray();
}

}  // namespace

std::string RenderPasses(const Grammar& grammar, const SetPasses& passes, Lang lang) {
  const PassColumns first = MembersByPass(grammar.FirstSets, passes.First, passes.FirstCount);
  const PassColumns follow = MembersByPass(grammar.FollowSets, passes.Follow, passes.FollowCount);
  return Say(lang, Phrase::PassesFirst) + "\n" + RenderOne(grammar, first, false, lang) + "\n" +
         Say(lang, Phrase::PassesFollow) + "\n" + RenderOne(grammar, follow, true, lang);
}

size_t PassesTextBound(const Grammar& grammar, const SetPasses& passes) {
  size_t bytes = 0;
  for (const bool follow : {false, true}) {
    const PassColumns columns =
        follow ? MembersByPass(grammar.FollowSets, passes.Follow, passes.FollowCount)
               : MembersByPass(grammar.FirstSets, passes.First, passes.FirstCount);
    // Widths here are bytes, not display columns: the Japanese heading is 5 characters of 3 bytes,
    // 15 in all, which 16 covers.
    size_t width = 16;  // the heading, "nonterminal" or "非終端記号"
    for (size_t row = 0; row < grammar.Rows(); ++row) {
      width = std::max(width, grammar.RowName(row).size());
    }
    size_t line = width;
    for (size_t pass = follow ? 0 : 1; pass < columns.size(); ++pass) {
      size_t widest = 8;  // the heading, "pass 12"
      for (const std::vector<SymbolId>& added : columns[pass]) {
        size_t cell = added.empty() ? 1 : added.size() - 1;  // "-", or the spaces between
        for (const SymbolId member : added) cell += grammar.Name(member).size();
        widest = std::max(widest, cell);
      }
      line += 2 + widest;
    }
    // With 3 rows, a first column of 16 and two passes of 8, a line is 16 + 2 * (2 + 8) = 36 bytes
    // and the table counts 64 + 4 * 37 = 212.
    bytes += 64 + (grammar.Rows() + 1) * (line + 1);  // the table's title, its lines
  }
  return bytes;
}

void WritePassesJson(JsonWriter& json, const Grammar& grammar, const SetPasses& passes) {
  json.BeginObject();
  json.Key("first");
  WriteOne(json, grammar, MembersByPass(grammar.FirstSets, passes.First, passes.FirstCount), 1);
  json.Key("follow");
  WriteOne(json, grammar, MembersByPass(grammar.FollowSets, passes.Follow, passes.FollowCount), 0);
  json.EndObject();
}

}  // namespace Orvane
