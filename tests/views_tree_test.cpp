/*
 * Checks the views of a parse tree: the outline, the DOT graph, the SVG picture and the layout of
 * boxes. Parse turns a grammar and a program into a flat array of nodes with the root at index 0,
 * where a node's children lie side by side from SubNode on. Small outputs are compared with fixed
 * text, SVG goes through a small XML checker, and layouts are held to geometric rules. The largest
 * trees are checked by size and shape, as their full text would be too long to write down.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "parse/Driver.h"
#include "tests/Support.h"
#include "views/TreeLayout.h"
#include "views/TreeSvg.h"
#include "views/TreeText.h"

namespace Orvane {
namespace {

using Testing::Build;

// The views need the grammar to turn a tree's symbols into names, so the two travel together.
struct Parsed {
  Grammar grammar;
  ParseTree tree;
};

Parsed Parse(std::string_view grammarText, std::string_view program) {
  // The grammar is stored first and then parsed with, so the symbols in the tree belong to the
  // very grammar that is returned. The token vector ends with this function, and the tree has to
  // be usable without it.
  Parsed parsed{Build(grammarText), {}};
  std::vector<TokenCls> tokens;
  Tokenize(program, tokens);
  parsed.tree = ParseTokens(parsed.grammar, StartSymbol(parsed.grammar), tokens);
  return parsed;
}

std::string Outline(std::string_view grammarText, std::string_view program) {
  std::ostringstream out;
  const Parsed parsed = Parse(grammarText, program);
  WriteOutline(parsed.grammar, parsed.tree, out);
  return out.str();
}

std::string Dot(std::string_view grammarText, std::string_view program) {
  std::ostringstream out;
  const Parsed parsed = Parse(grammarText, program);
  WriteDot(parsed.grammar, parsed.tree, out);
  return out.str();
}

// Each node's depth, the root at 0.
std::vector<size_t> Depths(const ParseTree& tree) {
  std::vector<size_t> depth(tree.Nodes.size(), 0);
  for (size_t i = 0; i < tree.Nodes.size(); ++i) {
    const TTNode& node = tree.Nodes[i];
    // One forward pass is enough because a parent comes before its children in the array, so its
    // depth is final when it is read here. For "S := a b" the depths are 0, 1, 1. A leaf has a
    // count of 0 and the loop does not run.
    for (size_t c = node.SubNode; c < node.SubNode + node.SubNodeCount; ++c)
      depth[c] = depth[i] + 1;
  }
  return depth;
}

struct TreeCase {
  std::string grammar;
  std::string program;
  std::string expected;
};

// The grammars every view is tried on: the sample, a conflicting one (the cell keeps its first
// rule), a left-recursive one, broken ones (an empty alternative, an undefined nonterminal) and
// one whose symbols need escaping.
const std::vector<std::pair<std::string, std::string>>& Grammars() {
  // Built once and kept until the program ends, so callers may hold references to its strings
  // while they use the trees.
  static const std::vector<std::pair<std::string, std::string>> grammars = {
      {std::string(kSampleGrammar), std::string(kSampleProgram)},
      {std::string(kSampleGrammar), "( id"},
      {std::string(kSampleGrammar), "x"},
      {"S := a b | a", "a"},
      {"E := E + T | T\r\nT := id", "id + id"},
      {"S := A b\r\nA :=", "b"},
      {"S := a B", "a"},
      {"S := < & > \\ \" '", "< & > \\ \" x"},
  };
  return grammars;
}

TEST(TreeOutline, MarksEveryKindOfLeaf) {
  const std::string sample(kSampleGrammar);
  // Two spaces stand for one level. After a failed parse the root line holds the message in place
  // of the start symbol, while the nodes below show how far the parse came. Symbols still on the
  // stack appear as "(not matched)" for a terminal and "(not expanded)" for a nonterminal.
  const std::vector<TreeCase> cases = {
      {sample, "id + id", R"(S
  E
    T
      F
        id
      T'  (empty)
    E'
      +
      T
        F
          id
        T'  (empty)
      E'  (empty)
)"},
      {sample, "( id", R"($$ [ ) ]が来るべきところに [ $ ]が来ています
  E
    T
      F
        (
        E
          T
            F
              id
            T'  (empty)
          E'  (empty)
        )  (not matched)
      T'  (not expanded)
    E'  (not expanded)
)"},
      {"S := a b | a", "a", R"($$ [ b ]が来るべきところに [ $ ]が来ています
  a
  b  (not matched)
)"},
      {"E := E + T | T\r\nT := id", "id + id", R"($$ M[E,id]の展開が左再帰で終わりません
  E  (not expanded)
  +  (not matched)
  T  (not expanded)
)"},
      // The grammar's own "$" matches the end of the input: B was never reached and is empty,
      // not cut off by an error.
      {"S := a $ B\r\nB := b", "a", R"(S
  a
  $
  B  (empty)
)"},
      {"S := A b\r\nA :=", "b", R"(S
  A
    ε  (empty)
  b
)"},
  };
  for (const auto& c : cases) EXPECT_EQ(Outline(c.grammar, c.program), c.expected) << c.program;
}

TEST(TreeOutline, DeepLevelsShowTheirDepth) {
  std::string program;
  for (int i = 0; i < 40; ++i) program += "x ";
  const std::string outline = Outline("L := x L | #", program);
  const std::vector<std::string> lines = SplitText(outline, "\n");
  // The list makes 41 lines of L and 40 of x, and the text after the final newline counts as one
  // more piece: 82.
  ASSERT_EQ(lines.size(), 40u * 2 + 2);  // the last piece is empty
  const std::string indent(2 * kOutlineIndentLevels, ' ');
  EXPECT_EQ(lines[2 * 16 - 1], std::string(2 * 16, ' ') + "x");
  EXPECT_EQ(lines[2 * 32], indent + "L");
  // Depth 32 is still shown by indentation alone. From depth 33 on the indent stops growing and
  // the depth is written as a number instead.
  EXPECT_EQ(lines[2 * 32 + 1], indent + "(33) x");
  EXPECT_EQ(lines[2 * 40], indent + "(40) L  (empty)");
}

TEST(TreeDot, StylesAndEscapes) {
  // Nodes are numbered breadth first, not in the order they were parsed: "id" is matched before
  // "+" but gets n9, after n6. The children of a node share one edge statement, and ordering=out
  // makes Graphviz keep them left to right.
  EXPECT_EQ(Dot(kSampleGrammar, "id +"), R"(digraph tree {
  ordering=out;
  node [shape=box, style=rounded, fontname="monospace"];
  n0 [label="$$ M[T,$]に対応するルールがありません", style="rounded,filled", fillcolor="#fde7e7", color="#c62828"];
  n1 [label="E"];
  n2 [label="T"];
  n3 [label="E'"];
  n4 [label="F"];
  n5 [label="T'\nε", style="rounded,dashed", color=gray55, fontcolor=gray35];
  n6 [label="+", shape=ellipse, style=filled, fillcolor="#fff4d6"];
  n7 [label="T", style="rounded,dotted", color=gray55, fontcolor=gray35];
  n8 [label="E'", style="rounded,dotted", color=gray55, fontcolor=gray35];
  n9 [label="id", shape=ellipse, style=filled, fillcolor="#fff4d6"];
  n0 -> { n1 };
  n1 -> { n2 n3 };
  n2 -> { n4 n5 };
  n3 -> { n6 n7 n8 };
  n4 -> { n9 };
}
)");
  const std::string dot = Dot("S := \\ \"", "\\ \"");
  // The pattern runs on past the closing quote, so a label with a missing or an extra backslash
  // does not match.
  EXPECT_NE(dot.find(R"(n1 [label="\\", )"), std::string::npos) << dot;
  EXPECT_NE(dot.find(R"(n2 [label="\"", )"), std::string::npos) << dot;
}

// A small checker of XML well-formedness: one root element, every tag closed in order,
// attribute values quoted, no raw "<" or stray "&" in text or values.
struct XmlReport {
  // Empty when the text passed; otherwise the reason and the byte offset at which the check
  // stopped.
  std::string Error;
  std::vector<std::pair<std::string, std::string>> StartTags;  // name and class attribute
};

// Used for text between tags and for attribute values alike. It accepts the five named entities
// and no numeric references, so "&#10;" counts as an error.
bool ValidText(std::string_view text) {
  for (size_t at = text.find('&'); at != std::string_view::npos; at = text.find('&', at + 1)) {
    const std::string_view rest = text.substr(at);
    const bool entity = rest.starts_with("&amp;") || rest.starts_with("&lt;") ||
                        rest.starts_with("&gt;") || rest.starts_with("&quot;") ||
                        rest.starts_with("&apos;");
    if (!entity) return false;
  }
  return text.find('<') == std::string_view::npos &&
         std::none_of(text.begin(), text.end(), [](char c) {
           // The cast matters for Japanese labels: where char is signed their UTF-8 bytes are
           // negative and would pass for control characters.
           return static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t' && c != '\r';
         });
}

// Walks the text once, keeping the names of the open elements on a stack, and returns at the first
// error. It knows elements, quoted attributes and text; a comment or CDATA section is reported as
// a bad tag.
XmlReport CheckXml(std::string_view xml) {
  XmlReport report;
  auto fail = [&](std::string why, size_t at) {
    report.Error = why + " at " + std::to_string(at);
    return report;
  };
  size_t pos = 0;
  // The XML declaration is stepped over without being checked.
  if (xml.starts_with("<?xml")) pos = xml.find("?>") + 2;
  std::vector<std::string> open;
  int roots = 0;
  // Reads a name at pos and moves pos past it. An empty result means that no name starts there,
  // which the callers report as an error.
  auto name = [&]() {
    const size_t from = pos;
    while (pos < xml.size() && (std::isalnum(static_cast<unsigned char>(xml[pos])) ||
                                xml[pos] == '-' || xml[pos] == ':')) {
      ++pos;
    }
    return std::string(xml.substr(from, pos - from));
  };
  while (pos < xml.size()) {
    const size_t lt = xml.find('<', pos);
    // Text after the last tag has no "<" to end it and runs to the end of the input.
    const std::string_view text =
        xml.substr(pos, lt == std::string_view::npos ? xml.npos : lt - pos);
    if (!ValidText(text)) return fail("bad text", pos);
    if (open.empty() && text.find_first_not_of(" \n") != std::string_view::npos) {
      return fail("text outside the root", pos);
    }
    if (lt == std::string_view::npos) break;
    pos = lt + 1;
    if (xml[pos] == '/') {
      ++pos;
      const std::string closing = name();
      // An end tag has to name the element opened last, so "<a><b></a>" fails here with b on top
      // of the stack.
      if (open.empty() || open.back() != closing || xml[pos] != '>')
        return fail("bad end tag", pos);
      open.pop_back();
      ++pos;
      continue;
    }
    const std::string element = name();
    if (element.empty()) return fail("bad tag", pos);
    // Roots are counted only while no element is open, so nested elements leave the count alone
    // and "<a/><b/>" fails at b.
    if (open.empty() && ++roots > 1) return fail("second root", pos);
    std::string cls;
    // Two ways lead out of this loop: "/>" leaves the stack as it was, and ">" puts the element on
    // it to wait for its end tag.
    while (true) {
      while (xml[pos] == ' ') ++pos;
      if (xml.substr(pos, 2) == "/>") {
        pos += 2;
        break;
      }
      if (xml[pos] == '>') {
        ++pos;
        open.push_back(element);
        break;
      }
      const std::string attribute = name();
      if (attribute.empty() || xml.substr(pos, 2) != "=\"") return fail("bad attribute", pos);
      pos += 2;
      const size_t end = xml.find('"', pos);
      if (end == std::string_view::npos) return fail("unclosed value", pos);
      const std::string_view value = xml.substr(pos, end - pos);
      if (!ValidText(value)) return fail("bad value", pos);
      if (attribute == "class") cls = value;
      pos = end + 1;
    }
    // Self-closed elements are recorded too. The order is that of the document, which the SVG test
    // relies on to pair groups with nodes.
    report.StartTags.emplace_back(element, cls);
  }
  // Also catches a text without any element, where the stack is empty but no root was counted.
  if (!open.empty() || roots != 1) return fail("unclosed element", pos);
  return report;
}

TEST(TreeSvg, WellFormedWithOneShapePerNode) {
  for (const auto& [grammar, program] : Grammars()) {
    const Parsed parsed = Parse(grammar, program);
    const ParseTree& tree = parsed.tree;
    std::ostringstream out;
    WriteSvg(parsed.grammar, tree, out);
    const XmlReport xml = CheckXml(out.str());
    ASSERT_EQ(xml.Error, "") << program << "\n" << out.str();
    std::map<std::string, size_t> counts;
    std::vector<std::string> groups;
    for (const auto& [element, cls] : xml.StartTags) {
      ++counts[element];
      // The group of class "edges" holds no node. The groups that remain should stand for one node
      // apiece.
      if (element == "g" && cls != "edges") groups.push_back(cls);
    }
    SCOPED_TRACE(program);
    EXPECT_EQ(counts["svg"], 1u);
    // Every rect belongs to a node, so a background drawn as a rect would break this count.
    EXPECT_EQ(counts["rect"], tree.Nodes.size());
    ASSERT_EQ(groups.size(), tree.Nodes.size());
    // Nodes are drawn breadth first, not in array order, so the k-th group is compared with the
    // k-th node of this order.
    const std::vector<std::uint32_t> order = BreadthFirst(tree);
    for (size_t k = 0; k < order.size(); ++k)
      EXPECT_EQ(groups[k], NodeKindName(tree.Nodes[order[k]].Kind));
    // A node with children has one path for all its edges. "S := A b" with an empty A has four
    // nodes, two of them leaves, which leaves two paths.
    EXPECT_EQ(counts["path"],
              tree.Nodes.size() - static_cast<size_t>(std::count_if(
                                      tree.Nodes.begin(), tree.Nodes.end(),
                                      [](const TTNode& n) { return n.SubNodeCount == 0; })));
  }
}

TEST(TreeSvg, EscapesLabels) {
  std::ostringstream out;
  // The last word is wrong on purpose: the root then carries an error message that quotes the
  // apostrophe, so escaping is tested inside a message as well.
  const Parsed parsed = Parse("S := < & > \" '", "< & > \" x");
  WriteSvg(parsed.grammar, parsed.tree, out);
  const std::string svg = out.str();
  for (const char* label :
       {">&lt;</text>", ">&amp;</text>", ">&gt;</text>", ">&quot;</text>", ">&apos;</text>",
        ">$$ [ &apos; ]が来るべきところに [ x ]が来ています</text>"}) {
    EXPECT_NE(svg.find(label), std::string::npos) << label;
  }
}

TEST(ParseTree, KindsOfNodes) {
  const Parsed parsed = Parse(kSampleGrammar, "( id");
  const ParseTree& tree = parsed.tree;
  std::map<std::string, NodeKind> kinds;
  for (size_t i = 0; i < tree.Nodes.size(); ++i) {
    // Nodes with the same label overwrite one another, so the map serves for labels that occur
    // once, such as the two parentheses. "T" and "E'" occur more than once and are looked up by
    // position instead.
    kinds[std::string(ShownLabel(parsed.grammar, tree, i))] = tree.Nodes[i].Kind;
  }
  EXPECT_EQ(tree.Nodes[0].Kind, NodeKind::Error);
  EXPECT_EQ(kinds["("], NodeKind::Terminal);
  EXPECT_EQ(kinds[")"], NodeKind::Unmatched);
  // The first "E'" in breadth-first order is the outer one, still on the stack.
  const std::vector<std::uint32_t> order = BreadthFirst(tree);
  EXPECT_EQ(tree.Nodes[order[2]].Kind, NodeKind::Nonterminal);  // "T"
  EXPECT_EQ(tree.Nodes[order[3]].Kind, NodeKind::Unexpanded);   // "E'"
}

// Boxes of one depth, left to right, never overlap; every parent sits midway between its first
// and last child; every child lies inside the picture.
void ExpectTidy(const Parsed& parsed) {
  const ParseTree& tree = parsed.tree;
  const TreeLayout layout = LayOutTree(parsed.grammar, tree);
  const std::vector<size_t> depths = Depths(tree);
  std::map<size_t, std::vector<size_t>> byDepth;
  for (const std::uint32_t i : BreadthFirst(tree)) byDepth[depths[i]].push_back(i);
  for (const auto& [depth, nodes] : byDepth) {
    // Breadth-first order is left-to-right order within one depth.
    for (size_t k = 1; k < nodes.size(); ++k) {
      const NodeBox& a = layout.Boxes[nodes[k - 1]];
      const NodeBox& b = layout.Boxes[nodes[k]];
      // X is the middle of a box, so its edges lie half a width to either side. Boxes may touch
      // but not overlap.
      ASSERT_LE(a.X + a.Width / 2, b.X - b.Width / 2) << "depth " << depth;
    }
  }
  for (size_t i = 0; i < tree.Nodes.size(); ++i) {
    const NodeBox& box = layout.Boxes[i];
    ASSERT_GE(box.X - box.Width / 2, 0);
    ASSERT_LE(box.X + box.Width / 2, layout.Width);
    ASSERT_LE(box.Y, layout.Height);
    const size_t count = tree.Nodes[i].SubNodeCount;
    if (count == 0) continue;
    // Children are contiguous, so the first and last are found from SubNode and the count. With a
    // single child both are the same box and the parent has to stand straight above it.
    const double first = layout.Boxes[tree.Nodes[i].SubNode].X;
    const double last = layout.Boxes[tree.Nodes[i].SubNode + count - 1].X;
    // The tolerance allows for rounding where coordinates have been summed over many levels.
    ASSERT_NEAR(box.X, (first + last) / 2, 1e-6);
  }
}

TEST(TreeLayout, TidyOnEveryGrammar) {
  for (const auto& [grammar, program] : Grammars()) {
    SCOPED_TRACE(program);
    ExpectTidy(Parse(grammar, program));
  }
}

// A wide label over narrow children widens its band instead of reaching over its neighbours.
TEST(TreeLayout, WideLabelsPushNeighboursApart) {
  ExpectTidy(Parse(
      "S := A B\r\nA := a Averyveryverylongname\r\nAveryveryverylongname := x\r\nB := b", "a x b"));
}

// Subtrees pack as their contours allow: a right-recursive list drifts by half a box a level,
// not by a whole band. Two children of one parent keep the gap between them.
TEST(TreeLayout, PacksAsCloselyAsContoursAllow) {
  std::string program;
  for (int i = 0; i < 250; ++i) program += "x ";
  const Parsed list = Parse("L := x L | #", program);
  const TreeLayout layout = LayOutTree(list.grammar, list.tree);
  // Each of the 250 words adds an x and another L below the root: 2 * 250 + 1.
  ASSERT_EQ(list.tree.Nodes.size(), 501u);
  EXPECT_LT(layout.Width, 4300);  // the band layout drew 8,380 px
  ExpectTidy(list);
  const Parsed pair = Parse("S := a b", "a b");
  const TreeLayout two = LayOutTree(pair.grammar, pair.tree);
  // The root is node 0, and its two children follow it in the array.
  const NodeBox& a = two.Boxes[1];
  const NodeBox& b = two.Boxes[2];
  // Measured between the facing edges. The gap has to be met exactly, so a layout that spreads
  // siblings too far fails as well.
  EXPECT_NEAR((b.X - b.Width / 2) - (a.X + a.Width / 2), LayoutMetrics{}.Gap, 1e-9);
}

TEST(TreeLayout, TidyOnTenThousandNodes) {
  std::string program = "{ id";
  for (int i = 0; i < 150; ++i) {
    program += " , if id + id * ( id ) then id else while id do { id , ( id + const ) }";
  }
  program += " }";
  const Parsed parsed = Parse(kSampleGrammar, program);
  ASSERT_GT(parsed.tree.Nodes.size(), 10000u);
  // A program the grammar rejects would give the root the kind Error, so this confirms that the
  // whole text was parsed.
  ASSERT_EQ(parsed.tree.Nodes[0].Kind, NodeKind::Nonterminal);
  ExpectTidy(parsed);
}

// A list 100,000 levels deep: layout and every renderer walk without recursion.
TEST(TreeViews, DeepTreeStaysLinear) {
  std::string program;
  const size_t count = 50000;
  for (size_t i = 0; i < count; ++i) program += "x ";
  const Parsed parsed = Parse("L := x L | #", program);
  const ParseTree& tree = parsed.tree;
  ASSERT_EQ(tree.Nodes.size(), 2 * count + 1);
  // The last node in the array is the innermost L, one level deeper for each word.
  EXPECT_EQ(Depths(tree).back(), count);
  std::ostringstream svg, outline, dot;
  WriteSvg(parsed.grammar, tree, svg);
  WriteOutline(parsed.grammar, tree, outline);
  WriteDot(parsed.grammar, tree, dot);
  EXPECT_LT(svg.str().size(), tree.Nodes.size() * 200);
  // Catches an indent that grows with depth: at two spaces a level this tree would take about 5
  // GB, while the limit here is about 8 MB.
  EXPECT_LT(outline.str().size(), tree.Nodes.size() * 80);
  EXPECT_LT(dot.str().size(), tree.Nodes.size() * 80);
  // The closing tag shows that the picture was written to its end.
  EXPECT_TRUE(svg.str().ends_with("</svg>\n"));
}

}  // namespace
}  // namespace Orvane
