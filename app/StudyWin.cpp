#include "app/StudyWin.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QSlider>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTranslator>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <set>
#include <sstream>

#include "app/CodeEditor.h"
#include "app/ControlText.h"
#include "app/Fonts.h"
#include "app/GrammarHighlighter.h"
#include "app/HelpMenu.h"
#include "app/StudyModels.h"
#include "app/TreeCanvas.h"
#include "convert/Convert.h"
#include "study/Hints.h"
#include "study/Witness.h"
#include "text/Input.h"
#include "text/Messages.h"
#include "text/Text.h"
#include "views/CheckText.h"
#include "views/TreeSvg.h"

namespace Orvane {
namespace {

Lang windowLang = Lang::En;

QTranslator& Translator() {
  static QTranslator translator;
  return translator;
}

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QTableView* MakeTable(QWidget* parent, QAbstractItemModel* model) {
  auto* view = new QTableView(parent);
  view->setModel(model);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setWordWrap(false);
  view->setTextElideMode(Qt::ElideRight);
  view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
  view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view->horizontalHeader()->setHighlightSections(false);
  return view;
}

// The examples the README shows, shipped in examples/ and built into the program.
struct Example {
  const char* Title;
  const char* Grammar;  // resource path; empty for the sample, which is the core's own
  const char* Program;
};
constexpr Example kExamples[] = {
    {QT_TRANSLATE_NOOP("Orvane::StudyWin", "Sample (expressions and statements)"), "", ""},
    {QT_TRANSLATE_NOOP("Orvane::StudyWin", "Balanced parentheses"), ":/examples/parens.txt", ""},
    {QT_TRANSLATE_NOOP("Orvane::StudyWin", "A clash of FIRST and FOLLOW"), ":/examples/clash.txt",
     ""},
    {QT_TRANSLATE_NOOP("Orvane::StudyWin", "A first draft with mistakes"), ":/examples/draft.txt",
     ""},
    {QT_TRANSLATE_NOOP("Orvane::StudyWin", "Left-recursive expressions"), ":/examples/expr.txt",
     ""},
    {QT_TRANSLATE_NOOP("Orvane::StudyWin", "The dangling else"), ":/examples/if.txt", ""},
    {QT_TRANSLATE_NOOP("Orvane::StudyWin", "Sample with a broken program"), "",
     ":/examples/loop.txt"},
};

// An example as installed beside the program (share/orvane/examples next to its bin/), so that
// the menu opens what the installation holds; else the copy built into the program.
std::string ReadResource(const char* path) {
  const QString resource = QString::fromLatin1(path);
  QFile installed(QCoreApplication::applicationDirPath() +
                  QStringLiteral("/../share/orvane/examples/") +
                  resource.section(QLatin1Char('/'), -1));
  if (installed.open(QIODevice::ReadOnly)) return installed.readAll().toStdString();
  QFile file(resource);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

}  // namespace

Lang WindowLang() { return windowLang; }

Lang SystemLang() {
  return QLocale::system().language() == QLocale::Japanese ? Lang::Ja : Lang::En;
}

void SetWindowLang(Lang lang) {
  windowLang = lang;
  QCoreApplication::removeTranslator(&Translator());
  if (lang == Lang::Ja && Translator().load(QStringLiteral(":/i18n/orvane_ja.qm"))) {
    QCoreApplication::installTranslator(&Translator());
  }
  // The windows change at once; the change Qt posts them later finds them done.
  QEvent change(QEvent::LanguageChange);
  for (QWidget* window : QApplication::topLevelWidgets())
    QCoreApplication::sendEvent(window, &change);
}

StudyWin::StudyWin(QWidget* parent) : QMainWindow(parent), lang_(WindowLang()) {
  setAttribute(Qt::WA_DeleteOnClose);
  setFont(WithJapaneseFace(font()));
  ShowError = [this](const QString& text) {
    QMessageBox box(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
    box.exec();
  };
  Ask = [this](const QString& text, const QStringList& buttons) {
    QMessageBox box(QMessageBox::Question, windowTitle(), text, QMessageBox::NoButton, this);
    QList<QAbstractButton*> made;
    for (qsizetype i = 0; i < buttons.size(); ++i) {
      made.append(box.addButton(
          buttons[i], i == buttons.size() - 1 ? QMessageBox::RejectRole : QMessageBox::AcceptRole));
    }
    if (!made.isEmpty()) box.setDefaultButton(static_cast<QPushButton*>(made.front()));
    box.exec();
    return static_cast<int>(made.indexOf(box.clickedButton()));
  };
  Analyser = AnalyseStudy;
  pool_.setMaxThreadCount(2);

  BuildEditors();
  BuildTabs();
  auto* split = new QSplitter(Qt::Horizontal, this);
  auto* editors = new QSplitter(Qt::Vertical, split);
  for (auto [label, editor] :
       {std::pair{grammarLabel_, grammarEdit_}, {programLabel_, programEdit_}}) {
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
  progress_->setRange(0, 0);
  progress_->setMaximumWidth(160);
  progress_->hide();
  status_ = new QLabel(this);
  statusBar()->addWidget(status_, 1);
  statusBar()->addPermanentWidget(progress_);
  BuildMenus();

  pause_.setSingleShot(true);
  pause_.setInterval(kPauseMs);
  connect(&pause_, &QTimer::timeout, this, &StudyWin::AnalyseNow);
  progressTimer_.setInterval(100);
  connect(&progressTimer_, &QTimer::timeout, this, &StudyWin::ShowProgress);

  SetText(Doc::Grammar, std::string(kSampleGrammar));
  SetText(Doc::Program, std::string(kSampleProgram));
  resize(1200, 760);
  Retranslate();
  AnalyseNow();
}

StudyWin::~StudyWin() {
  // Work still running is superseded and stops at its next check; its result is dropped.
  latest_ += 1;
  pool_.waitForDone();
}

void StudyWin::BuildEditors() {
  grammarEdit_ = new CodeEditor(this);
  grammarEdit_->setObjectName(QStringLiteral("grammarEditor"));
  programEdit_ = new CodeEditor(this);
  programEdit_->setObjectName(QStringLiteral("programEditor"));
  highlighter_ = new GrammarHighlighter(grammarEdit_->document());
  grammarLabel_ = new QLabel(this);
  programLabel_ = new QLabel(this);
  grammarLabel_->setBuddy(grammarEdit_);
  programLabel_->setBuddy(programEdit_);
  for (CodeEditor* editor : {grammarEdit_, programEdit_}) {
    connect(editor, &QPlainTextEdit::textChanged, this, &StudyWin::EditsChanged);
    connect(editor->document(), &QTextDocument::modificationChanged, this, &StudyWin::UpdateTitle);
  }
}

void StudyWin::BuildTabs() {
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("views"));

  sets_ = new SetsModel(this);
  setsView_ = MakeTable(tabs_, sets_);
  setsView_->horizontalHeader()->setStretchLastSection(true);
  tabs_->addTab(setsView_, {});

  table_ = new TableModel(this);
  auto* tablePane = new QSplitter(Qt::Vertical, tabs_);
  tableView_ = MakeTable(tablePane, table_);
  tableView_->setSelectionBehavior(QAbstractItemView::SelectItems);
  auto* claimsPane = new QWidget(tablePane);
  auto* claimsLayout = new QVBoxLayout(claimsPane);
  claimsLayout->setContentsMargins(0, 4, 0, 0);
  cellLabel_ = new QLabel(claimsPane);
  cellLabel_->setWordWrap(true);
  cellLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  claims_ = new QTreeWidget(claimsPane);
  claims_->setColumnCount(4);
  claims_->setRootIsDecorated(false);
  claims_->setWordWrap(true);
  claims_->setAlternatingRowColors(true);
  claimsLayout->addWidget(cellLabel_);
  claimsLayout->addWidget(claims_);
  tablePane->addWidget(tableView_);
  tablePane->addWidget(claimsPane);
  tablePane->setStretchFactor(0, 3);
  tablePane->setStretchFactor(1, 2);
  tabs_->addTab(tablePane, {});
  connect(tableView_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &StudyWin::CellSelected);

  check_ = new CheckModel(this);
  auto* checkPane = new QWidget(tabs_);
  auto* checkLayout = new QVBoxLayout(checkPane);
  checkSummary_ = new QLabel(checkPane);
  checkSummary_->setWordWrap(true);
  checkView_ = MakeTable(checkPane, check_);
  checkView_->horizontalHeader()->setStretchLastSection(true);
  checkView_->verticalHeader()->hide();
  checkLayout->addWidget(checkSummary_);
  checkLayout->addWidget(checkView_);
  tabs_->addTab(checkPane, {});
  connect(checkView_, &QTableView::activated, this, &StudyWin::FindingActivated);

  steps_ = new StepsModel(this);
  stack_ = new EntriesModel(this);
  input_ = new EntriesModel(this);
  auto* stepsPane = new QWidget(tabs_);
  auto* stepsLayout = new QVBoxLayout(stepsPane);
  stepsView_ = MakeTable(stepsPane, steps_);
  stepsView_->verticalHeader()->hide();
  stepsView_->horizontalHeader()->setStretchLastSection(true);
  auto* controls = new QHBoxLayout();
  previous_ = new QPushButton(stepsPane);
  next_ = new QPushButton(stepsPane);
  slider_ = new QSlider(Qt::Horizontal, stepsPane);
  slider_->setRange(0, 0);
  stepLabel_ = new QLabel(stepsPane);
  controls->addWidget(previous_);
  controls->addWidget(slider_, 1);
  controls->addWidget(next_);
  controls->addWidget(stepLabel_);
  auto* whole = new QHBoxLayout();
  auto* stackBox = new QVBoxLayout();
  auto* inputBox = new QVBoxLayout();
  stackLabel_ = new QLabel(stepsPane);
  inputLabel_ = new QLabel(stepsPane);
  stackView_ = MakeTable(stepsPane, stack_);
  inputView_ = MakeTable(stepsPane, input_);
  for (QTableView* view : {stackView_, inputView_}) {
    view->horizontalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    view->setMaximumHeight(180);
  }
  stackBox->addWidget(stackLabel_);
  stackBox->addWidget(stackView_);
  inputBox->addWidget(inputLabel_);
  inputBox->addWidget(inputView_);
  whole->addLayout(stackBox);
  whole->addLayout(inputBox);
  stepsLayout->addWidget(stepsView_, 1);
  stepsLayout->addLayout(controls);
  stepsLayout->addLayout(whole);
  tabs_->addTab(stepsPane, {});
  connect(slider_, &QSlider::valueChanged, this, &StudyWin::StepSelected);
  connect(previous_, &QPushButton::clicked, this,
          [this] { slider_->setValue(slider_->value() - 1); });
  connect(next_, &QPushButton::clicked, this, [this] { slider_->setValue(slider_->value() + 1); });
  connect(stepsView_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& index) {
            if (index.isValid()) slider_->setValue(index.row());
          });

  auto* treePane = new QWidget(tabs_);
  auto* treeLayout = new QVBoxLayout(treePane);
  auto* treeTools = new QHBoxLayout();
  zoomIn_ = new QPushButton(treePane);
  zoomOut_ = new QPushButton(treePane);
  fit_ = new QPushButton(treePane);
  exportSvg_ = new QPushButton(treePane);
  exportPng_ = new QPushButton(treePane);
  treeHint_ = new QLabel(treePane);
  treeHint_->setWordWrap(true);
  for (QPushButton* button : {zoomOut_, zoomIn_, fit_}) treeTools->addWidget(button);
  treeTools->addWidget(treeHint_, 1);
  treeTools->addWidget(exportSvg_);
  treeTools->addWidget(exportPng_);
  canvas_ = new TreeCanvas(treePane);
  treeLayout->addLayout(treeTools);
  treeLayout->addWidget(canvas_, 1);
  tabs_->addTab(treePane, {});
  connect(zoomIn_, &QPushButton::clicked, canvas_, &TreeCanvas::ZoomIn);
  connect(zoomOut_, &QPushButton::clicked, canvas_, &TreeCanvas::ZoomOut);
  connect(fit_, &QPushButton::clicked, canvas_, &TreeCanvas::Fit);
  // A node clicked in the tree takes the steps to the one that expanded or matched it.
  connect(canvas_, &TreeCanvas::NodeSelected, this, [this](std::int32_t node) {
    if (!shown_) return;
    const auto& steps = shown_->Run.Steps;
    for (size_t k = 0; k < steps.size(); ++k) {
      if (steps[k].Top == node && steps[k].Kind != StepKind::SkipEmpty) {
        slider_->setValue(int(k));
        return;
      }
    }
  });
  connect(exportSvg_, &QPushButton::clicked, this, [this] { ExportDialog(QStringLiteral("svg")); });
  connect(exportPng_, &QPushButton::clicked, this, [this] { ExportDialog(QStringLiteral("png")); });
}

void StudyWin::BuildMenus() {
  fileMenu_ = menuBar()->addMenu(QString());
  openGrammar_ = fileMenu_->addAction({}, this, [this] { OpenDialog(Doc::Grammar); });
  openGrammar_->setShortcut(QKeySequence::Open);
  openProgram_ = fileMenu_->addAction({}, this, [this] { OpenDialog(Doc::Program); });
  openProgram_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
  examplesMenu_ = fileMenu_->addMenu(QString());
  for (const Example& example : kExamples) {
    QAction* action = examplesMenu_->addAction(QString());
    action->setData(QString::fromLatin1(example.Title));
    connect(action, &QAction::triggered, this, [this, &example] {
      OpenExample(QString::fromLatin1(example.Grammar), QString::fromLatin1(example.Program));
    });
  }
  fileMenu_->addSeparator();
  saveGrammar_ = fileMenu_->addAction({}, this, [this] { SaveDialog(Doc::Grammar, false); });
  saveGrammar_->setShortcut(QKeySequence::Save);
  saveGrammarAs_ = fileMenu_->addAction({}, this, [this] { SaveDialog(Doc::Grammar, true); });
  saveProgram_ = fileMenu_->addAction({}, this, [this] { SaveDialog(Doc::Program, false); });
  saveProgram_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  saveProgramAs_ = fileMenu_->addAction({}, this, [this] { SaveDialog(Doc::Program, true); });
  fileMenu_->addSeparator();
  exportSvgAction_ =
      fileMenu_->addAction({}, this, [this] { ExportDialog(QStringLiteral("svg")); });
  exportPngAction_ =
      fileMenu_->addAction({}, this, [this] { ExportDialog(QStringLiteral("png")); });
  fileMenu_->addSeparator();
  close_ = fileMenu_->addAction({}, this, &QWidget::close);
  close_->setShortcut(QKeySequence::Close);

  viewMenu_ = menuBar()->addMenu(QString());
  focusGrammar_ = viewMenu_->addAction({}, this, [this] { grammarEdit_->setFocus(); });
  focusGrammar_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_G));
  focusProgram_ = viewMenu_->addAction({}, this, [this] { programEdit_->setFocus(); });
  focusProgram_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_P));
  viewMenu_->addSeparator();
  for (int t = 0; t < 5; ++t) {
    tabActions_[t] = viewMenu_->addAction({}, this, [this, t] {
      tabs_->setCurrentIndex(t);
      tabs_->currentWidget()->setFocus();
    });
    tabActions_[t]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + t)));
  }
  viewMenu_->addSeparator();
  previousStep_ =
      viewMenu_->addAction({}, this, [this] { slider_->setValue(slider_->value() - 1); });
  previousStep_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
  nextStep_ = viewMenu_->addAction({}, this, [this] { slider_->setValue(slider_->value() + 1); });
  nextStep_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
  viewMenu_->addSeparator();
  QAction* zoomIn = viewMenu_->addAction(QString(), canvas_, &TreeCanvas::ZoomIn);
  zoomIn->setObjectName(QStringLiteral("zoomIn"));
  zoomIn->setShortcut(QKeySequence::ZoomIn);
  QAction* zoomOut = viewMenu_->addAction(QString(), canvas_, &TreeCanvas::ZoomOut);
  zoomOut->setObjectName(QStringLiteral("zoomOut"));
  zoomOut->setShortcut(QKeySequence::ZoomOut);
  QAction* fit = viewMenu_->addAction(QString(), canvas_, &TreeCanvas::Fit);
  fit->setObjectName(QStringLiteral("fit"));
  fit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));

  languageMenu_ = menuBar()->addMenu(QString());
  languages_ = new QActionGroup(this);
  japanese_ = languageMenu_->addAction(QStringLiteral("日本語"));
  english_ = languageMenu_->addAction(QStringLiteral("English"));
  for (QAction* action : {japanese_, english_}) {
    action->setCheckable(true);
    languages_->addAction(action);
  }
  (lang_ == Lang::Ja ? japanese_ : english_)->setChecked(true);
  connect(japanese_, &QAction::triggered, this, [] { SetWindowLang(Lang::Ja); });
  connect(english_, &QAction::triggered, this, [] { SetWindowLang(Lang::En); });

  menuBar()->addMenu(new HelpMenu(this));
}

