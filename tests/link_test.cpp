// Share links as the page opens them: raw DEFLATE, base64, the JSON of both texts, exercise
// links, and the reply the page reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "exercise/Exercise.h"
#include "text/Inflate.h"
#include "text/Link.h"
#include "views/LinkJson.h"

namespace Orvane {
namespace {

using namespace std::string_literals;

// The block with its own codes below decodes to exactly this text, trailing space included, so a
// change here needs a new stream there.
const std::string kPangram =
    "The quick brown fox jumps over the lazy dog; pack my box with five dozen liquor jugs. ";

// Streams zlib wrote (raw, level 9 unless said), and streams that break a rule.
TEST(Inflate, DecodesWhatZlibWritesAndRefusesWhatItRefuses) {
  struct Case {
    const char* name;
    // The streams hold zero bytes, so they are strings made with the s suffix: "\x03\x00"s keeps
    // both bytes, where a plain literal would end at the zero.
    std::string stream;
    InflateStatus status;
    std::string bytes;
  };
  // The lowest bit of a block's first byte marks the final block and the next two give its type.
  // So \x01 opens a final stored block, \x03 a final one with fixed codes, \x02 the same but not
  // final, and \x07 has type 3, which DEFLATE does not define. A stored block then gives its
  // length and the complement, low byte first: 5 is 05 00 fa ff.
  const Case cases[] = {
      {"an empty fixed block", "\x03\x00"s, InflateStatus::Done, ""},
      {"stored bytes (level 0)",
       "\x01\x05\x00\xfa\xff"
       "hello"s,
       InflateStatus::Done, "hello"},
      {"fixed codes, a copy overlapping itself", "\x4b\x4c\x4a\x4e\x84\x21\x00"s,
       InflateStatus::Done, "abcabcabcabc"},
      {"a block of its own codes",
       "\x0d\xcb\x5b\x01\x80\x20\x10\x05\xd1\x2a\x37\x81\x05\xac\x61\x01\x50\x5e\x0a\x2c\x6f\xc4"
       "\xf4\xee\xf7\x9c\x39\xac\x42\xee\xee\x7c\x20\x0b\xcd\x08\x4d\x2f\xee\x1e\x52\x05\x0d\x55"
       "\xd0\x38\x7b\xf1\x2d\x5c\x64\x76\x24\xc1\x2e\x2c\x48\x46\xd3\x35\x0b\xed\x86\xe2\xf4\xa9"
       "\x08\xef\x72\xa7\xc2\xaf\xa9\x1b\x7e"s,
       InflateStatus::Done, kPangram},
      {"a thousand bytes, at the limit", "\x4b\x4c\x1c\x05\xa3\x60\x14\x0c\x77\x00\x00"s,
       InflateStatus::Done, std::string(1000, 'a')},
      {"nothing", "", InflateStatus::Broken, ""},
      {"a byte after the final block", "\x03\x00\x00"s, InflateStatus::Broken, ""},
      {"no final block", "\x02\x00"s, InflateStatus::Broken, ""},
      {"bytes, then no final block", "\x0a\x03\x03\x00"s, InflateStatus::Broken, ""},
      {"cut in the middle", "\x4b\x4c\x4a\x4e\x84"s, InflateStatus::Broken, ""},
      {"a block of type 3", "\x07"s, InflateStatus::Broken, ""},
      {"a stored length without its complement", "\x01\x05\x00\x00\x00hello"s,
       InflateStatus::Broken, ""},
      {"stored bytes cut short",
       "\x01\x05\x00\xfa\xff"
       "hel"s,
       InflateStatus::Broken, ""},
      {"a copy from before the first byte", "\x03\x02\x00"s, InflateStatus::Broken, ""},
  };
  for (const Case& c : cases) {
    // The limit is inclusive: the row of a thousand letters fills it exactly and must still be
    // Done.
    const Inflated inflated = Inflate(c.stream, 1000);
    EXPECT_EQ(inflated.Status, c.status) << c.name;
    // The broken rows expect no bytes at all, so what was decoded before the fault must not be
    // handed out, as in the row that has bytes but no final block.
    EXPECT_EQ(inflated.Bytes, c.bytes) << c.name;
  }
  // One byte over the limit, by a copy and by stored bytes.
  EXPECT_EQ(Inflate("\x4b\x4c\x1c\x05\xa3\x60\x14\x0c\x77\x00\x00"s, 999).Status,
            InflateStatus::TooLarge);
  // Both streams were Done under the limit of 1000, so only the smaller limit can change their
  // status, and it must read TooLarge, not Broken.
  EXPECT_EQ(Inflate("\x01\x05\x00\xfa\xff"
                    "hello"s,
                    4)
                .Status,
            InflateStatus::TooLarge);
}

TEST(Link, Base64InEitherAlphabet) {
  EXPECT_EQ(DecodeBase64("aGk"), "hi");
  EXPECT_EQ(DecodeBase64("aGk="), "hi");
  // "-" and "_" stand for the same values, 62 and 63, as "+" and "/" do in the other alphabet.
  EXPECT_EQ(DecodeBase64("-_-_"), DecodeBase64("+/+/"));
  // Empty text decodes to an empty string, which is a result and not a failure.
  EXPECT_EQ(DecodeBase64(""), "");
  // A single character carries six bits, less than a byte, so no padding can complete it. Padding
  // may be left out, but where it stands it must have the right length and come last: "aGk" takes
  // one "=", not two. Spaces are not skipped.
  for (const char* broken : {"a", "aGk==", "aG=k", "a===", "aG k", "@@"}) {
    EXPECT_FALSE(DecodeBase64(broken)) << broken;
  }
}

// A link whose JSON is held in stored blocks, base64url.
std::string LinkTo(std::string_view json) {
  // Writing the stream by hand needs no compressor and carries the JSON byte for byte, malformed
  // JSON included. The loop tests at its end so that even an empty text gets one final block,
  // without which the stream would be broken.
  std::string stream;
  do {
    // A stored block's length field has 16 bits, so longer texts are split.
    const size_t size = std::min<size_t>(json.size(), 0xFFFF);
    // The type bits of a stored block are zero and the rest of the byte is padding, so the whole
    // byte is just the final flag, set when this block takes all that is left.
    stream += static_cast<char>(size == json.size() ? 1 : 0);
    // The complement is masked because size_t is wider than the 16-bit field. Both halves are
    // written low byte first.
    for (const size_t half : {size, ~size & 0xFFFF}) {
      stream += static_cast<char>(half & 0xFF);
      stream += static_cast<char>(half >> 8 & 0xFF);
    }
    stream += json.substr(0, size);
    // json is the function's own view, so shortening it leaves the caller's text alone. It must
    // come after the append, which reads from the front.
    json.remove_prefix(size);
  } while (!json.empty());
  const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string text = "v1.";
  unsigned bits = 0;
  int held = 0;
  for (const char c : stream) {
    // The cast keeps bytes from 0x80 up from being sign-extended over the bits already held. The
    // mask drops old bits; at most 13 are ever waiting, five or fewer left over and eight new.
    bits = (bits << 8 | static_cast<unsigned char>(c)) & 0xFFFFFF;
    // held counts the bits not yet written. Three bytes make four characters: after the first, 8
    // bits give one character and leave 2; after the second, 10 give one and leave 4; after the
    // third, 12 give two and leave none.
    for (held += 8; held >= 6;) text += alphabet[bits >> (held -= 6) & 0x3F];
  }
  // The 2 or 4 bits left over are moved to the top of a last character and filled up with zeros.
  // No "=" follows, as in the links the page makes.
  if (held > 0) text += alphabet[bits << (6 - held) & 0x3F];
  return text;
}

TEST(Link, ReadsTheTextsOfAnObjectOfTwoStrings) {
  struct Case {
    const char* name;
    std::string json;
    LinkFault fault;
    std::string grammar, program;
  };
  // At 100000 bytes this is also longer than one stored block can hold, so its row makes LinkTo
  // write two blocks and the reader join them.
  const std::string deep = std::string(50000, '[') + std::string(50000, ']');
  const Case cases[] = {
      {"both", R"({"g":"S := a\n","p":"a"})", LinkFault::None, "S := a\n", "a"},
      {"spaces, other members, the last of each",
       " {\"x\": [1, -2.5E+3, {\"y\": null}],\n"
       "\t\"g\": \"a\", \"p\": \"\", \"g\": \"b\", \"z\": true } ",
       LinkFault::None, "b", ""},
      {"escapes", R"({"g":"\"\\\/\b\f\n\r\t\u0000\u00e9","p":"\u0067"})", LinkFault::None,
       "\"\\/\b\f\n\r\t\0\xC3\xA9"s, "g"},
      {"a key escaped", R"({"\u0067":"a","p":"b"})", LinkFault::None, "a", "b"},
      {"a pair of surrogates, and lone ones", R"({"g":"\ud83d\ude00","p":"\ud800\udbff x\udc00"})",
       LinkFault::None, "\xF0\x9F\x98\x80", "\xEF\xBF\xBD\xEF\xBF\xBD x\xEF\xBF\xBD"},
      {"a byte-order mark first", "\xEF\xBB\xBF{\"g\":\"a\",\"p\":\"b\"}", LinkFault::None, "a",
       "b"},
      {"UTF-8 as it is", "{\"g\":\"\xE6\x96\x87\",\"p\":\"\"}", LinkFault::None, "\xE6\x96\x87",
       ""},
      {"nesting deeper than any stack", "{\"x\":" + deep + ",\"g\":\"\",\"p\":\"\"}",
       LinkFault::None, "", ""},
      {"no program", R"({"g":"a"})", LinkFault::Broken, "", ""},
      {"a number for the grammar", R"({"g":1,"p":"b"})", LinkFault::Broken, "", ""},
      {"the last grammar not a string", R"({"g":"a","p":"b","g":[]})", LinkFault::Broken, "", ""},
      {"the texts in an inner object", R"({"x":{"g":"a","p":"b"}})", LinkFault::Broken, "", ""},
      {"an array", R"(["g","p"])", LinkFault::Broken, "", ""},
      {"more after the object", R"({"g":"a","p":"b"} x)", LinkFault::Broken, "", ""},
      {"a leading zero", R"({"n":01,"g":"a","p":"b"})", LinkFault::Broken, "", ""},
      {"a comma too many", R"({"g":"a","p":"b",})", LinkFault::Broken, "", ""},
      {"a line break unescaped", "{\"g\":\"a\nb\",\"p\":\"\"}", LinkFault::Broken, "", ""},
      {"a bad escape", R"({"g":"\x","p":""})", LinkFault::Broken, "", ""},
      {"not UTF-8", "{\"g\":\"\xC3\",\"p\":\"\"}", LinkFault::Broken, "", ""},
      {"an unclosed string", R"({"g":"a,"p":""})", LinkFault::Broken, "", ""},
  };
  for (const Case& c : cases) {
    const LinkTexts link = ReadTextsLink(LinkTo(c.json));
    EXPECT_EQ(link.Fault, c.fault) << c.name;
    // For the broken rows both texts must be empty, even where a good "g" and "p" were read before
    // the fault.
    EXPECT_EQ(link.Grammar, c.grammar) << c.name;
    EXPECT_EQ(link.Program, c.program) << c.name;
  }
}

