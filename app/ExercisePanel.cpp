/*
 * Runs an exercise inside the study window, from its menu and start through answering, grading and
 * hints to the saved progress. Start fills the table through FillEntries; AnswerText turns the
 * cells into one answer text, GradeAnswer judges it, and ShowVerdicts spreads the result back over
 * the rows. The vectors why_, hints_ and shown_ run parallel to the table's rows, so whatever adds
 * or removes rows must resize them too. Since the table reports edits by signal, code that
 * rebuilds rows blocks its signals first.
 */
#include "app/ExercisePanel.h"

#include <algorithm>

#include <QCryptographicHash>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyledItemDelegate>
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

// The answer boxes take Enter as a spreadsheet does: what was typed is kept, and the next row's
// box becomes the current one, so that typing goes on there.
class NextRowDelegate : public QStyledItemDelegate {
 public:
  explicit NextRowDelegate(QTableWidget* table) : QStyledItemDelegate(table), table_(table) {}

 protected:
  // Handles Enter before the base class sees it. The keypad flag is masked out, so Enter on the
  // keypad counts as well, while Enter with Shift or Ctrl falls through to the usual handling.
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor != nullptr && event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
          (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        const int row = table_->currentRow(), column = table_->currentColumn();
        // The commit must come before the close, which gives the editor up along with its text.
        // NoHint keeps the view from choosing a next cell itself; the line below does that, and on
        // the last row the current cell stays where it is.
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        if (row + 1 < table_->rowCount()) table_->setCurrentCell(row + 1, column);
        // The key is used up here; passed on, the base class would commit and close the same
        // editor a second time.
        return true;
      }
    }
    return QStyledItemDelegate::eventFilter(object, event);
  }

 private:
  QTableWidget* table_;
};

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

// A key such as "exercises/<kind name>/2/done", where the slashes make groups in QSettings. The
// kind's name is part of the key, so renaming a kind would lose sight of the progress stored under
// its old name.
QString SettingsKey(ExerciseKind kind, int level, const char* what) {
  return QStringLiteral("exercises/%1/%2/%3")
      .arg(Q(ExerciseKindName(kind)))
      .arg(level)
      .arg(QLatin1String(what));
}

}  // namespace

