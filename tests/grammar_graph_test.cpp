#include <gtest/gtest.h>

#include <algorithm>

#include "analysis/GrammarGraph.h"
#include "tests/Support.h"

namespace Orvane {
namespace {

// One line per row: its name, R (reached from the start symbol), P (productive), N (nullable)
// or "-", then its left corners and, after "|", those through which it derives the corner alone.
std::string Facts(const Grammar& g, Reading reading) {
  const GrammarGraph graph = GraphOf(g, reading);
  const GrammarGraph::Flags reached = graph.Reachable(0);
  const GrammarGraph::Flags productive = graph.Productive();
  const GrammarGraph::Flags nullable = graph.Nullable();
  const GrammarGraph::Edges corners = graph.LeftCorners(nullable);
  const GrammarGraph::Edges units = graph.LeftCorners(nullable, true);
  std::string out;
  for (size_t row = 0; row < g.Rows(); ++row) {
    out += g.RowName(row) + " " + (reached[row] ? "R" : "-") + (productive[row] ? "P" : "-") +
           (nullable[row] ? "N" : "-") + " :";
    for (const size_t c : corners[row]) out += " " + g.RowName(c);
    out += " |";
    for (const size_t c : units[row]) out += " " + g.RowName(c);
    out += "\n";
  }
  return out;
}

TEST(GrammarGraph, ReachesProducesVanishesAndBegins) {
  const struct {
    std::string grammar;
    std::string written;
    std::string derived;  // "": the same as written
  } cases[] = {
      {"S := A b | #\r\nA := S a | B\r\nB := B", R"(S RPN : A |
A RP- : S B | B
B R-- : B | B
)",
       ""},
      // What follows a leading "#" is read as written, and derives nothing.
      {"S := # A\r\nA := A x", R"(S R-- : A | A
A R-- : A |
)",
       R"(S RPN : |
A --- : A |
)"},
      // A left side that reads as a terminal is a terminal on a right side: reached by nothing.
      {"S := a\r\na := S", R"(S RP- : |
a -P- : S | S
)",
       ""},
      // Corners behind nullable symbols; a corner with more behind it that can vanish is a unit.
      {"S := A B c | B\r\nA := # | S\r\nB := | b", R"(S RPN : A B B | B
A RPN : S | S
B RPN : |
)",
       ""},
      // An undefined nonterminal derives nothing and vanishes never.
      {"S := U | x U S\r\nT := U", R"(S R-- : U | U
U R-- : |
T --- : U | U
)",
       ""},
  };
  for (const auto& c : cases) {
    const Grammar g = Testing::Build(c.grammar);
    SCOPED_TRACE(c.grammar);
    EXPECT_EQ(Facts(g, Reading::Written), c.written);
    EXPECT_EQ(Facts(g, Reading::Derived), c.derived.empty() ? c.written : c.derived);
  }
}

TEST(GrammarGraph, ANonterminalWithoutNodeBlocksEverything) {
  // Node 0 is S (id 3); id 5 names a nonterminal that has no node.
  GrammarGraph graph(1);
  graph.Name(3, 0);
  graph.Add(0, {5});
  graph.Add(0, {5, 3});
  graph.Add(0, {SymbolTable::kHash, 3, 2});
  EXPECT_EQ(graph.Productive(), GrammarGraph::Flags{0});
  EXPECT_EQ(graph.Nullable(), GrammarGraph::Flags{0});
  EXPECT_EQ(graph.Reachable(0), GrammarGraph::Flags{1});
  EXPECT_EQ(graph.LeftCorners({0}), (GrammarGraph::Edges{{0}}));
}

// A chain long enough to exhaust any stack a recursive walk would use.
TEST(GrammarGraph, LongChainsNeedNoRecursion) {
  std::string text;
  constexpr int kLength = 200000;
  for (int i = 0; i < kLength; ++i) {
    text += "A" + std::to_string(i) + " := A" + std::to_string(i + 1) + " | #\r\n";
  }
  text += "A" + std::to_string(kLength) + " := A0 x";
  Grammar g;
  ReadRules(SplitText(text, "\r\n"), g);
  const GrammarGraph graph = GraphOf(g, Reading::Derived);
  const GrammarGraph::Flags reached = graph.Reachable(0);
  const GrammarGraph::Flags productive = graph.Productive();
  EXPECT_EQ(std::count(reached.begin(), reached.end(), 1), kLength + 1);
  EXPECT_EQ(std::count(productive.begin(), productive.end(), 1), kLength + 1);
  EXPECT_EQ(graph.Nullable().back(), 0);
}

}  // namespace
}  // namespace Orvane