QAction* StudyWin::LanguageAction(Lang lang) const {
  return lang == Lang::Ja ? japanese_ : english_;
}

void StudyWin::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange && lang_ != WindowLang()) {
    lang_ = WindowLang();
    LanguageAction(lang_)->setChecked(true);
    Retranslate();
    ApplyLang();
  }
  QMainWindow::changeEvent(event);
}

void StudyWin::Retranslate() {
  grammarLabel_->setText(tr("&Grammar"));
  programLabel_->setText(tr("&Program"));
  const QString tabNames[] = {tr("Sets"), tr("Table"), tr("Check"), tr("Steps"), tr("Tree")};
  for (int t = 0; t < 5; ++t) {
    tabs_->setTabText(t, tabNames[t]);
    tabActions_[t]->setText(tabNames[t]);
  }
  tabs_->setTabToolTip(SetsTab,
                       tr("Whether each nonterminal can vanish, and its FIRST and FOLLOW sets"));
  tabs_->setTabToolTip(TableTab, tr("The parse table; cells claimed twice are marked"));
  tabs_->setTabToolTip(CheckTab, tr("Whether the grammar is LL(1), and what to fix"));
  tabs_->setTabToolTip(StepsTab, tr("The LL(1) driver's run on the program, step by step"));
  tabs_->setTabToolTip(TreeTab, tr("The parse tree of the program"));
  claims_->setHeaderLabels({tr("Rule"), tr("Via"), tr("Why"), tr("Verdict")});
  previous_->setText(tr("◀ Previous"));
  next_->setText(tr("Next ▶"));
  stackLabel_->setText(tr("Whole stack, top first"));
  inputLabel_->setText(tr("Whole remaining input"));
  zoomIn_->setText(tr("Zoom in"));
  zoomOut_->setText(tr("Zoom out"));
  fit_->setText(tr("Fit"));
  exportSvg_->setText(tr("Export SVG…"));
  exportPng_->setText(tr("Export PNG…"));
  treeHint_->setText(tr("Wheel or +/− zooms, dragging pans, a double click folds a subtree"));
  fileMenu_->setTitle(tr("&File"));
  openGrammar_->setText(tr("Open &Grammar…"));
  openProgram_->setText(tr("Open &Program…"));
  examplesMenu_->setTitle(tr("&Examples"));
  for (QAction* action : examplesMenu_->actions()) {
    action->setText(tr(action->data().toString().toLatin1().constData()));
  }
  saveGrammar_->setText(tr("&Save Grammar"));
  saveGrammarAs_->setText(tr("Save Grammar &As…"));
  saveProgram_->setText(tr("Save P&rogram"));
  saveProgramAs_->setText(tr("Save Program As…"));
  exportSvgAction_->setText(tr("Export Tree as S&VG…"));
  exportPngAction_->setText(tr("Export Tree as P&NG…"));
  close_->setText(tr("&Close"));
  viewMenu_->setTitle(tr("&View"));
  focusGrammar_->setText(tr("Go to Grammar Editor"));
  focusProgram_->setText(tr("Go to Program Editor"));
  previousStep_->setText(tr("Previous Step"));
  nextStep_->setText(tr("Next Step"));
  for (QAction* action : viewMenu_->actions()) {
    if (action->objectName() == QLatin1String("zoomIn")) action->setText(tr("Zoom In"));
    if (action->objectName() == QLatin1String("zoomOut")) action->setText(tr("Zoom Out"));
    if (action->objectName() == QLatin1String("fit")) action->setText(tr("Fit Tree"));
  }
  languageMenu_->setTitle(tr("&Language"));
  UpdateTitle();
}

