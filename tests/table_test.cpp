#include <gtest/gtest.h>

#include <map>

#include "grammar/Table.h"
#include "tests/Support.h"

namespace Orvane {
namespace {

using Testing::Build;
using Testing::Recorder;
using Testing::SampleGrammar;
using Symbols = std::vector<std::string>;

// Filled cells as "row,column" -> "A := x y".
std::map<std::string, std::string> FilledCells(const Grammar& g) {
  std::map<std::string, std::string> cells;
  for (size_t r = 0; r < g.Table.Rows; ++r) {
    for (size_t c = 0; c < g.Table.Columns; ++c) {
      if (!g.Table.Filled(r, c)) continue;
      const std::string column =
          c < static_cast<size_t>(g.Terminals.Count()) ? g.Terminals.At(int(c) + 1) : "$";
      cells[g.Nonterminals.At(int(r) + 1) + "," + column] = Testing::CellRule(g, r, c);
    }
  }
  return cells;
}

TEST(BuildTable, SampleGrammarFillsFortyCellsSilently) {
  Recorder recorder;
  const Grammar g = Build(kSampleGrammar, recorder);
  EXPECT_TRUE(recorder.Messages.empty());
  ASSERT_EQ(g.Table.Rows, 8u);
  EXPECT_EQ(g.Table.Columns, 16u);

  std::map<std::string, std::string> expected;
  const auto fill = [&](const std::string& row, const Symbols& columns, const std::string& rule) {
    for (const auto& column : columns) expected[row + "," + column] = rule;
  };
  fill("S", {"if"}, "S := if E then S else S");
  fill("S", {"while"}, "S := while E do S");
  fill("S", {"{"}, "S := { Slist }");
  fill("S", {"(", "id", "const"}, "S := E");
  fill("E", {"(", "id", "const"}, "E := T E'");
  fill("Slist", {"if", "while", "{", "(", "id", "const"}, "Slist := S Slist'");
  fill("T", {"(", "id", "const"}, "T := F T'");
  fill("E'", {"+"}, "E' := + T E'");
  fill("E'", {"then", "else", "do", "}", ")", ",", "$"}, "E' := #");
  fill("F", {"("}, "F := ( E )");
  fill("F", {"id"}, "F := id");
  fill("F", {"const"}, "F := const");
  fill("T'", {"*"}, "T' := * F T'");
  fill("T'", {"+", "then", "else", "do", "}", ")", ",", "$"}, "T' := #");
  fill("Slist'", {","}, "Slist' := , S Slist'");
  fill("Slist'", {"}"}, "Slist' := #");
  EXPECT_EQ(expected.size(), 40u);
  EXPECT_EQ(FilledCells(g), expected);
}

struct ConflictCase {
  std::string text;
  Symbols messages;
  std::map<std::string, std::string> cells;
};

TEST(BuildTable, ConflictsKeepTheFirstClaim) {
  const std::vector<ConflictCase> cases = {
      {"S := a | a b", {"M[S,a] で重複"}, {{"S,a", "S := a"}}},
      {"S := A a\r\nA := B\r\nB := a | #",
       {"M[A,a] で重複", "M[B,a] で重複"},
       {{"S,a", "S := A a"}, {"A,a", "A := B"}, {"B,a", "B := a"}}},
      {"S := A\r\nA := #", {}, {{"S,$", "S := A"}, {"A,$", "A := #"}}},
      {"S := S", {}, {}},
      // The same alternative twice claims every cell twice.
      {"S := x\r\nS := x", {"M[S,x] で重複"}, {{"S,x", "S := x"}}},
  };
  for (const auto& c : cases) {
    Recorder recorder;
    const Grammar g = Build(c.text, recorder);
    EXPECT_EQ(recorder.Messages, c.messages) << c.text;
    EXPECT_EQ(FilledCells(g), c.cells) << c.text;
  }
}

// FIRST claims of a written "$" use its own column; FOLLOW claims of "$" use the end column.
TEST(BuildTable, DollarOnARightSideHasTwoColumns) {
  const Grammar g = Build("S := $ | #");
  ASSERT_EQ(g.Table.Columns, 3u);  // "$", "#", end marker
  EXPECT_EQ(Testing::CellRule(g, 0, 0), "S := $");
  EXPECT_FALSE(g.Table.Filled(0, 1));
  EXPECT_EQ(Testing::CellRule(g, 0, 2), "S := #");
}

TEST(BuildTable, ClaimObserverSeesEveryClaimInOrder) {
  std::vector<TableClaim> claims;
  Recorder recorder;
  Grammar g = Build("S := A a\r\nA := B\r\nB := a | #", recorder);
  BuildTable(g, recorder.Sink(), [&](const TableClaim& claim) { claims.push_back(claim); });
  ASSERT_EQ(claims.size(), 5u);
  EXPECT_EQ(claims[1].RuleIndex, 1u);  // A := B, FIRST a
  EXPECT_FALSE(claims[1].ViaFollow);
  EXPECT_TRUE(claims[1].Won);
  EXPECT_EQ(claims[2].RuleIndex, 1u);  // A := B, FOLLOW a
  EXPECT_TRUE(claims[2].ViaFollow);
  EXPECT_FALSE(claims[2].Won);
}

TEST(FormatTable, SampleListing) {
  const std::vector<std::string> lines = SplitText(FormatTable(SampleGrammar()), "\r\n");
  ASSERT_EQ(lines.size(), 137u);
  EXPECT_EQ(lines[0], "M[S,if] ： S := if E then S else S ");
  EXPECT_EQ(lines[1], "M[S,then] ： ");
  EXPECT_EQ(lines[8], "M[S,#] ： ");
  EXPECT_EQ(lines[14], "M[S,,] ： ");
  EXPECT_EQ(lines[15], "M[S,$] ： ");
  EXPECT_EQ(lines[16], "");
  // Row E' is the fifth block.
  EXPECT_EQ(lines[4 * 17 + 11], "M[E',)] ： E' := # ");
  EXPECT_EQ(lines[4 * 17 + 15], "M[E',$] ： E' := # ");
  EXPECT_EQ(lines[5 * 17 + 10], "M[F,(] ： F := ( E ) ");
  EXPECT_EQ(lines[7 * 17 + 14], "M[Slist',,] ： Slist' := , S Slist' ");
  EXPECT_EQ(lines[135], "");
  EXPECT_EQ(lines[136], "");
}

TEST(FormatTable, SmallListings) {
  EXPECT_EQ(FormatTable(Build("S := S")), "M[S,$] ： \r\n\r\n");
  EXPECT_EQ(FormatTable(Build("S := a | #")),
            "M[S,a] ： S := a \r\nM[S,#] ： \r\nM[S,$] ： S := # \r\n\r\n");
  EXPECT_EQ(FormatTable(Build("")), "");
  // An empty alternative is written as its one empty symbol and the space after it.
  EXPECT_EQ(FormatTable(Build("A :=")), "M[A,$] ： A :=  \r\n\r\n");
}

// The list box takes the pieces of the listing between CR LF as its items; they must be its
// lines, empty ones included, whatever bytes the symbols hold.
TEST(ListItemText, PiecesAreTheLinesOfTheListing) {
  const std::vector<std::string> grammars = {
      std::string(kSampleGrammar),
      "",
      "S := S",
      "A :=\r\nB := x |",
      "S\r := a\r \nb | \n# $ # | S\r\r\nT\n := \r\n",
      std::string("S := a\0b | \xff\xfe T\r\nT := \xe3\x80\x80 | #", 29),
  };
  for (const std::string& text : grammars) {
    const Grammar g = Build(text);
    const ListItemText items{FormatTable(g)};
    const size_t rows = g.Rows();
    // A grammar without rows has no listing and so no item at all.
    const size_t lines = rows == 0 ? 0 : rows * (g.Table.Columns + 1) + 1;
    EXPECT_EQ(Testing::Items(items).size(), lines) << text;
    if (rows > 0) {
      EXPECT_EQ(Testing::Items(items), SplitText(items.Text, "\r\n")) << text;
    }
  }
}

}  // namespace
}  // namespace Orvane
