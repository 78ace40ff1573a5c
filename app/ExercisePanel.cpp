#include "app/ExercisePanel.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/CodeEditor.h"
#include "app/ProgramEditor.h"
#include "app/StudyWin.h"
#include "app/TextFiles.h"
#include "exercise/AnswerSlots.h"
#include "exercise/ExerciseMake.h"
#include "text/Text.h"
#include "views/ExerciseViews.h"

namespace Orvane {
namespace {

std::string ToStd(const QString& text) { return text.toStdString(); }

// The colour of a verdict's cell.
QColor VerdictColour(Verdict verdict) {
  switch (verdict) {
    case Verdict::Right:
      return QColor(0xd8, 0xf0, 0xd8);
    case Verdict::Wrong:
      return QColor(0xf8, 0xd0, 0xd0);
    case Verdict::Missing:
      return QColor(0xf8, 0xe8, 0xc0);
    case Verdict::Extra:
    case Verdict::Unreadable:
      return QColor(0xe4, 0xd8, 0xf0);
  }
  return {};
}

QString SettingsKey(ExerciseKind kind, int level, const char* what) {
  return QStringLiteral("exercises/%1/%2/%3")
      .arg(Q(ExerciseKindName(kind)))
      .arg(level)
      .arg(QLatin1String(what));
}

}  // namespace

ExercisePanel::ExercisePanel(StudyWin* window) : QWidget(window), window_(window) {
  setObjectName(QStringLiteral("exercisePanel"));
  Settings = [] { return std::make_unique<QSettings>(); };
  Maker = [](ExerciseKind kind, int level) -> std::optional<Exercise> {
    const std::uint64_t seed = QRandomGenerator::global()->bounded(1000000);
    return MakeExercise({kind, level, seed, ConflictWish::Unset, false}).Made;
  };
  questions_ = new QLabel(this);
  questions_->setWordWrap(true);
  questions_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  entries_ = new QTableWidget(0, 4, this);
  entries_->setObjectName(QStringLiteral("exerciseEntries"));
  entries_->verticalHeader()->hide();
  entries_->horizontalHeader()->setSectionResizeMode(ItemColumn, QHeaderView::ResizeToContents);
  entries_->horizontalHeader()->setSectionResizeMode(VerdictColumn, QHeaderView::ResizeToContents);
  entries_->horizontalHeader()->setSectionResizeMode(WhyColumn, QHeaderView::Stretch);
  entries_->setWordWrap(true);
  fixEditor_ = new QPlainTextEdit(this);
  fixEditor_->setObjectName(QStringLiteral("fixEditor"));
  grade_ = new QPushButton(this);
  hint_ = new QPushButton(this);
  leave_ = new QPushButton(this);
  score_ = new QLabel(this);
  progress_ = new QLabel(this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(grade_);
  buttons->addWidget(hint_);
  buttons->addWidget(score_, 1);
  buttons->addWidget(leave_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(questions_);
  layout->addWidget(entries_, 1);
  layout->addWidget(fixEditor_, 1);
  layout->addLayout(buttons);
  layout->addWidget(progress_);
  connect(grade_, &QPushButton::clicked, this, &ExercisePanel::Grade);
  connect(hint_, &QPushButton::clicked, this, &ExercisePanel::Hint);
  connect(leave_, &QPushButton::clicked, this, &ExercisePanel::Leave);
  // Beside the views, in their place while an exercise is on.
  if (auto* split = qobject_cast<QSplitter*>(window_->Tabs()->parentWidget())) {
    split->insertWidget(split->indexOf(window_->Tabs()) + 1, this);
  }
  hide();
  BuildMenu();
  Retranslate();
}

void ExercisePanel::BuildMenu() {
  menu_ = new QMenu(window_);
  QAction* before = nullptr;
  for (QAction* action : window_->menuBar()->actions()) before = action;  // the Help menu
  window_->menuBar()->insertMenu(before, menu_);
  newMenu_ = menu_->addMenu(QString());
  for (const ExerciseKind kind : kExerciseKinds) {
    QMenu* levels = newMenu_->addMenu(Q(ExerciseKindName(kind)));
    for (int level = kMinLevel; level <= kMaxLevel; ++level) {
      QAction* action = levels->addAction(QString());
      action->setData(level);
      connect(action, &QAction::triggered, this, [this, kind, level] { NewExercise(kind, level); });
    }
    kindMenus_.push_back(levels);
  }
  open_ = menu_->addAction({}, this, [this] {
    const QString path = QFileDialog::getOpenFileName(window_, open_->text());
    if (!path.isEmpty()) OpenExercise(path);
  });
  saveExercise_ = menu_->addAction({}, this, [this] {
    const QString path = QFileDialog::getSaveFileName(window_, saveExercise_->text());
    if (!path.isEmpty()) SaveExercise(path);
  });
  saveAnswer_ = menu_->addAction({}, this, [this] {
    const QString path = QFileDialog::getSaveFileName(window_, saveAnswer_->text());
    if (!path.isEmpty()) SaveAnswer(path);
  });
  menu_->addSeparator();
  leaveAction_ = menu_->addAction({}, this, &ExercisePanel::Leave);
}

void ExercisePanel::Retranslate() {
  menu_->setTitle(tr("E&xercise"));
  newMenu_->setTitle(tr("&New Exercise"));
  const QString kinds[] = {tr("Sets: nullable, FIRST, FOLLOW"), tr("Parse table"),
                           tr("LL(1) or not"), tr("Driver's steps"), tr("Fix the grammar")};
  for (size_t k = 0; k < kindMenus_.size(); ++k) {
    kindMenus_[k]->setTitle(kinds[k]);
    for (QAction* action : kindMenus_[k]->actions()) {
      action->setText(tr("Level %1").arg(action->data().toInt()));
    }
  }
  open_->setText(tr("&Open Exercise…"));
  saveExercise_->setText(tr("Save &Exercise…"));
  saveAnswer_->setText(tr("Save &Answer…"));
  leaveAction_->setText(tr("&Leave Exercise"));
  grade_->setText(tr("Grade"));
  hint_->setText(tr("Hint"));
  leave_->setText(tr("Leave"));
  entries_->setHorizontalHeaderLabels({tr("Entry"), tr("Your answer"), tr("Verdict"), tr("Why")});
  if (!exercise_) return;
  QStringList lines;
  for (const std::string& line : ExerciseQuestions(*exercise_, Language())) lines << Q(line);
  questions_->setText(tr("Level %1, seed %2").arg(exercise_->Level).arg(exercise_->Seed) + "\n" +
                      lines.join(u'\n'));
  // The last grading written again in the new language: nothing is graded again.
  if (graded_.Total > 0) ShowVerdicts(graded_);
  ShowProgress();
}

void ExercisePanel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QWidget::changeEvent(event);
}

Lang ExercisePanel::Language() const { return WindowLang(); }

void ExercisePanel::NewExercise(ExerciseKind kind, int level) {
  if (const auto made = Maker(kind, level)) Start(*made);
}

void ExercisePanel::Start(const Exercise& exercise) {
  exercise_ = exercise;
  graded_ = {};
  std::string grammar;
  for (const std::string& line : exercise.Grammar) grammar += line + "\r\n";
  window_->SetText(StudyWin::Doc::Grammar, grammar);
  window_->SetText(StudyWin::Doc::Program, exercise.Program);
  window_->GrammarEdit()->setReadOnly(true);
  window_->ProgramEdit()->setReadOnly(true);
  window_->Tabs()->hide();
  // Only the steps have a program to show.
  window_->ProgramEdit()->parentWidget()->setVisible(exercise.Kind == ExerciseKind::Steps);
  FillEntries();
  const bool fix = exercise.Kind == ExerciseKind::Fix;
  entries_->setVisible(!fix);
  fixEditor_->setVisible(fix);
  fixEditor_->setPlainText(fix ? Q(grammar).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                               : QString());
  score_->clear();
  show();
  Retranslate();
}

void ExercisePanel::Leave() {
  exercise_.reset();
  window_->GrammarEdit()->setReadOnly(false);
  window_->ProgramEdit()->setReadOnly(false);
  window_->ProgramEdit()->parentWidget()->show();
  hide();
  window_->Tabs()->show();
}

void ExercisePanel::FillEntries() {
  rows_ = AnswerSlots(*exercise_);
  entries_->setRowCount(int(rows_.size()));
  for (int row = 0; row < int(rows_.size()); ++row) {
    auto* item = new QTableWidgetItem(Q(rows_[size_t(row)].Item));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    entries_->setItem(row, ItemColumn, item);
    auto* answer = new QTableWidgetItem;
    answer->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    if (rows_[size_t(row)].YesNo) {
      answer->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
      answer->setCheckState(Qt::Unchecked);
    }
    entries_->setItem(row, AnswerColumn, answer);
    for (const int column : {VerdictColumn, WhyColumn}) {
      auto* cell = new QTableWidgetItem;
      cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      entries_->setItem(row, column, cell);
    }
  }
  why_.assign(rows_.size(), {});
  shown_.assign(rows_.size(), 0);
}

std::string ExercisePanel::AnswerText() const {
  if (!exercise_) return {};
  if (exercise_->Kind == ExerciseKind::Fix) return ToStd(fixEditor_->toPlainText());
  std::vector<std::string> texts;
  std::vector<bool> checks;
  for (size_t r = 0; r < rows_.size(); ++r) {
    const QTableWidgetItem* answer = entries_->item(int(r), AnswerColumn);
    texts.push_back(ToStd(answer->text().trimmed()));
    checks.push_back(answer->checkState() == Qt::Checked);
  }
  return ComposeAnswer(*exercise_, rows_, texts, checks);
}

void ExercisePanel::SetAnswer(const std::string& text) {
  if (!exercise_) return;
  if (exercise_->Kind == ExerciseKind::Fix) {
    fixEditor_->setPlainText(Q(text));
    return;
  }
  std::vector<std::string> texts;
  std::vector<bool> checks;
  FillSlots(*exercise_, rows_, text, texts, checks);
  for (size_t r = 0; r < rows_.size(); ++r) {
    QTableWidgetItem* answer = entries_->item(int(r), AnswerColumn);
    if (rows_[r].YesNo) {
      answer->setCheckState(checks[r] ? Qt::Checked : Qt::Unchecked);
    } else {
      answer->setText(Q(texts[r]));
    }
  }
}

void ExercisePanel::ShowWhy(int row) {
  const auto r = size_t(row);
  QStringList lines;
  for (int k = 0; k < shown_[r] && k < int(why_[r].size()); ++k) lines << Q(why_[r][size_t(k)]);
  entries_->item(row, WhyColumn)->setText(lines.join(u'\n'));
}

void ExercisePanel::ShowVerdicts(const Grading& grading) {
  if (&grading != &graded_) graded_ = grading;
  // Rows of what was written but not asked go after the entries; the last grading's go first.
  entries_->setRowCount(int(rows_.size()));
  why_.resize(rows_.size());
  shown_.resize(rows_.size());
  for (size_t r = 0; r < rows_.size(); ++r) {
    entries_->item(int(r), VerdictColumn)->setText({});
    entries_->item(int(r), VerdictColumn)->setBackground({});
  }
  for (const GradedItem& item : grading.Items) {
    int row = -1;
    for (size_t r = 0; r < rows_.size(); ++r) {
      if (rows_[r].Ref == item.Item && item.Says != Verdict::Extra) row = int(r);
    }
    if (row < 0) {
      row = entries_->rowCount();
      entries_->insertRow(row);
      for (const int column : {ItemColumn, AnswerColumn, VerdictColumn, WhyColumn}) {
        auto* cell = new QTableWidgetItem(column == ItemColumn ? Q(ItemText(item.Item, Language()))
                                          : column == AnswerColumn ? Q(item.Given)
                                                                   : QString());
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        entries_->setItem(row, column, cell);
      }
      why_.emplace_back();
      shown_.push_back(0);
    }
    QTableWidgetItem* verdict = entries_->item(row, VerdictColumn);
    verdict->setText(Q(VerdictText(item.Says, Language())));
    verdict->setBackground(VerdictColour(item.Says));
    why_[size_t(row)] = WhyLines(grading, item, Language());
    shown_[size_t(row)] = why_[size_t(row)].empty() ? 0 : std::max(shown_[size_t(row)], 1);
    ShowWhy(row);
  }
  entries_->resizeRowsToContents();
  score_->setText(Q(Say(Language(), Phrase::ExScore,
                        {std::to_string(grading.Right), std::to_string(grading.Total)})));
}

void ExercisePanel::Grade() {
  if (!exercise_) return;
  const Grading grading = GradeAnswer(*exercise_, AnswerText());
  ++gradings_;
  ShowVerdicts(grading);
  CountProgress(grading.AllRight());
}

void ExercisePanel::Hint() {
  if (!exercise_) return;
  const int row = entries_->currentRow();
  if (row < 0) return;
  // Before a grading, the explanation of what the entry should be.
  if (why_[size_t(row)].empty() && size_t(row) < rows_.size()) {
    const Grading grading = GradeAnswer(*exercise_, AnswerText());
    ++gradings_;
    for (const GradedItem& item : grading.Items) {
      if (item.Item == rows_[size_t(row)].Ref)
        why_[size_t(row)] = WhyLines(grading, item, Language());
    }
  }
  if (shown_[size_t(row)] >= int(why_[size_t(row)].size())) {
    entries_->item(row, WhyColumn)
        ->setText(entries_->item(row, WhyColumn)->text() +
                  (entries_->item(row, WhyColumn)->text().isEmpty() ? "" : "\n") +
                  Q(Say(Language(), Phrase::ExHintNone)));
    return;
  }
  ++shown_[size_t(row)];
  ShowWhy(row);
  entries_->resizeRowToContents(row);
}

ExercisePanel::Progress ExercisePanel::ProgressOf(ExerciseKind kind, int level) const {
  const auto settings = Settings();
  return {settings->value(SettingsKey(kind, level, "done"), 0).toInt(),
          settings->value(SettingsKey(kind, level, "right"), 0).toInt(),
          settings->value(SettingsKey(kind, level, "streak"), 0).toInt()};
}

void ExercisePanel::CountProgress(bool allRight) {
  const ExerciseKind kind = exercise_->Kind;
  const int level = exercise_->Level;
  Progress p = ProgressOf(kind, level);
  ++p.Done;
  p.Right += allRight ? 1 : 0;
  p.Streak = allRight ? p.Streak + 1 : 0;
  {
    const auto settings = Settings();
    settings->setValue(SettingsKey(kind, level, "done"), p.Done);
    settings->setValue(SettingsKey(kind, level, "right"), p.Right);
    settings->setValue(SettingsKey(kind, level, "streak"), p.Streak);
  }
  ShowProgress();
  if (!allRight || p.Streak < 3 || level >= kMaxLevel) return;
  const QString offer = Q(Say(Language(), Phrase::ExNextLevel, {std::to_string(level + 1)}));
  if (window_->Ask(offer, {tr("Next level"), tr("Stay")}) == 0) NewExercise(kind, level + 1);
}

void ExercisePanel::ShowProgress() {
  if (!exercise_) return;
  const Progress p = ProgressOf(exercise_->Kind, exercise_->Level);
  progress_->setText(tr("At this kind and level: %1 done, %2 all right, %3 right in a row")
                         .arg(p.Done)
                         .arg(p.Right)
                         .arg(p.Streak));
}

bool ExercisePanel::OpenExercise(const QString& path) {
  const auto asShiftJis = [&] {
    return window_->Ask(tr("%1 is not UTF-8 but looks like Shift_JIS (CP932), as Japanese Windows "
                           "editors save it. Read it as Shift_JIS?")
                            .arg(QFileInfo(path).fileName()),
                        {tr("Read as Shift_JIS"), tr("Cancel")}) == 0;
  };
  QString error;
  const std::optional<std::string> read = ReadTextFile(path, asShiftJis, error);
  if (!read) {
    if (!error.isEmpty()) window_->ShowError(error);
    return false;
  }
  const std::string& text = *read;
  const ExerciseFile file = ReadExercise(ReplaceAll(text, "\r\n", "\n"));
  if (!file.Read) {
    const QString error = Q(Say(Language(), file.Says, file.Args));
    window_->ShowError(file.Line > 0 ? tr("%1, line %2: %3").arg(path).arg(file.Line).arg(error)
                                     : tr("%1: %2").arg(path, error));
    return false;
  }
  Exercise exercise = *file.Read;
  MeasureExercise(exercise);
  Start(exercise);
  return true;
}

bool ExercisePanel::SaveExercise(const QString& path) const {
  if (!exercise_) return false;
  QString error;
  if (WriteAtomically(path, ExerciseText(*exercise_, Language()), error)) return true;
  window_->ShowError(tr("%1 could not be saved: %2.").arg(path, error));
  return false;
}

bool ExercisePanel::SaveAnswer(const QString& path) const {
  if (!exercise_) return false;
  QString error;
  if (WriteAtomically(path, AnswerText(), error)) return true;
  window_->ShowError(tr("%1 could not be saved: %2.").arg(path, error));
  return false;
}

}  // namespace Orvane