void StudyWin::UpdateTitle() {
  const auto name = [this](Doc doc) {
    const QString& path = paths_[int(doc)];
    QString shown = path.isEmpty() ? tr("untitled") : QFileInfo(path).fileName();
    if (Editor(doc)->document()->isModified()) shown += QLatin1Char('*');
    return shown;
  };
  setWindowTitle(tr("Orvane study: %1 — %2").arg(name(Doc::Grammar), name(Doc::Program)));
}

CodeEditor* StudyWin::Editor(Doc doc) const {
  return doc == Doc::Grammar ? grammarEdit_ : programEdit_;
}

void StudyWin::SetText(Doc doc, const std::string& coreText, const QString& path) {
  CodeEditor* editor = Editor(doc);
  WriteBox(*editor, coreText);
  paths_[int(doc)] = path;
  editor->document()->setModified(false);
  UpdateTitle();
}

std::string StudyWin::CoreText(Doc doc) const { return ReadBox(*Editor(doc)); }
QString StudyWin::Path(Doc doc) const { return paths_[int(doc)]; }
bool StudyWin::IsModified(Doc doc) const { return Editor(doc)->document()->isModified(); }

void StudyWin::EditsChanged() { pause_.start(); }

void StudyWin::AnalyseNow() {
  pause_.stop();
  const std::uint64_t generation = ++latest_;
  auto grammar = std::make_shared<std::string>(CoreText(Doc::Grammar));
  auto program = std::make_shared<std::string>(CoreText(Doc::Program));
  phase_ = static_cast<int>(StudyPhase::Waiting);
  progressTimer_.start();
  begun_.start();
  auto analyser = Analyser;
  pool_.start([this, analyser, grammar, program, generation] {
    std::unique_ptr<StudyResult> result =
        analyser(*grammar, *program, generation, latest_, &phase_);
    if (!result || latest_.load() != generation) return;
    // Handed to the interface thread; dropped there too if newer texts came meanwhile.
    QMetaObject::invokeMethod(
        this,
        [this, made = std::shared_ptr<StudyResult>(std::move(result))]() mutable {
          if (made->Generation != latest_.load()) return;
          auto owned = std::make_unique<StudyResult>(std::move(*made));
          ShowResult(std::move(owned));
        },
        Qt::QueuedConnection);
  });
}

