#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "exercise/AnswerSlots.h"
#include "exercise/Exercise.h"
#include "exercise/Grading.h"

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace Orvane {

class StudyWin;

// An exercise in the study window: it takes the place of the views that would give the answer,
// shows the questions and one editable entry per thing asked (a text editor for a fixed
// grammar), grades them on "Grade" with a verdict and an explanation per entry, and shows one
// more step of an explanation per "Hint". Progress (done, right, right in a row, by kind and
// level) is kept in the user's settings; after three right in a row the next level is offered.
class ExercisePanel : public QWidget {
  Q_OBJECT

 public:
  // Puts itself beside the window's views, hidden, and adds the Exercise menu.
  explicit ExercisePanel(StudyWin* window);

  // Starts an exercise: its grammar and program into the (read-only) editors, the views hidden.
  void Start(const Exercise& exercise);
  // Back to the views, the editors writable.
  void Leave();
  bool Active() const { return exercise_.has_value(); }
  const Exercise* Current() const { return exercise_ ? &*exercise_ : nullptr; }

  // The entries in the answer notation, as orvane-cli exercise grade reads them.
  std::string AnswerText() const;
  // Fills the entries from an answer in the notation; lines it cannot place are dropped.
  void SetAnswer(const std::string& text);
  // Grades the entries, marks each with its verdict and reasons; the first grading of an
  // exercise counts in the progress, unless count is false.
  void Grade(bool count = true);
  // The exercises to choose from, by kind and level, under the window's menu bar.
  void ShowPicker();
  QMenu* Picker() const { return newMenu_; }
  // One more line of the explanation of the selected entry.
  void Hint();
  // The right answer in the entries, graded, and the study views of the grammar shown; the
  // exercise counts as done and not right, unless it was graded before.
  void ShowSolution();
  // Whether what would give the answer away (the views, the grammar's marks, the status) is held
  // back: while an exercise is on, until its solution is shown.
  bool HidesAnswer() const { return exercise_.has_value() && !revealed_; }

  bool OpenExercise(const QString& path);
  bool SaveExercise(const QString& path) const;
  bool SaveAnswer(const QString& path) const;

  // The progress of a kind and level: exercises graded, graded all right, right in a row.
  struct Progress {
    int Done = 0;
    int Right = 0;
    int Streak = 0;
  };
  Progress ProgressOf(ExerciseKind kind, int level) const;

  // Where the progress is kept; the tests give a file of their own.
  std::function<std::unique_ptr<QSettings>()> Settings;
  // Makes an exercise for a kind and level; the tests give seeds of their own.
  std::function<std::optional<Exercise>(ExerciseKind kind, int level)> Maker;

  QTableWidget* Entries() const { return entries_; }
  QPlainTextEdit* FixEditor() const { return fixEditor_; }
  QPushButton* GradeButton() const { return grade_; }
  QPushButton* HintButton() const { return hint_; }
  QPushButton* SolutionButton() const { return solution_; }
  QLabel* ScoreLabel() const { return score_; }
  QLabel* ProgressLabel() const { return progress_; }
  QLabel* Detail() const { return detail_; }
  QMenu* Menu() const { return menu_; }
  const Grading& LastGrading() const { return graded_; }
  // How many times an answer was graded, for a hint too: a language switch grades nothing.
  int Gradings() const { return gradings_; }

  enum Column { ItemColumn, AnswerColumn, VerdictColumn, WhyColumn };

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void BuildMenu();
  void Retranslate();
  void FillEntries();
  void ShowVerdicts(const Grading& grading);
  void ShowWhy(int row);
  void ShowDetail(int row);
  void ClearRow(int row);
  void CountProgress(bool allRight);
  void ShowProgress();
  void NewExercise(ExerciseKind kind, int level);
  Lang Language() const;

  StudyWin* window_;
  std::optional<Exercise> exercise_;
  std::vector<AnswerSlot> rows_;
  Grading graded_;
  int gradings_ = 0;
  Grading hintGrading_;                        // what the hints of entries not graded yet come from
  bool counted_ = false;                       // the exercise has counted in the progress
  bool revealed_ = false;                      // its solution was shown
  mutable std::vector<int> lineSlots_;         // the entry of each line of the last answer
  std::vector<std::vector<std::string>> why_;  // per row: the lines of its verdict
  std::vector<int> rowItems_;  // per row: the item of the last grading it shows, -1 for none
  std::vector<std::vector<std::string>> hints_;  // per row: its hints, in order
  std::vector<int> shown_;                       // per row: how many of them are shown

  QLabel* questions_;
  QLabel* detail_;
  QTableWidget* entries_;
  QPlainTextEdit* fixEditor_;
  QPushButton* grade_;
  QPushButton* hint_;
  QPushButton* solution_;
  QPushButton* leave_;
  QLabel* score_;
  QLabel* progress_;

  QMenu* menu_;
  QMenu* newMenu_;
  std::vector<QMenu*> kindMenus_;
  QAction* open_;
  QAction* saveExercise_;
  QAction* saveAnswer_;
  QAction* leaveAction_;
};

}  // namespace Orvane
