/*
 * Reads text files in several encodings, encodes text back into them and replaces files on disk.
 * ReadTextFile reports the encoding it found in the form EncodeText takes, so a text can be
 * written back as it was read. The bytes EncodeText returns are what WriteAtomically expects.
 * Failures come back as an empty optional or false, with the details in a reference parameter.
 */
#include "app/TextFiles.h"

#include <iconv.h>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "app/ControlText.h"
#include "text/Input.h"

namespace Orvane {
namespace {

// The context here must equal the one in each QT_TRANSLATE_NOOP; with another, the lookup finds
// nothing and the English source text is shown.
QString Tr(const char* text) { return QCoreApplication::translate("Orvane::StudyWin", text); }

// Why a file could not be opened, read or saved, in the window's language.
QString ReasonText(int error) {
  switch (error) {
    case ENOENT:
      return Tr(QT_TRANSLATE_NOOP("Orvane::StudyWin", "there is no such file or folder"));
    case EACCES:
    case EPERM:
      return Tr(QT_TRANSLATE_NOOP("Orvane::StudyWin", "permission is denied"));
    case EROFS:
      return Tr(QT_TRANSLATE_NOOP("Orvane::StudyWin", "the file system is read-only"));
    case EISDIR:
      return Tr(QT_TRANSLATE_NOOP("Orvane::StudyWin", "it is a folder"));
    case ENOTDIR:
      return Tr(QT_TRANSLATE_NOOP("Orvane::StudyWin", "a part of the path is not a folder"));
    case ENOSPC:
      return Tr(QT_TRANSLATE_NOOP("Orvane::StudyWin", "the disk is full"));
    case ENAMETOOLONG:
      return Tr(QT_TRANSLATE_NOOP("Orvane::StudyWin", "the name is too long"));
    case EIO:
      return Tr(QT_TRANSLATE_NOOP("Orvane::StudyWin", "the device could not be read or written"));
    default:
      // The C library's text follows the process's locale, not the window's language.
      return QString::fromLocal8Bit(std::strerror(error));
  }
}

// A file that could not be read, in the window's language where the reason is known.
QString InputErrorText(const InputError& error, const QString& path) {
  // With no errno value there is no reason to look up, so the exception's own message is used.
  if (error.Error == 0) return Q(error.what());
  // Both arguments go into a single arg call, so a file name that contains "%2" is not itself
  // filled in.
  return (error.Opening ? Tr(QT_TRANSLATE_NOOP("Orvane::StudyWin", "%1 could not be opened: %2."))
                        : Tr(QT_TRANSLATE_NOOP("Orvane::StudyWin", "%1 could not be read: %2.")))
      .arg(QFileInfo(path).fileName(), ReasonText(error.Error));
}

}  // namespace

// Tries UTF-8 first and calls asShiftJis only when that fails and the bytes look like Shift_JIS.
// When the answer is no, the result is empty and so is error, which tells a refusal from a
// failure.
std::optional<std::string> ReadTextFile(const QString& path,
                                        const std::function<bool()>& asShiftJis, QString& error,
                                        FileEncoding& encoding) {
  const std::string file = QFile::encodeName(path).toStdString();
  error.clear();
  std::string bytes;
  try {
    bytes = ReadBytes(file);
  } catch (const InputError& failed) {
    error = InputErrorText(failed, path);
    return std::nullopt;
  }
  // The mark only decides what is reported: FF FE gives Utf16Le. DecodeText still receives the
  // bytes with their mark, and Utf8 without a mark holds only until the Shift_JIS attempt replaces
  // it.
  encoding = bytes.starts_with("\xFF\xFE")       ? FileEncoding::Utf16Le
             : bytes.starts_with("\xFE\xFF")     ? FileEncoding::Utf16Be
             : bytes.starts_with("\xEF\xBB\xBF") ? FileEncoding::Utf8WithMark
                                                 : FileEncoding::Utf8;
  try {
    // Passed without a move, because the CP932 attempt below needs the same bytes.
    return DecodeText(bytes, DisplayName(file), Encoding::Utf8);
  } catch (const InputError& failed) {
    if (!failed.LooksLikeShiftJis) {
      error = InputErrorText(failed, path);
      return std::nullopt;
    }
  }
  if (!asShiftJis()) return std::nullopt;
  try {
    encoding = FileEncoding::ShiftJis;
    return DecodeText(std::move(bytes), DisplayName(file), Encoding::Cp932);
  } catch (const InputError& failed) {
    error = InputErrorText(failed, path);
    return std::nullopt;
  }
}

// An empty result has two forms: missing holds the character the encoding cannot express, or stays
// empty when no converter could be opened.
std::optional<std::string> EncodeText(std::string_view text, FileEncoding encoding,
                                      QString& missing) {
  missing.clear();
  switch (encoding) {
    case FileEncoding::Utf8:
      return std::string(text);
    case FileEncoding::Utf8WithMark:
      return "\xEF\xBB\xBF" + std::string(text);
    default:
      break;
  }
  const char* to = encoding == FileEncoding::ShiftJis  ? "CP932"
                   : encoding == FileEncoding::Utf16Le ? "UTF-16LE"
                                                       : "UTF-16BE";
  const iconv_t converter = iconv_open(to, "UTF-8");
  if (converter == iconv_t(-1)) return std::nullopt;
  // The UTF-16LE and UTF-16BE converters write no byte order mark, so it is put in front here.
  std::string out = encoding == FileEncoding::Utf16Le   ? std::string("\xFF\xFE")
                    : encoding == FileEncoding::Utf16Be ? std::string("\xFE\xFF")
                                                        : std::string();
  const size_t begun = out.size();
  out.resize(begun + text.size() * 2 + 16);  // CP932 and UTF-16 take at most twice UTF-8's bytes
  // iconv's signature wants a non-const pointer, but it does not write to the input.
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  char* at = out.data() + begun;
  size_t outLeft = out.size() - begun;
  // iconv moves in and at forward and lowers both counts as it goes; the code below relies on
  // where they stop. Its result is not a length, so only the error value is tested.
  const size_t done = iconv(converter, &in, &inLeft, &at, &outLeft);
  iconv_close(converter);
  if (done == size_t(-1)) {
    // The character iconv stopped at, whole.
    const QString rest = QString::fromUtf8(in, qsizetype(std::min<size_t>(inLeft, 4)));
    // Four bytes hold any one UTF-8 character but may include its neighbours: "éab" is cut to "é".
    // A character beyond U+FFFF takes two QChars, so both halves are kept.
    if (!rest.isEmpty()) missing = rest.left(rest.at(0).isHighSurrogate() ? 2 : 1);
    return std::nullopt;
  }
  // Ten ASCII letters as UTF-16LE reserve 2 + 20 + 16 = 38 bytes and leave 16 unused, so 22
  // remain: the mark and 20 bytes.
  out.resize(out.size() - outLeft);
  return out;
}

// Several encodings share a name, so the name cannot be turned back into a FileEncoding.
QString EncodingName(FileEncoding encoding) {
  switch (encoding) {
    case FileEncoding::ShiftJis:
      return QStringLiteral("Shift_JIS");
    case FileEncoding::Utf16Le:
    case FileEncoding::Utf16Be:
      return QStringLiteral("UTF-16");
    default:
      return QStringLiteral("UTF-8");
  }
}

bool WriteAtomically(const QString& path, std::string_view bytes, QString& error) {
  QSaveFile file(path);
  // The reason is the failed call's errno, said in the window's language; Qt's own text is
  // English and is the fallback.
  errno = 0;
  // The && chain reaches commit, which renames the temporary file over path, only after every byte
  // was accepted; a short write leaves the old file in place.
  if (file.open(QIODevice::WriteOnly) &&
      file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size()) && file.commit()) {
    return true;
  }
  // Taken at once, since later calls may change errno.
  const int failed = errno;
  error = failed != 0 ? ReasonText(failed) : file.errorString();
  file.cancelWriting();
  return false;
}

}  // namespace Orvane
