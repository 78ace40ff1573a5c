#include <gtest/gtest.h>

#include "analysis/Check.h"
#include "tests/Support.h"
#include "views/Analysis.h"
#include "views/CheckText.h"
#include "views/Columns.h"
#include "views/Json.h"
#include "views/Sets.h"
#include "views/TableCsv.h"
#include "views/TableGrid.h"

namespace Orvane {
namespace {

using Testing::Build;
using Testing::SampleGrammar;

CheckReport Check(std::string_view text) { return CheckGrammar(SplitText(text, "\r\n")); }

// The grammars every view is tried on besides the sample.
constexpr std::string_view kConflicting = "S := A a\r\nA := B\r\nB := a | #";
constexpr std::string_view kLeftRecursive = "E := E + T | T\r\nT := id";
constexpr std::string_view kBroken = "S := a X | b\r\nS = c\r\n := d\r\nY := y Y\r\nS := a # | $ |";

TEST(Columns, DisplayWidthCountsTerminalColumns) {
  const struct {
    std::string_view text;
    size_t width;
  } cases[] = {
      {"", 0},
      {"E'", 2},
      {"文法", 4},              // wide characters take two columns
      {"ｉｆ", 4},              // fullwidth Latin too
      {"e\xCC\x81", 1},         // e and a combining acute accent
      {"a\xFF!", 3},            // a stray byte counts as one
      {"\xE6\x96", 2},          // a cut-off character: each byte counts as one
      {"\xF0\x9F\x98\x80", 2},  // an emoji
  };
  for (const auto& c : cases) EXPECT_EQ(DisplayWidth(c.text), c.width) << c.text;
}

TEST(Columns, AlignsCellsAndDropsTrailingSpaces) {
  EXPECT_EQ(AlignColumns({{"", "if", "+"}, {"文", "", "x"}, {"Slist", "a"}}),
            "       if  +\n"
            "文         x\n"
            "Slist  a\n");
  EXPECT_EQ(AlignColumns({}), "");
}

TEST(SetsView, SampleGrammar) {
  EXPECT_EQ(RenderSets(SampleGrammar()),
            R"(nonterminal  nullable  FIRST                  FOLLOW
S            no        if while { ( id const  $ else , }
E            no        ( id const             $ then do ) else , }
Slist        no        if while { ( id const  }
T            no        ( id const             + $ then do ) else , }
E'           yes       + #                    $ then do ) else , }
F            no        ( id const             * + $ then do ) else , }
T'           yes       * #                    + $ then do ) else , }
Slist'       yes       , #                    }
)");
}

TEST(SetsView, OtherGrammars) {
  const struct {
    std::string_view grammar;
    std::string text;
  } cases[] = {
      {kConflicting, R"(nonterminal  nullable  FIRST  FOLLOW
S            no        a      $
A            yes       a #    a
B            yes       a #    a
)"},
      {kLeftRecursive, R"(nonterminal  nullable  FIRST  FOLLOW
E            no        id     $ +
T            no        id     $ +
)"},
      // X heads no line and keeps empty sets; "$" on a right side is an ordinary FIRST member.
      {kBroken, R"(nonterminal  nullable  FIRST    FOLLOW
S            yes       a b $ #  $
X            no                 $
Y            no        y
)"},
      {"", "nonterminal  nullable  FIRST  FOLLOW\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(RenderSets(Build(c.grammar)), c.text) << c.grammar;
}

TEST(TableGridView, SampleGrammar) {
  const Grammar grammar = SampleGrammar();
  EXPECT_EQ(
      RenderTableGrid(grammar),
      R"(        if                  then  else  while         do  {          }  +       *       (         )  id        const     ,           $
S       if E then S else S              while E do S      { Slist }                     E            E         E
E                                                                                       T E'         T E'      T E'
Slist   S Slist'                        S Slist'          S Slist'                      S Slist'     S Slist'  S Slist'
T                                                                                       F T'         F T'      F T'
E'                          #     #                   #              #  + T E'                    #                      #           #
F                                                                                       ( E )        id        const
T'                          #     #                   #              #  #       * F T'            #                      #           #
Slist'                                                               #                                                   , S Slist'
(no # column: # is never a lookahead, so its cells stay empty)
)");
  EXPECT_EQ(RenderConflicts(grammar, {}), "No conflicts.\n");
}

TEST(TableGridView, GridsOfOtherGrammars) {
  const struct {
    std::string_view grammar;
    std::string text;
  } cases[] = {
      // Without "#" there is no note; the losing claims leave no trace in the grid.
      {kLeftRecursive, R"(   +  id     $
E     E + T
T     id
)"},
      // A "$" written as a terminal has its own column before the end column; an empty
      // alternative fills its cells too.
      {kBroken, R"(   a    b  y    $  $
S  a X  b       $  (empty)
X
Y          y Y
(no # column: # is never a lookahead, so its cells stay empty)
)"},
      {"", "  $\n"},
      // A right side exactly as wide as a cell may be is shown whole, with no note.
      {"S := a tttttttttttttttttttttttttttttt",
       R"(   a                                 tttttttttttttttttttttttttttttt  $
S  a tttttttttttttttttttttttttttttt
)"},
  };
  for (const auto& c : cases) EXPECT_EQ(RenderTableGrid(Build(c.grammar)), c.text) << c.grammar;
}

// A cell wider than the bound is cut and given whole once under the grid, however many cells
// and headers hold it, so one long symbol cannot widen every column of every row.
TEST(TableGridView, LongCellsAreCutAndGivenOnceUnderTheGrid) {
  const std::string longName(40, 'x');
  const std::string text = "S := " + longName + " A | A\r\nA := a | b " + longName;
  const std::string grid = RenderTableGrid(Build(text));
  const std::string x28(kGridCellWidth - 4, 'x');
  EXPECT_EQ(grid, "   " + x28 + "…[1]  a  b                                 $\n" +  //
                      "S  " + x28 + "…[2]  A  A\n" +                                //
                      "A                                    a  b " + x28.substr(2) + "…[3]\n" +
                      "[1] " + longName + "\n" +    //
                      "[2] " + longName + " A\n" +  //
                      "[3] b " + longName + "\n");
  for (const std::string& line : SplitText(grid, "\n")) {
    if (!line.starts_with("[")) {
      EXPECT_LE(DisplayWidth(line), 4 * (kGridCellWidth + 2));
    }
  }
}

TEST(Columns, CutToWidthKeepsWholeCharacters) {
  EXPECT_EQ(CutToWidth("abcdef", 3), "abc");
  EXPECT_EQ(CutToWidth("abc", 5), "abc");
  EXPECT_EQ(CutToWidth("表の表", 3), "表");
  EXPECT_EQ(CutToWidth("e\u0301x", 1), "e\u0301");
  EXPECT_EQ(CutToWidth("", 4), "");
}

TEST(TableGridView, ExplainsEachConflict) {
  const struct {
    std::string_view grammar;
    std::string text;
  } cases[] = {
      {kConflicting, R"(2 conflicts:
M[A,a]: A := B keeps the cell, since a is in FIRST(B)
  e.g. "a": A := B must be used at "a"
  A := B enters it again, since the right side can vanish and a is in FOLLOW(A): still one rule, by FIRST and by FOLLOW, so no conflict by the textbook's definition; the conflict that causes it is M[B,a]
    e.g. "a": A := B must be used at "a"
M[B,a]: B := a keeps the cell, since a is in FIRST(a)
  e.g. "a a": B := a must be used at the 1st "a"
  B := # loses it, since the right side is empty and a is in FOLLOW(B): FIRST/FOLLOW conflict
    e.g. "a": B := # must be used at "a"
)"},
      {kLeftRecursive, R"(1 conflict:
M[E,id]: E := E + T keeps the cell, since id is in FIRST(E + T)
  e.g. "id + id": E := E + T must be used at the 1st "id"
  E := T loses it, since id is in FIRST(T): FIRST/FIRST conflict
    e.g. "id": E := T must be used at "id"
)"},
      // An empty alternative written without "#" is an empty right side all the same.
      {"S := A a\r\nA := a |", R"(1 conflict:
M[A,a]: A := a keeps the cell, since a is in FIRST(a)
  e.g. "a a": A := a must be used at the 1st "a"
  A := loses it, since the right side is empty and a is in FOLLOW(A): FIRST/FOLLOW conflict
    e.g. "a": A := must be used at "a"
)"},
      // Three claims of one cell: every loser is named against the rule that kept it.
      {"S := A | B | C\r\nA := #\r\nB := #\r\nC := #", R"(1 conflict:
M[S,$]: S := A keeps the cell, since the right side can vanish and $ is in FOLLOW(S)
  e.g. "": S := A must be used at the end of the input
  S := B loses it, since the right side can vanish and $ is in FOLLOW(S): FOLLOW/FOLLOW conflict
    e.g. "": S := B must be used at the end of the input
  S := C loses it, since the right side can vanish and $ is in FOLLOW(S): FOLLOW/FOLLOW conflict
    e.g. "": S := C must be used at the end of the input
)"},
  };
  for (const auto& c : cases) {
    const CheckReport report = Check(c.grammar);
    EXPECT_EQ(RenderConflicts(report.Analysed, report.Conflicts), c.text) << c.grammar;
  }
}

// A field a spreadsheet would run as a formula is read back as the text it is.
TEST(TableCsvView, FieldsAreQuotedAndFormulasNeutralised) {
  const struct {
    std::string_view text;
    std::string expected;
  } cases[] = {
      {"id", "id"},
      {"", ""},
      {"a,b", R"csv("a,b")csv"},
      {"say \"x\"", R"csv("say ""x""")csv"},
      {"=HYPERLINK(\"http://x\")", R"csv("'=HYPERLINK(""http://x"")")csv"},
      {"@SUM(1)", R"csv("'@SUM(1)")csv"},
      {"+cmd", R"csv("'+cmd")csv"},
      {"-2+3", R"csv("'-2+3")csv"},
      {"\tx", "\"'\tx\""},
      {"\rx", "\"'\rx\""},
      {"a=b", "a=b"},
      {"a\nb", "\"a\nb\""},
      {"a\rb", "\"a\rb\""},  // a CR alone ends a row for some spreadsheets
  };
  for (const auto& c : cases) EXPECT_EQ(CsvField(c.text), c.expected) << c.text;
}

TEST(TableCsvView, HostileGrammarWithByteOrderMark) {
  const Grammar g = Build("S := =HYPERLINK(1) A | @SUM(1)\r\nA := -2+3 | #");
  const std::string expected = R"csv(,"'=HYPERLINK(1)","'@SUM(1)","'-2+3",$
S,"'=HYPERLINK(1) A","'@SUM(1)",,
A,,,"'-2+3",#
)csv";
  EXPECT_EQ(TableCsv(g), "\xEF\xBB\xBF" + ReplaceAll(expected, "\n", "\r\n"));
}

TEST(CheckTextView, SummaryAndDetails) {
  const struct {
    std::string_view grammar;
    std::string text;
  } cases[] = {
      {kSampleGrammar, "sample.txt: LL(1), no problems\n"},
      {kConflicting, R"(sample.txt: not LL(1): 2 conflicts
  line 2: M[A,a]: A := B keeps the cell, since a is in FIRST(B)
            e.g. "a": A := B must be used at "a"
            A := B enters it again, since the right side can vanish and a is in FOLLOW(A): still one rule, by FIRST and by FOLLOW, so no conflict by the textbook's definition; the conflict that causes it is M[B,a]
              e.g. "a": A := B must be used at "a"
  line 3: M[B,a]: B := a keeps the cell, since a is in FIRST(a)
            e.g. "a a": B := a must be used at the 1st "a"
            B := # loses it, since the right side is empty and a is in FOLLOW(B): FIRST/FOLLOW conflict
              e.g. "a": B := # must be used at "a"
)"},
      {kLeftRecursive, R"(sample.txt: not LL(1): 1 conflict, 1 error
  line 1: M[E,id]: E := E + T keeps the cell, since id is in FIRST(E + T)
            e.g. "id + id": E := E + T must be used at the 1st "id"
            E := T loses it, since id is in FIRST(T): FIRST/FIRST conflict
              e.g. "id": E := T must be used at "id"
  line 1: direct left recursion: E ⇒ E + T; rewrite it with right recursion
)"},
      // Details run down the file whatever their kind.
      {kBroken, R"(sample.txt: not LL(1): 1 conflict, 7 errors, 1 warning
  line 1: X is used but heads no line
  line 2: write ":=" in place of "=": this line is ignored
  line 3: ignored: nothing stands before ":="
  line 4: warning: Y cannot be reached from the start symbol S
  line 4: Y derives no string of terminals: every alternative uses a nonterminal that never finishes
  line 5: M[S,a]: S := a X keeps the cell, since a is in FIRST(a X)
            no example: X derives no string of terminals
            S := a # loses it, since a is in FIRST(a #): FIRST/FIRST conflict
              e.g. "a": S := a # must be used at "a"
  line 5: # must stand alone as the whole right side: S := a #
  line 5: $ is the end marker and cannot be a terminal: S := $
  line 5: S has an empty alternative; write # for the empty right side
)"},
      {"S := a\r\nX := b", R"(sample.txt: LL(1), 1 warning
  line 2: warning: X cannot be reached from the start symbol S
)"},
      {"S := a |\r\nS := b b", R"(sample.txt: no conflict in the table, but 1 error in the grammar
  line 1: S has an empty alternative; write # for the empty right side
)"},
      {"\r\n", R"(sample.txt: not LL(1): 1 error
  the grammar has no rules: write lines such as S := a S | #
)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RenderCheck("sample.txt", Check(c.grammar)), c.text) << c.grammar;
  }
}

// The witnesses made a batch at a time as the text is written, from the searches the record
// kept, give the text and the JSON of the witnesses held: across the batches of findings and of
// conflicts, witnesses found and not, and the grammars every view is tried on.
TEST(CheckText, WitnessesMadeAsWrittenGiveTheSameText) {
  // 4,200 conflicts, M[S,t0] to M[S,t4199], each claim with a witness of one token.
  std::string wide = "S := X | Y\r\nX :=";
  std::string alternatives;
  for (size_t i = 0; i < 4200; ++i) alternatives += (i > 0 ? " | t" : " t") + std::to_string(i);
  wide += alternatives + "\r\nY :=" + alternatives + "\r\n";
  // 1,200 conflicts of rows the start symbol does not reach: none has a witness.
  std::string unreached;
  for (size_t i = 1200; i-- > 0;) unreached += "N" + std::to_string(i) + " := a | a b\r\n";
  for (const std::string& grammar :
       {wide, unreached, std::string(kConflicting), std::string(kLeftRecursive),
        std::string(kBroken), std::string(kSampleGrammar) + "S := id = E\r\n"}) {
    SCOPED_TRACE(grammar.substr(0, 40));
    const auto held = Analyse(grammar, {}, {.Parse = ParseDepth::None});
    const auto streamed =
        Analyse(grammar, {}, {.StreamWitnesses = true, .Parse = ParseDepth::None});
    ASSERT_TRUE(streamed->Searches);
    for (const CellConflict& conflict : streamed->Check.Conflicts) {
      ASSERT_TRUE(conflict.Witnesses.empty());
    }
    for (const Lang lang : {Lang::En, Lang::Ja}) {
      std::string pieces;
      std::string text;
      const auto take = [&] {
        pieces += text;
        text.clear();
      };
      RenderCheck(text, "g.txt", streamed->Check, lang, take, streamed->Searches.get());
      take();
      EXPECT_EQ(pieces, RenderCheck("g.txt", held->Check, lang));
      pieces.clear();
      std::string whole;
      JsonWriter heldJson(whole);
      WriteCheckJson(heldJson, "g.txt", held->Check, lang);
      JsonWriter streamedJson(text);
      WriteCheckJson(streamedJson, "g.txt", streamed->Check, lang, true, streamed->Searches.get(),
                     take);
      take();
      EXPECT_EQ(pieces, whole);
    }
  }
}

// The report written in pieces, on every core a batch at a time, is the whole text: each piece
// taken away as it comes, the findings down the file, every line once, across the batches.
TEST(CheckText, InPiecesRunsDownTheFile) {
  constexpr size_t kLines = 9000;
  std::string grammar;
  for (size_t i = kLines; i-- > 0;) {
    grammar += "N" + std::to_string(i) + " := a | a b\r\n";
  }
  const CheckReport report = Check(grammar);
  std::string pieces;
  std::string text;
  size_t taken = 0;
  RenderCheck(text, "g.txt", report, Lang::En, [&] {
    pieces += text;
    text.clear();
    ++taken;
  });
  pieces += text;
  EXPECT_EQ(pieces, RenderCheck("g.txt", report));
  EXPECT_GE(taken, report.Findings.size());
  // "  line 12: M[...", the line numbers rising from 1 to the last.
  size_t expected = 1;
  for (const std::string& line : SplitText(pieces, "\n")) {
    if (line.rfind("  line ", 0) != 0) continue;
    const size_t number = std::stoul(line.substr(7));
    if (number == expected) ++expected;
    ASSERT_LT(number, expected) << line;
  }
  EXPECT_EQ(expected, kLines + 1);
}

}  // namespace
}  // namespace Orvane
