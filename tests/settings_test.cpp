#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "app/ProgramSettings.h"

namespace Orvane {
namespace {

const QString kOld = QStringLiteral("Unknown Organization");

// The settings an earlier version wrote: the exercises' progress, under no organization.
void WriteOld(const QString& key, int value) {
  QSettings old(kOld, QStringLiteral("orvane"));
  old.setValue(key, value);
  old.sync();
}

}  // namespace

// Every case starts from a user's settings folder of its own, as a program that named no
// organization left it.
class SettingsTest : public QObject {
  Q_OBJECT

  QTemporaryDir home_;

 private slots:
  void init() {
    QVERIFY(home_.isValid());
    QDir(home_.path()).removeRecursively();
    QDir().mkpath(home_.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home_.path());
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationName(QStringLiteral("orvane"));
  }

  void SettingsLiveUnderTheProgramsName() {
    UseProgramSettings();
    QSettings settings;
    QCOMPARE(settings.fileName(), home_.filePath(QStringLiteral("orvane/orvane.conf")));
  }

  void OldSettingsAreMovedOnce() {
    WriteOld(QStringLiteral("exercises/sets/1/done"), 4);
    WriteOld(QStringLiteral("exercises/sets/1/streak"), 2);
    WriteOld(QStringLiteral("exercises/fix/5/right"), 1);
    UseProgramSettings();
    {
      QSettings settings;
      QCOMPARE(settings.value(QStringLiteral("exercises/sets/1/done")).toInt(), 4);
      QCOMPARE(settings.value(QStringLiteral("exercises/sets/1/streak")).toInt(), 2);
      QCOMPARE(settings.value(QStringLiteral("exercises/fix/5/right")).toInt(), 1);
      QCOMPARE(settings.allKeys().size(), 3);
    }
    QVERIFY(!QFile::exists(home_.filePath(kOld + QStringLiteral("/orvane.conf"))));
    QVERIFY(!QDir(home_.filePath(kOld)).exists());

    // An earlier version run again writes there anew: what lives under the program's name
    // stays as it is, and the earlier version's settings are left to it.
    {
      QSettings settings;
      settings.setValue(QStringLiteral("exercises/sets/1/done"), 5);
    }
    WriteOld(QStringLiteral("exercises/sets/1/done"), 9);
    UseProgramSettings();
    QCOMPARE(QSettings().value(QStringLiteral("exercises/sets/1/done")).toInt(), 5);
    QCOMPARE(QSettings(kOld, QStringLiteral("orvane"))
                 .value(QStringLiteral("exercises/sets/1/done"))
                 .toInt(),
             9);
  }

  void AnotherProgramsSettingsStay() {
    QSettings other(kOld, QStringLiteral("other"));
    other.setValue(QStringLiteral("size"), 3);
    other.sync();
    WriteOld(QStringLiteral("exercises/ll1/2/done"), 1);
    UseProgramSettings();
    QCOMPARE(QSettings().value(QStringLiteral("exercises/ll1/2/done")).toInt(), 1);
    QVERIFY(QFile::exists(home_.filePath(kOld + QStringLiteral("/other.conf"))));
    QVERIFY(!QFile::exists(home_.filePath(kOld + QStringLiteral("/orvane.conf"))));
  }

  void NothingToMoveWritesNothing() {
    UseProgramSettings();
    QVERIFY(!QDir(home_.filePath(QStringLiteral("orvane"))).exists());
    QVERIFY(!QDir(home_.filePath(kOld)).exists());
  }
};

}  // namespace Orvane

QTEST_GUILESS_MAIN(Orvane::SettingsTest)
#include "settings_test.moc"