void StudyWin::ShowProgress() {
  if (begun_.elapsed() < kProgressAfterMs) return;
  static const char* const kPhases[] = {
      QT_TR_NOOP("Waiting…"), QT_TR_NOOP("Analysing the grammar…"),
      QT_TR_NOOP("Parsing the program…"), QT_TR_NOOP("Laying out the tree…"), QT_TR_NOOP("Done")};
  progress_->show();
  status_->setText(tr(kPhases[std::clamp(phase_.load(), 0, 4)]));
}

void StudyWin::ShowResult(std::unique_ptr<StudyResult> made) {
  progressTimer_.stop();
  progress_->hide();
  std::shared_ptr<const StudyResult> previous = std::move(shown_);
  shown_ = std::shared_ptr<const StudyResult>(std::move(made));
  ApplyLang();
  // Problems of the grammar on its lines; their texts are made when a tooltip asks.
  std::set<int> lines;
  for (const Finding& finding : shown_->Check.Findings) {
    if (finding.Line > 0) lines.insert(finding.Line);
  }
  grammarEdit_->SetProblems(std::move(lines), [this, shown = shown_](int line) {
    constexpr int kShown = 8;
    QStringList texts;
    int more = 0;
    for (const Finding& finding : shown->Check.Findings) {
      if (finding.Line != line) continue;
      if (texts.size() < kShown) {
        texts.append(Q(FindingText(shown->Check, finding, lang_)));
      } else {
        ++more;
      }
    }
    if (more > 0) texts.append(tr("… and %1 more").arg(more));
    return texts.join(QLatin1Char('\n'));
  });
  grammarEdit_->SetMarkedLines({});
  const int steps = static_cast<int>(shown_->Run.Steps.size());
  slider_->blockSignals(true);
  slider_->setRange(0, std::max(0, steps - 1));
  slider_->setValue(0);
  slider_->blockSignals(false);
  StepSelected(0);
  // The views hold the new analysis now; the old one, perhaps a million records, is freed off
  // the interface thread.
  pool_.start([old = std::move(previous)]() mutable { old.reset(); });
  emit ViewsUpdated(shown_->Generation);
}

