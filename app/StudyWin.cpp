/*
 * Runs a window in which a grammar and a program are edited beside six views of their analysis. An
 * edit starts a short pause; when it runs out, AnalyseNow copies both texts and has them analysed
 * on another thread, and ShowResult receives the outcome, stores it in shown_, hands it to the
 * tabs and marks the editors. Each run carries a generation number, by which older work notices
 * that it is out of date. The tabs and editors affect one another through the connections made in
 * BuildTabs. Opening, saving and closing keep a path, an encoding and a modified flag for each
 * text, and ask before unsaved edits are lost.
 */
#include "app/StudyWin.h"

#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <sstream>
#include <thread>

#include "app/CodeEditor.h"
#include "app/ControlText.h"
#include "app/Dialogs.h"
#include "app/Examples.h"
#include "app/ExercisePanel.h"
#include "app/Fonts.h"
#include "app/GrammarHighlighter.h"
#include "app/HelpMenu.h"
#include "app/ProgramEditor.h"
#include "app/StatusLabel.h"
#include "app/StudyModels.h"
#include "app/TextFiles.h"
#include "app/TreeCanvas.h"
#include "convert/Convert.h"
#include "text/Text.h"
#include "views/TreeSvg.h"

namespace Orvane {
namespace {

// Sends the widget the context-menu event the menu key would, at its current item or cursor.
void OpenContextMenu(QWidget* widget) {
  // No widget may have the focus when the shortcut fires.
  if (widget == nullptr) return;
  QWidget* target = widget;
  QPoint at = widget->rect().center();
  // Item rectangles and the text cursor's rectangle are in viewport coordinates, so the event goes
  // to the viewport with the position as it is.
  if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
    target = view->viewport();
    const QRect item = view->visualRect(view->currentIndex());
    // Without a current item, or with one that is hidden, the rectangle is invalid and the middle
    // of the viewport serves instead.
    at = item.isValid() ? item.center() : target->rect().center();
  } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
    target = edit->viewport();
    at = edit->cursorRect().center();
  } else if (auto* program = qobject_cast<ProgramEditor*>(widget)) {
    // Here the event goes to the editor itself, so the cursor's position has to be mapped out of
    // the viewport first.
    at = program->viewport()->mapTo(program, program->cursorRect().center());
  }
  QContextMenuEvent event(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at));
  QCoreApplication::sendEvent(target, &event);
}

}  // namespace
// The order of building matters: the tabs connect to the grammar editor, the menus take the tree's
// canvas, and Retranslate fills in labels, tabs and actions that must all exist by then.
StudyWin::StudyWin(QWidget* parent) : QMainWindow(parent), lang_(WindowLang()) {
  // The window deletes itself once closed, so it has to be created on the heap, and a pointer to
  // it is invalid after that.
  setAttribute(Qt::WA_DeleteOnClose);
  setFont(WithJapaneseFace(font()));
  ShowError = [this](const QString& text) {
    QMessageBox box(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
    MakeRoomForTitle(box);
    box.exec();
  };
  // Returns the position of the chosen button in the list, which callers compare with a number:
  // for Save, Discard, Cancel, pressing Discard gives 1. The last button has the reject role, so
  // Escape or closing the box counts as pressing it; callers therefore put the harmless choice
  // last.
  Ask = [this](const QString& text, const QStringList& buttons) {
    QMessageBox box(QMessageBox::Question, windowTitle(), text, QMessageBox::NoButton, this);
    QList<QAbstractButton*> made;
    for (qsizetype i = 0; i < buttons.size(); ++i) {
      made.append(box.addButton(
          buttons[i], i == buttons.size() - 1 ? QMessageBox::RejectRole : QMessageBox::AcceptRole));
    }
    // Enter takes the first choice. The cast is sound because addButton with a text makes a
    // QPushButton.
    if (!made.isEmpty()) box.setDefaultButton(static_cast<QPushButton*>(made.front()));
    MakeRoomForTitle(box);
    box.exec();
    return static_cast<int>(made.indexOf(box.clickedButton()));
  };
  // Called on the analysis's thread, so it must not touch widgets; the recovery switch and the
  // latest generation are atomics for that reason.
  Analyser = [this](const std::string& grammar, const std::string& program,
                    std::uint64_t generation, const std::atomic<std::uint64_t>& latest,
                    std::atomic<int>* phase) {
    AnalysisOptions options;
    options.Layout = true;
    options.Passes = true;
    options.Recover = recover_.load();
    // A run gives up when a newer one has been started: the work of generation 4 stops at its next
    // check after latest becomes 5.
    options.Cancelled = [&latest, generation] { return latest.load() != generation; };
    options.Phase = phase;
    return Analyse(grammar, program, options);
  };

  BuildEditors();
  BuildTabs();
  auto* split = new QSplitter(Qt::Horizontal, this);
  auto* editors = new QSplitter(Qt::Vertical, split);
  for (auto [label, editor] :
       {std::pair<QLabel*, QWidget*>{grammarLabel_, grammarEdit_}, {programLabel_, programEdit_}}) {
    auto* pane = new QWidget(editors);
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(label);
    layout->addWidget(editor);
    editors->addWidget(pane);
  }
  editors->setStretchFactor(0, 3);
  editors->setStretchFactor(1, 2);
  split->addWidget(editors);
  split->addWidget(tabs_);
  split->setStretchFactor(0, 2);
  split->setStretchFactor(1, 3);
  setCentralWidget(split);

  progress_ = new QProgressBar(this);
  // A range of 0 to 0 makes the bar a moving busy sign, since the phase is known but not a
  // percentage.
  progress_->setRange(0, 0);
  progress_->setMaximumWidth(160);
  progress_->hide();
  status_ = new StatusLabel(this);
  statusBar()->addWidget(status_, 1);
  statusBar()->addPermanentWidget(progress_);
  BuildMenus();
  exercises_ = new ExercisePanel(this);

  // Each edit starts this timer again from zero, so a burst of typing leads to one analysis,
  // kPauseMs after the last change.
  pause_.setSingleShot(true);
  pause_.setInterval(kPauseMs);
  connect(&pause_, &QTimer::timeout, this, &StudyWin::AnalyseNow);
  progressTimer_.setInterval(100);
  connect(&progressTimer_, &QTimer::timeout, this, &StudyWin::ShowProgress);

  // A pause started by filling the editors is stopped by AnalyseNow below, so the samples are
  // analysed once.
  SetText(Doc::Grammar, std::string(kSampleGrammar));
  SetText(Doc::Program, std::string(kSampleProgram));
  resize(1200, 760);
  Retranslate();
  AnalyseNow();
}

// The analysis goes first: work still running is superseded, stops at its next check and is
// waited for; its result is dropped.
StudyWin::~StudyWin() = default;

void StudyWin::BuildEditors() {
  grammarEdit_ = new CodeEditor(this);
  grammarEdit_->setObjectName(QStringLiteral("grammarEditor"));
  programEdit_ = new ProgramEditor(this);
  programEdit_->setObjectName(QStringLiteral("programEditor"));
  new GrammarHighlighter(grammarEdit_->document());
  grammarLabel_ = new QLabel(this);
  programLabel_ = new QLabel(this);
  // The labels show Alt+G and Alt+P, which the View menu's actions take: a buddy as well made
  // the keys ambiguous, and neither did anything.
  connect(grammarEdit_, &QPlainTextEdit::textChanged, this, &StudyWin::EditsChanged);
  connect(programEdit_, &ProgramEditor::textChanged, this, &StudyWin::EditsChanged);
  // The title needs only the moment the modified flag flips, not every edit.
  for (const Doc doc : {Doc::Grammar, Doc::Program}) {
    connect(Document(doc), &QTextDocument::modificationChanged, this, &StudyWin::UpdateTitle);
  }
}

void StudyWin::BuildTabs() {
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("views"));
  // The classes are qualified because within StudyWin a name such as TableTab also stands for a
  // tab's position, as ShowPendingCell uses it.
  sets_ = new Orvane::SetsTab(tabs_);
  table_ = new Orvane::TableTab(tabs_);
  check_ = new Orvane::CheckTab(tabs_);
  steps_ = new Orvane::StepsTab(tabs_);
  tree_ = new Orvane::TreeTab(tabs_);
  code_ = new Orvane::CodeTab(tabs_);
  // The order here fixes the tab positions. The names and tips in Retranslate and the Ctrl+1 to
  // Ctrl+6 actions go by the same positions, so they have to change together.
  for (StudyTab* tab :
       std::initializer_list<StudyTab*>{sets_, table_, check_, steps_, tree_, code_})
    tabs_->addTab(tab, {});
  // The rules of a cell and the line of a finding, in the grammar's editor.
  connect(table_, &TableTab::LinesMarked, grammarEdit_, &CodeEditor::SetMarkedLines);
  connect(sets_, &SetsTab::LinesMarked, grammarEdit_, &CodeEditor::SetMarkedLines);
  connect(check_, &CheckTab::LineChosen, grammarEdit_, &CodeEditor::GoToLine);
  // A step marks its node in the tree; a node clicked in the tree takes the steps to the one
  // that expanded or matched it.
  connect(steps_, &StepsTab::NodeMarked, tree_->Canvas(), &TreeCanvas::MarkNode);
  connect(tree_, &TreeTab::NodeSelected, steps_, &StepsTab::GoToNode);
  connect(tree_, &TreeTab::ExportAsked, this, &StudyWin::ExportDialog);
  // A case chosen in the code selects its cell in the table and marks its rule's line; a cell
  // chosen in the table takes the code to its case.
  connect(code_, &CodeTab::LinesMarked, grammarEdit_, &CodeEditor::SetMarkedLines);
  // The code names a cell by its table column, while the view counts model columns, so the
  // matching model column is searched for. A table column the grid doesn't show leaves the
  // selection alone.
  connect(code_, &CodeTab::CellChosen, this, [this](size_t row, size_t column) {
    TableModel* model = table_->Model();
    for (int c = 0; c < model->columnCount(); ++c) {
      if (model->TableColumn(c) != column) continue;
      const QModelIndex cell = model->index(int(row), c);
      // Changing the current cell sets off the handler below, which calls back into the code tab;
      // a cell that is already current is left as it is, so the two don't keep answering each
      // other.
      if (table_->View()->currentIndex() != cell) table_->View()->setCurrentIndex(cell);
      return;
    }
  });
  // Bound to the view's present selection model: giving the view another model would replace it
  // and lose this connection.
  connect(table_->View()->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& cell) {
            if (cell.isValid())
              code_->ShowCell(size_t(cell.row()), table_->Model()->TableColumn(cell.column()));
          });
  // One switch in two views: recovery from each error, off by default.
  connect(steps_, &StepsTab::RecoverySwitched, this, &StudyWin::SetRecovery);
  connect(tree_, &TreeTab::RecoverySwitched, this, &StudyWin::SetRecovery);
}

