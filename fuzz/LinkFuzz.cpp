// The page's links as the page opens them (the core reads them for it): the first byte picks
// what the rest is.
//   0: an address's fragment. Its reply is one JSON value; an exercise's link names the same
//      exercise written plainly; a share link's texts are UTF-8 and come back from a link of
//      their own.
//   1: a raw DEFLATE stream. It inflates as zlib inflates it (the same bytes, or the same
//      refusal, or both past the limit), and the same again inside a link; base64 in both
//      alphabets, padded or not, gives the bytes back.
//   2: the JSON inside a link, deflated by zlib in the way the next byte picks. Texts come only
//      from one JSON value, and come back from a link of their own.
//   3: a grammar, NUL, a program, written as the page's JSON and deflated as in 2: the link
//      gives both back, when both are UTF-8, and is broken otherwise.
// Without zlib (ORVANE_FUZZ_ZLIB unset) the streams are stored blocks and 1 compares nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "exercise/Exercise.h"
#include "fuzz/Formats.h"
#include "fuzz/FuzzSupport.h"
#include "text/Inflate.h"
#include "text/Json.h"
#include "text/Link.h"
#include "views/LinkJson.h"

#ifdef ORVANE_FUZZ_ZLIB
#include <zlib.h>
#endif

namespace Orvane {
namespace {

using Fuzz::Require;

// The link's text limit, smaller than the page's, so that a run does not spend itself on the
// megabytes a short stream may hold.
constexpr LinkLimits kLimits{1000000, 1 << 18};

std::string Base64(std::string_view bytes, bool url, bool pad) {
  const char* alphabet = url ? "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"
                             : "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  std::uint32_t bits = 0;
  int held = 0;
  for (const char c : bytes) {
    bits = (bits << 8 | static_cast<unsigned char>(c)) & 0xFFFFFF;
    held += 8;
    while (held >= 6) {
      held -= 6;
      text += alphabet[bits >> held & 0x3F];
    }
  }
  if (held > 0) text += alphabet[bits << (6 - held) & 0x3F];
  while (pad && text.size() % 4 != 0) text += '=';
  return text;
}

// Stored blocks of up to block bytes, the last one final.
std::string StoredStream(std::string_view bytes, size_t block) {
  std::string stream;
  do {
    const size_t length = std::min(bytes.size(), block);
    stream += static_cast<char>(length == bytes.size() ? 1 : 0);
    for (const unsigned value : {unsigned(length), unsigned(length ^ 0xFFFF)}) {
      stream += static_cast<char>(value & 0xFF);
      stream += static_cast<char>(value >> 8);
    }
    stream.append(bytes.substr(0, length));
    bytes.remove_prefix(length);
  } while (!bytes.empty());
  return stream;
}

// The bytes deflated, in the way how picks: zlib's level and strategy, or stored blocks of a
// few bytes each (the only way without zlib).
std::string Deflate(std::string_view bytes, std::uint8_t how) {
#ifdef ORVANE_FUZZ_ZLIB
  if (how / 10 % 6 == 5) return StoredStream(bytes, 1 + how % 10);
  constexpr int kStrategies[] = {Z_DEFAULT_STRATEGY, Z_FILTERED, Z_HUFFMAN_ONLY, Z_RLE, Z_FIXED};
  z_stream z{};
  Require(deflateInit2(&z, how % 10, Z_DEFLATED, -15, 8, kStrategies[how / 10 % 6]) == Z_OK);
  std::string stream(deflateBound(&z, uLong(bytes.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = uInt(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(stream.data());
  z.avail_out = uInt(stream.size());
  Require(deflate(&z, Z_FINISH) == Z_STREAM_END);
  stream.resize(z.total_out);
  deflateEnd(&z);
  return stream;
#else
  return StoredStream(bytes, 1 + how % 10);
#endif
}

// A share link of two texts, as the page makes one.
std::string LinkOf(std::string_view grammar, std::string_view program, std::uint8_t how) {
  std::string json = "{\"g\":";
  AppendJsonString(json, grammar);
  json += ",\"p\":";
  AppendJsonString(json, program);
  json += '}';
  return "v1." + Base64(Deflate(json, how), how & 1, how & 2);
}

// A share link's texts come back from a link of their own.
void RequireRoundTrip(const LinkTexts& link, std::uint8_t how) {
  Require(Fuzz::IsUtf8(link.Grammar) && Fuzz::IsUtf8(link.Program));
  const LinkTexts again = ReadTextsLink(LinkOf(link.Grammar, link.Program, how));
  Require(again.Fault == LinkFault::None);
  Require(again.Grammar == link.Grammar && again.Program == link.Program);
}

void CheckFragment(std::string_view fragment) {
  const std::string reply = LinkJson(fragment, kLimits);
  Require(Fuzz::IsJson(reply));
  if (const auto exercise = ReadExerciseLink(fragment)) {
    Require(exercise->Level >= kMinLevel && exercise->Level <= kMaxLevel);
    Require(exercise->Seed < 1000000000);
    const std::string plain = "exercise=" + std::string(ExerciseKindName(exercise->Kind)) + "." +
                              std::to_string(exercise->Level) + "." +
                              std::to_string(exercise->Seed);
    Require(fragment.starts_with(plain.substr(0, plain.rfind('.') + 1)));
    const auto again = ReadExerciseLink(plain);
    Require(again && again->Kind == exercise->Kind && again->Level == exercise->Level &&
            again->Seed == exercise->Seed);
    Require(reply.starts_with("{\"exercise\""));
    return;
  }
  const LinkTexts link = ReadTextsLink(fragment, kLimits);
  Require(fragment.empty() ? reply == "{}"
                           : reply.starts_with("{\"error\"") == (link.Fault != LinkFault::None));
  if (link.Fault == LinkFault::None) RequireRoundTrip(link, std::uint8_t(fragment.size()));
}

#ifdef ORVANE_FUZZ_ZLIB
// zlib's reading of a raw stream, to at most limit bytes.
Inflated ZlibInflate(std::string_view stream, size_t limit) {
  Inflated result;
  z_stream z{};
  Require(inflateInit2(&z, -15) == Z_OK);
  std::string out(limit + 1, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
  z.avail_in = uInt(stream.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  const int status = inflate(&z, Z_FINISH);
  if (status == Z_STREAM_END && z.avail_in == 0) {
    result.Status = InflateStatus::Done;
    out.resize(z.total_out);
    result.Bytes = std::move(out);
  } else if ((status == Z_OK || status == Z_BUF_ERROR) && z.avail_out == 0) {
    result.Status = InflateStatus::TooLarge;
  }
  inflateEnd(&z);
  return result;
}
#endif

void CheckStream(std::string_view stream) {
  const Inflated inflated = Inflate(stream, kLimits.Text);
  Require(inflated.Status == InflateStatus::Done || inflated.Bytes.empty());
#ifdef ORVANE_FUZZ_ZLIB
  const Inflated zlib = ZlibInflate(stream, kLimits.Text);
  Require(inflated.Status == zlib.Status && inflated.Bytes == zlib.Bytes);
#endif
  // Base64 both ways, in both alphabets, with and without padding.
  for (const bool url : {false, true}) {
    for (const bool pad : {false, true}) {
      Require(DecodeBase64(Base64(stream, url, pad)) == std::string(stream));
    }
  }
  const LinkTexts link = ReadTextsLink("v1." + Base64(stream, true, false), kLimits);
  if (inflated.Status == InflateStatus::TooLarge) Require(link.Fault == LinkFault::TooLarge);
  if (inflated.Status == InflateStatus::Broken) Require(link.Fault == LinkFault::Broken);
  if (link.Fault == LinkFault::None) RequireRoundTrip(link, std::uint8_t(stream.size()));
}

void CheckJson(std::string_view json, std::uint8_t how) {
  const LinkTexts link = ReadTextsLink("v1." + Base64(Deflate(json, how), how & 1, how & 2));
  if (link.Fault != LinkFault::None) return;
  const std::string_view bare = json.starts_with("\xEF\xBB\xBF") ? json.substr(3) : json;
  Require(Fuzz::IsUtf8(json) && Fuzz::IsJson(bare) && bare.find('{') != bare.npos);
  RequireRoundTrip(link, std::uint8_t(how + 1));
}

void CheckTexts(std::string_view texts, std::uint8_t how) {
  const auto [grammar, program] = Fuzz::SplitInput(texts);
  const LinkTexts link = ReadTextsLink(LinkOf(grammar, program, how));
  if (!Fuzz::IsUtf8(grammar) || !Fuzz::IsUtf8(program)) {
    Require(link.Fault == LinkFault::Broken);
    return;
  }
  Require(link.Fault == LinkFault::None && link.Grammar == grammar && link.Program == program);
}

}  // namespace
}  // namespace Orvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Orvane;
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 4) {
    case 0:
      CheckFragment(rest);
      break;
    case 1:
      CheckStream(rest);
      break;
    case 2:
      if (!rest.empty()) CheckJson(rest.substr(1), std::uint8_t(rest[0]));
      break;
    default:
      if (!rest.empty()) CheckTexts(rest.substr(1), std::uint8_t(rest[0]));
      break;
  }
  return 0;
}
