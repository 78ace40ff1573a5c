#include <gtest/gtest.h>

#include <random>

#include "parse/Driver.h"
#include "parse/Render.h"
#include "tests/Support.h"

namespace Orvane {
namespace {

using Testing::Build;
using Testing::SampleGrammar;
using Symbols = std::vector<std::string>;

Symbols TokenSymbols(std::string_view text) {
  std::vector<TokenPtr> tokens;
  Tokenize(text, tokens);
  Symbols symbols;
  for (const auto& token : tokens) symbols.push_back(token->Symbol);
  return symbols;
}

TEST(Tokenize, SampleProgram) {
  EXPECT_EQ(TokenSymbols(kSampleProgram),
            (Symbols{"if", "id", "+", "id", "then", "id", "else", "while", "id", "*", "id", "do",
                     "{", "id", ",", "id", "}", "$"}));
}

TEST(Tokenize, SeparatorsAndWords) {
  const std::vector<std::pair<std::string, Symbols>> cases = {
      {"", {"", "$"}},
      {" \t \r\n\r\n  ", {"", "$"}},
      {"\r\n  a \t\t b  \r\n", {"a", "b", "$"}},
      {"a\nb", {"a\nb", "$"}},
      {"a\rb", {"a\rb", "$"}},
      {"a $ b", {"a", "$", "b", "$"}},
      {"x,y ( E )", {"x,y", "(", "E", ")", "$"}},
      {"\u3000a", {"\u3000a", "$"}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(TokenSymbols(text), expected) << text;
}

// The tokenizer walks the text once; its words must be those of the steps as written: TABs and
// then CR LF pairs replaced by spaces, runs of spaces collapsed, the ends trimmed, cut at spaces.
TEST(Tokenize, SameWordsAsTheTextSteps) {
  std::mt19937 random(11);
  const std::string alphabet("  \t\r\nab\0", 8);
  for (int i = 0; i < 5000; ++i) {
    std::string text;
    const size_t length = random() % 24;
    for (size_t k = 0; k < length; ++k) text += alphabet[random() % alphabet.size()];
    const std::string spaced = ReplaceAll(ReplaceAll(text, "\t", " "), "\r\n", " ");
    Symbols expected = SplitText(TrimSpaces(CollapseSpaces(spaced)), " ");
    expected.push_back("$");
    ASSERT_EQ(TokenSymbols(text), expected) << testing::PrintToString(text);
  }
}

TEST(Tokenize, ReplacesWhatTheArrayHeld) {
  std::vector<TokenPtr> tokens;
  Tokenize("a b c", tokens);
  Tokenize("d", tokens);
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_EQ(tokens[0]->Symbol, "d");
}

struct ParseResult {
  std::string compact;
  std::string labelled;
};

ParseResult Parse(const Grammar& g, std::string_view program) {
  std::vector<TokenPtr> tokens;
  Tokenize(program, tokens);
  const TTNodePtr root = ParseTokens(g, g.Nonterminals.At(1), tokens);
  return {RenderTree(*root, false), RenderTree(*root, true)};
}

struct ParseCase {
  std::string grammar;
  std::string program;
  std::string compact;
  std::string labelled;
};

TEST(ParseTokens, TreesAndErrorLabels) {
  const std::string sample(kSampleGrammar);
  const std::vector<ParseCase> cases = {
      {sample, std::string(kSampleProgram),
       "[if [id [+ id]] then id else [while [id [* id]] do [{ [id [, id]] }]]]",
       "S[if E[T[F[id] T'[]] E'[+ T[F[id] T'[]] E'[]]] then S[E[T[F[id] T'[]] E'[]]] else "
       "S[while E[T[F[id] T'[* F[id] T'[]]] E'[]] do S[{ Slist[S[E[T[F[id] T'[]] E'[]]] Slist'[, "
       "S[E[T[F[id] T'[]] E'[]]] Slist'[]]] }]]]"},
      {sample, "id + id", "[id [+ id]]", "S[E[T[F[id] T'[]] E'[+ T[F[id] T'[]] E'[]]]]"},
      {sample, "id +", "[id +]",
       "$$ M[T,$]に対応するルールがありません[E[T[F[id] T'[]] E'[+ T[] E'[]]]]"},
      {sample, "( id", "[( id )]",
       "$$ [ ) ]が来るべきところに [ $ ]が来ています[E[T[F[( E[T[F[id] T'[]] E'[]] )] T'[]] "
       "E'[]]]"},
      {sample, "id )", "id", "$$ [ $ ]が来るべきところに [ ) ]が来ています[E[T[F[id] T'[]] E'[]]]"},
      {sample, "id id", "id", "$$ M[T',id]に対応するルールがありません[E[T[F[id] T'[]] E'[]]]"},
      {sample, "then", "$$ M[S,then]に対応するルールがありません",
       "$$ M[S,then]に対応するルールがありません"},
      {sample, "x", "$$ トークン[ x ]は文法中に存在しません",
       "$$ トークン[ x ]は文法中に存在しません"},
      {sample, "", "$$ トークン[  ]は文法中に存在しません",
       "$$ トークン[  ]は文法中に存在しません"},
      {"S := a b", "a x", "[a b]", "$$ [ b ]が来るべきところに [ x ]が来ています[a b]"},
      {"S := a b", "a", "[a b]", "$$ [ b ]が来るべきところに [ $ ]が来ています[a b]"},
      {"S := a b", "a b c", "[a b]", "$$ [ $ ]が来るべきところに [ c ]が来ています[a b]"},
      {"S := a C\r\nC := D\r\nD := #", "a", "a", "S[a C[D[]]]"},
      // A "$" in the program can end the stack early; the next token then has nothing to face.
      {"S := a", "a $ b", "a", "$$ [ $ ]が来るべきところに [ b ]が来ています[a]"},
      // The empty symbol of an empty alternative is popped and stays a childless node.
      {"S := A b\r\nA :=", "b", "b", "S[A[[]] b]"},
  };
  for (const auto& c : cases) {
    const ParseResult result = Parse(Build(c.grammar), c.program);
    EXPECT_EQ(result.compact, c.compact) << c.grammar << " / " << c.program;
    EXPECT_EQ(result.labelled, c.labelled) << c.grammar << " / " << c.program;
  }
}

// Expanding the same nonterminal again at the same token, with the earlier expansion still on
// the stack, can never end; the parse stops there instead of growing the stack without bound.
TEST(ParseTokens, EndlessExpansionsStop) {
  const std::vector<ParseCase> cases = {
      {"E := E + T | T\r\nT := id", "id + id", "+",
       "$$ M[E,id]の展開が左再帰で終わりません[E[] + T[]]"},
      {"A := B | a\r\nB := A", "a", "", "$$ M[A,a]の展開が左再帰で終わりません[B[A[]]]"},
      {"S := a S | A\r\nA := B x | y\r\nB := A", "a a y", "[a [a x]]",
       "$$ M[A,y]の展開が左再帰で終わりません[a S[a S[A[B[A[]] x]]]]"},
      // A right-recursive list reaches the same nonterminal at new tokens and must not stop.
      {"L := x L | #", "x x x", "[x [x x]]", "L[x L[x L[x L[]]]]"},
      // Nested nullable nonterminals at one token: every expansion is a different one.
      {"S := A A b\r\nA := B\r\nB := #", "b", "b", "S[A[B[]] A[B[]] b]"},
  };
  for (const auto& c : cases) {
    const ParseResult result = Parse(Build(c.grammar), c.program);
    EXPECT_EQ(result.labelled, c.labelled) << c.grammar << " / " << c.program;
    EXPECT_EQ(result.compact, c.compact) << c.grammar << " / " << c.program;
  }
}

TEST(ParseTokens, MatchedTerminalsShareTheirToken) {
  const Grammar g = Build("S := a b");
  std::vector<TokenPtr> tokens;
  Tokenize("a b", tokens);
  const TTNodePtr root = ParseTokens(g, "S", tokens);
  ASSERT_EQ(root->SubNode.size(), 2u);
  EXPECT_EQ(root->SubNode[0]->Token, tokens[0]);
  EXPECT_EQ(root->SubNode[1]->Token, tokens[1]);
}

TEST(ParseTokens, EmptyTokenArray) {
  const TTNodePtr root = ParseTokens(SampleGrammar(), "S", {});
  EXPECT_EQ(root->Label, "$$ エラー");
}

TEST(ParseTokens, ObserverSeesEveryStep) {
  const Grammar g = Build("S := a B\r\nB := #");
  std::vector<TokenPtr> tokens;
  Tokenize("a", tokens);
  std::vector<StepKind> kinds;
  std::vector<size_t> heights;
  ParseTokens(g, "S", tokens, [&](const ParseStep& step) {
    kinds.push_back(step.Kind);
    heights.push_back(step.Stack.size());
  });
  EXPECT_EQ(kinds, (std::vector<StepKind>{StepKind::Expand, StepKind::Match, StepKind::Expand,
                                          StepKind::Match}));
  EXPECT_EQ(heights, (std::vector<size_t>{2, 3, 2, 1}));
}

struct RenderCase {
  TTNodePtr tree;
  std::string compact;
  std::string labelled;
};

TTNodePtr Node(std::string label, std::vector<TTNodePtr> children = {}) {
  auto node = std::make_shared<TTNode>(std::move(label));
  node->SubNode = std::move(children);
  return node;
}

TEST(RenderTree, SmallSubtrees) {
  const auto t = [] { return Node("T", {Node("F", {Node("id")}), Node("T'")}); };
  const std::vector<RenderCase> cases = {
      {Node("id"), "id", "id"},
      {Node("T'"), "", "T'[]"},
      {Node("F", {Node("id")}), "id", "F[id]"},
      {t(), "id", "T[F[id] T'[]]"},
      {Node("E'", {Node("+"), t(), Node("E'")}), "[+ id]", "E'[+ T[F[id] T'[]] E'[]]"},
      {Node("C", {Node("D")}), "", "C[D[]]"},
      {Node("X", {Node("A"), Node("a"), Node("B"), Node("b"), Node("C")}), "[a b]",
       "X[A[] a B[] b C[]]"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RenderTree(*c.tree, false), c.compact) << c.labelled;
    EXPECT_EQ(RenderTree(*c.tree, true), c.labelled);
  }
}

// The renderings as first defined: recursive, fine for small trees.
std::string CompactByDefinition(const TTNode& node) {
  if (node.SubNode.empty()) return IsTerminal(node.Label) ? node.Label : "";
  std::string text;
  bool grouped = false;
  for (const TTNodePtr& child : node.SubNode) {
    const std::string piece = CompactByDefinition(*child);
    if (piece.empty()) continue;
    if (!text.empty()) {
      text += ' ';
      grouped = true;
    }
    text += piece;
  }
  return grouped ? "[" + text + "]" : text;
}

std::string LabelledByDefinition(const TTNode& node) {
  if (node.SubNode.empty()) return IsTerminal(node.Label) ? node.Label : node.Label + "[]";
  std::string text = node.Label + "[";
  for (size_t i = 0; i < node.SubNode.size(); ++i) {
    if (i > 0) text += ' ';
    text += LabelledByDefinition(*node.SubNode[i]);
  }
  return text + "]";
}

TTNodePtr RandomTree(std::mt19937& random, int depth) {
  // Labels that look like placeholders or brackets must come out as they are.
  static const std::vector<std::string> labels = {"a", "B", "", "[", "]", "$$ x", "C'", " "};
  TTNodePtr node = Node(labels[random() % labels.size()]);
  const size_t children = depth > 0 ? random() % 4 : 0;
  for (size_t i = 0; i < children; ++i) node->SubNode.push_back(RandomTree(random, depth - 1));
  return node;
}

TEST(RenderTree, AgreesWithTheDefinitionOnRandomTrees) {
  std::mt19937 random(7);
  for (int i = 0; i < 3000; ++i) {
    const TTNodePtr tree = RandomTree(random, 1 + i % 6);
    ASSERT_EQ(RenderTree(*tree, false), CompactByDefinition(*tree)) << LabelledByDefinition(*tree);
    ASSERT_EQ(RenderTree(*tree, true), LabelledByDefinition(*tree));
  }
}

// A right-recursive list of a million nodes: rendering, parsing and teardown use no recursion.
TEST(RenderTree, DeepTreesNeedNoRecursion) {
  const Grammar g = Build("L := x L | #");
  std::string program;
  const int count = 500000;
  for (int i = 0; i < count; ++i) program += "x ";
  std::vector<TokenPtr> tokens;
  Tokenize(program, tokens);
  TTNodePtr root = ParseTokens(g, "L", tokens);
  EXPECT_EQ(root->Label, "L");
  const std::string labelled = RenderTree(*root, true);
  EXPECT_EQ(labelled.size(), size_t(count) * 5 + 3);
  EXPECT_EQ(labelled.substr(0, 10), "L[x L[x L[");
  const std::string compact = RenderTree(*root, false);
  EXPECT_EQ(compact.size(), size_t(count) * 4 - 3);
  root.reset();
  tokens.clear();
}

}  // namespace
}  // namespace Orvane
