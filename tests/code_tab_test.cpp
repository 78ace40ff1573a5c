// The study window's Code tab, offscreen: the source for the language and style chosen, its cases
// tied to the table's cells both ways, copy and save.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include "app/CodeEditor.h"
#include "app/CodeTab.h"
#include "app/StudyModels.h"
#include "app/StudyWin.h"
#include "app/WindowLang.h"

namespace Orvane {
namespace {

// The spy is connected before the analysis starts, so the signal cannot slip past it.
// QSignalSpy::wait runs the event loop and returns false after 20 seconds without a signal, which
// makes the caller's QVERIFY fail.
bool WaitForViews(StudyWin& win) {
  QSignalSpy spy(&win, &StudyWin::ViewsUpdated);
  win.AnalyseNow();
  return spy.wait(20000);
}

// The model column of a table column.
int ModelColumn(const TableModel& model, size_t column) {
  // Searches for the inverse of TableColumn, since the code's cases name table columns and the
  // view counts model columns. The result is -1 when no model column shows the one asked for.
  for (int c = 0; c < model.columnCount(); ++c) {
    if (model.TableColumn(c) == column) return c;
  }
  return -1;
}

}  // namespace

// QtTest runs each private slot as a test, and initTestCase once before them. Each test builds its
// own window and waits for the first analysis before it reads Shown().
class CodeTabTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { SetWindowLang(Lang::En); }

  void TheSourceIsTheGeneratorsForTheChoice() {
    StudyWin win;
    win.show();
    QVERIFY(WaitForViews(win));
    win.Tabs()->setCurrentIndex(StudyWin::CodeTab);
    CodeTab& tab = *win.CodePane();
    const Analysis& shown = *win.Shown();
    for (const CodeTarget target : {CodeTarget::C, CodeTarget::Python, CodeTarget::Java}) {
      for (const CodeStyle style : {CodeStyle::Recursive, CodeStyle::Table}) {
        tab.SetChoice(target, style);
        // The options not set here keep their defaults, so the tab has to generate with those
        // defaults as well for the texts to match.
        CodeOptions options;
        options.Target = target;
        options.Style = style;
        const std::string want =
            GenerateParser(shown.Check.Analysed, shown.Check.Conflicts, options).Text;
        QCOMPARE(tab.Editor()->toPlainText().toStdString(), want);
      }
    }
    // A new analysis writes the source again.
    win.SetText(StudyWin::Doc::Grammar, "S := a S | b\r\n");
    QVERIFY(WaitForViews(win));
    QVERIFY(tab.Editor()->toPlainText().contains("M[S,a]: S := a S"));
  }

  void ACaseAndItsCellChooseEachOther() {
    StudyWin win;
    win.show();
    QVERIFY(WaitForViews(win));
    win.Tabs()->setCurrentIndex(StudyWin::CodeTab);
    CodeTab& tab = *win.CodePane();
    const Grammar& grammar = win.Shown()->Check.Analysed;
    TableModel& model = *win.Table();
    for (const CodeStyle style : {CodeStyle::Recursive, CodeStyle::Table}) {
      tab.SetChoice(CodeTarget::C, style);
      // Copied, so that the list stays as it is while choosing cells and moving the cursor drive
      // the tab.
      const std::vector<CodeCase> cases = tab.Code().Cases;
      // More than ten cases keep the indexes used below valid and apart: with 11 cases they are 3,
      // 5 and 10, then 1 and 3.
      QVERIFY(cases.size() > 10);
      // A cell chosen in the table takes the code to its case.
      for (const CodeCase& c : {cases[3], cases[cases.size() / 2], cases.back()}) {
        win.TableView()->setCurrentIndex(model.index(int(c.Row), ModelColumn(model, c.Column)));
        // Blocks of the document count from 0 and the lines of a case from 1, hence the + 1 here
        // and the - 1 when the cursor is placed below.
        QCOMPARE(size_t(tab.Editor()->textCursor().blockNumber() + 1), c.Line);
        QCOMPARE(tab.Editor()->MarkedLines(), std::vector<int>{int(c.Line)});
      }
      // A case chosen in the code selects its cell and marks its rule's line.
      for (const CodeCase& c : {cases[1], cases[cases.size() / 3]}) {
        QTextCursor cursor(tab.Editor()->document()->findBlockByNumber(int(c.Line) - 1));
        tab.Editor()->setTextCursor(cursor);
        const QModelIndex cell = win.TableView()->currentIndex();
        QCOMPARE(cell.row(), int(c.Row));
        QCOMPARE(model.TableColumn(cell.column()), c.Column);
        QCOMPARE(win.GrammarEdit()->MarkedLines(),
                 std::vector<int>{grammar.Rules[size_t(c.Rule)].Line});
      }
    }
  }

  void CopyAndSave() {
    StudyWin win;
    win.show();
    QVERIFY(WaitForViews(win));
    win.Tabs()->setCurrentIndex(StudyWin::CodeTab);
    CodeTab& tab = *win.CodePane();
    tab.SetChoice(CodeTarget::Java, CodeStyle::Recursive);
    // The buttons are found by their order among the tab's children: the first copies and the
    // second saves. Another button placed before them would break both clicks.
    tab.findChildren<QPushButton*>()[0]->click();
    QCOMPARE(QApplication::clipboard()->text(), tab.Editor()->toPlainText());
    // Saved, Java's class is named after the file.
    QTemporaryDir dir;
    const QString path = dir.filePath("Sample.java");
    QString suggested;
    // Stands in for the question about where to save. It captures suggested and path by reference,
    // so both must outlive the click. The name offered is Parser.java, yet the class takes the
    // name of the file chosen, Sample, both in its declaration and where it is constructed.
    tab.AskPath = [&](const QString& name) {
      suggested = name;
      return path;
    };
    tab.findChildren<QPushButton*>()[1]->click();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString saved = QString::fromUtf8(file.readAll());
    QVERIFY(saved.contains("final class Sample {"));
    QVERIFY(saved.contains("Sample parser = new Sample("));
    QCOMPARE(suggested, QStringLiteral("Parser.java"));
  }
};

}  // namespace Orvane

// QTEST_MAIN supplies main and the application object. The class with Q_OBJECT is declared in a
// source file, so its moc output has to be included after it.
QTEST_MAIN(Orvane::CodeTabTest)
#include "code_tab_test.moc"
