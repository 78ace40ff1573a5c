#include "app/ProgramSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace Orvane {

void UseProgramSettings() {
  QCoreApplication::setOrganizationName(QStringLiteral("orvane"));
  QCoreApplication::setOrganizationDomain(QStringLiteral("orvane.io"));
  QCoreApplication::setApplicationName(QStringLiteral("orvane"));
  // Where Qt put them while the program set no organization.
  QSettings old(QStringLiteral("Unknown Organization"), QStringLiteral("orvane"));
  QSettings now;
  if (!MoveSettings(old, now)) return;
  // The old file is empty now; the folder goes too when nothing else lives in it.
  const QString oldFile = old.fileName();
  QFile::remove(oldFile);
  QDir().rmdir(QFileInfo(oldFile).absolutePath());
}

bool MoveSettings(QSettings& from, QSettings& to) {
  const QStringList keys = from.allKeys();
  if (keys.isEmpty() || !to.allKeys().isEmpty()) return false;
  for (const QString& key : keys) to.setValue(key, from.value(key));
  to.sync();
  if (to.status() != QSettings::NoError) return false;
  from.clear();
  from.sync();
  return true;
}

}  // namespace Orvane
