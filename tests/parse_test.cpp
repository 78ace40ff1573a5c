#include <gtest/gtest.h>

#include <random>

#include "parse/Driver.h"
#include "parse/Render.h"
#include "parse/SymbolFinder.h"
#include "tests/Support.h"

namespace Orvane {
namespace {

using Testing::Build;
using Testing::SampleGrammar;
using Symbols = std::vector<std::string>;

Symbols TokenSymbols(std::string_view text) {
  std::vector<TokenCls> tokens;
  Tokenize(text, tokens);
  // Counted before they are cut: room for every token, and no more, made once.
  EXPECT_EQ(tokens.capacity(), tokens.size()) << testing::PrintToString(text);
  Symbols symbols;
  for (const auto& token : tokens) symbols.emplace_back(token.Symbol);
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
    Symbols expected = SplitText(Trim(CollapseSpaces(spaced), kSpace), " ");
    expected.push_back("$");
    ASSERT_EQ(TokenSymbols(text), expected) << testing::PrintToString(text);
  }
}

// The ids found for the words are the symbol table's, for words of every length around the
// eight bytes that are looked up as one integer, words that differ from a symbol in one byte,
// and words at the end of the text, where fewer than eight bytes can be read.
TEST(Tokenize, FindsTheIdsTheSymbolTableHas) {
  SymbolTable symbols;
  const Symbols names = {"a",
                         "ab",
                         "id",
                         "const",
                         "Sevenby",
                         "eightbyt",
                         "ninebytes",
                         "S",
                         "E'",
                         "\xE3\x80\x80",
                         std::string("x\0y", 3),
                         "abcdefghijklmnop"};
  for (const std::string& name : names) symbols.Intern(name);
  Symbols words = names;
  for (const std::string& name : names) {
    words.push_back(name + "z");
    if (!name.empty()) words.push_back(name.substr(0, name.size() - 1));
    if (!name.empty()) words.push_back("q" + name.substr(1));
  }
  words.insert(words.end(), {"$", "#", "eightbyz", "ninebytez"});
  const SymbolFinder finder(symbols);
  for (const std::string& word : words) {
    // Alone, and followed by other bytes it may read but must not count.
    const std::string padded = word + "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF";
    EXPECT_EQ(finder.Find(word), symbols.Find(word)) << word;
    EXPECT_EQ(finder.Find(std::string_view(padded).substr(0, word.size()), padded.size()),
              symbols.Find(word))
        << word;
  }
  // Found in the text without tokens, the same ids, and each token's text found again.
  const std::vector<std::string> texts = {"", " \t ", "id", " id\r\n", "a\r\r\nb", "x\ny $ #"};
  std::vector<std::string> all = texts;
  all.emplace_back();
  for (const std::string& word : words) {
    if (word.find_first_of(" \t") == std::string::npos && !word.empty()) all.back() += word + " ";
  }
  all.back() += "id";  // the last word, with two bytes left to read
  for (const std::string& text : all) {
    std::vector<TokenCls> tokens;
    Tokenize(text, tokens);
    const std::vector<SymbolId> ids = FindTokenIds(symbols, tokens);
    EXPECT_EQ(FindWordIds(text, symbols), ids) << testing::PrintToString(text);
    for (size_t i = 0; i < tokens.size(); ++i) {
      EXPECT_EQ(ids[i], symbols.Find(tokens[i].Symbol)) << tokens[i].Symbol;
      EXPECT_EQ(TokenText(text, i), tokens[i].Symbol) << testing::PrintToString(text) << i;
    }
  }
  EXPECT_EQ(FindWordIds(" ", symbols),
            (std::vector<SymbolId>{SymbolTable::kEmpty, SymbolTable::kEnd}));
}

TEST(Tokenize, ReplacesWhatTheArrayHeld) {
  std::vector<TokenCls> tokens;
  Tokenize("a b c", tokens);
  Tokenize("d", tokens);
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_EQ(tokens[0].Symbol, "d");
}

struct ParseResult {
  std::string compact;
  std::string labelled;
};

void ExpectSameTree(const ParseTree& a, const ParseTree& b) {
  ASSERT_EQ(a.Nodes.size(), b.Nodes.size());
  for (size_t i = 0; i < a.Nodes.size(); ++i) {
    const TTNode& x = a.Nodes[i];
    const TTNode& y = b.Nodes[i];
    EXPECT_TRUE(x.Label == y.Label && x.Token == y.Token && x.SubNode == y.SubNode &&
                x.SubNodeCount == y.SubNodeCount && x.Kind == y.Kind)
        << "node " << i;
  }
  EXPECT_EQ(a.ErrorLabel, b.ErrorLabel);
}

// The renderings of the program's tree, by the convert pass's path: the words' ids found in one
// walk without tokens, both texts in one walk. Checked against a parse of the tokens and each
// text rendered alone.
ParseResult Parse(const Grammar& g, std::string_view program) {
  const ParseTree tree = ParseProgram(g, StartSymbol(g), program);
  std::vector<TokenCls> tokens;
  Tokenize(program, tokens);
  ExpectSameTree(tree, ParseTokens(g, StartSymbol(g), tokens));
  ParseResult result{RenderTree(g, tree, false), RenderTree(g, tree, true)};
  EXPECT_EQ(RenderBoth(g, tree, "<", "|"), "<" + result.compact + "|" + result.labelled);
  return result;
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

TEST(ParseTokens, MatchedTerminalsKnowTheirToken) {
  const Grammar g = Build("S := a b");
  std::vector<TokenCls> tokens;
  Tokenize("a b", tokens);
  const ParseTree tree = ParseTokens(g, StartSymbol(g), tokens);
  ASSERT_EQ(tree.Nodes[0].SubNodeCount, 2u);
  EXPECT_EQ(tree.Nodes[tree.Nodes[0].SubNode].Token, 0);
  EXPECT_EQ(tree.Nodes[tree.Nodes[0].SubNode + 1].Token, 1);
}

TEST(ParseTokens, EmptyTokenArray) {
  const Grammar g = SampleGrammar();
  const ParseTree tree = ParseTokens(g, StartSymbol(g), {});
  EXPECT_TRUE(tree.Failed());
  EXPECT_EQ(NodeLabel(g, tree, 0), "$$ エラー");
}

// The driver says what each node is as it makes and changes it.
TEST(ParseTokens, NodeKinds) {
  const Grammar g = Build("S := a B C d\r\nB := #\r\nC := c | E\r\nE :=");
  const auto kinds = [&](std::string_view program) {
    std::vector<TokenCls> tokens;
    Tokenize(program, tokens);
    const ParseTree tree = ParseTokens(g, StartSymbol(g), tokens);
    std::vector<NodeKind> kinds;
    for (const TTNode& node : tree.Nodes) kinds.push_back(node.Kind);
    return kinds;
  };
  using K = NodeKind;
  // S, then a B C d, then C's child E, then E's empty symbol.
  EXPECT_EQ(kinds("a d"), (std::vector<K>{K::Nonterminal, K::Terminal, K::Empty, K::Nonterminal,
                                          K::Terminal, K::Nonterminal, K::Empty}));
  // The parse stops at "x" with B on top: B and C are cut off, d never matched.
  EXPECT_EQ(kinds("a x"),
            (std::vector<K>{K::Error, K::Terminal, K::Unexpanded, K::Unexpanded, K::Unmatched}));
}

TEST(ParseTokens, ObserverSeesEveryStep) {
  const Grammar g = Build("S := a B\r\nB := #");
  std::vector<TokenCls> tokens;
  Tokenize("a", tokens);
  std::vector<StepKind> kinds;
  std::vector<size_t> heights;
  ParseTokens(g, StartSymbol(g), tokens, [&](const ParseStep& step) {
    kinds.push_back(step.Kind);
    heights.push_back(step.Stack.size());
  });
  EXPECT_EQ(kinds, (std::vector<StepKind>{StepKind::Expand, StepKind::Match, StepKind::Expand,
                                          StepKind::Match}));
  EXPECT_EQ(heights, (std::vector<size_t>{2, 3, 2, 1}));
}

// A tree written as nested labels, to be laid out as the driver lays one out.
struct Spec {
  std::string label;
  std::vector<Spec> children = {};
};

// The symbols of the labels are interned into grammar; the children of each node are adjacent,
// and every node comes before them.
ParseTree MakeTree(Grammar& grammar, const Spec& root) {
  ParseTree tree;
  std::vector<const Spec*> specs{&root};
  tree.Nodes.push_back(TTNode{grammar.Symbols.Intern(root.label)});
  for (size_t i = 0; i < specs.size(); ++i) {
    tree.Nodes[i].SubNode = static_cast<std::uint32_t>(tree.Nodes.size());
    tree.Nodes[i].SubNodeCount = static_cast<std::uint32_t>(specs[i]->children.size());
    for (const Spec& child : specs[i]->children) {
      specs.push_back(&child);
      tree.Nodes.push_back(TTNode{grammar.Symbols.Intern(child.label)});
    }
  }
  return tree;
}

struct RenderCase {
  Spec tree;
  std::string compact;
  std::string labelled;
};

TEST(RenderTree, SmallSubtrees) {
  const Spec t{"T", {{"F", {{"id"}}}, {"T'"}}};
  const std::vector<RenderCase> cases = {
      {{"id"}, "id", "id"},
      {{"T'"}, "", "T'[]"},
      {{"F", {{"id"}}}, "id", "F[id]"},
      {t, "id", "T[F[id] T'[]]"},
      {{"E'", {{"+"}, t, {"E'"}}}, "[+ id]", "E'[+ T[F[id] T'[]] E'[]]"},
      {{"C", {{"D"}}}, "", "C[D[]]"},
      {{"X", {{"A"}, {"a"}, {"B"}, {"b"}, {"C"}}}, "[a b]", "X[A[] a B[] b C[]]"},
  };
  for (const auto& c : cases) {
    Grammar g;
    const ParseTree tree = MakeTree(g, c.tree);
    EXPECT_EQ(RenderTree(g, tree, false), c.compact) << c.labelled;
    EXPECT_EQ(RenderTree(g, tree, true), c.labelled);
  }
}

// The renderings as first defined: recursive, fine for small trees.
std::string CompactByDefinition(const Spec& node) {
  if (node.children.empty()) return IsTerminal(node.label) ? node.label : "";
  std::string text;
  bool grouped = false;
  for (const Spec& child : node.children) {
    const std::string piece = CompactByDefinition(child);
    if (piece.empty()) continue;
    if (!text.empty()) {
      text += ' ';
      grouped = true;
    }
    text += piece;
  }
  return grouped ? "[" + text + "]" : text;
}

std::string LabelledByDefinition(const Spec& node) {
  if (node.children.empty()) return IsTerminal(node.label) ? node.label : node.label + "[]";
  std::string text = node.label + "[";
  for (size_t i = 0; i < node.children.size(); ++i) {
    if (i > 0) text += ' ';
    text += LabelledByDefinition(node.children[i]);
  }
  return text + "]";
}

Spec RandomTree(std::mt19937& random, int depth) {
  // Labels that look like placeholders or brackets must come out as they are.
  static const std::vector<std::string> labels = {"a", "B", "", "[", "]", "$$ x", "C'", " "};
  Spec node{labels[random() % labels.size()]};
  const size_t children = depth > 0 ? random() % 4 : 0;
  for (size_t i = 0; i < children; ++i) node.children.push_back(RandomTree(random, depth - 1));
  return node;
}

TEST(RenderTree, AgreesWithTheDefinitionOnRandomTrees) {
  std::mt19937 random(7);
  for (int i = 0; i < 3000; ++i) {
    const Spec spec = RandomTree(random, 1 + i % 6);
    Grammar g;
    const ParseTree tree = MakeTree(g, spec);
    ASSERT_EQ(RenderTree(g, tree, false), CompactByDefinition(spec)) << LabelledByDefinition(spec);
    ASSERT_EQ(RenderTree(g, tree, true), LabelledByDefinition(spec));
    ASSERT_EQ(RenderBoth(g, tree, "", "\r\n"),
              CompactByDefinition(spec) + "\r\n" + LabelledByDefinition(spec));
  }
}

// A right-recursive list of a million nodes: parsing and rendering use no recursion.
TEST(RenderTree, DeepTreesNeedNoRecursion) {
  const Grammar g = Build("L := x L | #");
  std::string program;
  const int count = 500000;
  for (int i = 0; i < count; ++i) program += "x ";
  std::vector<TokenCls> tokens;
  Tokenize(program, tokens);
  const ParseTree tree = ParseTokens(g, StartSymbol(g), tokens);
  EXPECT_FALSE(tree.Failed());
  const std::string labelled = RenderTree(g, tree, true);
  EXPECT_EQ(labelled.size(), size_t(count) * 5 + 3);
  EXPECT_EQ(labelled.substr(0, 10), "L[x L[x L[");
  const std::string compact = RenderTree(g, tree, false);
  EXPECT_EQ(compact.size(), size_t(count) * 4 - 3);
  EXPECT_EQ(RenderBoth(g, tree, "", ""), compact + labelled);
}

}  // namespace
}  // namespace Orvane
