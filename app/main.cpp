#include <QApplication>
#include <QStringList>

#include "app/ParserWin.h"
#include "app/StudyWin.h"

// orvane             the window of one button
// orvane --study [GRAMMAR [PROGRAM]]
//                    the study window alone, with the files when given
int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // Lets the desktop match the window to the installed entry and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("orvane"));
  Orvane::SetWindowLang(Orvane::SystemLang());
  QStringList args = QApplication::arguments();
  args.removeFirst();
  if (!args.isEmpty() && args.front() == QLatin1String("--study")) {
    args.removeFirst();
    auto* study = new Orvane::StudyWin();
    if (args.size() > 0) study->Open(Orvane::StudyWin::Doc::Grammar, args[0]);
    if (args.size() > 1) study->Open(Orvane::StudyWin::Doc::Program, args[1]);
    study->show();
    return QApplication::exec();
  }
  Orvane::ParserWin window;
  window.show();
  return QApplication::exec();
}
