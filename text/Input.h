#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace Orvane {

// A file that cannot be read or does not hold text in the encoding asked; the message is one
// line that names the file.
// What went wrong is kept apart as well, for a front end that says it in another language.
struct InputError : std::runtime_error {
  enum class Failure { Open, Read, NotUtf16, NotCp932, NotUtf8 };
  InputError(const std::string& line, Failure failure, std::string name, size_t offset = 0,
             bool looksLikeShiftJis = false)
      : std::runtime_error(line),
        LooksLikeShiftJis(looksLikeShiftJis),
        Why(failure),
        Name(std::move(name)),
        Offset(offset) {}
  InputError(const std::string& line, bool opening, int error, std::string name)
      : std::runtime_error(line),
        Opening(opening),
        Error(error),
        Why(opening ? Failure::Open : Failure::Read),
        Name(std::move(name)) {}
  bool LooksLikeShiftJis = false;  // not UTF-8, but valid Shift_JIS (CP932)
  bool Opening = false;            // the file could not be opened (else read, or decoded)
  int Error = 0;                   // the errno of a failed open or read; 0 for bytes not text
  Failure Why = Failure::Open;
  std::string Name;   // the file as messages name it (DisplayName)
  size_t Offset = 0;  // for NotUtf8, the offset of the first ill-formed byte
};

// The path that stands for standard input.
inline constexpr std::string_view kStdinPath = "-";

// The name the messages give a file: its path, or "standard input" for "-".
std::string DisplayName(const std::string& path);

// Offset of the first byte of the first ill-formed sequence, or nothing for well-formed UTF-8.
// Overlong forms, surrogates, code points past U+10FFFF and cut-off sequences are ill-formed.
std::optional<std::size_t> FindInvalidUtf8(std::string_view bytes);

// The text without one leading byte-order mark.
std::string_view DropByteOrderMark(std::string_view text);

// Every LF not preceded by CR becomes CR LF; CR LF and a lone CR stay as they are.
std::string ToCrLf(std::string_view text);

// The bytes of a file, or of standard input for "-", read to the end; else an InputError.
std::string ReadBytes(const std::string& path);

// How a file is read: UTF-8 (UTF-16 when it starts with its byte-order mark), or Shift_JIS as
// Japanese Windows editors save it.
enum class Encoding { Utf8, Cp932 };
// "utf-8" or "cp932" (any case, "shift_jis", "sjis" and "windows-31j" too), else nothing.
std::optional<Encoding> EncodingNamed(std::string_view name);

// The bytes in UTF-8, converted by the C library's iconv from the named encoding; nothing when
// they are not valid in it.
std::optional<std::string> ToUtf8(std::string_view bytes, const char* from);

// A file as a text box would hold it: read, decoded (see Encoding), checked for UTF-8, without
// BOM, lines in CR LF; else an InputError. A file that is not UTF-8 but is valid Shift_JIS is
// named as such, with how to read it.
std::string LoadText(const std::string& path, Encoding encoding = Encoding::Utf8);
// The same for bytes already read; name is what the messages call them.
std::string DecodeText(std::string bytes, const std::string& name,
                       Encoding encoding = Encoding::Utf8);

}  // namespace Orvane
