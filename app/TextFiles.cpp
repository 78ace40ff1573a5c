#include "app/TextFiles.h"

#include <QFile>
#include <QSaveFile>

#include "text/Input.h"

namespace Orvane {

std::optional<std::string> ReadTextFile(const QString& path,
                                        const std::function<bool()>& asShiftJis, QString& error) {
  const std::string file = QFile::encodeName(path).toStdString();
  error.clear();
  try {
    return LoadText(file, Encoding::Utf8);
  } catch (const InputError& failed) {
    if (!failed.LooksLikeShiftJis) {
      error = QString::fromUtf8(failed.what());
      return std::nullopt;
    }
  }
  if (!asShiftJis()) return std::nullopt;
  try {
    return LoadText(file, Encoding::Cp932);
  } catch (const InputError& failed) {
    error = QString::fromUtf8(failed.what());
    return std::nullopt;
  }
}

bool WriteAtomically(const QString& path, std::string_view bytes, QString& error) {
  QSaveFile file(path);
  if (file.open(QIODevice::WriteOnly) &&
      file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size()) && file.commit()) {
    return true;
  }
  error = file.errorString();
  file.cancelWriting();
  return false;
}

}  // namespace Orvane
