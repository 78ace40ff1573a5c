// The study window's proofs, passes and located rejections, offscreen, against the core and
// orvane-cli why.
#include <QApplication>
#include <QCheckBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QSlider>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryFile>
#include <QTest>
#include <QTextBlock>

#include "app/CodeEditor.h"
#include "app/ProgramEditor.h"
#include "app/ProofPane.h"
#include "app/SetsTab.h"
#include "app/StudyModels.h"
#include "app/StudyWin.h"
#include "app/TableTab.h"
#include "app/WindowLang.h"
#include "convert/Convert.h"
#include "views/Passes.h"

namespace Orvane {
namespace {

using Doc = StudyWin::Doc;

// Drives a study window with simulated clicks, keys and texts, then compares what it shows with
// orvane-cli's answers, the core's rendering or fixed expectations. Every test builds its own
// StudyWin and must wait here before reading any view, because the analysis is delivered by the
// ViewsUpdated signal. The wait counts only a signal that arrives while its event loop runs, and
// gives false after 20 seconds. Expected proofs come from running the command-line tool on the
// sample grammar, so window and tool must agree row for row.
bool WaitForViews(StudyWin& win) {
  QSignalSpy spy(&win, &StudyWin::ViewsUpdated);
  win.AnalyseNow();
  return spy.wait(20000);
}

QStringList Rows(const QListWidget& list) {
  QStringList rows;
  for (int i = 0; i < list.count(); ++i) rows.append(list.item(i)->text());
  return rows;
}

// visualRect is in viewport coordinates, so the click goes to the viewport and not to the view.
// The window must be shown first, so that the cell is laid out where the click lands.
void ClickCell(QTableView& view, int row, int column) {
  const QModelIndex index = view.model()->index(row, column);
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(index).center());
}

// The proof orvane-cli why gives for the same question, one line a row.
QStringList CliProof(const QStringList& question) {
  QTemporaryFile grammar;
  grammar.open();
  grammar.write(QByteArray(kSampleGrammar.data(), qsizetype(kSampleGrammar.size())));
  // The tool is another process and reads the file by name, so the bytes must leave Qt's buffer
  // before it starts. The file lives until this function returns, after the tool has been waited
  // for.
  grammar.flush();
  QProcess cli;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Without these variables the tool answers in English, the language initTestCase gives the
  // window.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) env.remove(QString::fromLatin1(name));
  cli.setProcessEnvironment(env);
  cli.start(
      QStringLiteral(ORVANE_CLI),
      QStringList{QStringLiteral("why"), QStringLiteral("--json"), grammar.fileName()} + question);
  cli.waitForFinished(20000);
  const QJsonObject json = QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
  // The answer is under "text" or, when that is absent or empty, under "why". Trimming each line
  // drops the indentation, which the window's rows don't have. If the tool gives nothing, the
  // result is one empty row, not an empty list.
  QString text = json.value(QStringLiteral("text")).toString();
  if (text.isEmpty()) text = json.value(QStringLiteral("why")).toString();
  QStringList rows;
  for (const QString& line : text.trimmed().split(QLatin1Char('\n'))) rows.append(line.trimmed());
  return rows;
}

}  // namespace