// The views' texts in the window's language, from the analysis shown.
void StudyWin::ApplyLang() {
  if (!shown_) return;
  const QModelIndex cell = tableView_->currentIndex();
  sets_->Show(shown_, lang_);
  table_->Show(shown_, lang_);
  check_->Show(shown_, lang_);
  steps_->Show(shown_, lang_);
  canvas_->SetLang(lang_);
  if (canvas_->Result() != shown_.get()) canvas_->Show(shown_, lang_);
  // Widths from the first rows only, and for a few hundred columns at most: a grid of a
  // thousand terminals keeps the default width.
  for (QTableView* view : {setsView_, tableView_, checkView_, stepsView_}) {
    if (view->model()->columnCount() > 200) continue;
    view->horizontalHeader()->setResizeContentsPrecision(32);
    view->resizeColumnsToContents();
  }
  checkView_->horizontalHeader()->setStretchLastSection(true);
  std::string summary = CheckSummary(std::string(), shown_->Check, lang_);
  if (summary.starts_with(": ")) summary.erase(0, 2);
  checkSummary_->setText(Q(summary));
  if (cell.isValid() && cell.row() < table_->rowCount() && cell.column() < table_->columnCount()) {
    tableView_->setCurrentIndex(table_->index(cell.row(), cell.column()));
  } else {
    claims_->clear();
    cellLabel_->setText(tr("Select a cell to see the rules that claim it."));
  }
  const StepRun& run = shown_->Run;
  QString state;
  if (!shown_->HasRules()) {
    state = Q(kNoRulesMessage);
  } else if (run.Accepted) {
    state = Q(Say(lang_, Phrase::Accepted));
  } else {
    state = Q(Say(lang_, Phrase::Rejected)) + QStringLiteral(": ") + Q(run.Tree.ErrorLabel);
    const StepRecord& last = run.Steps.back();
    if (last.Token < shown_->Tokens.size()) {
      const std::string hint =
          WordHint(shown_->Check.Analysed, shown_->Tokens[last.Token].Symbol, lang_);
      if (!hint.empty()) state += QStringLiteral(" — ") + Q(Say(lang_, Phrase::HintMark) + hint);
    }
  }
  status_->setText(tr("%1 · steps: %2, nodes: %3 · analysed in %4 ms")
                       .arg(state)
                       .arg(run.Steps.size())
                       .arg(run.Tree.Nodes.size())
                       .arg(qRound(shown_->Seconds * 1000)));
  StepSelected(slider_->value());
}

