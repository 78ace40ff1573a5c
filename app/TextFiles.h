#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Orvane {

// A text file as orvane-cli reads it (UTF-8, or UTF-16 by its byte order mark). A file that is
// not UTF-8 but looks like Shift_JIS (CP932) is read as Shift_JIS when asShiftJis() says so.
// Nothing when it cannot be read, with why in error (empty when asShiftJis() said no).
std::optional<std::string> ReadTextFile(const QString& path,
                                        const std::function<bool()>& asShiftJis, QString& error);

// Writes bytes through a temporary file in the same folder renamed over the old one: the old
// file stays whole when the writing fails. False with why in error.
bool WriteAtomically(const QString& path, std::string_view bytes, QString& error);

}  // namespace Orvane
