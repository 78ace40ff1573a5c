#include "app/WindowLang.h"

#include <QApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWidget>

namespace Orvane {
namespace {

Lang windowLang = Lang::En;

QTranslator& Translator() {
  static QTranslator translator;
  return translator;
}

// Qt's own texts: the editors' context menus, the file dialogs, the message boxes' buttons.
QTranslator& QtTranslator() {
  static QTranslator translator;
  return translator;
}

}  // namespace

Lang WindowLang() { return windowLang; }

Lang SystemLang() {
  return QLocale::system().language() == QLocale::Japanese ? Lang::Ja : Lang::En;
}

void SetWindowLang(Lang lang) {
  windowLang = lang;
  QCoreApplication::removeTranslator(&Translator());
  QCoreApplication::removeTranslator(&QtTranslator());
  if (lang == Lang::Ja && Translator().load(QStringLiteral(":/i18n/orvane_ja.qm"))) {
    QCoreApplication::installTranslator(&Translator());
  }
  if (lang == Lang::Ja && QtTranslator().load(QStringLiteral("qtbase_ja"),
                                              QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(&QtTranslator());
  }
  // The windows change at once; the change Qt posts them later finds them done.
  QEvent change(QEvent::LanguageChange);
  for (QWidget* window : QApplication::topLevelWidgets())
    QCoreApplication::sendEvent(window, &change);
}

}  // namespace Orvane