TEST(Link, SaysWhyAFragmentIsNoLink) {
  // As the page makes one: deflated, base64url without padding.
  const LinkTexts made = ReadTextsLink("v1.q1ZKV7JSClawslVIjMlT0lEqAHITlWoB");
  EXPECT_EQ(made.Fault, LinkFault::None);
  EXPECT_EQ(made.Grammar, "S := a\n");
  EXPECT_EQ(made.Program, "a");
  // The prefix "v1." decides between the faults: without it the text is no link at all, with it
  // any content that cannot be read is a broken one.
  EXPECT_EQ(ReadTextsLink("other").Fault, LinkFault::NotALink);
  EXPECT_EQ(ReadTextsLink("").Fault, LinkFault::NotALink);
  EXPECT_EQ(ReadTextsLink("v1.@@not-base64@@").Fault, LinkFault::Broken);
  // This is valid base64 for 48 zero bytes, but no valid stream: it opens a stored block of length
  // 0 whose complement is 0 instead of FFFF.
  EXPECT_EQ(ReadTextsLink("v1." + std::string(64, 'A')).Fault, LinkFault::Broken);
  // The same letter repeated is Broken at 64 characters and TooLarge here, so excess size is
  // reported ahead of unreadable content.
  EXPECT_EQ(ReadTextsLink("v1." + std::string(1100000, 'A')).Fault, LinkFault::TooLarge);
  const std::string json = R"({"g":"S := a\n","p":"a"})";
  // The second number limits the inflated JSON, inclusively: these 24 bytes pass at 24 and fail at
  // 23. The first limits the link before it is inflated; at 10 it refuses this one, which has 42
  // characters.
  EXPECT_EQ(ReadTextsLink(LinkTo(json), {1000, json.size()}).Fault, LinkFault::None);
  EXPECT_EQ(ReadTextsLink(LinkTo(json), {1000, json.size() - 1}).Fault, LinkFault::TooLarge);
  EXPECT_EQ(ReadTextsLink(LinkTo(json), {10, 1000}).Fault, LinkFault::TooLarge);
}