// Qt Test calls the private slots as tests, and a slot ending in _data fills the table for the
// test of the same name, which then runs once a row.
class StudyWhyTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { SetWindowLang(Lang::En); }

  // A click on a member, or Enter at one, shows its proof as orvane-cli why gives it, with the
  // rules of its steps marked in the grammar editor; a terminal outside the set says why not.
  void AMemberOfASetShowsItsProofAndMarksItsRules() {
    StudyWin win;
    win.show();
    QVERIFY(WaitForViews(win));
    SetsTab& sets = *win.SetsPane();
    const int slist = 2;  // S, E, Slist, ...
    // Column 2 holds FIRST, column 3 FOLLOW and column 1 whether the symbol can vanish.
    ClickCell(*sets.View(), slist, 2);
    QListWidget& members = *sets.Members();
    QCOMPARE(members.item(0)->text(), QStringLiteral("if"));
    const auto id = members.findItems(QStringLiteral("id"), Qt::MatchExactly);
    QCOMPARE(id.size(), 1);
    QTest::mouseClick(members.viewport(), Qt::LeftButton, {},
                      members.visualItemRect(id.front()).center());
    QCOMPARE(Rows(*sets.Proof()->Steps()),
             CliProof({QStringLiteral("first"), QStringLiteral("Slist"), QStringLiteral("id")}));
    // The vectors are compared element by element, so the order 6, 4, 2, 1, 7 is part of the
    // expectation and must not be sorted.
    QCOMPARE(win.GrammarEdit()->MarkedLines(), (std::vector<int>{6, 4, 2, 1, 7}));
    // Enter at a terminal that is not in FOLLOW(Slist).
    ClickCell(*sets.View(), slist, 3);
    // The list also offers terminals outside the set: then is found here although it is not in
    // FOLLOW(Slist).
    const auto then = members.findItems(QStringLiteral("then"), Qt::MatchExactly);
    QCOMPARE(then.size(), 1);
    // Enter acts on the current item, so it is set before the key is sent.
    members.setCurrentItem(then.front());
    QTest::keyClick(&members, Qt::Key_Return);
    QCOMPARE(Rows(*sets.Proof()->Steps()),
             CliProof({QStringLiteral("follow"), QStringLiteral("Slist"), QStringLiteral("then")}));
    QCOMPARE(sets.Proof()->Heading()->text(), QStringLiteral("then ∉ FOLLOW(Slist)"));
    // The cell of "can vanish" proves it at once.
    ClickCell(*sets.View(), 4, 1);  // E'
    QCOMPARE(Rows(*sets.Proof()->Steps()),
             QStringList{QStringLiteral("1. E' can vanish — E' := #, the right side is empty")});
    QCOMPARE(win.GrammarEdit()->MarkedLines(), (std::vector<int>{3}));
  }

  void ATableCellShowsItsProofOrWhyItIsEmpty() {
    StudyWin win;
    win.show();
    QVERIFY(WaitForViews(win));
    TableModel& table = *win.Table();
    QTableView& view = *win.TableView();
    // Row and columns are looked up by their headers, so the test doesn't depend on their order;
    // -1 means not found and fails the check below. The variable plus takes the column headed "(".
    int row = -1;
    int close = -1;
    int plus = -1;
    for (int r = 0; r < table.rowCount(); ++r) {
      if (table.headerData(r, Qt::Vertical, Qt::DisplayRole).toString() == QStringLiteral("E'")) {
        row = r;
      }
    }
    for (int c = 0; c < table.columnCount(); ++c) {
      const QString name = table.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
      if (name == QStringLiteral(")")) close = c;
      if (name == QStringLiteral("(")) plus = c;
    }
    QVERIFY(row >= 0 && close >= 0 && plus >= 0);
    ClickCell(view, row, close);
    QCOMPARE(Rows(*win.TablePane()->Proof()->Steps()),
             CliProof({QStringLiteral("cell"), QStringLiteral("E'"), QStringLiteral(")")}));
    QCOMPARE(win.GrammarEdit()->MarkedLines(), (std::vector<int>{3, 6, 2}));
    ClickCell(view, row, plus);
    QCOMPARE(Rows(*win.TablePane()->Proof()->Steps()),
             CliProof({QStringLiteral("cell"), QStringLiteral("E'"), QStringLiteral("(")}));
  }

  // The heading says what the rows below show, in either language: the fact proved, or the
  // fact a why-not denies.
  void AProofsHeadingSaysWhatItsRowsShow_data() {
    // Kind and language travel as int and are cast back in the test. A row for nullability leaves
    // the symbol empty, since such a fact names no terminal.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<int>("lang");
    QTest::addColumn<QString>("heading");
    const int nullable = int(FactKind::Nullable);
    const int first = int(FactKind::First);
    QTest::newRow("member") << first << "E"
                            << "id" << int(Lang::En) << "id ∈ FIRST(E)";
    QTest::newRow("no member") << first << "E"
                               << "+" << int(Lang::En) << "+ ∉ FIRST(E)";
    QTest::newRow("no member, ja") << first << "E"
                                   << "+" << int(Lang::Ja) << "+ ∉ FIRST(E)";
    QTest::newRow("vanishes, ja") << nullable << "E'"
                                  << "" << int(Lang::Ja) << "E' は空列を導出できます";
    QTest::newRow("cannot vanish, ja") << nullable << "E"
                                       << "" << int(Lang::Ja) << "E は空列を導出できません";
    QTest::newRow("cannot vanish") << nullable << "T"
                                   << "" << int(Lang::En) << "T cannot vanish";
    QTest::newRow("empty cell, ja") << int(FactKind::Cell) << "E'"
                                    << "id" << int(Lang::Ja) << "M[E',id] は空欄です";
  }
  void AProofsHeadingSaysWhatItsRowsShow() {
    QFETCH(int, kind);
    QFETCH(QString, row);
    QFETCH(QString, symbol);
    QFETCH(int, lang);
    QFETCH(QString, heading);
    StudyWin win;
    QVERIFY(WaitForViews(win));
    // g refers into the analysis, so shown must be kept for as long as g is used.
    const auto shown = win.Shown();
    const Grammar& g = shown->Check.Analysed;
    Fact fact;
    fact.Kind = FactKind(kind);
    // Row and Symbol are different numbers: Find gives a symbol, and Row turns a nonterminal's
    // symbol into its place in the tables, 1 for E in the sample. Nothing here says whether the
    // fact holds; ShowFact has to work that out to choose between ∈ and ∉.
    fact.Row = size_t(g.Symbols.Row(g.Symbols.Find(row.toStdString())));
    fact.Symbol = symbol.isEmpty() ? 0 : g.Symbols.Find(symbol.toStdString());
    ProofPane pane;
    pane.ShowFact(shown, fact, Lang(lang));
    QCOMPARE(pane.Heading()->text(), heading);
  }

  void ThePassesAreTheCoresOwn() {
    StudyWin win;
    QVERIFY(WaitForViews(win));
    SetsTab& sets = *win.SetsPane();
    sets.PassesToggle()->setChecked(true);
    const auto shown = win.Shown();
    QCOMPARE(sets.PassesText()->toPlainText(),
             QString::fromStdString(RenderPasses(shown->Check.Analysed, shown->Passes, Lang::En)));
    // Guards against the comparison above passing on two empty texts.
    QVERIFY(sets.PassesText()->toPlainText().contains(QStringLiteral("pass 5")));
    sets.PassesToggle()->setChecked(false);
    // The window was never shown, so isVisible would be false; isVisibleTo asks only whether the
    // grid is hidden within the tab.
    QVERIFY(sets.View()->isVisibleTo(&sets));
  }

  // Line and column count characters: a TAB, an ideographic space and a character outside the
  // BMP are one each. An empty grammar is the sample.
  void ARejectionUnderlinesItsTokenAndOpensAtTheFailingStep_data() {
    QTest::addColumn<QString>("grammar");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("token");
    // Block and column count from 0 in QString's UTF-16 units, while the status counts lines and
    // characters from 1. In the first row the second id is at index 7 of "  ( id id", hence column
    // 8.
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("status");
    QTest::newRow("crlf")
        << QString() << QStringLiteral("id +\r\n  ( id id") << QStringLiteral("id") << 1 << 7
        << QStringLiteral(
               "line 2, column 8: M[T',id] is empty; row T' has rules under then, else, do");
    QTest::newRow("tab")
        << QString() << QStringLiteral("{\tid\tthen }") << QStringLiteral("then") << 0 << 5
        << QStringLiteral(
               "line 1, column 6: M[Slist',then] is empty; row Slist' has rules under } and ,");
    // The ideographic space does not separate tokens: it belongs to the token, which starts at
    // index 5.
    QTest::newRow("ideographic space")
        << QString() << QStringLiteral("id + \u3000x") << QStringLiteral("\u3000x") << 0 << 5
        << QStringLiteral(
               "line 1, column 6: the token is no terminal of the grammar; row T has rules under "
               "(, id and const");
    const QString apples = QStringLiteral("S := \U0001F34E x \U00020BB7 S | #");
    // Three characters before y take two units each: index 11 less 3 is 8, so the status says
    // column 9.
    QTest::newRow("after characters outside the BMP")
        << apples << QStringLiteral("\U0001F34E x \U00020BB7 \U0001F34E y") << QStringLiteral("y")
        << 0 << 11 << QStringLiteral("line 1, column 9: expected x");
    QTest::newRow("a token outside the BMP")
        << apples << QStringLiteral("\U0001F34E x \U00020BB7 \U00020BB7 x")
        << QStringLiteral("\U00020BB7") << 0 << 8
        << QStringLiteral("line 1, column 7: M[S,\U00020BB7] is empty; row S has rules under");
    // Two such characters without a space are one token. One pair comes before it, so index 5
    // becomes column 5.
    QTest::newRow("a word of them")
        << apples << QStringLiteral("\U0001F34E x \U00020BB7\U00020BB7 x")
        << QStringLiteral("\U00020BB7\U00020BB7") << 0 << 5
        << QStringLiteral("line 1, column 5: expected");
  }
  void ARejectionUnderlinesItsTokenAndOpensAtTheFailingStep() {
    QFETCH(QString, grammar);
    QFETCH(QString, program);
    QFETCH(QString, token);
    QFETCH(int, block);
    QFETCH(int, column);
    QFETCH(QString, status);
    StudyWin win;
    if (!grammar.isEmpty()) win.SetText(Doc::Grammar, grammar.toStdString());
    win.SetText(Doc::Program, program.toStdString());
    QVERIFY(WaitForViews(win));
    const QTextCursor underlined = win.ProgramEdit()->Underlined();
    QCOMPARE(underlined.selectedText(), token);
    // A second cursor is put at the start of the selection, because blockNumber and
    // positionInBlock follow a cursor's position, which may be the selection's end.
    QTextCursor start(win.ProgramEdit()->document());
    start.setPosition(underlined.selectionStart());
    QCOMPARE(start.blockNumber(), block);
    QCOMPARE(start.positionInBlock(), column);
    // The labels' texts are joined, so the test needn't know which one holds the message, and an
    // expected status may be just a part of it.
    QString shownStatus;
    for (QLabel* label : win.statusBar()->findChildren<QLabel*>()) shownStatus += label->text();
    QVERIFY2(shownStatus.contains(status), qPrintable(shownStatus));
    // The rejecting step is the last one recorded.
    QCOMPARE(win.StepSlider()->value(), int(win.Shown()->Run.Steps.size()) - 1);
    // Mended, the program is accepted: nothing is underlined and the steps start at the first.
    win.SetText(Doc::Program, grammar.isEmpty() ? std::string("id") : std::string());
    // The mended program depends on the grammar: the sample accepts a lone id, while the other
    // grammar has S := # and so accepts an empty text.
    QVERIFY(WaitForViews(win));
    QVERIFY(win.ProgramEdit()->Underlined().isNull());
    QCOMPARE(win.StepSlider()->value(), 0);
  }
};

}  // namespace Orvane

// Supplies main with a QApplication, which widgets need. The .moc include after it is required
// because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(Orvane::StudyWhyTest)
#include "study_why_test.moc"