void StudyWin::SetRecovery(bool on) {
  // exchange stores the new value and returns the old one. Should setting a tab's switch signal
  // back here, the stored value already matches and the call ends, with no second analysis.
  if (recover_.exchange(on) == on) return;
  steps_->SetRecovery(on);
  tree_->SetRecovery(on);
  // Recovery is decided while analysing, so the views can't change over without a new run.
  AnalyseNow();
}

template <class Slot>
QAction* StudyWin::AddAction(QMenu* menu, const char* text, const QKeySequence& keys, Slot slot) {
  // The action starts without a text. Its source string is kept in texts_, and Retranslate sets
  // the translation, at the start and at each change of language.
  QAction* action = menu->addAction(QString(), this, slot);
  action->setShortcut(keys);
  texts_.emplace_back(action, text);
  return action;
}

void StudyWin::BuildMenus() {
  QMenu* file = menuBar()->addMenu(QString());
  texts_.emplace_back(file->menuAction(), QT_TR_NOOP("&File"));
  AddAction(file, QT_TR_NOOP("Open &Grammar…"), QKeySequence::Open,
            [this] { OpenDialog(Doc::Grammar); });
  AddAction(file, QT_TR_NOOP("Open &Program…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O),
            [this] { OpenDialog(Doc::Program); });
  QMenu* examples = file->addMenu(QString());
  texts_.emplace_back(examples->menuAction(), QT_TR_NOOP("&Examples"));
  // The action keeps a reference to the example, not a copy, so the elements Examples() hands out
  // must live as long as the menu.
  for (const Example& example : Examples())
    AddAction(examples, example.Title, {}, [this, &example] { OpenExample(example); });
  file->addSeparator();
  AddAction(file, QT_TR_NOOP("&Save Grammar"), QKeySequence::Save,
            [this] { SaveDialog(Doc::Grammar, false); });
  // Ctrl+Shift+S is Save As on every platform; the program's save has a key of its own.
  AddAction(file, QT_TR_NOOP("Save Grammar &As…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
            [this] { SaveDialog(Doc::Grammar, true); });
  AddAction(file, QT_TR_NOOP("Save P&rogram"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S),
            [this] { SaveDialog(Doc::Program, false); });
  AddAction(file, QT_TR_NOOP("Save Program As…"), {}, [this] { SaveDialog(Doc::Program, true); });
  file->addSeparator();
  AddAction(file, QT_TR_NOOP("Export Tree as S&VG…"), {},
            [this] { ExportDialog(QStringLiteral("svg")); });
  AddAction(file, QT_TR_NOOP("Export Tree as P&NG…"), {},
            [this] { ExportDialog(QStringLiteral("png")); });
  file->addSeparator();
  AddAction(file, QT_TR_NOOP("&Close"), QKeySequence::Close, [this] { close(); });

  QMenu* view = menuBar()->addMenu(QString());
  texts_.emplace_back(view->menuAction(), QT_TR_NOOP("&View"));
  AddAction(view, QT_TR_NOOP("Go to Grammar Editor"), QKeySequence(Qt::ALT | Qt::Key_G),
            [this] { grammarEdit_->setFocus(); });
  AddAction(view, QT_TR_NOOP("Go to Program Editor"), QKeySequence(Qt::ALT | Qt::Key_P),
            [this] { programEdit_->setFocus(); });
  view->addSeparator();
  // t is captured by value, so each action keeps its own tab. The key codes of the digits are
  // consecutive: t = 0 gives Ctrl+1 and t = 5 gives Ctrl+6.
  for (int t = 0; t < 6; ++t) {
    tabActions_[t] = view->addAction(QString(), this, [this, t] {
      tabs_->setCurrentIndex(t);
      // Moves the focus into the page, so that the keyboard works there at once.
      tabs_->currentWidget()->setFocus();
    });
    tabActions_[t]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + t)));
  }
  view->addSeparator();
  AddAction(view, QT_TR_NOOP("Previous Step"), QKeySequence(Qt::ALT | Qt::Key_Left),
            [this] { steps_->Step(-1); });
  AddAction(view, QT_TR_NOOP("Next Step"), QKeySequence(Qt::ALT | Qt::Key_Right),
            [this] { steps_->Step(1); });
  view->addSeparator();
  TreeCanvas* canvas = tree_->Canvas();
  AddAction(view, QT_TR_NOOP("Zoom In"), QKeySequence::ZoomIn, [canvas] { canvas->ZoomIn(); });
  AddAction(view, QT_TR_NOOP("Zoom Out"), QKeySequence::ZoomOut, [canvas] { canvas->ZoomOut(); });
  AddAction(view, QT_TR_NOOP("Fit Tree"), QKeySequence(Qt::CTRL | Qt::Key_0),
            [canvas] { canvas->Fit(); });

  QMenu* language = menuBar()->addMenu(QString());
  texts_.emplace_back(language->menuAction(), QT_TR_NOOP("&Language"));
  auto* group = new QActionGroup(this);
  languages_[0] = language->addAction(QStringLiteral("日本語"));
  languages_[1] = language->addAction(QStringLiteral("English"));
  for (QAction* action : languages_) {
    action->setCheckable(true);
    group->addAction(action);
  }
  LanguageAction(lang_)->setChecked(true);
  // triggered comes from the user's choice and not from setChecked, so the check mark set in
  // changeEvent doesn't switch the language again.
  connect(languages_[0], &QAction::triggered, this, [] { SetWindowLang(Lang::Ja); });
  connect(languages_[1], &QAction::triggered, this, [] { SetWindowLang(Lang::En); });

  menuBar()->addMenu(new HelpMenu(this));

  // Shift+F10 opens the context menu of the control with the focus, as the menu key does.
  auto* menuKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this);
  // The focus is looked up when the key is pressed, not when the shortcut is made.
  connect(menuKey, &QShortcut::activated, this,
          [] { OpenContextMenu(QApplication::focusWidget()); });
}

