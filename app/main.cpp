#include <QApplication>
#include <QFile>
#include <QStringList>
#include <cstdio>
#include <cstring>

#include "app/ExercisePanel.h"
#include "app/HelpMenu.h"
#include "app/ParserWin.h"
#include "app/ProgramSettings.h"
#include "app/StudyWin.h"

// orvane             the window of one button
// orvane --study [GRAMMAR [PROGRAM]]
//                    the study window alone, with the files when given
// orvane --exercise [EXERCISE [ANSWER]]
//                    the study window on an exercise file, the answer filled in and graded;
//                    without a file, the exercises to choose from
// orvane --version   the version, without opening a window (nor needing a display)
int main(int argc, char* argv[]) {
  if (argc == 2 &&
      (std::strcmp(argv[1], "--version") == 0 || std::strcmp(argv[1], "--help") == 0)) {
    if (std::strcmp(argv[1], "--help") == 0) {
      std::fputs(
          "usage: orvane [--study [GRAMMAR [PROGRAM]]]\n       orvane --exercise [EXERCISE "
          "[ANSWER]]\n"
          "       orvane --help | --version\n",
          stdout);
    } else {
      std::printf("orvane %s\n", Orvane::HelpMenu::Version().toUtf8().constData());
    }
    return 0;
  }
  QApplication app(argc, argv);
  Orvane::UseProgramSettings();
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
  if (!args.isEmpty() && args.front() == QLatin1String("--exercise")) {
    auto* study = new Orvane::StudyWin();
    Orvane::ExercisePanel& exercise = *study->Exercises();
    study->show();
    if (args.size() == 1) {
      // No file: the exercises to choose from, by kind and level.
      exercise.ShowPicker();
    } else if (exercise.OpenExercise(args[1]) && args.size() > 2) {
      QFile answer(args[2]);
      if (answer.open(QIODevice::ReadOnly)) {
        // Opened to be looked at: graded, but not counted in the progress.
        exercise.SetAnswer(answer.readAll().toStdString());
        exercise.Grade(false);
      }
    }
    return QApplication::exec();
  }
  Orvane::ParserWin window;
  window.show();
  return QApplication::exec();
}
