#include "app/TextFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

#include "app/ControlText.h"
#include "text/Input.h"

namespace Orvane {
namespace {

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
      return QString::fromLocal8Bit(std::strerror(error));
  }
}

// A file that could not be read, in the window's language where the reason is known.
QString InputErrorText(const InputError& error, const QString& path) {
  if (error.Error == 0) return Q(error.what());
  return (error.Opening ? Tr(QT_TRANSLATE_NOOP("Orvane::StudyWin", "%1 could not be opened: %2."))
                        : Tr(QT_TRANSLATE_NOOP("Orvane::StudyWin", "%1 could not be read: %2.")))
      .arg(QFileInfo(path).fileName(), ReasonText(error.Error));
}

}  // namespace

std::optional<std::string> ReadTextFile(const QString& path,
                                        const std::function<bool()>& asShiftJis, QString& error) {
  const std::string file = QFile::encodeName(path).toStdString();
  error.clear();
  try {
    return LoadText(file, Encoding::Utf8);
  } catch (const InputError& failed) {
    if (!failed.LooksLikeShiftJis) {
      error = InputErrorText(failed, path);
      return std::nullopt;
    }
  }
  if (!asShiftJis()) return std::nullopt;
  try {
    return LoadText(file, Encoding::Cp932);
  } catch (const InputError& failed) {
    error = InputErrorText(failed, path);
    return std::nullopt;
  }
}

bool WriteAtomically(const QString& path, std::string_view bytes, QString& error) {
  QSaveFile file(path);
  // The reason is the failed call's errno, said in the window's language; Qt's own text is
  // English and is the fallback.
  errno = 0;
  if (file.open(QIODevice::WriteOnly) &&
      file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size()) && file.commit()) {
    return true;
  }
  const int failed = errno;
  error = failed != 0 ? ReasonText(failed) : file.errorString();
  file.cancelWriting();
  return false;
}

}  // namespace Orvane