void StudyWin::CellSelected(const QModelIndex& index) {
  claims_->clear();
  if (!shown_ || !index.isValid()) return;
  const Grammar& g = shown_->Check.Analysed;
  const auto row = static_cast<size_t>(index.row());
  const size_t column = table_->TableColumn(index.column());
  const std::string cell = CellName(g, CellConflict{row, column, {}, {}});
  const int conflict = table_->ConflictAt(index.row(), index.column());
  std::vector<int> lines;
  const auto lineOf = [&](size_t rule) {
    return rule < shown_->Check.RuleLines.size() ? shown_->Check.RuleLines[rule] : 0;
  };
  if (conflict < 0) {
    const std::int32_t rule = g.Table.At(row, column);
    if (rule == ParseTable::kNoRule) {
      cellLabel_->setText(
          tr("%1 is empty: a parse that meets it stops with an error.").arg(Q(cell)));
    } else {
      cellLabel_->setText(tr("%1 holds %2.").arg(Q(cell), Q(RuleText(g, g.Rules[size_t(rule)]))));
      lines.push_back(lineOf(size_t(rule)));
    }
    grammarEdit_->SetMarkedLines(lines);
    return;
  }
  const CellConflict& c = shown_->Check.Conflicts[size_t(conflict)];
  cellLabel_->setText(Q(SummariseConflict(g, c, lang_)));
  for (size_t k = 0; k < c.Claims.size(); ++k) {
    const TableClaim& claim = c.Claims[k];
    auto* item = new QTreeWidgetItem(claims_);
    item->setText(0, Q(RuleText(g, g.Rules[claim.RuleIndex])));
    item->setText(1, claim.ViaFollow ? QStringLiteral("FOLLOW") : QStringLiteral("FIRST"));
    item->setText(2, Q(ClaimReason(g, claim, lang_)));
    item->setText(3, k == 0 ? tr("kept") : Q(KindText(KindOf(g, c.Claims[0], claim), lang_)));
    if (k < c.Witnesses.size()) {
      const QString example = Q(WitnessText(g, claim, c.Witnesses[k], lang_));
      for (int col = 0; col < 4; ++col) item->setToolTip(col, example);
      auto* under = new QTreeWidgetItem(claims_);
      under->setFirstColumnSpanned(true);
      under->setText(0, QStringLiteral("    ") + example);
      under->setForeground(0, QColor(0x5f, 0x63, 0x68));
    }
    lines.push_back(lineOf(claim.RuleIndex));
  }
  for (int col = 0; col < 3; ++col) claims_->resizeColumnToContents(col);
  grammarEdit_->SetMarkedLines(lines);
}