void StudyWin::changeEvent(QEvent* event) {
  // Qt can send this event when a translator is installed or removed, possibly more than once for
  // one switch; comparing with lang_ lets only a real change through.
  if (event->type() == QEvent::LanguageChange && lang_ != WindowLang()) {
    lang_ = WindowLang();
    LanguageAction(lang_)->setChecked(true);
    Retranslate();
    // Shows the analysis at hand in the new language; nothing is analysed again.
    ShowAll();
  }
  QMainWindow::changeEvent(event);
}

void StudyWin::Retranslate() {
  // Plain titles: Alt+G and Alt+P are the View menu's, and a label without a buddy would show
  // its "&" as it stands.
  grammarLabel_->setText(tr("Grammar"));
  programLabel_->setText(tr("Program"));
  const QString tabNames[] = {tr("Sets"),  tr("Table"), tr("Check"),
                              tr("Steps"), tr("Tree"),  tr("Code")};
  const QString tabTips[] = {
      tr("Whether each nonterminal can vanish, and its FIRST and FOLLOW sets"),
      tr("The parse table; cells claimed twice are marked"),
      tr("Whether the grammar is LL(1), and what to fix"),
      tr("The LL(1) driver's run on the program, step by step"),
      tr("The parse tree of the program"),
      tr("The grammar's parser as code: recursive descent or table-driven, in C, Python or Java")};
  for (int t = 0; t < 6; ++t) {
    tabs_->setTabText(t, tabNames[t]);
    tabs_->setTabToolTip(t, tabTips[t]);
    tabActions_[t]->setText(tabNames[t]);
    // The cast relies on BuildTabs adding nothing but StudyTab pages.
    static_cast<StudyTab*>(tabs_->widget(t))->Retranslate();
  }
  for (const auto& [action, text] : texts_) action->setText(tr(text));
  UpdateTitle();
}

