#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "parse/Rejection.h"
#include "parse/Token.h"
#include "tests/Support.h"
#include "views/Trace.h"

namespace Orvane {
namespace {

struct Place {
  std::string Symbol;
  std::uint32_t Line;
  std::uint32_t Column;
  bool operator==(const Place&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Place& place) {
  return out << "\"" << place.Symbol << "\" " << place.Line << ":" << place.Column;
}

std::vector<Place> Places(std::string_view text) {
  std::vector<TokenCls> tokens;
  Tokenize(text, tokens);
  std::vector<Place> places;
  for (const TokenCls& token : tokens) {
    places.push_back({std::string(token.Symbol), token.Line, token.Column});
  }
  return places;
}

// Columns count characters from 1; lines end at CR LF, LF and a lone CR, as an editor shows
// them, even where a lone LF or CR stays inside its word.
TEST(TokenPlaces, LineAndColumnOfEveryToken) {
  const struct {
    const char* Text;
    std::vector<Place> Expected;
  } cases[] = {
      {"a bc", {{"a", 1, 1}, {"bc", 1, 3}, {"$", 1, 5}}},
      {"a\r\n  b\tc", {{"a", 1, 1}, {"b", 2, 3}, {"c", 2, 5}, {"$", 2, 6}}},
      {"\t\tx", {{"x", 1, 3}, {"$", 1, 4}}},
      {"あ\u3000い x", {{"あ\u3000い", 1, 1}, {"x", 1, 5}, {"$", 1, 6}}},
      {"é x\r\n", {{"é", 1, 1}, {"x", 1, 3}, {"$", 2, 1}}},
      {"a\nb c", {{"a\nb", 1, 1}, {"c", 2, 3}, {"$", 2, 4}}},
      {"a\rb c", {{"a\rb", 1, 1}, {"c", 2, 3}, {"$", 2, 4}}},
      {"\r\n\r\n   ( id", {{"(", 3, 4}, {"id", 3, 6}, {"$", 3, 8}}},
      {"", {{"", 1, 1}, {"$", 1, 1}}},
      {" \r\n ", {{"", 1, 1}, {"$", 2, 2}}},
  };
  for (const auto& c : cases) EXPECT_EQ(Places(c.Text), c.Expected) << c.Text;
}

// The place of a byte as first defined: one more line than line ends before it (CR LF counted
// once, a lone CR or LF once each), one more column than characters after the last of them.
Place PlaceByDefinition(std::string_view text, size_t at, std::string_view symbol) {
  Place place{std::string(symbol), 1, 1};
  for (size_t i = 0; i < at; ++i) {
    const bool pair = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
    if (pair || text[i] == '\r' || text[i] == '\n') {
      i += pair ? 1 : 0;
      ++place.Line;
      place.Column = 1;
    } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      ++place.Column;
    }
  }
  return place;
}

TEST(TokenPlaces, AgreeWithTheDefinitionOnRandomTexts) {
  std::mt19937 random(5);
  const std::vector<std::string> pieces = {" ",    "\t", "\r",       "\n",
                                           "\r\n", "a",  "\xC3\xA9", "\xE3\x80\x80"};
  for (int n = 0; n < 3000; ++n) {
    std::string text;
    for (size_t k = random() % 16; k-- > 0;) text += pieces[random() % pieces.size()];
    std::vector<TokenCls> tokens;
    Tokenize(text, tokens);
    std::vector<Place> expected;
    for (const TokenCls& token : tokens) {
      const bool inText = token.Symbol.data() >= text.data() &&
                          token.Symbol.data() < text.data() + text.size() && !token.Symbol.empty();
      const size_t at = inText ? static_cast<size_t>(token.Symbol.data() - text.data())
                        : token.Symbol == "$" ? text.size()
                                              : 0;
      expected.push_back(PlaceByDefinition(text, at, token.Symbol));
    }
    ASSERT_EQ(Places(text), expected) << testing::PrintToString(text);
  }
}

// A mismatch expects the terminal on top; an empty cell, and a word that is no terminal, name
// the cells of the top's row that hold a rule, "$" last; an expansion that never ends says so.
TEST(Rejections, WhereTheParseStoppedAndWhatItExpected) {
  const struct {
    const char* Grammar;  // nullptr: the sample
    const char* Program;
    const char* Expected;
  } cases[] = {
      {nullptr, "id +", "line 1, column 5: M[T,$] is empty; row T has rules under (, id and const"},
      {nullptr, "while\r\n  ( id", "line 2, column 7: expected )"},
      {nullptr, "id id",
       "line 1, column 4: M[T',id] is empty; row T' has rules under then, else, do, }, +, *, ), , "
       "and $"},
      {nullptr, "{ id ,\r\n\tx }",
       "line 2, column 2: the token is no terminal of the grammar; row S has rules under if, "
       "while, "
       "{, (, id and const"},
      {nullptr, "id )", "line 1, column 4: expected $"},
      {"S := a B", "a", "line 1, column 2: M[B,$] is empty, and so is every cell of row B"},
      {"S := a \"\"", "a", "line 1, column 2: expected \"\""},
      // An expansion that never ends is said as such at its token, left recursion or a cycle.
      {"E := E + a | a", "a + a",
       "line 1, column 1: the expansion of E does not end at \"a\": its cells there lead back to E "
       "with more behind it (left recursion)"},
      {"A := B | a\r\nB := A", "a",
       "line 1, column 1: the expansion of A does not end at \"a\": its cells there lead back to A "
       "alone (a cycle)"},
      {"S := B S | x\r\nB := b | #", "x",
       "line 1, column 1: the expansion of S does not end at \"x\": its cells there lead back to S "
       "alone (a cycle)"},
      {"S := ( S ) | #\r\nT := x", "( x",
       "line 1, column 3: M[S,x] is empty; row S has rules under (, ) and $"},
      // A "$" on a right side claims a column that no token selects: it is never expected.
      {"S := A b\r\nA := $ | a", "b", "line 1, column 1: M[S,b] is empty; row S has rules under a"},
      {"S := A b\r\nA := $ | a", "x",
       "line 1, column 1: the token is no terminal of the grammar; row S has rules under a"},
  };
  for (const auto& c : cases) {
    const Grammar grammar = c.Grammar ? Testing::Build(c.Grammar) : Testing::SampleGrammar();
    std::vector<TokenCls> tokens;
    Tokenize(c.Program, tokens);
    const ParseRun result = TraceParse(grammar, StartSymbol(grammar), tokens, {});
    ASSERT_TRUE(result.Error) << c.Program;
    EXPECT_EQ(RejectionText(grammar, *result.Error, Lang::En), c.Expected) << c.Program;
  }
}

// A status line names the first few expected tokens and counts the rest; one more is named
// rather than counted.
TEST(Rejections, AStatusLineNamesTheFirstFewAndCountsTheRest) {
  const Grammar grammar = Testing::SampleGrammar();
  std::vector<TokenCls> tokens;
  Tokenize("id id", tokens);  // nine expected
  const ParseRun result = TraceParse(grammar, StartSymbol(grammar), tokens, {});
  ASSERT_TRUE(result.Error);
  const struct {
    size_t Most;
    Lang In;
    const char* Expected;
  } cases[] = {
      {5, Lang::En,
       "line 1, column 4: M[T',id] is empty; row T' has rules under then, else, do, }, + and 4 "
       "more"},
      {5, Lang::Ja,
       "1 行目 4 列目: M[T',id] は空欄です（T' の行で空でない欄: then、else、do、}、+ ほか 4 個）"},
      {1, Lang::En, "line 1, column 4: M[T',id] is empty; row T' has rules under then and 8 more"},
      {8, Lang::En,
       "line 1, column 4: M[T',id] is empty; row T' has rules under then, else, do, }, +, *, ), , "
       "and $"},
      {9, Lang::En,
       "line 1, column 4: M[T',id] is empty; row T' has rules under then, else, do, }, +, *, ), , "
       "and $"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RejectionText(grammar, *result.Error, c.In, c.Most), c.Expected) << c.Most;
  EXPECT_EQ(OutcomeLine(grammar, result, Lang::En).find("and 4 more") != std::string::npos, true);
  // The list of tokens expected, counted past five: Japanese puts no space before です.
  Rejection listed = *result.Error;
  listed.Reason = StopKind::Mismatch;
  EXPECT_EQ(RejectionText(grammar, listed, Lang::Ja, 5),
            "1 行目 4 列目: ここで受け付けるのは then または else または do または } または + ほか "
            "4 個です");
  EXPECT_EQ(RejectionText(grammar, listed, Lang::En, 5),
            "line 1, column 4: expected then or else or do or } or + and 4 more");
}

TEST(Rejections, NoneWhenAcceptedAndTheTokenInJapanese) {
  const Grammar grammar = Testing::SampleGrammar();
  std::vector<TokenCls> tokens;
  Tokenize("id", tokens);
  EXPECT_FALSE(TraceParse(grammar, StartSymbol(grammar), tokens, {}).Error);
  Tokenize("( id + \u3000", tokens);
  const ParseRun rejected = TraceParse(grammar, StartSymbol(grammar), tokens, {});
  ASSERT_TRUE(rejected.Error);
  EXPECT_EQ(rejected.Error->Token, 3u);
  EXPECT_EQ(RejectionText(grammar, *rejected.Error, Lang::Ja),
            "1 行目 8 列目: このトークンは文法の終端記号ではありません（T の行で空でない欄: "
            "(、id、const）");
  const struct {
    const char* Grammar;
    const char* Program;
    const char* Expected;
  } japanese[] = {
      {"E := E + a | a", "a + a",
       "1 行目 1 列目: 「a」の位置で E "
       "の展開が終わりません。その列の欄をたどると、後ろに記号を残した"
       "まま E に戻ります（左再帰）"},
      {"A := B | a\r\nB := A", "a",
       "1 行目 1 列目: 「a」の位置で A の展開が終わりません。その列の欄をたどると、A だけに戻ります"
       "（循環）"},
      {"S := ( S ) | #\r\nT := x", "( x",
       "1 行目 3 列目: M[S,x] は空欄です（S の行で空でない欄: (、)、$）"},
  };
  for (const auto& c : japanese) {
    const Grammar other = Testing::Build(c.Grammar);
    Tokenize(c.Program, tokens);
    const ParseRun run = TraceParse(other, StartSymbol(other), tokens, {});
    ASSERT_TRUE(run.Error) << c.Program;
    EXPECT_EQ(RejectionText(other, *run.Error, Lang::Ja), c.Expected) << c.Program;
  }
}

}  // namespace
}  // namespace Orvane