void StudyWin::FindingActivated(const QModelIndex& index) {
  if (!shown_ || !index.isValid()) return;
  const Finding& finding = check_->FindingAt(index.row());
  if (finding.Line > 0) grammarEdit_->GoToLine(finding.Line);
}

void StudyWin::StepSelected(int step) {
  if (!shown_ || shown_->Run.Steps.empty()) {
    stack_->Clear();
    input_->Clear();
    stepLabel_->clear();
    canvas_->MarkNode(-1);
    return;
  }
  const auto at = static_cast<size_t>(std::clamp(step, 0, int(shown_->Run.Steps.size()) - 1));
  stack_->ShowStack(shown_, at);
  input_->ShowInput(shown_, at);
  stepLabel_->setText(tr("step %1 of %2").arg(at + 1).arg(shown_->Run.Steps.size()));
  const QModelIndex row = steps_->index(int(at), 0);
  if (stepsView_->currentIndex().row() != int(at)) {
    stepsView_->setCurrentIndex(row);
    stepsView_->scrollTo(row);
  }
  const StepRecord& record = shown_->Run.Steps[at];
  const std::int32_t node =
      record.Kind == StepKind::Error ? 0 : (record.Top >= 0 ? record.Top : -1);
  canvas_->MarkNode(node);
}

// Files

bool StudyWin::MaySpoil(Doc doc) {
  if (!IsModified(doc)) return true;
  const QString what = doc == Doc::Grammar ? tr("The grammar") : tr("The program");
  const int answer =
      Ask(tr("%1 has unsaved edits.").arg(what), {tr("Save"), tr("Discard"), tr("Cancel")});
  if (answer == 0) return SaveDialog(doc, false);
  return answer == 1;
}

