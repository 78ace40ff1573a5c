#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Orvane {

// How a file's text was written, so that saving it writes it the same way.
enum class FileEncoding { Utf8, Utf8WithMark, Utf16Le, Utf16Be, ShiftJis };

// A text file as orvane-cli reads it (UTF-8, or UTF-16 by its byte order mark). A file that is
// not UTF-8 but looks like Shift_JIS (CP932) is read as Shift_JIS when asShiftJis() says so.
// Nothing when it cannot be read, with why in error (empty when asShiftJis() said no); else the
// text, and in encoding how the file holds it.
std::optional<std::string> ReadTextFile(const QString& path,
                                        const std::function<bool()>& asShiftJis, QString& error,
                                        FileEncoding& encoding);

// UTF-8 text as a file of the encoding holds it, its byte order mark first where it has one;
// nothing when a character of the text has no form in the encoding (Shift_JIS lacks most of
// Unicode), with that character in missing.
std::optional<std::string> EncodeText(std::string_view text, FileEncoding encoding,
                                      QString& missing);

// The encoding's name as the windows say it: "Shift_JIS", "UTF-16".
QString EncodingName(FileEncoding encoding);

// Writes bytes through a temporary file in the same folder renamed over the old one: the old
// file stays whole when the writing fails. False with why in error.
bool WriteAtomically(const QString& path, std::string_view bytes, QString& error);

}  // namespace Orvane
