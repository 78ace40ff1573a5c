// The study window, offscreen: its views against orvane-cli's JSON, live analysis, files,
// languages and pictures.
#include <sys/stat.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QInputMethodEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSlider>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTimer>
#include <QTreeWidget>
#include <QWheelEvent>
#include <cmath>
#include <thread>

#include "app/CodeEditor.h"
#include "app/ControlText.h"
#include "app/ExercisePanel.h"
#include "app/ParserWin.h"
#include "app/ProgramEditor.h"
#include "app/StatusLabel.h"
#include "app/StudyModels.h"
#include "app/StudyWin.h"
#include "app/TreeCanvas.h"
#include "convert/Convert.h"

namespace Orvane {
namespace {

using Doc = StudyWin::Doc;

QString Cell(const QAbstractItemModel& model, int row, int column) {
  return model.data(model.index(row, column), Qt::DisplayRole).toString();
}

QStringList Strings(const QJsonValue& value) {
  QStringList out;
  for (const QJsonValue& item : value.toArray()) out.append(item.toString());
  return out;
}

// Waits until the views show the analysis of the window's latest texts.
bool WaitForViews(StudyWin& win) {
  QSignalSpy spy(&win, &StudyWin::ViewsUpdated);
  win.AnalyseNow();
  return spy.wait(20000);
}

// The sample grammar's list of n statements: "{ id , id , ... }", nine nodes a statement.
std::string LongList(int n) {
  std::string program = "{ id";
  for (int i = 1; i < n; ++i) program += " , id";
  return program + " }";
}

// The nodes below a node of the tree.
std::vector<std::uint32_t> Below(const ParseTree& tree, std::uint32_t node) {
  std::vector<std::uint32_t> below;
  std::vector<std::uint32_t> todo{node};
  while (!todo.empty()) {
    const TTNode& at = tree.Nodes[todo.back()];
    todo.pop_back();
    for (std::uint32_t c = at.SubNode; c < at.SubNode + at.SubNodeCount; ++c) {
      below.push_back(c);
      todo.push_back(c);
    }
  }
  return below;
}

// Whether the canvas draws a layout in which exactly these nodes' subtrees are hidden.
bool DrawsFolded(const TreeCanvas& canvas, const ParseTree& tree,
                 const std::vector<std::uint32_t>& folded) {
  std::vector<std::uint8_t> hidden(tree.Nodes.size(), 0);
  for (std::uint32_t node : folded) {
    for (std::uint32_t v : Below(tree, node)) hidden[v] = 1;
  }
  const std::vector<NodeBox>& boxes = canvas.Layout()->Boxes;
  for (size_t v = 0; v < boxes.size(); ++v) {
    if ((boxes[v].Width == 0) != (hidden[v] != 0)) return false;
  }
  return true;
}

}  // namespace

class StudyWinTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;

  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = dir_.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
  }

  // orvane-cli's JSON of a view, in English whatever the test's locale.
  QJsonObject Cli(const QStringList& args) {
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
      env.remove(QString::fromLatin1(name));
    cli.setProcessEnvironment(env);
    cli.start(QStringLiteral(ORVANE_CLI), args);
    cli.waitForFinished(60000);
    const QByteArray out = cli.readAllStandardOutput();
    return QJsonDocument::fromJson(out.left(out.indexOf('\n', out.lastIndexOf('}')) + 1)).object();
  }

 private slots:
  void initTestCase() { SetWindowLang(Lang::En); }

  void ViewsHoldTheFiguresOfTheCli_data() {
    QTest::addColumn<QString>("grammar");
    QTest::addColumn<QString>("program");
    QTest::newRow("sample") << ToBoxText(kSampleGrammar) << ToBoxText(kSampleProgram);
    QTest::newRow("sample, broken program")
        << ToBoxText(kSampleGrammar) << QStringLiteral("while ( id * id do id");
    QTest::newRow("conflicts") << QStringLiteral("S := A a\nA := B\nB := a | #")
                               << QStringLiteral("a a");
    QTest::newRow("left recursion and slips")
        << QStringLiteral("E := E + T | T\nT := id | ( E ) | Num\nT = num\nF := id")
        << QStringLiteral("id + id");
    QTest::newRow("empty alternatives")
        << QStringLiteral("S := A b\nA :=\nB := # | x") << QStringLiteral("b");
    QTest::newRow("a $ of the program") << QStringLiteral("S := a") << QStringLiteral("a $ b");
  }

  void ViewsHoldTheFiguresOfTheCli() {
    QFETCH(QString, grammar);
    QFETCH(QString, program);
    const QString g = Write(QStringLiteral("g.txt"), grammar.toUtf8());
    const QString p = Write(QStringLiteral("p.txt"), program.toUtf8());
    StudyWin win;
    win.ShowError = [](const QString& text) { QFAIL(qPrintable(text)); };
    QVERIFY(win.Open(Doc::Grammar, g));
    QVERIFY(win.Open(Doc::Program, p));
    QVERIFY(WaitForViews(win));

    // Sets: every nonterminal's nullability, FIRST and FOLLOW.
    const QJsonObject sets = Cli({QStringLiteral("sets"), QStringLiteral("--json"), g});
    const QStringList rows = Strings(sets[QStringLiteral("nonterminals")]);
    const QStringList nullable = Strings(sets[QStringLiteral("nullable")]);
    SetsModel& setsModel = *win.Sets();
    QCOMPARE(setsModel.rowCount(), rows.size());
    for (int r = 0; r < rows.size(); ++r) {
      QCOMPARE(Cell(setsModel, r, 0), rows[r]);
      QCOMPARE(Cell(setsModel, r, 1),
               nullable.contains(rows[r]) ? QStringLiteral("yes") : QStringLiteral("no"));
      QCOMPARE(Cell(setsModel, r, 2),
               Strings(sets[QStringLiteral("first")].toObject()[rows[r]]).join(u' '));
      QCOMPARE(Cell(setsModel, r, 3),
               Strings(sets[QStringLiteral("follow")].toObject()[rows[r]]).join(u' '));
    }

    // Table: every cell's rule, every conflict marked and explained claim by claim.
    const QJsonObject table = Cli({QStringLiteral("table"), QStringLiteral("--json"), g});
    TableModel& tableModel = *win.Table();
    QCOMPARE(tableModel.rowCount(), Strings(table[QStringLiteral("rows")]).size());
    QStringList columns;
    for (int c = 0; c < tableModel.columnCount(); ++c) {
      columns.append(tableModel.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    }
    QStringList expectedColumns = Strings(table[QStringLiteral("columns")]);
    expectedColumns.removeAll(QStringLiteral("#"));
    QCOMPARE(columns, expectedColumns);
    for (const QJsonValue& value : table[QStringLiteral("cells")].toArray()) {
      const QJsonArray cell = value.toArray();
      const int column = static_cast<int>(columns.indexOf(cell[1].toString()));
      if (column < 0) continue;  // the "#" column
      const int row =
          static_cast<int>(Strings(table[QStringLiteral("rows")]).indexOf(cell[0].toString()));
      QString rhs =
          cell[2].isNull() ? QString() : cell[2].toString().section(QStringLiteral(" := "), 1);
      if (!cell[2].isNull() && rhs.trimmed().isEmpty()) rhs = QStringLiteral("(empty)");
      QCOMPARE(Cell(tableModel, row, column), rhs);
    }
    const QJsonArray conflicts = table[QStringLiteral("conflicts")].toArray();
    QCOMPARE(win.Shown()->Check.Conflicts.size(), size_t(conflicts.size()));
    for (const QJsonValue& value : conflicts) {
      const QJsonObject conflict = value.toObject();
      const QJsonArray at = conflict[QStringLiteral("cell")].toArray();
      const int row =
          static_cast<int>(Strings(table[QStringLiteral("rows")]).indexOf(at[0].toString()));
      const int column = static_cast<int>(columns.indexOf(at[1].toString()));
      QVERIFY(tableModel.ConflictAt(row, column) >= 0);
      QVERIFY(tableModel.data(tableModel.index(row, column), Qt::BackgroundRole).isValid());
      win.TableView()->setCurrentIndex(tableModel.index(row, column));
      QStringList claimed;
      for (int i = 0; i < win.Claims()->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = win.Claims()->topLevelItem(i);
        if (!item->isFirstColumnSpanned()) claimed.append(item->text(0));
      }
      QStringList expected;
      for (const QJsonValue& claim : conflict[QStringLiteral("claims")].toArray()) {
        expected.append(claim.toObject()[QStringLiteral("rule")].toString());
      }
      QCOMPARE(claimed, expected);
      QCOMPARE(win.Claims()->topLevelItem(0)->text(3), QStringLiteral("kept"));
      // The claiming rules' lines are marked in the grammar editor.
      QVERIFY(!win.GrammarEdit()->MarkedLines().empty());
    }

    // Check: the same findings, down the file, each on its line in the editor.
    const QJsonObject check = Cli({QStringLiteral("check"), QStringLiteral("--json"), g});
    QList<QPair<int, QString>> expectedFindings;
    for (const QJsonValue& value : check[QStringLiteral("findings")].toArray()) {
      const QJsonObject finding = value.toObject();
      const int line =
          finding[QStringLiteral("line")].isNull() ? 0 : finding[QStringLiteral("line")].toInt();
      expectedFindings.append({line, finding[QStringLiteral("text")].toString()});
    }
    std::stable_sort(expectedFindings.begin(), expectedFindings.end(),
                     [](const auto& a, const auto& b) {
                       return (a.first > 0 ? a.first : INT_MAX) < (b.first > 0 ? b.first : INT_MAX);
                     });
    CheckModel& checkModel = *win.Findings();
    QCOMPARE(checkModel.rowCount(), expectedFindings.size());
    for (int r = 0; r < checkModel.rowCount(); ++r) {
      QCOMPARE(Cell(checkModel, r, 2), expectedFindings[r].second);
      const int line = expectedFindings[r].first;
      QCOMPARE(Cell(checkModel, r, 0), line > 0 ? QString::number(line) : QString());
      if (line > 0) QVERIFY(win.GrammarEdit()->Problems().count(line) == 1);
    }
    QVERIFY(win.CheckSummaryLabel()->text().endsWith(
        check[QStringLiteral("summary")].toString().section(QStringLiteral(": "), 1)));

    // Steps: one row per step, the whole stack and input of each.
    const QJsonObject trace = Cli({QStringLiteral("trace"), QStringLiteral("--json"), g, p});
    const QJsonArray steps = trace[QStringLiteral("rows")].toArray();
    StepsModel& stepsModel = *win.Steps();
    QCOMPARE(stepsModel.rowCount(), steps.size());
    for (int r = 0; r < steps.size(); ++r) {
      const QJsonObject step = steps[r].toObject();
      QCOMPARE(Cell(stepsModel, r, 3), step[QStringLiteral("action")].toString());
      win.StepSlider()->setValue(r);
      EntriesModel& stack = *win.StackEntries();
      QCOMPARE(stack.rowCount(), step[QStringLiteral("depth")].toInt());
      QStringList top;
      // The empty symbol shows as "", as the trace text writes it.
      QStringList shown = Strings(step[QStringLiteral("stack")]);
      shown.replaceInStrings(QRegularExpression(QStringLiteral("^$")), QStringLiteral("\"\""));
      for (int k = 0; k < shown.size(); ++k) top.prepend(Cell(stack, k, 0));
      QCOMPARE(top, shown);
      QCOMPARE(win.InputEntries()->rowCount(), step[QStringLiteral("remaining")].toInt());
    }

    // Tree: the same nodes, in breadth-first order, with their kinds.
    const QJsonObject tree = Cli({QStringLiteral("tree"), QStringLiteral("--json"), g, p});
    const QJsonArray nodes = tree[QStringLiteral("nodes")].toArray();
    const std::shared_ptr<const Analysis> shown = win.Shown();
    QCOMPARE(shown->Run.Parse.Tree.Nodes.size(), size_t(nodes.size()));
    const std::vector<std::uint32_t> order = BreadthFirst(shown->Run.Parse.Tree);
    for (int k = 0; k < nodes.size(); ++k) {
      const QJsonObject node = nodes[k].toObject();
      const std::string_view label =
          NodeLabel(shown->Check.Analysed, shown->Run.Parse.Tree, order[size_t(k)]);
      QCOMPARE(QString::fromUtf8(label.data(), qsizetype(label.size())),
               node[QStringLiteral("label")].toString());
    }
    QCOMPARE(shown->Layout.Boxes.size(), shown->Run.Parse.Tree.Nodes.size());
  }

  // The fuzzer's seeds (grammar, NUL, program) through every view: each tab painted, every
  // cell and step selected, the tree fitted, zoomed, folded and pictured. Under the sanitizers
  // this finds a view that reads past its records.
  void EveryViewTakesOddInputs_data() {
    QTest::addColumn<QString>("path");
    const QDir seeds(QStringLiteral(ORVANE_FUZZ_CORPUS));
    for (const QString& name : seeds.entryList(QDir::Files)) {
      QTest::newRow(qPrintable(name)) << seeds.filePath(name);
    }
  }

  void EveryViewTakesOddInputs() {
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const qsizetype cut = bytes.indexOf('\0');
    StudyWin win;
    win.resize(900, 600);
    win.show();
    win.SetText(Doc::Grammar, bytes.left(cut < 0 ? bytes.size() : cut).toStdString());
    win.SetText(Doc::Program, cut < 0 ? std::string() : bytes.mid(cut + 1).toStdString());
    QVERIFY(WaitForViews(win));
    for (int t = 0; t < win.Tabs()->count(); ++t) {
      win.Tabs()->setCurrentIndex(t);
      QVERIFY(!win.grab().isNull());
    }
    TableModel& table = *win.Table();
    for (int r = 0; r < std::min(table.rowCount(), 20); ++r) {
      for (int c = 0; c < std::min(table.columnCount(), 20); ++c) {
        win.TableView()->setCurrentIndex(table.index(r, c));
      }
    }
    const int steps = win.Steps()->rowCount();
    for (int k = 0; k < std::min(steps, 500); ++k) {
      win.StepSlider()->setValue(k);
      for (int c = 0; c < 4; ++c) Cell(*win.Steps(), k, c);
    }
    for (int r = 0; r < win.Findings()->rowCount(); ++r) Cell(*win.Findings(), r, 2);
    TreeCanvas& canvas = *win.Canvas();
    win.Tabs()->setCurrentIndex(StudyWin::TreeTab);
    canvas.Fit();
    canvas.ZoomIn();
    canvas.ToggleFold(0);
    QVERIFY(!win.grab().isNull());
    canvas.ToggleFold(0);
    canvas.SetScale(1e-6, QPointF(0, 0));
    QVERIFY(!win.grab().isNull());
    if (win.Shown()->HasRules()) QVERIFY(!canvas.Picture(1e6).isNull());
  }

  void GrammarWithoutRulesEmptiesTheViews() {
    StudyWin win;
    win.SetText(Doc::Grammar, "no rules here");
    QVERIFY(WaitForViews(win));
    QCOMPARE(win.Sets()->rowCount(), 0);
    QCOMPARE(win.Table()->rowCount(), 0);
    QCOMPARE(win.Steps()->rowCount(), 0);
    QCOMPARE(win.Findings()->rowCount(), 2);  // the ignored line, and no rules
  }

  void AnEditUpdatesTheViews() {
    StudyWin win;
    win.show();
    QVERIFY(WaitForViews(win));
    QCOMPARE(win.Sets()->rowCount(), 8);
    QSignalSpy spy(&win, &StudyWin::ViewsUpdated);
    CodeEditor* editor = win.GrammarEdit();
    editor->moveCursor(QTextCursor::End);
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, QStringLiteral("Z := z Z | #"));
    QVERIFY(spy.wait(5000));
    QCOMPARE(win.Sets()->rowCount(), 9);
    QCOMPARE(Cell(*win.Sets(), 8, 0), QStringLiteral("Z"));
    QVERIFY(win.IsModified(Doc::Grammar));
    // Z is unreachable: a warning on its line, underlined in the editor.
    const int line = editor->document()->blockCount();
    QVERIFY(editor->Problems().count(line) == 1);
  }

  // The wavy lines go on the lines in view: a line scrolled into view has its own.
  void ProblemsFarDownAreUnderlinedInView() {
    StudyWin win;
    win.show();
    std::string grammar = "S := a\r\n";
    const int rules = 600;
    for (int k = 0; k < rules; ++k) grammar += "Z" + std::to_string(k) + " := z\r\n";
    win.SetText(Doc::Grammar, grammar);
    QVERIFY(WaitForViews(win));
    CodeEditor* editor = win.GrammarEdit();
    const auto underlined = [&](int line) {
      for (const QTextEdit::ExtraSelection& s : editor->extraSelections()) {
        if (s.format.underlineStyle() == QTextCharFormat::WaveUnderline &&
            s.cursor.blockNumber() == line - 1)
          return true;
      }
      return false;
    };
    QVERIFY(editor->Problems().count(rules + 1) == 1);
    QVERIFY(underlined(2));
    editor->GoToLine(rules + 1);
    QApplication::processEvents();
    QVERIFY(underlined(rules + 1));
    editor->GoToLine(1);
    QApplication::processEvents();
    QVERIFY(underlined(2));
  }

  void ASlowAnalysisSupersededNeverShows() {
    StudyWin win;
    QVERIFY(WaitForViews(win));
    std::atomic<int> calls{0};
    auto quick = win.Analyser;
    win.Analyser = [&](const std::string& grammar, const std::string& program,
                       std::uint64_t generation, const std::atomic<std::uint64_t>& latest,
                       std::atomic<int>* phase) {
      // The first one is slow and does not look at latest: it finishes after the second.
      if (calls++ == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        return quick(grammar, program, generation, std::atomic<std::uint64_t>(generation), phase);
      }
      return quick(grammar, program, generation, latest, phase);
    };
    QList<quint64> shown;
    connect(&win, &StudyWin::ViewsUpdated, this,
            [&](quint64 generation) { shown.append(generation); });
    win.SetText(Doc::Grammar, "S := slow");
    win.AnalyseNow();
    win.SetText(Doc::Grammar, "S := quick | other");
    win.AnalyseNow();
    QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 1, 5000);
    QTest::qWait(1200);  // the slow one has finished by now
    QCOMPARE(calls.load(), 2);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(win.Table()->columnCount(), 3);  // quick, other, $
    QCOMPARE(win.Table()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("quick"));
  }

  void F2OpensTheStudyWindowWithTheTexts() {
    ParserWin parser;
    parser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parser));
    auto* text1 = parser.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    auto* text2 = parser.findChild<QPlainTextEdit*>(QStringLiteral("Text2"));
    text1->setPlainText(QStringLiteral("a a"));
    text2->setPlainText(QStringLiteral("S := A a\nA := a | #"));
    QApplication::setActiveWindow(&parser);
    text1->setFocus();
    QTest::keyClick(text1, Qt::Key_F2);
    StudyWin* study = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* found = qobject_cast<StudyWin*>(widget)) study = found;
    }
    QVERIFY(study != nullptr);
    QCOMPARE(study->CoreText(Doc::Grammar), ReadBox(*text2));
    QCOMPARE(study->CoreText(Doc::Program), ReadBox(*text1));
    QVERIFY(study->isVisible());
    // F2 again raises the same window, with the boxes' new texts while it holds no edits.
    text1->setPlainText(QStringLiteral("a"));
    QTest::keyClick(text1, Qt::Key_F2);
    int windows = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      windows += qobject_cast<StudyWin*>(widget) != nullptr && widget->isVisible() ? 1 : 0;
    }
    QCOMPARE(windows, 1);
    QCOMPARE(study->CoreText(Doc::Program), std::string("a"));
    study->close();  // unmodified: closes without asking
    QTest::qWait(0);
    // The button's tooltip names the shortcut, and List1's context menu offers the window.
    QVERIFY(parser.findChild<QPushButton*>(QStringLiteral("Command1"))
                ->toolTip()
                .contains(QStringLiteral("F2")));
    std::string grammar;
    parser.OpenStudy = [&](const std::string& g, const std::string&) { grammar = g; };
    auto* list = parser.findChild<QListWidget*>(QStringLiteral("List1"));
    emit list->customContextMenuRequested(QPoint(5, 5));
    QMenu* menu = parser.findChild<QMenu*>();
    QVERIFY(menu != nullptr);
    QAction* open = nullptr;
    for (QAction* action : menu->actions()) {
      if (action->objectName() == QLatin1String("openStudy")) open = action;
    }
    QVERIFY(open != nullptr);
    QCOMPARE(open->shortcut(), QKeySequence(Qt::Key_F2));
    open->trigger();
    QCOMPARE(grammar, ReadBox(*text2));
    menu->close();
  }

  // The listing's menu on an item opens the study window at that cell of the Table tab, for
  // cells whose symbols hold "," or "]".
  void AListingItemOpensItsCell() {
    ParserWin parser;
    parser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parser));
    parser.findChild<QPlainTextEdit*>(QStringLiteral("Text2"))
        ->setPlainText(QStringLiteral("S := A ] | , b\nA := a | #"));
    parser.findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->setPlainText(QStringLiteral("a ]"));
    parser.ShowMessage = [](const QString&, bool) { return true; };
    parser.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    auto* list = parser.findChild<QListWidget*>(QStringLiteral("List1"));
    const struct {
      QString item;
      QString row, column;
    } cases[] = {{QStringLiteral("M[S,]]"), QStringLiteral("S"), QStringLiteral("]")},
                 {QStringLiteral("M[S,,]"), QStringLiteral("S"), QStringLiteral(",")},
                 {QStringLiteral("M[A,a]"), QStringLiteral("A"), QStringLiteral("a")}};
    for (const auto& c : cases) {
      int row = -1;
      for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text().startsWith(c.item + QStringLiteral(" "))) row = i;
      }
      QVERIFY2(row >= 0, qPrintable(c.item));
      list->scrollToItem(list->item(row));
      emit list->customContextMenuRequested(list->visualItemRect(list->item(row)).center());
      QMenu* menu = parser.findChild<QMenu*>();
      QVERIFY(menu != nullptr);
      for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("openStudy")) action->trigger();
      }
      menu->close();
      delete menu;
      StudyWin* study = nullptr;
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<StudyWin*>(widget); found && found->isVisible())
          study = found;
      }
      QVERIFY(study != nullptr);
      QTRY_COMPARE(study->Tabs()->currentIndex(), int(StudyWin::TableTab));
      QTRY_COMPARE(
          study->Table()
              ->headerData(study->TableView()->currentIndex().row(), Qt::Vertical, Qt::DisplayRole)
              .toString(),
          c.row);
      QCOMPARE(study->Table()
                   ->headerData(study->TableView()->currentIndex().column(), Qt::Horizontal,
                                Qt::DisplayRole)
                   .toString(),
               c.column);
      study->Tabs()->setCurrentIndex(StudyWin::SetsTab);
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* found = qobject_cast<StudyWin*>(widget)) found->close();
    }
    QTest::qWait(0);
  }

  void SwitchingTheLanguageChangesTheTexts() {
    StudyWin win;
    QVERIFY(WaitForViews(win));
    QCOMPARE(win.Tabs()->tabText(StudyWin::SetsTab), QStringLiteral("Sets"));
    QCOMPARE(win.Sets()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("FIRST"));
    QVERIFY(QFile::exists(QStringLiteral(":/i18n/orvane_ja.qm")));
    win.LanguageAction(Lang::Ja)->trigger();
    QCOMPARE(WindowLang(), Lang::Ja);
    QCOMPARE(win.Tabs()->tabText(StudyWin::SetsTab), QStringLiteral("集合"));
    QCOMPARE(win.Tabs()->tabText(StudyWin::TableTab), QStringLiteral("構文解析表"));
    // Qt's own texts too: the editors' context menus and the dialogs' buttons.
    QCOMPARE(QCoreApplication::translate("QWidgetTextControl", "&Copy"),
             QStringLiteral("コピー(&C)"));
    QCOMPARE(win.Sets()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("FIRST 集合"));
    QCOMPARE(Cell(*win.Sets(), 0, 1), QStringLiteral("いいえ"));
    QCOMPARE(Cell(*win.Steps(), 1, 3), QStringLiteral("照合 if"));
    QVERIFY(win.LanguageAction(Lang::Ja)->isChecked());
    win.LanguageAction(Lang::En)->trigger();
    QCOMPARE(win.Tabs()->tabText(StudyWin::SetsTab), QStringLiteral("Sets"));
    QCOMPARE(Cell(*win.Steps(), 1, 3), QStringLiteral("match if"));
  }

  void ExportWritesAPictureThatLoads() {
    StudyWin win;
    win.resize(900, 600);
    QVERIFY(WaitForViews(win));
    const QString png = dir_.filePath(QStringLiteral("tree.png"));
    const QString svg = dir_.filePath(QStringLiteral("tree.svg"));
    QVERIFY(win.ExportTree(png));
    QVERIFY(win.ExportTree(svg));
    const QImage image(png);
    QVERIFY(!image.isNull());
    const TreeLayout& layout = win.Shown()->Layout;
    QCOMPARE(image.width(), int(std::ceil(layout.Width)));
    // Not blank: the boxes' colours are in it.
    const NodeBox& root = layout.Boxes[0];
    QVERIFY(image.pixel(int(root.X), int(root.Y + 3)) != qRgb(255, 255, 255));
    QSvgRenderer renderer(svg);
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.defaultSize().width(), qRound(layout.Width));
  }

  void SaveIsAtomicAndAFailedSaveLosesNothing() {
    StudyWin win;
    QStringList errors;
    win.ShowError = [&](const QString& text) { errors.append(text); };
    const QString path = Write(QStringLiteral("saved.txt"), "old\n");
    struct stat before {};
    ::stat(QFile::encodeName(path).constData(), &before);
    win.SetText(Doc::Grammar, "S := a\r\nA := \xE3\x81\x82");  // あ
    win.GrammarEdit()->document()->setModified(true);
    QVERIFY(win.Save(Doc::Grammar, path));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray("S := a\nA := \xE3\x81\x82"));
    struct stat after {};
    ::stat(QFile::encodeName(path).constData(), &after);
    // A new file renamed over the old one, and nothing else left in the folder.
    QVERIFY(after.st_ino != before.st_ino);
    QCOMPARE(
        QDir(dir_.path()).entryList({QStringLiteral("saved*")}, QDir::Files | QDir::Hidden).size(),
        1);
    QVERIFY(!win.IsModified(Doc::Grammar));
    QCOMPARE(win.Path(Doc::Grammar), path);

    // A save that cannot be made says why once, and changes nothing.
    win.GrammarEdit()->selectAll();
    win.GrammarEdit()->insertPlainText(QStringLiteral("S := changed"));
    const QString bad = path + QStringLiteral("/inside.txt");
    QVERIFY(!win.Save(Doc::Grammar, bad));
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors[0].contains(bad));
    QVERIFY(win.IsModified(Doc::Grammar));
    QCOMPARE(win.Path(Doc::Grammar), path);
    QCOMPARE(win.CoreText(Doc::Grammar), std::string("S := changed"));
    saved.close();
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray("S := a\nA := \xE3\x81\x82"));
  }

  void OpenReadsFilesAsTheCliDoes() {
    StudyWin win;
    QStringList errors;
    QStringList questions;
    int answer = 0;
    win.ShowError = [&](const QString& text) { errors.append(text); };
    win.Ask = [&](const QString& text, const QStringList&) {
      questions.append(text);
      return answer;
    };
    // UTF-16 with its byte-order mark.
    QVERIFY(
        win.Open(Doc::Grammar, Write(QStringLiteral("u16.txt"), QByteArray("\xFF\xFE"
                                                                           "S\0 \0:\0=\0 \0a\0\n\0",
                                                                           16))));
    QCOMPARE(QString::fromStdString(win.CoreText(Doc::Grammar)), QStringLiteral("S := a\r\n"));
    // Shift_JIS is read when the user says so.
    const QString sjis = Write(QStringLiteral("sjis.txt"), "S := \x95\xB6\n");
    answer = 1;
    QVERIFY(!win.Open(Doc::Grammar, sjis));
    QCOMPARE(questions.size(), 1);
    QVERIFY(questions[0].contains(QStringLiteral("Shift_JIS")));
    QCOMPARE(win.CoreText(Doc::Grammar), std::string("S := a\r\n"));
    answer = 0;
    QVERIFY(win.Open(Doc::Grammar, sjis));
    QCOMPARE(win.CoreText(Doc::Grammar), std::string("S := \xE6\x96\x87\r\n"));
    // A file that cannot be read says why and changes nothing.
    QVERIFY(!win.Open(Doc::Grammar, dir_.filePath(QStringLiteral("missing.txt"))));
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors[0].contains(QStringLiteral("missing.txt")));
    QCOMPARE(win.CoreText(Doc::Grammar), std::string("S := \xE6\x96\x87\r\n"));
    QCOMPARE(win.Path(Doc::Grammar), sjis);
  }

  // Grammars and programs in one font in every window: the main window's boxes, the study
  // window's editors, the fix answer box (with line numbers, as the grammar editor has). With a
  // Japanese face of its own, a kanji takes the room of two Latin letters: the columns hold.
  void OneProgrammingFontInEveryWindow() {
    ParserWin main;
    StudyWin win;
    const QFont font = win.GrammarEdit()->font();
    const QFontMetricsF metrics(font);
    QCOMPARE(metrics.horizontalAdvance(u'i'), metrics.horizontalAdvance(u'M'));  // monospace
    const QWidget* boxes[] = {main.findChild<QWidget*>(QStringLiteral("Text1")),
                              main.findChild<QWidget*>(QStringLiteral("Text2")),
                              main.findChild<QWidget*>(QStringLiteral("Text3")), win.ProgramEdit(),
                              win.Exercises()->FixEditor()};
    for (const QWidget* box : boxes) {
      QVERIFY(box != nullptr);
      QCOMPARE(box->font().families(), font.families());
      QCOMPARE(box->font().pointSizeF(), font.pointSizeF());
    }
    QVERIFY(qobject_cast<CodeEditor*>(win.Exercises()->FixEditor()) != nullptr);
    bool japaneseMono = false;
    for (const QString& family : QFontDatabase::families(QFontDatabase::Japanese)) {
      japaneseMono = japaneseMono || family.contains(u"Mono");
    }
    if (!japaneseMono) QSKIP("no monospace face for Japanese installed");
    const double ratio =
        metrics.horizontalAdvance(QStringLiteral("文")) / metrics.horizontalAdvance(u'a');
    QVERIFY2(std::abs(ratio - 2) < 0.05, qPrintable(QString::number(ratio)));
  }

  // A file is saved in the encoding it was read in: opened, typed into, saved with Ctrl+S.
  // A character the encoding lacks is named, and UTF-8 offered instead of losing it.
  void SavingKeepsTheEncodingTheFileWasReadIn() {
    StudyWin win;
    QStringList errors;
    QStringList questions;
    int answer = 0;
    win.ShowError = [&](const QString& text) { errors.append(text); };
    win.Ask = [&](const QString& text, const QStringList&) {
      questions.append(text);
      return answer;
    };
    win.show();
    QApplication::setActiveWindow(&win);
    QVERIFY(QTest::qWaitForWindowActive(&win));
    // ASCII typed with keys, the rest committed by an input method, as a Japanese IME does.
    const auto typeAtEnd = [&](const QString& text) {
      CodeEditor* editor = win.GrammarEdit();
      editor->setFocus();
      editor->moveCursor(QTextCursor::End);
      for (const QChar c : text) {
        if (c.unicode() < 0x80) {
          QTest::keyClicks(editor, QString(c));
        } else {
          QInputMethodEvent commit;
          commit.setCommitString(QString(c));
          QApplication::sendEvent(editor, &commit);
        }
      }
    };
    const auto saveWithKeys = [&] {
      QTest::keyClick(win.GrammarEdit(), Qt::Key_S, Qt::ControlModifier);
    };
    const auto bytesOf = [](const QString& path) {
      QFile file(path);
      return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const struct {
      const char* name;
      QByteArray read;
      QByteArray saved;  // after " 文" is typed at the end
    } cases[] = {
        {"sjis.txt", "S := \x95\xB6\n", "S := \x95\xB6\n \x95\xB6"},
        {"utf8.txt", "S := \xE6\x96\x87\n", "S := \xE6\x96\x87\n \xE6\x96\x87"},
        {"mark.txt", "\xEF\xBB\xBFS := a\n", "\xEF\xBB\xBFS := a\n \xE6\x96\x87"},
        {"u16le.txt", QByteArray("\xFF\xFES\0 \0:\0=\0 \0a\0\n\0", 16),
         QByteArray("\xFF\xFES\0 \0:\0=\0 \0a\0\n\0 \0\x87\x65", 20)},
        {"u16be.txt", QByteArray("\xFE\xFF\0S\0 \0:\0=\0 \0a\0\n", 16),
         QByteArray("\xFE\xFF\0S\0 \0:\0=\0 \0a\0\n\0 \x65\x87", 20)},
    };
    for (const auto& c : cases) {
      const QString path = Write(QString::fromLatin1(c.name), c.read);
      QVERIFY2(win.Open(Doc::Grammar, path), c.name);
      typeAtEnd(QStringLiteral(" 文"));
      saveWithKeys();
      QCOMPARE(bytesOf(path), c.saved);
      QVERIFY(!win.IsModified(Doc::Grammar));
    }
    QVERIFY(errors.isEmpty());
    // Shift_JIS has no Hangul: asked, the character named. Cancel leaves the file and the edit.
    const QString path = Write(QStringLiteral("sjis2.txt"), "S := \x95\xB6\n");
    questions.clear();
    QVERIFY(win.Open(Doc::Grammar, path));
    QCOMPARE(questions.size(), 1);  // read as Shift_JIS?
    typeAtEnd(QStringLiteral(" 한"));
    answer = 1;
    saveWithKeys();
    QCOMPARE(questions.size(), 2);
    QVERIFY2(questions[1].contains(QStringLiteral("Shift_JIS")) &&
                 questions[1].contains(QStringLiteral("한")) &&
                 questions[1].contains(QStringLiteral("U+D55C")),
             qPrintable(questions[1]));
    QCOMPARE(bytesOf(path), QByteArray("S := \x95\xB6\n"));
    QVERIFY(win.IsModified(Doc::Grammar));
    // Saved as UTF-8 when the user says so, and UTF-8 from then on.
    answer = 0;
    saveWithKeys();
    QCOMPARE(bytesOf(path), QByteArray("S := \xE6\x96\x87\n \xED\x95\x9C"));
    QVERIFY(!win.IsModified(Doc::Grammar));
    typeAtEnd(QStringLiteral("x"));
    saveWithKeys();
    QCOMPARE(questions.size(), 3);
    QCOMPARE(bytesOf(path), QByteArray("S := \xE6\x96\x87\n \xED\x95\x9Cx"));
  }

  // Why a file could not be opened, read or saved, said in the window's language.
  void FileErrorsSpeakTheWindowsLanguage() {
    const QString file = Write(QStringLiteral("g.txt"), "S := a\n");
    const QString missing = dir_.filePath(QStringLiteral("missing.txt"));
    const struct {
      Lang lang;
      bool save;
      QString path;
      QString expected;
    } cases[] = {
        {Lang::En, false, missing,
         "missing.txt could not be opened: there is no such file or folder."},
        {Lang::Ja, false, missing,
         "missing.txt を開けませんでした（ファイルまたはフォルダーがありません）。"},
        {Lang::En, false, dir_.path(),
         QFileInfo(dir_.path()).fileName() + " could not be read: it is a folder."},
        {Lang::Ja, false, dir_.path(),
         QFileInfo(dir_.path()).fileName() + " を読み込めませんでした（フォルダーです）。"},
        {Lang::En, true, file + "/inside.txt",
         file + "/inside.txt could not be saved: a part of the path is not a folder."},
        {Lang::Ja, true, file + "/inside.txt",
         file +
             "/inside.txt を保存できませんでした（パスの途中にフォルダーでないものがあります）。"},
    };
    for (const auto& c : cases) {
      SetWindowLang(c.lang);
      StudyWin win;
      QStringList errors;
      win.ShowError = [&](const QString& text) { errors.append(text); };
      QVERIFY(!(c.save ? win.Save(Doc::Grammar, c.path) : win.Open(Doc::Grammar, c.path)));
      QCOMPARE(errors, QStringList{c.expected});
    }
    SetWindowLang(Lang::En);
  }

  // A long status (a rejection with its hint) in a narrow window: the window keeps its width,
  // the line ends in "…" inside it, and text() holds the whole status.
  void TheStatusNeverWidensTheWindow() {
    StudyWin win;
    win.resize(900, 600);
    win.show();
    QVERIFY(QTest::qWaitForWindowExposed(&win));
    win.SetText(Doc::Program, "idid + id + id + id + id + id + id + id + id + id + id + id + id");
    QVERIFY(WaitForViews(win));
    auto* status = dynamic_cast<StatusLabel*>(win.Status());
    QVERIFY(status != nullptr);
    QVERIFY2(status->text().size() > 80, qPrintable(status->text()));
    const int narrow = win.minimumSizeHint().width();
    QVERIFY2(narrow < status->fontMetrics().horizontalAdvance(status->text()),
             "the status widens the window");
    win.resize(narrow, 600);
    QTRY_COMPARE(win.width(), narrow);
    QTRY_VERIFY(status->geometry().right() < narrow);
    QVERIFY(status->Shown().endsWith(QChar(0x2026)));
    QVERIFY(status->text().startsWith(status->Shown().chopped(1)));
    win.resize(4000, 600);
    QTRY_COMPARE(status->Shown(), status->text());
  }

  // F1 opens How to Start in the window's language: the notation with its example, the boxes
  // and views, the marker of the result; Escape closes it.
  void HowToStartOpensWithF1InTheWindowsLanguage() {
    for (const Lang lang : {Lang::En, Lang::Ja}) {
      SetWindowLang(lang);
      StudyWin win;
      win.show();
      QApplication::setActiveWindow(&win);
      QVERIFY(QTest::qWaitForWindowActive(&win));
      win.GrammarEdit()->setFocus();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
      auto* dialog = win.findChild<QDialog*>(QStringLiteral("howToStartDialog"));
      QVERIFY(dialog != nullptr);
      QTRY_VERIFY(dialog->isVisible());
      const QString text =
          dialog->findChild<QTextBrowser*>(QStringLiteral("howToStartText"))->toPlainText();
      for (const char* part : {":=", "|", "#", "E' := + T E' | #", "----RESULT----", "$$ "})
        QVERIFY2(text.contains(QString::fromUtf8(part)), part);
      QCOMPARE(text.contains(QStringLiteral("非終端記号")), lang == Lang::Ja);
      QCOMPARE(text.contains(QStringLiteral("nonterminal")), lang == Lang::En);
      QVERIFY(!dialog->windowTitle().isEmpty() && !dialog->windowTitle().contains(u'&'));
      QTest::keyClick(dialog, Qt::Key_Escape);
      QTRY_VERIFY(!dialog->isVisible());
    }
    SetWindowLang(Lang::En);
  }

  // The window's keys, pressed as a user presses them: Alt+G and Alt+P go to the editors, Tab
  // leaves the grids, Shift+F10 opens the focused control's menu, Ctrl+Shift+S is Save As.
  void KeysDoWhatTheySay() {
    StudyWin win;
    win.show();
    QApplication::setActiveWindow(&win);
    QVERIFY(QTest::qWaitForWindowActive(&win));
    QVERIFY(WaitForViews(win));
    CodeEditor* grammar = win.GrammarEdit();
    QWidget* program = win.ProgramEdit();
    const struct {
      Qt::Key key;
      QWidget* from;
      QWidget* to;
    } moves[] = {{Qt::Key_P, grammar, program}, {Qt::Key_G, program, grammar}};
    for (const auto& m : moves) {
      m.from->setFocus();
      QTest::keyClick(QApplication::focusWidget(), m.key, Qt::AltModifier);
      QCOMPARE(QApplication::focusWidget(), m.to);
    }
    // A label without a buddy shows a mnemonic's "&" as it stands ("文法(&G)"): none has one.
    for (const Lang lang : {Lang::Ja, Lang::En}) {
      SetWindowLang(lang);
      for (const QLabel* label : win.findChildren<QLabel*>()) {
        if (label->buddy() != nullptr || label->textFormat() == Qt::RichText) continue;
        const QString text = QString(label->text()).replace(QStringLiteral("&&"), QString());
        QVERIFY2(!text.contains(QLatin1Char('&')), qPrintable(label->text()));
      }
    }
    SetWindowLang(Lang::En);
    // Tab leaves each grid for the next control instead of walking its cells.
    for (const int tab : {int(StudyWin::SetsTab), int(StudyWin::TableTab)}) {
      win.Tabs()->setCurrentIndex(tab);
      QTableView* grid = tab == StudyWin::SetsTab
                             ? win.Tabs()->widget(tab)->findChild<QTableView*>()
                             : win.TableView();
      QVERIFY(grid != nullptr);
      grid->setFocus();
      grid->setCurrentIndex(grid->model()->index(0, 0));
      QTest::keyClick(grid, Qt::Key_Tab);
      QVERIFY(QApplication::focusWidget() != grid);
      QCOMPARE(grid->currentIndex(), grid->model()->index(0, 0));
    }
    // Shift+F10 in an editor opens its menu; the menu is closed as soon as it shows.
    grammar->setFocus();
    bool opened = false;
    QTimer::singleShot(0, [&] {
      if (QWidget* popup = QApplication::activePopupWidget()) {
        opened = qobject_cast<QMenu*>(popup) != nullptr;
        popup->close();
      }
    });
    QTest::keyClick(grammar, Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(opened);
    // Ctrl+Shift+S names the grammar's Save As.
    QStringList saveAs;
    for (QAction* action : win.findChildren<QAction*>()) {
      if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S))
        saveAs.append(action->text());
    }
    QCOMPARE(saveAs, QStringList{QStringLiteral("Save Grammar &As…")});
  }

  void ClosingWithUnsavedEditsAsks() {
    auto* win = new StudyWin();
    int asked = 0;
    win->Ask = [&](const QString&, const QStringList&) {
      ++asked;
      return 2;  // cancel
    };
    win->show();
    win->ProgramEdit()->insertPlainText(QStringLiteral("edited"));
    QVERIFY(!win->close());
    QCOMPARE(asked, 1);
    // Both texts edited: one question for both.
    QStringList questions;
    win->Ask = [&](const QString& text, const QStringList&) {
      questions.append(text);
      return 2;
    };
    win->GrammarEdit()->insertPlainText(QStringLiteral("edited"));
    QVERIFY(!win->close());
    QCOMPARE(questions,
             QStringList{QStringLiteral("The grammar and the program have unsaved edits.")});
    QVERIFY(win->isVisible());
    win->Ask = [&](const QString&, const QStringList&) { return 1; };  // discard
    QVERIFY(win->close());
  }

  void ActivatingAFindingGoesToItsLine() {
    StudyWin win;
    win.SetText(Doc::Grammar, "S := a\nS -> b\nE := E + id");
    QVERIFY(WaitForViews(win));
    CheckModel& model = *win.Findings();
    int row = -1;
    for (int r = 0; r < model.rowCount(); ++r) {
      if (model.FindingAt(r).Line == 3) row = r;
    }
    QVERIFY(row >= 0);
    emit win.CheckView()->activated(model.index(row, 2));
    QCOMPARE(win.GrammarEdit()->textCursor().blockNumber(), 2);
  }

  void TheSelectedStepsNodeIsMarkedAndFoldsHide() {
    StudyWin win;
    win.resize(1000, 700);
    win.show();
    QVERIFY(WaitForViews(win));
    win.StepSlider()->setValue(2);
    const StepRecord& record = win.Shown()->Run.Steps[2];
    QCOMPARE(win.Canvas()->MarkedNode(), record.Top);
    // A node chosen in the tree takes the steps to the one that handled it.
    const StepRecord& later = win.Shown()->Run.Steps[20];
    emit win.Canvas()->NodeSelected(later.Top);
    QCOMPARE(win.Shown()->Run.Steps[size_t(win.StepSlider()->value())].Top, later.Top);
    TreeCanvas& canvas = *win.Canvas();
    canvas.ToggleFold(0);
    QVERIFY(canvas.IsFolded(0));
    canvas.ToggleFold(0);
    QVERIFY(!canvas.IsFolded(0));
    const double before = canvas.Scale();
    canvas.ZoomIn();
    QVERIFY(canvas.Scale() > before);
    canvas.Fit();
  }

  // A fold of a large tree is laid out on a thread: until its layout comes, the interface
  // thread goes on (a timer fires, a key zooms the canvas, which draws the layout it had), and
  // then the tree shows the subtree folded. The relayout is held until the timer has fired, so
  // a relayout on the interface thread could never end.
  // The recovery switch, off by default, in the Steps and Tree views: on, the views show the
  // recovering run, the table its synch cells, the editor every error underlined, the status
  // their count and the first; off again, the plain run.
  void RecoverySwitchShowsEveryError() {
    StudyWin win;
    win.SetText(Doc::Program, "if id + then id else while id * do { id , id id }");
    QVERIFY(WaitForViews(win));
    QVERIFY(!win.StepsPane()->RecoverySwitch()->isChecked());
    QVERIFY(!win.TreePane()->RecoverySwitch()->isChecked());
    QVERIFY(win.Shown()->Run.Parse.Tree.Failed());
    QSignalSpy spy(&win, &StudyWin::ViewsUpdated);
    win.StepsPane()->RecoverySwitch()->click();
    QVERIFY(spy.wait(20000));
    QVERIFY(win.TreePane()->RecoverySwitch()->isChecked());
    const std::shared_ptr<const Analysis> shown = win.Shown();
    QVERIFY(shown->Recovery.On);
    QCOMPARE(shown->Recovery.Errors.size(), size_t{3});
    QVERIFY(!shown->Run.Parse.Tree.Failed());
    QVERIFY(win.Status()->text().startsWith(
        QStringLiteral("3 errors; the first: line 1, column 9: T missing before then")));
    QCOMPARE(win.ProgramEdit()->UnderlinedAll().size(), size_t{3});
    // The steps open at the first error, the action column naming it.
    const int first = win.StepSlider()->value();
    QCOMPARE(size_t(first), shown->Recovery.Errors[0].Step);
    QCOMPARE(Cell(*win.Steps(), first, 3), QStringLiteral("pop T (error 1)"));
    // M[E,then] is empty and then is in FOLLOW(E).
    const Grammar& g = shown->Check.Analysed;
    const int row = g.Symbols.Row(g.Symbols.Find("E"));
    int column = -1;
    for (int c = 0; c < win.Table()->columnCount(); ++c) {
      if (win.Table()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() ==
          QStringLiteral("then"))
        column = c;
    }
    QCOMPARE(Cell(*win.Table(), row, column), QStringLiteral("synch"));

    win.TreePane()->RecoverySwitch()->click();
    QVERIFY(spy.wait(20000));
    QVERIFY(!win.StepsPane()->RecoverySwitch()->isChecked());
    QVERIFY(!win.Shown()->Recovery.On);
    QVERIFY(win.ProgramEdit()->UnderlinedAll().empty());
    QCOMPARE(Cell(*win.Table(), row, column), QString());
  }

  void FoldingALargeTreeLeavesTheInterfaceFree() {
    StudyWin win;
    win.resize(1000, 700);
    win.show();
    win.SetText(Doc::Program, LongList(20000));
    QVERIFY(WaitForViews(win));
    win.Tabs()->setCurrentIndex(StudyWin::TreeTab);
    TreeCanvas& canvas = *win.Canvas();
    const std::shared_ptr<const Analysis> shown = win.Shown();
    const ParseTree& tree = shown->Run.Parse.Tree;
    QVERIFY(tree.Nodes.size() > 150000);
    const std::uint32_t list = tree.Nodes[0].SubNode + 1;  // Slist, below "{"
    QCOMPARE(NodeLabel(shown->Check.Analysed, tree, list), std::string("Slist"));

    std::atomic<bool> released{false};
    std::atomic<int> calls{0};
    auto layOut = canvas.LayOut;
    canvas.LayOut = [&](const Grammar& grammar, const ParseTree& parsed,
                        const std::vector<std::uint8_t>& folded) {
      ++calls;
      for (int i = 0; i < 60000 && !released.load(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return layOut(grammar, parsed, folded);
    };
    int ticks = 0;
    double zoomed = 0;
    QTimer timer;
    timer.setInterval(1);
    connect(&timer, &QTimer::timeout, this, [&] {
      if (++ticks == 3) {
        const double before = canvas.Scale();
        QTest::keyClick(&canvas, Qt::Key_Plus);
        zoomed = canvas.Scale() / before;
        released = true;
      }
    });
    QSignalSpy changed(&canvas, &TreeCanvas::LayoutChanged);
    canvas.ToggleFold(std::int32_t(list));
    QVERIFY(canvas.IsFolded(std::int32_t(list)));
    QVERIFY(canvas.Layout() == &shown->Layout);  // not yet refolded
    timer.start();
    QVERIFY(changed.wait(120000));
    timer.stop();
    QVERIFY(released.load());
    QVERIFY(ticks >= 3);
    QVERIFY(zoomed > 1);
    QCOMPARE(calls.load(), 1);
    QCOMPARE(changed.count(), 1);
    QVERIFY(DrawsFolded(canvas, tree, {list}));
    QVERIFY(!canvas.Picture(1e6).isNull());
    // Unfolding needs no new layout: the analysis's own comes back at once.
    canvas.ToggleFold(std::int32_t(list));
    QVERIFY(canvas.Layout() == &shown->Layout);
    QCOMPARE(calls.load(), 1);
  }

  // A fold made while an older fold's layout is being made supersedes it: the older layout,
  // finished later, never shows.
  void AFoldSupersededNeverShows() {
    StudyWin win;
    win.resize(1000, 700);
    win.show();
    win.SetText(Doc::Program, LongList(300));
    QVERIFY(WaitForViews(win));
    TreeCanvas& canvas = *win.Canvas();
    const ParseTree& tree = win.Shown()->Run.Parse.Tree;
    const std::uint32_t list = tree.Nodes[0].SubNode + 1;
    const std::uint32_t rest = tree.Nodes[list].SubNode + 1;  // Slist', below the first S
    std::atomic<bool> released{false};
    std::atomic<int> calls{0}, finished{0};
    auto layOut = canvas.LayOut;
    canvas.LayOut = [&](const Grammar& grammar, const ParseTree& parsed,
                        const std::vector<std::uint8_t>& folded) {
      // The layout without the second fold is held until the one with it has shown.
      ++calls;
      if (!folded[list]) {
        for (int i = 0; i < 60000 && !released.load(); ++i)
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      TreeLayout made = layOut(grammar, parsed, folded);
      ++finished;
      return made;
    };
    QSignalSpy changed(&canvas, &TreeCanvas::LayoutChanged);
    canvas.ToggleFold(std::int32_t(rest));
    QTRY_COMPARE_WITH_TIMEOUT(calls.load(), 1, 20000);  // its layout is being made
    canvas.ToggleFold(std::int32_t(list));
    QVERIFY(changed.wait(20000));
    QVERIFY(DrawsFolded(canvas, tree, {list}));
    released = true;
    QTRY_COMPARE_WITH_TIMEOUT(finished.load(), 2, 20000);
    QTest::qWait(200);  // the older one's result, had it been sent, has come by now
    QCOMPARE(changed.count(), 1);
    QVERIFY(DrawsFolded(canvas, tree, {list}));
    QVERIFY(canvas.IsFolded(std::int32_t(rest)));
  }

  // The canvas as a user works it: the wheel zooms about the pointer, an edit keeps the zoom and
  // the place, the legend hides and never covers the tree, a fold counts what it hides, and the
  // PNG is the SVG's picture whatever is marked or folded.
  void TheTreeViewStaysWhereTheUserPutIt() {
    StudyWin win;
    win.resize(1000, 700);
    win.show();
    win.Tabs()->setCurrentIndex(StudyWin::TreeTab);
    QVERIFY(WaitForViews(win));
    TreeCanvas& canvas = *win.Canvas();
    const QImage plain = canvas.Picture(1e6);
    const struct {
      QPointF at;
      int delta;
    } wheels[] = {{{40, 30}, 120}, {{500, 200}, 240}, {{900, 400}, -120}, {{10, 10}, -360}};
    for (const auto& w : wheels) {
      const QPointF scene = canvas.SceneAt(w.at);
      QWheelEvent wheel(w.at, canvas.mapToGlobal(w.at), {}, {0, w.delta}, Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(&canvas, &wheel);
      const QPointF after = canvas.SceneAt(w.at);
      QVERIFY2(std::abs(after.x() - scene.x()) < 1e-6 && std::abs(after.y() - scene.y()) < 1e-6,
               qPrintable(QStringLiteral("%1,%2").arg(w.at.x()).arg(w.at.y())));
    }
    canvas.ZoomIn();
    const double scale = canvas.Scale();
    const QPointF place = canvas.SceneAt({0, 0});
    // An edit of the program: the new tree is shown at the same zoom and place.
    QSignalSpy updated(&win, &StudyWin::ViewsUpdated);
    win.ProgramEdit()->moveCursor(QTextCursor::End);
    win.ProgramEdit()->insertPlainText(QStringLiteral(" "));
    QTRY_VERIFY(!updated.isEmpty());
    QCOMPARE(canvas.Scale(), scale);
    QCOMPARE(canvas.SceneAt({0, 0}), place);
    // Fitted again, the next edit fits the new tree too.
    canvas.Fit();
    // The legend takes a row of its own under the tree, and goes when it is unticked.
    QVERIFY(canvas.LegendShown());
    QVERIFY(canvas.TreeHeight() < canvas.height());
    QCOMPARE(canvas.NodeAt(QPoint(canvas.width() / 2, canvas.height() - 2)), -1);
    auto* legend = win.findChild<QCheckBox*>(QStringLiteral("legend"));
    QVERIFY(legend != nullptr);
    legend->click();
    QVERIFY(!canvas.LegendShown());
    QCOMPARE(canvas.TreeHeight(), canvas.height());
    legend->click();
    // A fold says how many nodes it hides: the root hides all the others.
    QCOMPARE(canvas.NodesBelow(0), win.Shown()->Run.Parse.Tree.Nodes.size() - 1);
    // Marked and folded, the picture stays the SVG's.
    const auto& nodes = win.Shown()->Run.Parse.Tree.Nodes;
    std::int32_t inner = 1;
    while (size_t(inner) < nodes.size() && nodes[size_t(inner)].SubNodeCount == 0) ++inner;
    QVERIFY(size_t(inner) < nodes.size());
    canvas.MarkNode(inner);
    canvas.ToggleFold(inner);
    QVERIFY(canvas.IsFolded(inner));
    QVERIFY(canvas.NodesBelow(inner) > 0);
    QCOMPARE(canvas.Picture(1e6), plain);
  }
};

}  // namespace Orvane

QTEST_MAIN(Orvane::StudyWinTest)
#include "study_window_test.moc"
