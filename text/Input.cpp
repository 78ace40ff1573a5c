#include "text/Input.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include <iconv.h>

namespace Orvane {
namespace {

// The well-formed byte sequences of UTF-8 by their first byte. Only the second byte has a range
// of its own; it is what rules out overlong forms, surrogates and code points past U+10FFFF.
struct LeadByte {
  unsigned char First, Last;  // the lead bytes this row covers
  std::size_t Length;         // bytes in the sequence, the lead included
  unsigned char Low, High;    // allowed second byte; later ones are 80..BF
};

constexpr LeadByte kLeadBytes[] = {
    {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF}, {0xE1, 0xEC, 3, 0x80, 0xBF},
    {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x90, 0xBF},
    {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
};

// Length of the well-formed sequence that starts at bytes[at], or 0 if none does.
std::size_t SequenceLength(std::string_view bytes, std::size_t at) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[at + k]); };
  if (byte(0) < 0x80) return 1;
  for (const LeadByte& lead : kLeadBytes) {
    if (byte(0) < lead.First || byte(0) > lead.Last) continue;
    if (bytes.size() - at < lead.Length) return 0;
    if (byte(1) < lead.Low || byte(1) > lead.High) return 0;
    for (std::size_t k = 2; k < lead.Length; ++k) {
      if ((byte(k) & 0xC0) != 0x80) return 0;
    }
    return lead.Length;
  }
  return 0;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::string DisplayName(const std::string& path) {
  return path == kStdinPath ? "standard input" : path;
}

std::optional<std::size_t> FindInvalidUtf8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    // Eight bytes of ASCII at once: a program or a grammar is mostly that.
    std::uint64_t word;
    while (bytes.size() - at >= sizeof word && (std::memcpy(&word, bytes.data() + at, sizeof word),
                                                (word & 0x8080808080808080u) == 0)) {
      at += sizeof word;
    }
    if (at == bytes.size()) break;
    const std::size_t length = SequenceLength(bytes, at);
    if (length == 0) return at;
    at += length;
  }
  return std::nullopt;
}

std::string_view DropByteOrderMark(std::string_view text) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  if (text.starts_with(kMark)) text.remove_prefix(kMark.size());
  return text;
}

std::string ToCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  // The pieces between line feeds copied whole.
  std::size_t from = 0;
  for (std::size_t at = text.find('\n'); at != std::string_view::npos;
       at = text.find('\n', at + 1)) {
    if (at > 0 && text[at - 1] == '\r') continue;
    out.append(text.data() + from, at - from);
    out += '\r';
    from = at;
  }
  out.append(text.data() + from, text.size() - from);
  return out;
}

namespace {

// True when every LF of text follows a CR: ToCrLf would give it back as it is.
bool InCrLf(std::string_view text) {
  for (std::size_t at = text.find('\n'); at != std::string_view::npos;
       at = text.find('\n', at + 1)) {
    if (at == 0 || text[at - 1] != '\r') return false;
  }
  return true;
}

}  // namespace

std::string ReadBytes(const std::string& path) {
  std::unique_ptr<std::FILE, FileCloser> owned;
  std::FILE* file = stdin;
  if (path != kStdinPath) {
    owned.reset(std::fopen(path.c_str(), "rb"));
    if (!owned) {
      const int error = errno;
      throw InputError("cannot open " + path + ": " + std::strerror(error), true, error, path);
    }
    file = owned.get();
  }
  std::string bytes;
  // Room for a file's bytes at once, where its size is known: a program of megabytes is not
  // copied as its string grows.
  if (path != kStdinPath) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size < bytes.max_size()) bytes.reserve(static_cast<std::size_t>(size));
  }
  char buffer[1 << 16];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
    bytes.append(buffer, got);
  }
  if (std::ferror(file)) {
    const int error = errno;
    throw InputError("cannot read " + DisplayName(path) + ": " + std::strerror(error), false, error,
                     DisplayName(path));
  }
  return bytes;
}

std::optional<Encoding> EncodingNamed(std::string_view name) {
  std::string lower;
  for (const char c : name) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (lower == "utf-8" || lower == "utf8") return Encoding::Utf8;
  if (lower == "cp932" || lower == "shift_jis" || lower == "sjis" || lower == "windows-31j") {
    return Encoding::Cp932;
  }
  return std::nullopt;
}

std::optional<std::string> ToUtf8(std::string_view bytes, const char* from) {
  const iconv_t converter = iconv_open("UTF-8", from);
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out(bytes.size() * 2 + 16, '\0');
  std::string in(bytes);
  char* inAt = in.data();
  std::size_t inLeft = in.size();
  std::size_t written = 0;
  bool ok = true;
  while (inLeft > 0) {
    char* outAt = out.data() + written;
    std::size_t outLeft = out.size() - written;
    const std::size_t result = iconv(converter, &inAt, &inLeft, &outAt, &outLeft);
    written = static_cast<std::size_t>(outAt - out.data());
    if (result != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    ok = false;  // an invalid or cut-off sequence
    break;
  }
  iconv_close(converter);
  if (!ok) return std::nullopt;
  out.resize(written);
  return out;
}

std::string LoadText(const std::string& path, Encoding encoding) {
  return DecodeText(ReadBytes(path), DisplayName(path), encoding);
}

std::string DecodeText(std::string bytes, const std::string& name, Encoding encoding) {
  const bool utf16 = bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
  if (utf16 || encoding == Encoding::Cp932) {
    // iconv reads the byte-order mark of UTF-16 and drops it.
    std::optional<std::string> text = ToUtf8(bytes, utf16 ? "UTF-16" : "CP932");
    if (!text) {
      throw InputError(name + ": not valid " + (utf16 ? "UTF-16" : "Shift_JIS (CP932)"),
                       utf16 ? InputError::Failure::NotUtf16 : InputError::Failure::NotCp932, name);
    }
    bytes = std::move(*text);
  }
  // Checked before the mark is dropped, so that the offset counts the file's own bytes.
  if (const auto bad = FindInvalidUtf8(bytes)) {
    std::string line = name + ": invalid UTF-8 at byte offset " + std::to_string(*bad);
    // Valid Shift_JIS with a character of two bytes: one stray half-width katakana is no sign.
    const bool doubleByte = std::any_of(bytes.begin(), bytes.end(), [](char c) {
      const auto b = static_cast<unsigned char>(c);
      return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    });
    const bool shiftJis = doubleByte && ToUtf8(bytes, "CP932");
    if (shiftJis) line += "; it looks like Shift_JIS (CP932): read it with --encoding cp932";
    throw InputError(line, InputError::Failure::NotUtf8, name, *bad, shiftJis);
  }
  // iconv has dropped the mark of UTF-16 already: a second U+FEFF is the file's own character.
  const std::string_view text = utf16 ? std::string_view(bytes) : DropByteOrderMark(bytes);
  if (!InCrLf(text)) return ToCrLf(text);
  // Lines in CR LF already, as the window saves them: the bytes are the text, without a copy.
  bytes.erase(0, bytes.size() - text.size());
  return bytes;
}

}  // namespace Orvane