TEST(Link, ExerciseLinksNameAKindALevelAndASeed) {
  const auto link = ReadExerciseLink("exercise=recover.5.000000042");
  ASSERT_TRUE(link);
  EXPECT_EQ(link->Kind, ExerciseKind::Recover);
  EXPECT_EQ(link->Level, 5);
  // The seed may have leading zeros and is read as decimal all the same.
  EXPECT_EQ(link->Seed, 42u);
  for (const ExerciseKind kind : kExerciseKinds) {
    const auto named = ReadExerciseLink("exercise=" + std::string(ExerciseKindName(kind)) + ".1.7");
    ASSERT_TRUE(named) << ExerciseKindName(kind);
    EXPECT_EQ(named->Kind, kind);
  }
  // Levels run from 1 to 5 and are one digit, the seed has one to nine digits, and kind names are
  // matched with their case. Nothing may follow the seed.
  for (const char* other :
       {"exercise=Sets.2.1", "exercise=sets.0.1", "exercise=sets.6.1", "exercise=sets.12.1",
        "exercise=sets.2.", "exercise=sets.2.1234567890", "exercise=sets.2.1x", "exercise=sets.2",
        "exercise=bogus.1.1", "exercise=sets.2.-1", "exercise=sets..1", "exercises=sets.2.1"}) {
    EXPECT_FALSE(ReadExerciseLink(other)) << other;
  }
}

TEST(Link, TheReplyThePageReads) {
  // An empty fragment gets an empty object and no error, although ReadTextsLink calls the same
  // text NotALink.
  EXPECT_EQ(LinkJson(""), "{}");
  EXPECT_EQ(LinkJson("exercise=sets.2.17"),
            R"({"exercise": {"kind": "sets", "level": 2, "seed": 17}})");
  // The grammar's line break is escaped again on the way out: the raw string expects a backslash
  // and an n, not a real line break, which JSON forbids inside a string.
  EXPECT_EQ(LinkJson("v1.q1ZKV7JSClawslVIjMlT0lEqAHITlWoB"), R"({"g": "S := a\n", "p": "a"})");
  EXPECT_EQ(LinkJson("other"), R"({"error": "notALink"})");
  EXPECT_EQ(LinkJson("v1.@@"), R"({"error": "brokenLink"})");
  EXPECT_EQ(LinkJson("v1." + std::string(1100000, 'A')), R"({"error": "tooLarge"})");
}

}  // namespace
}  // namespace Orvane
