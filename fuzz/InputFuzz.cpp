// File decoding, as orvane-cli and the study window read a file: the first byte of an input
// picks the encoding asked for (even: UTF-8, odd: Shift_JIS), the rest are the file's bytes.
// Whatever the bytes, decoding returns a text or refuses the file in one line that names it; a
// text is UTF-8 with every line ended by CR LF, says what the bytes say, and decodes to itself
// again from its own encoding.
#include <iconv.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "text/Input.h"
#include "text/Text.h"

namespace Orvane {
namespace {

using Fuzz::Require;

constexpr char kName[] = "input.txt";

// The text in another encoding, by iconv; nothing where a character has no form there.
std::optional<std::string> FromUtf8(const std::string& text, const char* to) {
  const iconv_t converter = iconv_open(to, "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string in = text;
  std::string out(text.size() * 4 + 16, '\0');
  char* inAt = in.data();
  char* outAt = out.data();
  std::size_t inLeft = in.size(), outLeft = out.size();
  const std::size_t result = iconv(converter, &inAt, &inLeft, &outAt, &outLeft);
  iconv_close(converter);
  if (result == static_cast<std::size_t>(-1) || inLeft != 0) return std::nullopt;
  out.resize(out.size() - outLeft);
  return out;
}

// Line breaks aside: LF and CR LF read alike.
std::string Lines(std::string_view text) { return ReplaceAll(text, "\r\n", "\n"); }

std::optional<std::string> Decode(const std::string& bytes, Encoding encoding) {
  try {
    return DecodeText(bytes, kName, encoding);
  } catch (const InputError& error) {
    const std::string_view line = error.what();
    Require(line.starts_with(std::string(kName) + ": ") && line.find('\n') == line.npos);
    return std::nullopt;
  }
}

void CheckDecoding(const std::string& bytes, Encoding encoding) {
  const std::optional<std::string> text = Decode(bytes, encoding);
  if (!text) return;
  Require(!FindInvalidUtf8(*text));
  for (size_t at = text->find('\n'); at != std::string::npos; at = text->find('\n', at + 1)) {
    Require(at > 0 && (*text)[at - 1] == '\r');
  }
  const bool utf16 = bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
  if (!utf16 && encoding == Encoding::Utf8) {
    // UTF-8 is taken as it is, the mark and the line breaks aside.
    Require(Lines(*text) == Lines(DropByteOrderMark(bytes)));
    return;
  }
  // Back into the file's encoding and read again: the same text.
  const std::optional<std::string> again =
      utf16 ? FromUtf8(*text, "UTF-16LE") : FromUtf8(*text, "CP932");
  if (!again) return;
  const std::optional<std::string> reread = Decode(utf16 ? "\xFF\xFE" + *again : *again, encoding);
  Require(reread && *reread == *text);
}

}  // namespace
}  // namespace Orvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Orvane::Encoding encoding =
      data[0] % 2 == 0 ? Orvane::Encoding::Utf8 : Orvane::Encoding::Cp932;
  Orvane::CheckDecoding(std::string(reinterpret_cast<const char*>(data) + 1, size - 1), encoding);
  return 0;
}
