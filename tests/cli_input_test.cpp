/*
 * Checks how the bytes of an input file become the text that the commands work on. The first tests
 * take the steps singly: finding ill-formed UTF-8, turning lone line feeds into CR LF and dropping
 * a byte-order mark. The LoadTextTest cases then run LoadText on real files, where these steps
 * meet and errors must name the file. The input encoding is a setting shared by the whole process,
 * so a test that changes it has to set it back.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

#include "cli/Input.h"

namespace Orvane::Cli {
namespace {

struct Utf8Case {
  // A std::string, not a C string, because one case holds a NUL and needs its length given.
  std::string Bytes;
  std::optional<std::size_t> Offset;  // of the first ill-formed sequence, none if well-formed
  const char* What;
};

TEST(FindInvalidUtf8, ByteStrings) {
  // The offset is that of the first byte of the bad sequence, not of the byte where it breaks off:
  // "x\xE2\x82" gives 1. In the case with offset 17, 7 + 2 + 8 bytes come before the stray one;
  // its literal is split because the digits after \x80 would otherwise be read as part of the
  // escape.
  const Utf8Case cases[] = {
      {"", std::nullopt, "empty"},
      {"S := a | #", std::nullopt, "ASCII"},
      {"文法 ： é", std::nullopt, "Japanese and Latin"},
      {"\xC2\x80\xDF\xBF", std::nullopt, "U+0080, U+07FF"},
      {"\xE0\xA0\x80\xEF\xBF\xBF", std::nullopt, "U+0800, U+FFFF"},
      {"\xED\x9F\xBF\xEE\x80\x80", std::nullopt, "U+D7FF, U+E000 around the surrogates"},
      {"\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", std::nullopt, "U+10000, U+10FFFF"},
      {"\xEF\xBB\xBF", std::nullopt, "byte-order mark"},
      {std::string("a\0b", 3), std::nullopt, "NUL is a character"},

      {"\xC0\x80", 0, "overlong 2-byte NUL"},
      {"ab\xC1\xBF", 2, "overlong 2-byte U+007F"},
      {"\xE0\x80\x80", 0, "overlong 3-byte NUL"},
      {"x\xE0\x9F\xBF", 1, "overlong 3-byte U+07FF"},
      {"\xF0\x80\x80\x80", 0, "overlong 4-byte NUL"},
      {"\xF0\x8F\xBF\xBF", 0, "overlong 4-byte U+FFFF"},
      {"\xED\xA0\x80", 0, "surrogate D800"},
      {"id \xED\xBF\xBF", 3, "surrogate DFFF"},
      {"\xED\xB0\x80", 0, "low surrogate DC00"},
      {"\xF4\x90\x80\x80", 0, "U+110000"},
      {"\xF5\x80\x80\x80", 0, "lead byte F5"},
      {"\xF8\x88\x80\x80\x80", 0, "5-byte form"},
      {"ok\xFF", 2, "byte FF"},
      {"\xC2", 0, "2-byte cut at the end"},
      {"x\xE2\x82", 1, "3-byte cut at the end"},
      {"\xF0\x9F\x98", 0, "4-byte cut at the end"},
      {"\xE2\x82x", 0, "3-byte cut by ASCII"},
      {"\xE2\x82\xAC\xE2", 3, "cut after a whole euro sign"},
      {"\x80", 0, "stray continuation"},
      {"a\xBF b", 1, "stray continuation after ASCII"},
      {"\xC2\x80\x80", 2, "continuation after a whole sequence"},
      {"文\xFE", 3, "FE after a 3-byte character"},
      // Past the first eight bytes, which are read as one word when they are ASCII.
      {"12345678\xFF", 8, "FF after eight ASCII bytes"},
      {"1234567\xC2\x80"
       "12345678\x80",
       17, "stray continuation after a word"},
      {"12345678abcdefg\xE2\x82\xAC", std::nullopt, "euro sign across a word's end"},
      {"12345678abcdefg\xE2\x82", 15, "cut at the end after two words"},
  };
  for (const Utf8Case& c : cases) EXPECT_EQ(FindInvalidUtf8(c.Bytes), c.Offset) << c.What;
}

TEST(ToCrLf, LoneLineFeedsOnly) {
  // A line feed gets a CR only when the byte just before it is not one already. So "\r\n\n"
  // changes at its second line feed alone, and in "\n\r" the CR that follows does not count.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"a\nb\n", "a\r\nb\r\n"},
      {"\n\n", "\r\n\r\n"},
      {"a\r\nb\r\n", "a\r\nb\r\n"},
      {"a\rb\r", "a\rb\r"},
      {"\r\r\n", "\r\r\n"},
      {"\r\n\n", "\r\n\r\n"},
      {"\n\r", "\r\n\r"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ToCrLf(text), expected) << text;
}

TEST(DropByteOrderMark, OneLeadingMarkOnly) {
  // Of two marks only the first goes, and the first two bytes of a mark alone are left as they
  // are.
  const std::pair<std::string, std::string> cases[] = {
      {"\xEF\xBB\xBFS := a", "S := a"},
      {"\xEF\xBB\xBF\xEF\xBB\xBFx", "\xEF\xBB\xBFx"},
      {"x\xEF\xBB\xBF", "x\xEF\xBB\xBF"},
      {"\xEF\xBB", "\xEF\xBB"},
      {"", ""},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(DropByteOrderMark(text), expected);
}

// Gives a test one temporary file, which each Write overwrites. Text from an earlier Write must
// therefore be loaded before the next one.
class LoadTextTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& bytes) {
    // Binary mode keeps the line breaks as given, which these tests depend on.
    std::FILE* file = std::fopen(path_.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return path_.string();
  }
  // Removing a file that does not exist is no error, so a test that writes nothing can end here
  // too.
  void TearDown() override { std::filesystem::remove(path_); }

  // The process id keeps test processes that run at the same time from sharing a file.
  std::filesystem::path path_ = std::filesystem::path(::testing::TempDir()) /
                                ("orvane-input-" + std::to_string(::getpid()) + ".txt");
};

TEST_F(LoadTextTest, MarkDroppedAndLinesInCrLf) {
  const std::pair<std::string, std::string> cases[] = {
      {"\xEF\xBB\xBFS := a\n\nF := \xE6\x96\x87\r\n", "S := a\r\n\r\nF := \xE6\x96\x87\r\n"},
      // Lines in CR LF already: the bytes are kept, the mark dropped all the same.
      {"\xEF\xBB\xBFS := a\r\nB := b\r\n", "S := a\r\nB := b\r\n"},
      {"S := a\r\n\r", "S := a\r\n\r"},
      {"\r\n\n", "\r\n\r\n"},
      {"", ""},
  };
  for (const auto& [bytes, expected] : cases) {
    EXPECT_EQ(LoadText(Write(bytes)), expected) << testing::PrintToString(bytes);
  }
}

TEST_F(LoadTextTest, InvalidUtf8NamesFileAndOffsetCountingTheMark) {
  // The mark takes 3 bytes and "S := " takes 5, so the bad sequence is at 8 in the file; counted
  // after the mark it would be 5.
  const std::string path = Write("\xEF\xBB\xBFS := \xC0\xAF");
  try {
    LoadText(path);
    // FAIL returns from the test, so a load that does not throw cannot pass unnoticed.
    FAIL() << "no error";
  } catch (const InputError& error) {
    EXPECT_EQ(std::string(error.what()), path + ": invalid UTF-8 at byte offset 8");
  }
}

TEST_F(LoadTextTest, MissingFileNamesIt) {
  try {
    LoadText(path_.string() + ".absent");
    FAIL() << "no error";
  } catch (const InputError& error) {
    EXPECT_EQ(std::string(error.what()),
              "cannot open " + path_.string() + ".absent: No such file or directory");
  }
}

}  // namespace
}  // namespace Orvane::Cli

namespace Orvane::Cli {
namespace {

// Files from other systems: UTF-16 with its mark, and Shift_JIS only when asked.
TEST_F(LoadTextTest, OtherEncodings) {
  // Ends in CR LF although the inputs below end in a plain line feed, since LoadText converts that
  // as well. The UTF-16 literals hold NUL bytes and so need their length: a 2-byte mark and 8
  // characters of 2 bytes make 18.
  const std::string utf8 = "S := \xE6\x96\x87\xE6\xB3\x95\r\n";  // 文法
  // UTF-16LE and UTF-16BE, each with its byte-order mark.
  EXPECT_EQ(LoadText(Write(std::string("\xFF\xFES\0 \0:\0=\0 \0\x87\x65\xD5\x6C\n\0", 18))), utf8);
  EXPECT_EQ(LoadText(Write(std::string("\xFE\xFF\0S\0 \0:\0=\0 \x65\x87\x6C\xD5\0\n", 18))), utf8);
  // Only the mark goes: a U+FEFF after it is the file's own, for the check to point out.
  EXPECT_EQ(LoadText(Write(std::string("\xFF\xFE\xFF\xFES\0", 6))), "\xEF\xBB\xBFS");
  const std::string sjis = Write("S := \x95\xB6\x96\x40\n");
  try {
    LoadText(sjis);
    FAIL() << "no error";
  } catch (const InputError& error) {
    EXPECT_EQ(std::string(error.what()),
              sjis +
                  ": invalid UTF-8 at byte offset 5; it looks like Shift_JIS (CP932): read it "
                  "with --encoding cp932");
  }
  // LoadText takes no encoding argument; it follows this setting, which stays in force until the
  // next call. The file refused above now loads as the same text as the UTF-16 ones.
  SetInputEncoding(Encoding::Cp932);
  EXPECT_EQ(LoadText(sjis), utf8);
  try {
    // 81 opens a two-byte character, and a line feed cannot be its second byte. This Write also
    // replaces the file that sjis names.
    LoadText(Write("S := \x81\n"));
    FAIL() << "no error";
  } catch (const InputError& error) {
    EXPECT_NE(std::string(error.what()).find(": not valid Shift_JIS (CP932)"), std::string::npos);
  }
  // Back to UTF-8, which the next check and any later test in this process expect.
  SetInputEncoding(Encoding::Utf8);
  // Bytes that are neither: no hint.
  try {
    LoadText(Write("S := \xFF\xFF\n"));
    FAIL() << "no error";
  } catch (const InputError& error) {
    EXPECT_EQ(std::string(error.what()).find("Shift_JIS"), std::string::npos);
  }
  // Every name an editor or a locale gives each encoding, in any case.
  const std::pair<const char*, Encoding> names[] = {
      {"CP932", Encoding::Cp932},       {"Shift_JIS", Encoding::Cp932}, {"sjis", Encoding::Cp932},
      {"Windows-31J", Encoding::Cp932}, {"utf-8", Encoding::Utf8},      {"UTF8", Encoding::Utf8},
  };
  for (const auto& [name, encoding] : names) EXPECT_EQ(ParseEncoding(name), encoding) << name;
  // Near misses are refused: "cp93" is a name cut short, and "shift-jis" has a hyphen where the
  // accepted name has an underscore.
  for (const char* name : {"latin1", "utf-16", "cp93", "shift-jis", ""}) {
    EXPECT_THROW(ParseEncoding(name), CliError) << name;
  }
}

}  // namespace
}  // namespace Orvane::Cli