bool StudyWin::Open(Doc doc, const QString& path) {
  const std::string file = QFile::encodeName(path).toStdString();
  std::string text;
  try {
    text = LoadText(file, Encoding::Utf8);
  } catch (const InputError& error) {
    if (!error.LooksLikeShiftJis) {
      ShowError(Q(error.what()));
      return false;
    }
    const int answer = Ask(tr("%1 is not UTF-8 but looks like Shift_JIS (CP932), as Japanese "
                              "Windows editors save it. Read it as Shift_JIS?")
                               .arg(QFileInfo(path).fileName()),
                           {tr("Read as Shift_JIS"), tr("Cancel")});
    if (answer != 0) return false;
    try {
      text = LoadText(file, Encoding::Cp932);
    } catch (const InputError& again) {
      ShowError(Q(again.what()));
      return false;
    }
  }
  SetText(doc, text, path);
  return true;
}

bool StudyWin::Save(Doc doc, const QString& path) {
  // What was typed, lines ended by LF, as UTF-8.
  const std::string text = ReplaceAll(CoreText(doc), "\r\n", "\n");
  QSaveFile file(path);
  const bool saved = file.open(QIODevice::WriteOnly) &&
                     file.write(text.data(), qint64(text.size())) == qint64(text.size()) &&
                     file.commit();
  if (!saved) {
    ShowError(tr("%1 could not be saved: %2").arg(path, file.errorString()));
    file.cancelWriting();
    return false;
  }
  paths_[int(doc)] = path;
  Editor(doc)->document()->setModified(false);
  UpdateTitle();
  return true;
}

bool StudyWin::ExportTree(const QString& path) {
  if (!shown_ || shown_->Run.Tree.Nodes.empty()) {
    ShowError(tr("There is no tree to export: the grammar has no rules."));
    return false;
  }
  QSaveFile file(path);
  bool saved = file.open(QIODevice::WriteOnly);
  if (saved && path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
    saved = canvas_->Picture().save(&file, "PNG");
  } else if (saved) {
    std::ostringstream svg;
    WriteSvg(shown_->Check.Analysed, shown_->Run.Tree, svg);
    const std::string bytes = svg.str();
    saved = file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
  }
  if (!saved || !file.commit()) {
    ShowError(tr("%1 could not be saved: %2").arg(path, file.errorString()));
    return false;
  }
  return true;
}

void StudyWin::OpenDialog(Doc doc) {
  if (!MaySpoil(doc)) return;
  const QString title = doc == Doc::Grammar ? tr("Open Grammar") : tr("Open Program");
  const QString path = QFileDialog::getOpenFileName(this, title, QFileInfo(Path(doc)).path(),
                                                    tr("Text files (*.txt);;All files (*)"));
  if (!path.isEmpty()) Open(doc, path);
}

bool StudyWin::SaveDialog(Doc doc, bool ask) {
  QString path = Path(doc);
  if (ask || path.isEmpty()) {
    const QString title = doc == Doc::Grammar ? tr("Save Grammar") : tr("Save Program");
    path = QFileDialog::getSaveFileName(this, title, path, tr("Text files (*.txt);;All files (*)"));
    if (path.isEmpty()) return false;
  }
  return Save(doc, path);
}

void StudyWin::ExportDialog(const QString& suffix) {
  const QString filter =
      suffix == QLatin1String("png") ? tr("PNG pictures (*.png)") : tr("SVG pictures (*.svg)");
  QString base = QFileInfo(Path(Doc::Program)).completeBaseName();
  if (base.isEmpty()) base = QStringLiteral("tree");
  QString path = QFileDialog::getSaveFileName(this, tr("Export Tree"),
                                              base + QLatin1Char('.') + suffix, filter);
  if (path.isEmpty()) return;
  if (!path.endsWith(QLatin1Char('.') + suffix, Qt::CaseInsensitive))
    path += QLatin1Char('.') + suffix;
  ExportTree(path);
}

void StudyWin::OpenExample(const QString& grammar, const QString& program) {
  if (!MaySpoil(Doc::Grammar)) return;
  const bool withProgram = grammar.isEmpty() || !program.isEmpty();
  if (withProgram && !MaySpoil(Doc::Program)) return;
  SetText(Doc::Grammar, grammar.isEmpty() ? std::string(kSampleGrammar)
                                          : ReadResource(grammar.toLatin1().constData()));
  if (withProgram) {
    SetText(Doc::Program, program.isEmpty() ? std::string(kSampleProgram)
                                            : ReadResource(program.toLatin1().constData()));
  }
}

void StudyWin::closeEvent(QCloseEvent* event) {
  if (MaySpoil(Doc::Grammar) && MaySpoil(Doc::Program)) {
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace Orvane