void StudyWin::UpdateTitle() {
  const auto name = [this](Doc doc) {
    const QString& path = paths_[int(doc)];
    QString shown = path.isEmpty() ? tr("untitled") : QFileInfo(path).fileName();
    if (Document(doc)->isModified()) shown += QLatin1Char('*');
    return shown;
  };
  // Both names go in through one call of arg, so a file name that itself contains "%2" is left as
  // it is.
  setWindowTitle(tr("Orvane study: %1 — %2").arg(name(Doc::Grammar), name(Doc::Program)));
}

QTextDocument* StudyWin::Document(Doc doc) const {
  return doc == Doc::Grammar ? grammarEdit_->document() : programEdit_->document();
}

// Replaces a text and its file's details together. The encoding falls back to UTF-8, so Open has
// to set the one it read afterwards, and the modified flag is cleared last because writing the
// text may set it.
void StudyWin::SetText(Doc doc, const std::string& coreText, const QString& path) {
  if (doc == Doc::Grammar) {
    WriteBox(*grammarEdit_, coreText);
  } else {
    WriteBox(*programEdit_, coreText);
  }
  paths_[int(doc)] = path;
  encodings_[int(doc)] = FileEncoding::Utf8;
  Document(doc)->setModified(false);
  UpdateTitle();
}

