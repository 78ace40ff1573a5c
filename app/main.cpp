#include <QApplication>

#include "app/ParserWin.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // Lets the desktop match the window to the installed entry and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("orvane"));
  Orvane::ParserWin window;
  window.show();
  return QApplication::exec();
}
