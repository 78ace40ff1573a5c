#include <gtest/gtest.h>

#include "tests/Support.h"
#include "text/Cursor.h"
#include "text/Visible.h"

namespace Orvane {
namespace {

using Pieces = std::vector<std::string>;

struct SplitCase {
  std::string text;
  std::string delim;
  Pieces expected;
};

TEST(SplitText, CutsAtEveryDelimiterKeepingEmptyPieces) {
  const std::vector<SplitCase> cases = {
      {"", "\r\n", {""}},
      {"E := T E'", ":=", {"E ", " T E'"}},
      {"a\r\nb\r\n", "\r\n", {"a", "b", ""}},
      {"\r\na", "\r\n", {"", "a"}},
      {"a\r\n\r\nb", "\r\n", {"a", "", "b"}},
      {" x  y ", " ", {"", "x", "", "y", ""}},
      {"a", "\r\n", {"a"}},
      {"abc", "|", {"abc"}},
      {"\r", "\r\n", {"\r"}},
      {"a|b|", "|", {"a", "b", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitText(c.text, c.delim), c.expected) << c.text;
}

TEST(ReplaceAll, ReplacesLeftToRightWithoutRescanning) {
  EXPECT_EQ(ReplaceAll("abc", "\t", " "), "abc");
  EXPECT_EQ(ReplaceAll("a\t\tb", "\t", " "), "a  b");
  EXPECT_EQ(ReplaceAll("a\r\n", "\r\n", " "), "a ");
  // The inserted text is never searched: three spaces become two, not one.
  EXPECT_EQ(ReplaceAll("a   b", "  ", " "), "a  b");
  EXPECT_EQ(ReplaceAll("\r\n\r\n", "\r\n", " "), "  ");
}

TEST(CollapseSpaces, ShrinksEveryRunToOne) {
  EXPECT_EQ(CollapseSpaces("  a   b    c "), " a b c ");
  EXPECT_EQ(CollapseSpaces("a\t \tb"), "a\t \tb");
  EXPECT_EQ(CollapseSpaces(""), "");
}

// A trim takes the characters it is named, and only at their end of the text.
TEST(Trim, RemovesOnlyTheCharactersNamed) {
  struct Case {
    std::string_view Text, AtStart, AtEnd, Kept;
  };
  const Case cases[] = {
      {"  a b  ", " ", " ", "a b"},
      {"   ", " ", " ", ""},
      {"", " ", " ", ""},
      {"\ta\t", " ", " ", "\ta\t"},
      {"\u3000a\u3000", " ", " ", "\u3000a\u3000"},
      {" a\r\n", " ", " ", "a\r\n"},
      {" \ta b\t \r", " \t", " \t\r", "a b"},
      {"\ra\r", " \t", " \t\r", "\ra"},
      {"\t \r", " \t", " \t\r", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Trim(c.Text, c.AtStart, c.AtEnd), c.Kept) << c.Text;
  }
  EXPECT_EQ(Trim("  a  ", kSpace), "a");
}

// Every character that shows nothing or turns the text around is spelt out, by its code point
// beyond the C0 controls; every other text, malformed UTF-8 included, stays as it is.
TEST(VisibleText, SpellsControlsAndInvisibleCharacters) {
  const struct {
    std::string text;
    std::string expected;
  } cases[] = {
      {"id", "id"},
      {"a\tb\r\n\x1b\x7f", R"(a\tb\r\n\x1b\x7f)"},
      {"\u202Eevil", R"(\u202eevil)"},
      {"\u2066x\u2069\u200E\u200F\u061C", R"(\u2066x\u2069\u200e\u200f\u061c)"},
      {"a\u200Bb\u200Dc\uFEFF\u00AD\u2060", R"(a\u200bb\u200dc\ufeff\u00ad\u2060)"},
      {"\u0085\u2028\u2029", R"(\u0085\u2028\u2029)"},
      {"\U000E0041\U000E0001", R"(\U000e0041\U000e0001)"},
      // Spaces that look like spaces, and letters near the spelt ranges, stay.
      {"\u3000\u00A0\u00E9\u2030\u2065\uFFFC\U000E0100",
       "\u3000\u00A0\u00E9\u2030\u2065\uFFFC\U000E0100"},
      {"\\u202e", R"(\u202e)"},
      {"\xE2\x80", "\xE2\x80"},
      {"\xE2\x80\xAEx\xC2", R"(\u202ex)"
                            "\xC2"},
      {"\xC0\xAE\xED\xA0\x80", "\xC0\xAE\xED\xA0\x80"},
  };
  for (const auto& c : cases) EXPECT_EQ(VisibleText(c.text), c.expected) << c.text;
}

TEST(IsTerminal, DecidesByTheFirstCharacter) {
  for (const char* nonterminal : {"", "A", "Z", "E'", "Slist"}) {
    EXPECT_FALSE(IsTerminal(nonterminal)) << nonterminal;
  }
  for (const char* terminal : {"a", "id", "#", "$", "0", "[", "@", "\uFF21", "\u3042x"}) {
    EXPECT_TRUE(IsTerminal(terminal)) << terminal;
  }
}

TEST(SymbolList, LooksUpByExactEquality) {
  SymbolList list;
  EXPECT_EQ(IndexOf("E", list), -1);
  AddIfAbsent("E", list);
  AddIfAbsent("E'", list);
  EXPECT_EQ(IndexOf("E", list), 1);
  EXPECT_EQ(IndexOf("E'", list), 2);
  EXPECT_EQ(IndexOf("e", list), -1);
  EXPECT_EQ(IndexOf("E ", list), -1);
}

TEST(SymbolList, InsertsOnceAndKeepsOrder) {
  SymbolList list;
  AddIfAbsent("x", list);
  AddIfAbsent("x", list);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_TRUE(SetInsert("y", list));
  EXPECT_FALSE(SetInsert("x", list));
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.At(2), "y");
}

// Past a handful of entries the list looks values up through its index; positions and results
// must stay those of the plain walk, the last equal element included.
TEST(SymbolList, LargeListsKeepPositions) {
  SymbolList list;
  for (int i = 0; i < 1000; ++i) EXPECT_TRUE(SetInsert("s" + std::to_string(i), list));
  for (int i = 0; i < 1000; ++i) {
    EXPECT_FALSE(SetInsert("s" + std::to_string(i), list));
    ASSERT_EQ(IndexOf("s" + std::to_string(i), list), i + 1);
  }
  EXPECT_EQ(IndexOf("s1000", list), -1);
  list.Append("s3");
  EXPECT_EQ(IndexOf("s3", list), 1001);
  SymbolList small;
  small.Append("a");
  small.Append("a");
  EXPECT_EQ(IndexOf("a", small), 2);
}

// The index is built when the list reaches its size for it; duplicates appended before must still
// answer with the last position, a copy must answer alike and grow on its own, and any bytes
// make a value.
// Pieces written into room of a given size: one character, short pieces copied byte by byte
// and long ones copied at once.
struct CursorCase {
  size_t room;
  std::vector<std::string> pieces;  // a piece of one character goes through Put(char)
};

void WriteAll(std::string& room, const CursorCase& c) {
  Cursor out(room.data(), room.data() + room.size());
  for (const std::string& piece : c.pieces) {
    if (piece.size() == 1) {
      out.Put(piece[0]);
    } else {
      out.Put(piece);
    }
  }
}

TEST(Cursor, FillsItsRoomExactly) {
  const std::vector<CursorCase> cases = {
      {0, {}},
      {1, {"x"}},
      {5, {"ab", "c", "de"}},
      {20, {"0123456789abcdefghij"}},
      {21, {"[", "0123456789abcdefghij"}},
  };
  for (const CursorCase& c : cases) {
    std::string room(c.room, '\0');
    WriteAll(room, c);
    std::string joined;
    for (const std::string& piece : c.pieces) joined += piece;
    EXPECT_EQ(room, joined);
  }
}

// A count that falls short of what is written stops at the write that overruns it, not after.
TEST(Cursor, AWritePastTheEndStops) {
#ifdef NDEBUG
  GTEST_SKIP() << "asserts are off in this build";
#else
  const std::vector<CursorCase> cases = {
      {0, {"x"}},
      {2, {"ab", "c"}},
      {3, {"abcd"}},
      {19, {"0123456789abcdefghij"}},
      {4, {"ab", "0123456789abcdefghij"}},
  };
  for (const CursorCase& c : cases) {
    // Room for the pieces, of which the cursor is told only the first c.room bytes.
    std::string room(64, '\0');
    room.resize(c.room);
    room.reserve(64);
    EXPECT_DEATH(WriteAll(room, c), "Put|Left") << c.room;
  }
#endif
}

TEST(SymbolList, IndexBuiltLateCopiedAndByteExact) {
  using namespace std::string_literals;
  SymbolList list;
  list.Append("d");
  list.Append("d");
  list.Append(""s);
  list.Append("\0"s);
  for (int i = 0; list.Count() < 40; ++i) list.Append("s" + std::to_string(i));
  EXPECT_EQ(IndexOf("d", list), 2);
  EXPECT_EQ(IndexOf("", list), 3);
  EXPECT_EQ(IndexOf("\0"s, list), 4);
  EXPECT_EQ(IndexOf("\0\0"s, list), -1);
  SymbolList copy = list;
  EXPECT_TRUE(SetInsert("new", copy));
  EXPECT_EQ(IndexOf("new", copy), 41);
  EXPECT_EQ(IndexOf("new", list), -1);
  EXPECT_EQ(IndexOf("s35", copy), IndexOf("s35", list));
}

}  // namespace
}  // namespace Orvane