std::string StudyWin::CoreText(Doc doc) const {
  return doc == Doc::Grammar ? ReadBox(*grammarEdit_) : ReadBox(*programEdit_);
}
QString StudyWin::Path(Doc doc) const { return paths_[int(doc)]; }
bool StudyWin::IsModified(Doc doc) const { return Document(doc)->isModified(); }

// The analysis

void StudyWin::EditsChanged() { pause_.start(); }

void StudyWin::AnalyseNow() {
  // A pause still running would otherwise start a second analysis of the same texts.
  pause_.stop();
  phase_ = static_cast<int>(AnalysisPhase::Waiting);
  progressTimer_.start();
  begun_.start();
  // The work gets its own copies of the texts and of Analyser, so later edits can't reach it. It
  // still uses phase_ and the runner's latest generation through this window, so it has to end
  // before those members are destroyed.
  analysis_.Run(
      this,
      // The texts are copied here and converted on the analysis's thread: a program of
      // megabytes takes a while to convert.
      [this, analyser = Analyser, grammar = RawBoxText(*grammarEdit_),
       program = RawBoxText(*programEdit_)](std::uint64_t generation) mutable {
        return analyser(RawToCoreText(std::move(grammar)), RawToCoreText(std::move(program)),
                        generation, analysis_.Latest(), &phase_);
      },
      [this](std::shared_ptr<const Analysis> made) { ShowResult(std::move(made)); });
}

void StudyWin::ShowProgress() {
  // Quick analyses end without the bar ever flashing up; the timer goes on ticking, and the first
  // tick past the limit shows it.
  if (begun_.elapsed() < kProgressAfterMs) return;
  static const char* const kPhases[] = {
      QT_TR_NOOP("Waiting…"), QT_TR_NOOP("Analysing the grammar…"),
      QT_TR_NOOP("Parsing the program…"), QT_TR_NOOP("Laying out the tree…"), QT_TR_NOOP("Done")};
  progress_->show();
  // The texts are in the order of the phase numbers; the clamp keeps the subscript within the five
  // entries.
  status_->setText(tr(kPhases[std::clamp(phase_.load(), 0, 4)]));
}

void StudyWin::ShowCell(const QString& cell) {
  // While an analysis runs, the request waits and ShowResult takes it up, so the cell is looked
  // for in the new table. A later request replaces one still waiting.
  pendingCell_ = cell;
  if (!Busy()) ShowPendingCell();
}