// Builds the widgets first, then the menu, then the texts: Retranslate writes to all of them, so
// it has to come last. With no exercise yet, it stops before the questions and the progress.
ExercisePanel::ExercisePanel(StudyWin* window) : QWidget(window), window_(window) {
  setObjectName(QStringLiteral("exercisePanel"));
  Settings = [] { return std::make_unique<QSettings>(); };
  Maker = [](ExerciseKind kind, int level) -> std::optional<Exercise> {
    // A seed from 0 to 999999. The questions' heading shows it, so an exercise can be told from
    // others of its kind and level.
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
  entries_->setItemDelegateForColumn(AnswerColumn, new NextRowDelegate(entries_));
  // The selected entry's verdict and explanation whole, however tall.
  detail_ = new QLabel(this);
  detail_->setObjectName(QStringLiteral("exerciseDetail"));
  detail_->setWordWrap(true);
  detail_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  detail_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  auto* detailScroll = new QScrollArea(this);
  detailScroll->setWidget(detail_);
  detailScroll->setWidgetResizable(true);
  detailScroll->setMinimumHeight(80);
  connect(entries_, &QTableWidget::currentCellChanged, this, [this](int row) { ShowDetail(row); });
  // An edit takes the verdict of its entry away: it no longer grades what is written.
  connect(entries_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    // itemChanged also fires for changes made by code. The column test keeps ClearRow's own writes
    // to the other columns from calling it again, and the row test leaves out the rows
    // ShowVerdicts adds after the entries.
    if (item->column() == AnswerColumn && item->row() < int(rows_.size())) ClearRow(item->row());
  });
  // The fixed grammar is typed as in the study window's grammar editor: its font, line numbers.
  fixEditor_ = new CodeEditor(this);
  fixEditor_->setObjectName(QStringLiteral("fixEditor"));
  grade_ = new QPushButton(this);
  hint_ = new QPushButton(this);
  solution_ = new QPushButton(this);
  leave_ = new QPushButton(this);
  score_ = new QLabel(this);
  progress_ = new QLabel(this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(grade_);
  buttons->addWidget(hint_);
  buttons->addWidget(solution_);
  buttons->addWidget(score_, 1);
  buttons->addWidget(leave_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(questions_);
  layout->addWidget(fixEditor_, 1);
  layout->addWidget(entries_, 2);
  layout->addWidget(detailScroll, 1);
  layout->addLayout(buttons);
  layout->addWidget(progress_);
  // A lambda, not the method itself: clicked carries a bool, false for a plain button, which would
  // arrive as count and keep the grading out of the progress.
  connect(grade_, &QPushButton::clicked, this, [this] { Grade(); });
  connect(hint_, &QPushButton::clicked, this, &ExercisePanel::Hint);
  connect(solution_, &QPushButton::clicked, this, &ExercisePanel::ShowSolution);
  connect(leave_, &QPushButton::clicked, this, &ExercisePanel::Leave);
  // Beside the views, in their place while an exercise is on.
  if (auto* split = qobject_cast<QSplitter*>(window_->Tabs()->parentWidget())) {
    // Inserting into the splitter also makes it this panel's parent. When the tabs are not in a
    // splitter, the panel stays a direct child of the window.
    split->insertWidget(split->indexOf(window_->Tabs()) + 1, this);
  }
  hide();
  BuildMenu();
  Retranslate();
}

void ExercisePanel::BuildMenu() {
  menu_ = new QMenu(window_);
  QAction* before = nullptr;
  // The loop ends with the last menu of the bar, and the new one goes in front of it. On an empty
  // bar, before stays null and insertMenu appends.
  for (QAction* action : window_->menuBar()->actions()) before = action;  // the Help menu
  window_->menuBar()->insertMenu(before, menu_);
  newMenu_ = menu_->addMenu(QString());
  for (const ExerciseKind kind : kExerciseKinds) {
    QMenu* levels = newMenu_->addMenu(Q(ExerciseKindName(kind)));
    for (int level = kMinLevel; level <= kMaxLevel; ++level) {
      QAction* action = levels->addAction(QString());
      // The level is kept as the action's data, so that Retranslate can write "Level 2" anew
      // without knowing how the menu was built.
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
  // Matched to the submenus by position: the titles must stand in the order of kExerciseKinds and
  // be as many, since the loop below indexes them by submenu.
  const QString kinds[] = {tr("Sets: nullable, FIRST, FOLLOW"),
                           tr("Parse table"),
                           tr("LL(1) or not"),
                           tr("Driver's steps"),
                           tr("Fix the grammar"),
                           tr("Synch cells of the table")};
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
  solution_->setText(tr("Solution"));
  leave_->setText(tr("Leave"));
  entries_->setHorizontalHeaderLabels({tr("Entry"), tr("Your answer"), tr("Verdict"), tr("Why")});
  if (!exercise_) return;
  QStringList lines;
  for (const std::string& line : ExerciseQuestions(*exercise_, Language(), AnswerForm::Boxes))
    lines << Q(line);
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
  // When the maker returns nothing, whatever is on screen stays as it is.
  if (const auto made = Maker(kind, level)) Start(*made);
}

// Also replaces a running exercise, without Leave in between. The state is reset before the
// window's texts change, so HidesAnswer() is already true while the window takes in the new
// grammar.
void ExercisePanel::Start(const Exercise& exercise) {
  exercise_ = exercise;
  graded_ = {};
  counted_ = false;
  revealed_ = false;
  std::string grammar;
  // The window's documents take the core's line ends, CR LF; the fix editor below is a Qt text box
  // and gets the same grammar with LF.
  for (const std::string& line : exercise.Grammar) grammar += line + "\r\n";
  window_->SetText(StudyWin::Doc::Grammar, grammar);
  window_->SetText(StudyWin::Doc::Program, exercise.Program);
  window_->GrammarEdit()->setReadOnly(true);
  window_->ProgramEdit()->setReadOnly(true);
  window_->Tabs()->hide();
  // The status of the texts before it would stand beside the exercise until its analysis.
  window_->Status()->clear();
  // Only the steps have a program to show.
  window_->ProgramEdit()->parentWidget()->setVisible(exercise.Kind == ExerciseKind::Steps);
  FillEntries();
  const bool fix = exercise.Kind == ExerciseKind::Fix;
  // A fix exercise's verdicts go in rows of their own under the grammar it is given.
  fixEditor_->setVisible(fix);
  fixEditor_->setPlainText(fix ? Q(grammar).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                               : QString());
  score_->clear();
  show();
  Retranslate();
}

void ExercisePanel::Leave() {
  // Must come before the analysis: HidesAnswer() turns false only once the exercise is gone.
  exercise_.reset();
  // The grammar's marks and the status, held back during the exercise, come back.
  window_->AnalyseNow();
  window_->GrammarEdit()->setReadOnly(false);
  window_->ProgramEdit()->setReadOnly(false);
  window_->ProgramEdit()->parentWidget()->show();
  hide();
  window_->Tabs()->show();
}

void ExercisePanel::FillEntries() {
  rows_ = AnswerSlots(*exercise_);
  // Without this, each setItem in the answer column would run ClearRow, which reads verdict cells
  // not yet created and vectors still sized for the last exercise.
  const QSignalBlocker quiet(entries_);
  // A new exercise starts clean: no rows, heights or selection of the last one.
  entries_->clearContents();
  entries_->setRowCount(0);
  entries_->setRowCount(int(rows_.size()));
  for (int row = 0; row < int(rows_.size()); ++row) {
    auto* item = new QTableWidgetItem(Q(rows_[size_t(row)].Item));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    entries_->setItem(row, ItemColumn, item);
    auto* answer = new QTableWidgetItem;
    answer->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    if (rows_[size_t(row)].YesNo) {
      // A yes/no entry is a check box without the editable flag, so nothing can be typed in it;
      // AnswerText reads its check state instead of a text.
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
  hints_.assign(rows_.size(), {});
  shown_.assign(rows_.size(), 0);
  lineSlots_.clear();
  rowItems_.clear();
  entries_->resizeRowsToContents();
  entries_->setCurrentCell(-1, -1);
  entries_->clearSelection();
  // Cleared by hand, because the change of the current cell above is not signalled while the table
  // is blocked.
  detail_->clear();
}

// Besides returning the text, this refreshes lineSlots_, by which ShowVerdicts finds the row of
// each graded item. An answer must therefore be composed here before its grading is shown. A fix
// exercise has no such lines: its answer is the editor's text as it stands.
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
  return ComposeAnswer(*exercise_, rows_, texts, checks, &lineSlots_);
}

// The table's signals stay on here, so each answer that really changes loses its old verdict
// through itemChanged. Grade after this call, not before it.
void ExercisePanel::SetAnswer(const std::string& text) {
  if (!exercise_) return;
  if (exercise_->Kind == ExerciseKind::Fix) {
    fixEditor_->setPlainText(Q(text));
    return;
  }
  std::vector<std::string> texts;
  std::vector<bool> checks;
  // The loop below indexes both vectors by row, so FillSlots has to leave a text and a check for
  // each one, whichever kind of entry it is.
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

// Rebuilds the cell from the verdict's lines and the hints opened so far. shown_ may go one past
// the number of hints, which stands for the closing "no more" line: with two hints, shown_ at 1
// gives the first, at 2 both, and at 3 both and the closing line.
void ExercisePanel::ShowWhy(int row) {
  const auto r = size_t(row);
  QStringList lines;
  for (const std::string& line : why_[r]) lines << Q(line);
  for (int k = 0; k < shown_[r] && k < int(hints_[r].size()); ++k) lines << Q(hints_[r][size_t(k)]);
  if (shown_[r] > int(hints_[r].size())) lines << Q(Say(Language(), Phrase::ExHintNone));
  entries_->item(row, WhyColumn)->setText(lines.join(u'\n'));
  if (row == entries_->currentRow()) ShowDetail(row);
}

void ExercisePanel::ShowDetail(int row) {
  // The row is -1 when no cell is current.
  if (row < 0 || row >= entries_->rowCount()) {
    detail_->clear();
    return;
  }
  const QString verdict = entries_->item(row, VerdictColumn)->text();
  const QString why = entries_->item(row, WhyColumn)->text();
  detail_->setText(entries_->item(row, ItemColumn)->text() +
                   (verdict.isEmpty() ? QString() : QStringLiteral(": ") + verdict) +
                   (why.isEmpty() ? QString() : QStringLiteral("\n") + why));
}

void ExercisePanel::ClearRow(int row) {
  const auto r = size_t(row);
  entries_->item(row, VerdictColumn)->setText({});
  entries_->item(row, VerdictColumn)->setBackground({});
  why_[r].clear();
  hints_[r].clear();
  shown_[r] = 0;
  // Before the first grading rowItems_ is empty, hence the test. At -1, the next hint grades the
  // entry as it is now instead of drawing on the last grading.
  if (r < rowItems_.size()) rowItems_[r] = -1;
  entries_->item(row, WhyColumn)->setText({});
}

void ExercisePanel::ShowVerdicts(const Grading& grading) {
  // Retranslate passes graded_ itself, which needs no copy.
  if (&grading != &graded_) graded_ = grading;
  const Lang lang = Language();
  // Rows of what fits no entry go after the entries; the last grading's go first.
  const QSignalBlocker quiet(entries_);
  // Cuts off the rows an earlier grading added. The vectors are cut to the same length before
  // ClearRow indexes them.
  entries_->setRowCount(int(rows_.size()));
  why_.resize(rows_.size());
  hints_.resize(rows_.size());
  shown_.resize(rows_.size());
  for (int r = 0; r < int(rows_.size()); ++r) ClearRow(r);
  rowItems_.assign(rows_.size(), -1);
  const std::vector<int> at = SlotsOfItems(rows_, grading, lineSlots_);
  for (size_t i = 0; i < grading.Items.size(); ++i) {
    const GradedItem& item = grading.Items[i];
    int row = at[i];
    // An entry shows one verdict, that of the first item placed on it. If two items fall on row 3,
    // the second gets a row of its own at the end, as does an item with no entry (-1).
    if (row >= 0 && !entries_->item(row, VerdictColumn)->text().isEmpty()) row = -1;
    if (row < 0) {
      row = entries_->rowCount();
      entries_->insertRow(row);
      for (const int column : {ItemColumn, AnswerColumn, VerdictColumn, WhyColumn}) {
        auto* cell = new QTableWidgetItem(column == ItemColumn     ? Q(ItemText(item.Item, lang))
                                          : column == AnswerColumn ? Q(item.Given)
                                                                   : QString());
        // Not editable: an added row has no slot in rows_, so nothing typed there would reach
        // AnswerText.
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        entries_->setItem(row, column, cell);
      }
      why_.emplace_back();
      hints_.emplace_back();
      shown_.push_back(0);
    }
    const auto r = size_t(row);
    if (rowItems_.size() <= r) rowItems_.resize(r + 1, -1);
    rowItems_[r] = int(i);
    QTableWidgetItem* verdict = entries_->item(row, VerdictColumn);
    verdict->setText(Q(VerdictText(item.Says, lang)));
    verdict->setBackground(VerdictColour(item.Says));
    // Every reason's own line at once, so that each wrong or missing member is named; the
    // steps under them come with the hints.
    why_[r].clear();
    for (std::string& line : WhyLines(grading, item, lang)) {
      if (!line.starts_with("  ")) why_[r].push_back(std::move(line));
    }
    ShowWhy(row);
  }
  entries_->resizeRowsToContents();
  score_->setText(Q(
      Say(lang, Phrase::ExScore, {std::to_string(grading.Right), std::to_string(grading.Total)})));
  const std::string note = NoteText(grading, lang);
  progress_->setToolTip(Q(note));
}

void ExercisePanel::Grade(bool count) {
  if (!exercise_) return;
  const Grading grading = GradeAnswer(*exercise_, AnswerText());
  ++gradings_;
  ShowVerdicts(grading);
  if (count) {
    // Kept last, because it may offer the next level and start it, which replaces exercise_.
    CountProgress(grading.AllRight());
  } else {
    // Marks the exercise as dealt with, so its later gradings and its solution leave the progress
    // alone too.
    counted_ = true;
  }
}

void ExercisePanel::ShowSolution() {
  if (!exercise_) return;
  // Seen, the solution is recorded: an exercise not graded yet counts as not right.
  if (!counted_) CountProgress(false);
  // Set before the analysis below, so that HidesAnswer() is false by then and the views may show
  // everything.
  revealed_ = true;
  SetAnswer(RightAnswer(*exercise_));
  const Grading grading = GradeAnswer(*exercise_, AnswerText());
  ++gradings_;
  ShowVerdicts(grading);
  window_->Tabs()->show();
  window_->AnalyseNow();
}

void ExercisePanel::ShowPicker() {
  QMenuBar* bar = window_->menuBar();
  // The menu opens under the Exercise title of the bar, and popup returns at once without waiting
  // for a choice.
  newMenu_->popup(bar->mapToGlobal(bar->actionGeometry(menu_->menuAction()).bottomLeft()));
}

void ExercisePanel::Hint() {
  if (!exercise_) return;
  const int row = entries_->currentRow();
  // The limit is why_, not rows_, so that rows added by a grading can give hints too.
  if (row < 0 || row >= int(why_.size())) return;
  const auto r = size_t(row);
  // The hints of the entry's item, from where to look to the answer, but for the lines its
  // verdict shows already; before any grading, the hints of what it should be.
  if (hints_[r].empty() && r < rowItems_.size() && rowItems_[r] >= 0) {
    // A row of the last grading, one of a fixed grammar's verdicts too: its item's hints.
    for (std::string& hint : HintLines(graded_, graded_.Items[size_t(rowItems_[r])], Language())) {
      if (std::find(why_[r].begin(), why_[r].end(), hint) == why_[r].end())
        hints_[r].push_back(std::move(hint));
    }
  } else if (hints_[r].empty() && r < rows_.size()) {
    // Kept apart from graded_, so that asking for a hint changes neither the score nor the
    // verdicts on show.
    hintGrading_ = GradeAnswer(*exercise_, AnswerText());
    ++gradings_;
    for (const GradedItem& item : hintGrading_.Items) {
      if (item.Item == rows_[r].Ref) hints_[r] = HintLines(hintGrading_, item, Language());
    }
  }
  // Past the end, the closing line is already there. With two hints, the third press shows it and
  // the fourth stops here.
  if (shown_[r] > int(hints_[r].size())) return;  // "no more hints" is said once
  ++shown_[r];
  ShowWhy(row);
  entries_->resizeRowToContents(row);
}

ExercisePanel::Progress ExercisePanel::ProgressOf(ExerciseKind kind, int level) const {
  const auto settings = Settings();
  return {settings->value(SettingsKey(kind, level, "done"), 0).toInt(),
          settings->value(SettingsKey(kind, level, "right"), 0).toInt(),
          settings->value(SettingsKey(kind, level, "streak"), 0).toInt()};
}

namespace {

// An exercise's identity across sessions: the hash of its file, which names its kind, level,
// seed, grammar and program.
QString ExerciseIdentity(const Exercise& exercise) {
  // Always written in English, so that switching the window's language does not make a counted
  // exercise look new. Any change to that English text would change the identity as well, and
  // exercises already counted would count again.
  const std::string text = ExerciseText(exercise, Lang::En);
  return QString::fromLatin1(
      QCryptographicHash::hash(QByteArrayView(text.data(), qsizetype(text.size())),
                               QCryptographicHash::Sha1)
          .toHex());
}

}  // namespace

void ExercisePanel::CountProgress(bool allRight) {
  // An exercise counts once, at its first grading: gradings after it change nothing, in this
  // session or a later one (the last 2,000 exercises counted are remembered).
  if (counted_) return;
  // Set before the stored list is consulted, so an exercise counted in an earlier session is
  // settled for this one too.
  counted_ = true;
  const ExerciseKind kind = exercise_->Kind;
  const int level = exercise_->Level;
  {
    // The block ends this QSettings, whose destructor writes out its changes, before ProgressOf
    // opens one of its own.
    const auto settings = Settings();
    const QString id = ExerciseIdentity(*exercise_);
    QStringList counted = settings->value(QStringLiteral("exercises/counted")).toStringList();
    if (counted.contains(id)) return;
    counted.append(id);
    // New identities go to the end, so the oldest are dropped: at 2001, the first one goes.
    if (counted.size() > 2000) counted.remove(0, counted.size() - 2000);
    settings->setValue(QStringLiteral("exercises/counted"), counted);
  }
  Progress p = ProgressOf(kind, level);
  ++p.Done;
  p.Right += allRight ? 1 : 0;
  // Right, right, wrong, right gives streaks of 1, 2, 0, 1.
  p.Streak = allRight ? p.Streak + 1 : 0;
  {
    const auto settings = Settings();
    settings->setValue(SettingsKey(kind, level, "done"), p.Done);
    settings->setValue(SettingsKey(kind, level, "right"), p.Right);
    settings->setValue(SettingsKey(kind, level, "streak"), p.Streak);
  }
  ShowProgress();
  // Declining does not reset the streak, so the offer comes again at 4, 5 and so on until an
  // answer is not all right. At the highest level there is nothing to offer.
  if (!allRight || p.Streak < 3 || level >= kMaxLevel) return;
  const QString offer = Q(
      Say(Language(), Phrase::ExNextLevel, {std::to_string(p.Streak), std::to_string(level + 1)}));
  if (window_->Ask(offer, {tr("Next level"), tr("Stay")}) == 0) NewExercise(kind, level + 1);
}

void ExercisePanel::ShowProgress() {
  if (!exercise_) return;
  const Progress p = ProgressOf(exercise_->Kind, exercise_->Level);
  progress_->setText(
      tr("At this kind and level: %1 done, %2 of them all right, %3 all right in a row now")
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
  FileEncoding encoding = FileEncoding::Utf8;
  const std::optional<std::string> read = ReadTextFile(path, asShiftJis, error, encoding);
  if (!read) {
    // A failed read may come without a message; then no error box is shown.
    if (!error.isEmpty()) window_->ShowError(error);
    return false;
  }
  const std::string& text = *read;
  // Line ends are made LF first, so a file reads the same whether it was saved with CR LF or LF.
  const ExerciseFile file = ReadExercise(ReplaceAll(text, "\r\n", "\n"));
  if (!file.Read) {
    const QString error = Q(Say(Language(), file.Says, file.Args));
    // The message names a line only when the reader gives one above 0.
    window_->ShowError(file.Line > 0 ? tr("%1, line %2: %3").arg(path).arg(file.Line).arg(error)
                                     : tr("%1: %2").arg(path, error));
    return false;
  }
  Exercise exercise = *file.Read;
  // Done on a copy, as the file read is const, and before Start, which stores its own copy of the
  // exercise.
  MeasureExercise(exercise);
  Start(exercise);
  return true;
}

bool ExercisePanel::SaveExercise(const QString& path) const {
  if (!exercise_) return false;
  QString error;
  // The saved text follows the window's language, unlike the one ExerciseIdentity hashes.
  if (WriteAtomically(path, ExerciseText(*exercise_, Language()), error)) return true;
  window_->ShowError(tr("%1 could not be saved: %2.").arg(path, error));
  return false;
}

bool ExercisePanel::SaveAnswer(const QString& path) const {
  if (!exercise_) return false;
  QString error;
  // Saves what the entries hold now, graded or not.
  if (WriteAtomically(path, AnswerText(), error)) return true;
  window_->ShowError(tr("%1 could not be saved: %2.").arg(path, error));
  return false;
}

}  // namespace Orvane