void StudyWin::ShowPendingCell() {
  // Taken out before the search, so that a name matching no cell is dropped and not tried again
  // with the next result.
  const QString cell = std::exchange(pendingCell_, QString());
  const TableModel& model = *table_->Model();
  for (int r = 0; r < model.rowCount(); ++r) {
    for (int c = 0; c < model.columnCount(); ++c) {
      // A cell's name is its row heading, a comma and its column heading, such as "E,id".
      // Comparing whole names avoids splitting at a comma, which may itself be a terminal.
      const QString name = QStringLiteral("%1,%2").arg(
          model.headerData(r, Qt::Vertical, Qt::DisplayRole).toString(),
          model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
      if (name != cell) continue;
      tabs_->setCurrentIndex(TableTab);
      table_->View()->setCurrentIndex(model.index(r, c));
      table_->View()->setFocus();
      return;
    }
  }
}

void StudyWin::ShowResult(std::shared_ptr<const Analysis> made) {
  progressTimer_.stop();
  progress_->hide();
  // shown_ has to change before ShowAll, which reads it. The earlier analysis is held in previous
  // until the tabs have been given the new one.
  std::shared_ptr<const Analysis> previous = std::exchange(shown_, std::move(made));
  // A result is handed over only while it is the newest.
  shownGeneration_ = analysis_.Newest();
  ShowAll();
  if (!pendingCell_.isEmpty() && !Busy()) ShowPendingCell();
  // Problems of the grammar on its lines; their texts are made when a tooltip asks. An
  // exercise's grammar shows none: they would give its answer away.
  if (exercises_ != nullptr && exercises_->HidesAnswer()) {
    grammarEdit_->SetProblems({}, [](int) { return QString(); });
  } else {
    grammarEdit_->SetProblems(check_->ProblemLines(),
                              [this](int line) { return check_->FindingsOn(line); });
  }
  grammarEdit_->SetMarkedLines({});
  UnderlineRejection();
  // The views hold the new analysis now; the old one, perhaps a million records, is freed off
  // the interface thread.
  analysis_.Free(std::move(previous));
  // Sent last, when the tabs and both editors already show this generation.
  emit ViewsUpdated(shownGeneration_);
}

// The token the parse stopped at, in the program editor; the end of the program has none.
// A recovering run underlines the token of every error at once.
void StudyWin::UnderlineRejection() {
  if (shown_->Recovery.On) {
    std::vector<ProgramEditor::Mark> marks;
    for (const RecoveryError& error : shown_->Recovery.Errors) {
      // The last token stands for the end of the program and has no text to underline: of 5
      // tokens, an error at 3 is marked and one at 4 is not. Adding 1 to the index, instead of
      // taking 1 from the size, also holds for an empty list.
      if (size_t{error.Token} + 1 >= shown_->Tokens.size()) continue;
      const QString token = Q(shown_->Tokens[error.Token].Symbol);
      marks.push_back({static_cast<int>(error.Line), static_cast<int>(error.Column),
                       static_cast<int>(token.toUcs4().size())});
    }
    programEdit_->SetUnderlinedAll(marks);
    return;
  }
  const std::optional<Rejection>& error = shown_->Run.Parse.Error;
  if (!error || error->Token + 1 >= shown_->Tokens.size()) {
    programEdit_->SetUnderlined(0, 0, 0);
    return;
  }
  const QString token = Q(shown_->Tokens[error->Token].Symbol);
  programEdit_->SetUnderlined(static_cast<int>(error->Line), static_cast<int>(error->Column),
                              static_cast<int>(token.toUcs4().size()));
}

void StudyWin::ShowAll() {
  // A change of language can come before the first result, when there is nothing to show yet.
  if (!shown_) return;
  // The tree first: the steps mark their node in it.
  for (StudyTab* tab :
       std::initializer_list<StudyTab*>{sets_, table_, check_, tree_, steps_, code_})
    tab->Show(shown_, lang_);
  // During an exercise the status says nothing of the grammar or of a program it may not have:
  // what the driver does there, or how many steps it takes, is the answer.
  if (exercises_ != nullptr && exercises_->HidesAnswer()) {
    status_->clear();
    return;
  }
  // The time is rounded to whole milliseconds: 0.0126 s shows as 13.
  status_->setText(tr("%1 · steps: %2, nodes: %3 · analysed in %4 ms")
                       .arg(Q(Orvane::StepsTab::RunOutcome(*shown_, lang_)))
                       .arg(shown_->Run.Steps.size())
                       .arg(shown_->Run.Parse.Tree.Nodes.size())
                       .arg(qRound(shown_->Seconds * 1000)));
}
// Files

bool StudyWin::MaySpoil(std::initializer_list<Doc> docs) {
  // True means the caller may go on and replace or drop these texts. Unmodified ones are left out,
  // so with no edits there is no question.
  std::vector<Doc> edited;
  for (const Doc doc : docs) {
    if (IsModified(doc)) edited.push_back(doc);
  }
  if (edited.empty()) return true;
  // One question for every text whose edits would be lost.
  const QString what = edited.size() == 2 ? tr("The grammar and the program have unsaved edits.")
                       : edited[0] == Doc::Grammar ? tr("The grammar has unsaved edits.")
                                                   : tr("The program has unsaved edits.");
  const int answer = Ask(what, {tr("Save"), tr("Discard"), tr("Cancel")});
  // Anything but Save is settled here: Discard (1) lets the caller go on, while Cancel (2), which
  // Escape also gives, stops it.
  if (answer != 0) return answer == 1;
  for (const Doc doc : edited) {
    // A save that fails or is cancelled stops everything, so no edits are lost; a text saved
    // earlier in the loop stays saved.
    if (!SaveDialog(doc, false)) return false;
  }
  return true;
}

bool StudyWin::Open(Doc doc, const QString& path) {
  // Handed to ReadTextFile as a callback, so the question can be put in the middle of reading. The
  // first button has index 0, hence the comparison.
  const auto asShiftJis = [&] {
    return Ask(tr("%1 is not UTF-8 but looks like Shift_JIS (CP932), as Japanese Windows editors "
                  "save it. Read it as Shift_JIS?")
                   .arg(QFileInfo(path).fileName()),
               {tr("Read as Shift_JIS"), tr("Cancel")}) == 0;
  };
  QString error;
  FileEncoding encoding = FileEncoding::Utf8;
  const std::optional<std::string> text = ReadTextFile(path, asShiftJis, error, encoding);
  if (!text) {
    // No text and no error message means ending quietly, without a box.
    if (!error.isEmpty()) ShowError(error);
    return false;
  }
  SetText(doc, *text, path);
  // Has to follow SetText, which resets the encoding to UTF-8; Save would otherwise write the file
  // back in a different encoding.
  encodings_[int(doc)] = encoding;
  return true;
}

bool StudyWin::Save(Doc doc, const QString& path) {
  // What was typed, lines ended by LF, in the encoding the file was read in (UTF-8 for a text
  // of no file). A character that encoding lacks is named, and UTF-8 offered instead.
  const std::string text = ReplaceAll(CoreText(doc), "\r\n", "\n");
  FileEncoding encoding = encodings_[int(doc)];
  QString missing;
  std::optional<std::string> bytes = EncodeText(text, encoding, missing);
  if (!bytes) {
    // The code point is written in capital hex, padded to four digits: é is e9, then E9, then
    // 00E9. Going through toUcs4 gives one number even for a character stored as a surrogate pair.
    const QString question =
        tr("%1 was read as %2, which has no form for \"%3\" (U+%4). Save it as UTF-8?")
            .arg(QFileInfo(path).fileName(), EncodingName(encoding), missing,
                 QString::number(missing.isEmpty() ? 0 : missing.toUcs4().value(0), 16)
                     .toUpper()
                     .rightJustified(4, QLatin1Char('0')));
    if (Ask(question, {tr("Save as UTF-8"), tr("Cancel")}) != 0) return false;
    encoding = FileEncoding::Utf8;
    // The text is UTF-8 inside the program, so its bytes can be written as they are.
    bytes = text;
  }
  QString error;
  if (!WriteAtomically(path, *bytes, error)) {
    ShowError(tr("%1 could not be saved: %2.").arg(path, error));
    return false;
  }
  // The path, the encoding and the modified flag change only after the write has succeeded. A
  // failed save leaves the text marked as modified, and MaySpoil will ask about it again.
  encodings_[int(doc)] = encoding;
  paths_[int(doc)] = path;
  Document(doc)->setModified(false);
  UpdateTitle();
  return true;
}

// A picture of a million nodes takes seconds: it is drawn off the interface thread while a
// dialog shows how far it got and can stop it; the window goes on painting meanwhile.
QImage StudyWin::DrawPicture() {
  // The window keeps handling events while drawing, so a new result may replace shown_; this copy
  // keeps the drawn analysis alive until the worker is done.
  std::shared_ptr<const Analysis> result = shown_;
  QProgressDialog dialog(tr("Drawing the tree…"), tr("Cancel"), 0, 1000, this);
  dialog.setWindowModality(Qt::WindowModal);
  dialog.setMinimumDuration(300);
  // stop and reached are atomics because both threads use them during the drawing. picture is a
  // plain object: the worker writes it, and this thread reads it only after join.
  std::atomic<bool> stop{false};
  std::atomic<int> reached{0};
  QImage picture;
  QEventLoop loop;
  std::thread worker([&] {
    picture = TreePicture(result, 64e6, [&](size_t level, size_t levels) {
      // Progress in thousandths, to fit the dialog's range: level 3 of 12 gives 250. The max
      // avoids dividing by zero when there are no levels.
      reached = int(1000 * level / std::max<size_t>(1, levels));
      return !stop.load();
    });
    // Queued, so that the call is delivered on the loop's thread, and so that a picture finished
    // before exec starts still ends the loop; a direct quit at that moment would be lost.
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  QTimer tick;
  // Widgets may be touched only on the interface thread, so a timer here carries the progress to
  // the dialog and the cancellation back to the worker.
  connect(&tick, &QTimer::timeout, &dialog, [&] {
    dialog.setValue(reached.load());
    if (dialog.wasCanceled()) stop = true;
  });
  tick.start(50);
  loop.exec();
  // Must come before picture is read and before the locals the worker refers to go out of scope.
  // Posting the quit is the worker's last act, so the wait is short.
  worker.join();
  // A null image tells ExportTree that the user cancelled, and it then ends without an error
  // message.
  return stop ? QImage() : picture;
}

bool StudyWin::ExportTree(const QString& path) {
  if (!shown_ || shown_->Run.Parse.Tree.Nodes.empty()) {
    ShowError(tr("There is no tree to export: the grammar has no rules."));
    return false;
  }
  std::string bytes;
  // The path's ending alone decides the format: ".png" in any case gives a picture, and anything
  // else is written as SVG.
  if (path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
    const QImage picture = DrawPicture();
    if (picture.isNull()) return false;  // stopped by the user
    QByteArray png;
    QBuffer buffer(&png);
    if (buffer.open(QIODevice::WriteOnly)) picture.save(&buffer, "PNG");
    bytes = png.toStdString();
  } else {
    std::ostringstream svg;
    WriteSvg(shown_->Check.Analysed, shown_->Run.Parse.Tree, svg);
    bytes = svg.str();
  }
  QString error;
  // Empty output counts as a failure, so a file already at that path isn't replaced by an empty
  // one.
  if (bytes.empty() || !WriteAtomically(path, bytes, error)) {
    ShowError(tr("%1 could not be saved: %2.").arg(path, error));
    return false;
  }
  return true;
}

void StudyWin::OpenDialog(Doc doc) {
  // Asked before the file dialog opens, so a cancelled question spares the user choosing a file.
  if (!MaySpoil({doc})) return;
  const QString title = doc == Doc::Grammar ? tr("Open Grammar") : tr("Open Program");
  const QString path = QFileDialog::getOpenFileName(this, title, QFileInfo(Path(doc)).path(),
                                                    tr("Text files (*.txt);;All files (*)"));
  if (!path.isEmpty()) Open(doc, path);
}

bool StudyWin::SaveDialog(Doc doc, bool ask) {
  QString path = Path(doc);
  // A text that has a path is saved there without a dialog; an untitled one has to be given a name
  // even for a plain save.
  if (ask || path.isEmpty()) {
    const QString title = doc == Doc::Grammar ? tr("Save Grammar") : tr("Save Program");
    path = QFileDialog::getSaveFileName(this, title, path, tr("Text files (*.txt);;All files (*)"));
    // False here also makes MaySpoil stop, so backing out of the dialog keeps the edits.
    if (path.isEmpty()) return false;
  }
  return Save(doc, path);
}

void StudyWin::ExportDialog(const QString& suffix) {
  const QString filter =
      suffix == QLatin1String("png") ? tr("PNG pictures (*.png)") : tr("SVG pictures (*.svg)");
  // Suggests the program's name with only its last ending removed: "sum.v2.txt" gives
  // "sum.v2.svg".
  QString base = QFileInfo(Path(Doc::Program)).completeBaseName();
  if (base.isEmpty()) base = QStringLiteral("tree");
  QString path = QFileDialog::getSaveFileName(this, tr("Export Tree"),
                                              base + QLatin1Char('.') + suffix, filter);
  if (path.isEmpty()) return;
  // ExportTree goes by the ending, so the one for the chosen format is added when it is lacking:
  // "tree" becomes "tree.png", and "tree.svg" chosen for PNG becomes "tree.svg.png".
  if (!path.endsWith(QLatin1Char('.') + suffix, Qt::CaseInsensitive))
    path += QLatin1Char('.') + suffix;
  ExportTree(path);
}

void StudyWin::OpenExample(const Example& example) {
  // A grammar of its own keeps the program, unless the example brings one.
  const bool withProgram = example.Grammar[0] == '\0' || example.Program[0] != '\0';
  // Asks only about the texts about to be replaced: a grammar that comes without a program leaves
  // edits in the program editor alone, and they need no question.
  if (!(withProgram ? MaySpoil({Doc::Grammar, Doc::Program}) : MaySpoil({Doc::Grammar}))) return;
  // No analysis is started here; the editors' change signals start the pause, so replacing both
  // texts still leads to a single run.
  SetText(Doc::Grammar, ReadExample(example.Grammar, true));
  if (withProgram) SetText(Doc::Program, ReadExample(example.Program, false));
}

void StudyWin::closeEvent(QCloseEvent* event) {
  // Accepting also deletes the window, as the constructor asked for. A cancelled question or a
  // failed save keeps it open with its texts.
  if (MaySpoil({Doc::Grammar, Doc::Program})) {
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace Orvane
