// Exercises in the study window, offscreen: filled, graded, hinted, saved and counted.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/CodeEditor.h"
#include "app/ExercisePanel.h"
#include "app/StudyModels.h"
#include "app/StudyWin.h"
#include "exercise/AnswerSlots.h"
#include "exercise/ExerciseMake.h"
#include "text/Text.h"
#include "views/ExerciseViews.h"

namespace Orvane {
namespace {

// Drives a StudyWin's exercise panel as a student would and checks tables, labels, editors and
// stored progress. Window() builds a window whose progress file lies in a shared temporary folder
// and whose questions and errors go to test callbacks; Make() or Written() supplies the exercise.
// A typical test calls Start, then enters an answer through SetAnswer or real key events, then
// calls Grade, Hint or ShowSolution, and reads the results from the entry rows. Exercises come
// from a fixed kind, level and seed, and some expected strings rely on a seed giving the same
// exercise on each run. Make() dereferences the result unchecked, so its arguments must describe
// an exercise that can be made.
Exercise Make(ExerciseKind kind, int level, std::uint64_t seed,
              ConflictWish wish = ConflictWish::Unset) {
  return *MakeExercise({kind, level, seed, wish, false}).Made;
}

// The cell must hold an item, since QTableWidget::item() returns null for an unset cell or a row
// of -1, and the pointer is used unchecked.
QString Text(const QTableWidget& table, int row, int column) {
  return table.item(row, column)->text();
}

// Finds an entry by its exact, case-sensitive name in the item column. The first match wins, and
// -1 means there is none; check for that before using the row with Text().
int RowOf(const QTableWidget& table, const QString& item) {
  for (int row = 0; row < table.rowCount(); ++row) {
    if (Text(table, row, ExercisePanel::ItemColumn) == item) return row;
  }
  return -1;
}

}  // namespace

// The temporary folder lives as long as the test object, so progress.ini carries over from one
// test function to the next. Qt Test runs the slots in the order they are declared, and a test
// that checks exact counts removes the file first. The window language is shared in the same way,
// so tests that change it set English again at the end.
class ExerciseWindowTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;

  // A window whose progress goes to a file of the test's own, and whose questions are answered.
  std::unique_ptr<StudyWin> Window(QStringList* asked = nullptr, int answer = 1) {
    auto win = std::make_unique<StudyWin>();
    const QString path = dir_.filePath(QStringLiteral("progress.ini"));
    // Settings is a factory: each call opens a fresh QSettings on the same file. The path is
    // captured by value because the callback outlives this function. A named ini file keeps the
    // counts out of the user's own settings and lets a second window read what the first one
    // wrote.
    win->Exercises()->Settings = [path] {
      return std::make_unique<QSettings>(path, QSettings::IniFormat);
    };
    // Stands in for a dialog, which would block the test run. The list behind asked must outlive
    // the window, as the callback appends to it through the pointer. The progress test passes
    // answer 0 to take up the level it is offered.
    win->Ask = [asked, answer](const QString& text, const QStringList&) {
      if (asked) asked->append(text);
      return answer;
    };
    // An unexpected error fails the running test, but QFAIL returns from this lambda alone, so the
    // test function itself goes on. Tests that expect an error replace this callback.
    win->ShowError = [](const QString& text) { QFAIL(qPrintable(text)); };
    return win;
  }

 private slots:
  void initTestCase() {
    // The expected texts in most tests are English, so the language is fixed before the first
    // window is made.
    SetWindowLang(Lang::En);
    QVERIFY(dir_.isValid());
  }

  void TheRightAnswerFilledInIsAllRightAndOneChangeIsMarked_data() {
    // The kind travels as an int, which QFETCH can read without registering the enum, and is cast
    // back in the test. An empty "changed" means row 0 for the table exercise; the fix exercise
    // returns before using it.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("changed");  // the entry changed
    QTest::newRow("sets") << int(ExerciseKind::Sets) << QStringLiteral("FIRST(S)");
    QTest::newRow("table") << int(ExerciseKind::Table) << QString();
    QTest::newRow("ll1") << int(ExerciseKind::LL1) << QStringLiteral("LL(1)");
    QTest::newRow("steps") << int(ExerciseKind::Steps) << QStringLiteral("step 1");
    QTest::newRow("fix") << int(ExerciseKind::Fix) << QString();
  }
  void TheRightAnswerFilledInIsAllRightAndOneChangeIsMarked() {
    QFETCH(int, kind);
    QFETCH(QString, changed);
    auto win = Window();
    ExercisePanel& panel = *win->Exercises();
    const Exercise exercise = Make(ExerciseKind(kind), 3, 4);
    panel.Start(exercise);
    QVERIFY(panel.isVisibleTo(win.get()));
    QVERIFY(win->Tabs()->isHidden());  // the views would give the answer away
    QVERIFY(win->GrammarEdit()->isReadOnly());
    panel.SetAnswer(RightAnswer(exercise));
    panel.Grade();
    QVERIFY2(panel.LastGrading().AllRight(),
             qPrintable(QString::fromStdString(GradingText(panel.LastGrading()))));
    // QString::arg replaces each occurrence of the marker, so both places get the total: with 5
    // entries the label must read "Score: 5 of 5 right".
    QCOMPARE(panel.ScoreLabel()->text(),
             QStringLiteral("Score: %1 of %1 right").arg(panel.LastGrading().Total));
    // A fix exercise is answered in one editor instead of row by row, so it is checked here and
    // leaves before the code that changes a single entry. The grammar typed in has one rule and
    // one sentence, a, so no table cell can hold two rules. That is why the LL(1) row stays right
    // while language and start symbol turn wrong.
    if (ExerciseKind(kind) == ExerciseKind::Fix) {
      // The verdicts the command line gives, each in a row under the grammar: LL(1), the same
      // language with a sentence that tells them apart, the start symbol.
      panel.FixEditor()->setPlainText(QStringLiteral("Z := a"));
      panel.Grade();
      QVERIFY(!panel.LastGrading().AllRight());
      QTableWidget& rows = *panel.Entries();
      QVERIFY(!rows.isHidden());
      QCOMPARE(Text(rows, RowOf(rows, QStringLiteral("LL(1)")), ExercisePanel::VerdictColumn),
               QStringLiteral("right"));
      const int language = RowOf(rows, QStringLiteral("same language"));
      QCOMPARE(Text(rows, language, ExercisePanel::VerdictColumn), QStringLiteral("wrong"));
      QVERIFY(Text(rows, language, ExercisePanel::WhyColumn)
                  .contains(QLatin1String("is a sentence of")));
      QCOMPARE(
          Text(rows, RowOf(rows, QStringLiteral("start symbol")), ExercisePanel::VerdictColumn),
          QStringLiteral("wrong"));
      // A verdict of a fixed grammar has its hints too, where to look first.
      const int ll1 = RowOf(rows, QStringLiteral("LL(1)"));
      // Hint() works on the current row and writes into its reason cell, so the row has to be
      // selected first.
      rows.setCurrentCell(ll1, ExercisePanel::WhyColumn);
      panel.Hint();
      QVERIFY(Text(rows, ll1, ExercisePanel::WhyColumn)
                  .startsWith(QLatin1String("Take out left recursion")));
      return;
    }
    QTableWidget& entries = *panel.Entries();
    const int row = changed.isEmpty() ? 0 : RowOf(entries, changed);
    // Stops here if the named entry is not in the table, before the row is used to fetch an item.
    QVERIFY(row >= 0);
    QTableWidgetItem* answer = entries.item(row, ExercisePanel::AnswerColumn);
    // Each kind of entry needs a change that is certain to differ. A check box is flipped, which
    // is wrong whichever way the right answer had it; a step becomes "reject"; other entries get
    // the text "zz".
    if (answer->flags() & Qt::ItemIsUserCheckable) {
      answer->setCheckState(answer->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    } else if (changed.startsWith(QLatin1String("step"))) {
      answer->setText(QStringLiteral("reject"));
    } else {
      answer->setText(QStringLiteral("zz"));
    }
    panel.Grade();
    // One changed entry must cost exactly one point and leave the rest alone, for example 6 right
    // of 7. The next check makes sure that the lost point belongs to the changed row.
    QCOMPARE(panel.LastGrading().Right + 1, panel.LastGrading().Total);
    QCOMPARE(Text(entries, row, ExercisePanel::VerdictColumn), QStringLiteral("wrong"));
    // A wrong step says no more than that: the state it starts from, which leads to the right
    // action, is a hint.
    QCOMPARE(Text(entries, row, ExercisePanel::WhyColumn).isEmpty(),
             changed.startsWith(QLatin1String("step")));
  }

  void AHintShowsOneMoreStepOfTheProof() {
    auto win = Window();
    ExercisePanel& panel = *win->Exercises();
    const Exercise exercise = Written();
    panel.Start(exercise);
    QTableWidget& entries = *panel.Entries();
    const int row = RowOf(entries, QStringLiteral("FIRST(E)"));
    entries.setCurrentCell(row, ExercisePanel::AnswerColumn);
    // Before any grading: where to look first, the answer last, and that there is no more once.
    panel.Hint();
    const QString one = Text(entries, row, ExercisePanel::WhyColumn);
    // Hints pile up in the reason cell, one per line, so the number of line breaks is one less
    // than the number of hints: 0 after the first press, 1 after the second.
    QCOMPARE(one.count(u'\n'), 0);
    QVERIFY(one.startsWith(QLatin1String("Look at the rules of E")));
    QVERIFY(!one.contains(QLatin1String("{ ( id }")));
    panel.Hint();
    QCOMPARE(Text(entries, row, ExercisePanel::WhyColumn).count(u'\n'), 1);
    QVERIFY(Text(entries, row, ExercisePanel::WhyColumn).startsWith(one + u'\n'));
    // Twenty presses are far more than this entry has hints. The checks below then show that the
    // closing line is added once and that further presses leave the cell as it is, with the answer
    // just before it.
    for (int i = 0; i < 20; ++i) panel.Hint();
    const QStringList lines = Text(entries, row, ExercisePanel::WhyColumn).split(u'\n');
    QCOMPARE(lines.last(), QStringLiteral("no more hints for this entry"));
    QCOMPARE(lines.count(QStringLiteral("no more hints for this entry")), 1);
    QCOMPARE(lines[lines.size() - 2], QStringLiteral("The answer, the last hint: { ( id }"));
    // The detail pane under the entries shows it whole.
    QVERIFY(panel.Detail()->text().contains(QLatin1String("The answer, the last hint")));
  }

  void ProgressIsKeptAcrossARestartAndTheNextLevelOffered() {
    // Earlier tests graded exercises into this same file, among them a sets exercise of level 3,
    // which would upset the counts below. It does no harm if the file does not exist.
    QFile::remove(dir_.filePath(QStringLiteral("progress.ini")));
    QStringList asked;
    {
      // The window lives in its own block so that it is destroyed before the second one opens;
      // what the second window knows must then come from the file.
      auto win = Window(&asked, 0);
      ExercisePanel& panel = *win->Exercises();
      // Three different seeds are needed, because the same exercise counts once however often it
      // is graded.
      for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        const Exercise exercise = Make(ExerciseKind::Sets, 2, seed);
        panel.Start(exercise);
        panel.SetAnswer(RightAnswer(exercise));
        panel.Grade();
      }
      // The offer comes once, after the third right answer in a row. Answer 0 accepts it, and the
      // panel starts a level 3 exercise by itself, which is why Current() changes without a call
      // to Start().
      QCOMPARE(asked, QStringList{QStringLiteral("3 right in a row: try level 3?")});
      QCOMPARE(panel.Current()->Level, 3);  // taken up
      panel.Grade();                        // an empty answer
      // Graded again, right or wrong, it still counts once.
      panel.SetAnswer(RightAnswer(*panel.Current()));
      panel.Grade();
      panel.Grade();
    }
    auto again = Window();
    const ExercisePanel::Progress two = again->Exercises()->ProgressOf(ExerciseKind::Sets, 2);
    QCOMPARE(two.Done, 3);
    QCOMPARE(two.Right, 3);
    QCOMPARE(two.Streak, 3);
    const ExercisePanel::Progress three = again->Exercises()->ProgressOf(ExerciseKind::Sets, 3);
    // The first grading of the level 3 exercise had an empty answer and settled its result: done
    // 1, right 0, streak 0. The two right gradings that followed did not improve it.
    QCOMPARE(three.Done, 1);
    QCOMPARE(three.Right, 0);
    QCOMPARE(three.Streak, 0);
    // An exercise counted in an earlier session counts nothing when it is done again.
    const Exercise first = Make(ExerciseKind::Sets, 2, 1);
    again->Exercises()->Start(first);
    again->Exercises()->SetAnswer(RightAnswer(first));
    again->Exercises()->Grade();
    // Seed 1 of level 2 was already counted by the first window, so the counts stay at 3 instead
    // of rising to 4. The file therefore has to record which exercises were done as well as the
    // totals.
    QCOMPARE(again->Exercises()->ProgressOf(ExerciseKind::Sets, 2).Done, 3);
    QCOMPARE(again->Exercises()->ProgressOf(ExerciseKind::Sets, 2).Streak, 3);
  }

  void AnExerciseAndItsAnswerAreSavedAndOpened() {
    auto win = Window();
    ExercisePanel& panel = *win->Exercises();
    const Exercise exercise = Make(ExerciseKind::Steps, 2, 9);
    panel.Start(exercise);
    panel.SetAnswer(RightAnswer(exercise));
    const QString exercisePath = dir_.filePath(QStringLiteral("steps.txt"));
    const QString answerPath = dir_.filePath(QStringLiteral("steps-answer.txt"));
    QVERIFY(panel.SaveExercise(exercisePath));
    QVERIFY(panel.SaveAnswer(answerPath));
    // Leaving closes the exercise and gives the study views and the editable grammar back, so what
    // is compared after OpenExercise() has been read from the file.
    panel.Leave();
    QVERIFY(!win->Tabs()->isHidden());
    QVERIFY(!win->GrammarEdit()->isReadOnly());
    QVERIFY(panel.OpenExercise(exercisePath));
    QCOMPARE(panel.Current()->Grammar, exercise.Grammar);
    QCOMPARE(panel.Current()->Program, exercise.Program);
    QFile answer(answerPath);
    QVERIFY(answer.open(QIODevice::ReadOnly));
    // The saved answer goes back in unchanged. A full score shows that SaveAnswer() writes the
    // form SetAnswer() reads, with no step lost on the way.
    panel.SetAnswer(answer.readAll().toStdString());
    panel.Grade();
    QVERIFY(panel.LastGrading().AllRight());
  }

  // Exercise files are read and written as the editors' files are: UTF-16 by its byte order
  // mark, and a failed save says why in the window's language.
  void ExerciseFilesAreReadAndWrittenAsTheEditorsFilesAre() {
    auto win = Window();
    ExercisePanel& panel = *win->Exercises();
    const Exercise exercise = Make(ExerciseKind::Sets, 1, 4);
    panel.Start(exercise);
    const QString utf8 = dir_.filePath(QStringLiteral("sets.txt"));
    QVERIFY(panel.SaveExercise(utf8));
    QFile saved(utf8);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(saved.readAll());
    QFile utf16(dir_.filePath(QStringLiteral("sets-utf16.txt")));
    QVERIFY(utf16.open(QIODevice::WriteOnly));
    // The little-endian byte order mark. The length is given explicitly, as these two bytes are
    // data and not text.
    utf16.write("\xFF\xFE", 2);
    // utf16() yields code units in the machine's own byte order, which agrees with the mark on a
    // little-endian machine. Each unit takes two bytes, so 10 units are written as 20 bytes.
    utf16.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    utf16.close();
    panel.Leave();
    QVERIFY(panel.OpenExercise(utf16.fileName()));
    QCOMPARE(panel.Current()->Grammar, exercise.Grammar);

    SetWindowLang(Lang::Ja);
    auto ja = Window();
    QStringList errors;
    // Replaces the callback that fails the test, since the save below is meant to go wrong and its
    // message is what gets checked.
    ja->ShowError = [&](const QString& error) { errors.append(error); };
    ja->Exercises()->Start(exercise);
    // Uses the file saved above as if it were a folder. That makes the save fail without depending
    // on access rights, and the expected message names this very cause.
    const QString inside = utf8 + QStringLiteral("/inside.txt");
    QVERIFY(!ja->Exercises()->SaveExercise(inside));
    QCOMPARE(errors,
             QStringList{
                 inside +
                 QStringLiteral(
                     " を保存できませんでした（パスの途中にフォルダーでないものがあります）。")});
    SetWindowLang(Lang::En);
  }

  // A file that is no exercise is refused with what is wrong and where, in the window's
  // language; the window goes on as it was.
  void AFileThatIsNoExerciseIsRefusedWithAMessage_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("japanese");
    QTest::newRow("terminal left side")
        << QStringLiteral("kind: sets\ngrammar:\n  a := b\n")
        << QStringLiteral(", line 3: a heads a line but does not start with A to Z")
        << QStringLiteral("、3 行目: a は左辺にありますが");
    QTest::newRow("no rule") << QStringLiteral("kind: sets\ngrammar:\n  x\n")
                             << QStringLiteral(": the grammar has no rules")
                             << QStringLiteral(": 文法に規則がありません");
    QTest::newRow("unknown kind") << QStringLiteral("kind: trees\n")
                                  << QStringLiteral(", line 1: unknown kind trees")
                                  << QStringLiteral("、1 行目: 種類 trees はありません");
  }
  void AFileThatIsNoExerciseIsRefusedWithAMessage() {
    QFETCH(QString, text);
    QFETCH(QString, english);
    QFETCH(QString, japanese);
    const QString path = dir_.filePath(QStringLiteral("bad.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
    file.close();
    // A new window per language, so that the error list holds exactly one message and Current() is
    // null because the file was refused, not because of an earlier round.
    for (const Lang lang : {Lang::En, Lang::Ja}) {
      SetWindowLang(lang);
      auto win = Window();
      QStringList errors;
      win->ShowError = [&](const QString& error) { errors.append(error); };
      QVERIFY(!win->Exercises()->OpenExercise(path));
      QCOMPARE(errors.size(), 1);
      // Compares the beginning only, so the wording after the expected part is free to differ. On
      // a mismatch the full message is printed.
      QVERIFY2(errors[0].startsWith(path + (lang == Lang::En ? english : japanese)),
               qPrintable(errors[0]));
      QVERIFY(win->Exercises()->Current() == nullptr);
      QVERIFY(!win->GrammarEdit()->isReadOnly());
    }
    SetWindowLang(Lang::En);
  }

  // Typed with real keys into the boxes, as the question writes each entry: the sets and cells
  // in their full form, the steps as the steps view shows them, check boxes with the space bar.
  void EveryRightAnswerTypedAsTheQuestionShowsIsRight_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("lang");
    for (const ExerciseKind kind : kExerciseKinds) {
      // Each kind gets four rows: two levels in two languages.
      for (const int level : {1, 4}) {
        for (const Lang lang : {Lang::En, Lang::Ja}) {
          // addRow() formats like printf and needs a C string. The temporary std::string lives
          // until the end of the whole statement, long enough for the row name to be built.
          QTest::addRow("%s %d %s", std::string(ExerciseKindName(kind)).c_str(), level,
                        lang == Lang::En ? "en" : "ja")
              << int(kind) << level << int(lang);
        }
      }
    }
  }
  void EveryRightAnswerTypedAsTheQuestionShowsIsRight() {
    QFETCH(int, kind);
    QFETCH(int, level);
    QFETCH(int, lang);
    SetWindowLang(Lang(lang));
    auto win = Window();
    win->show();
    // Key events go to the widget with the focus, so the window must be on screen and active
    // before any typing starts.
    QVERIFY(QTest::qWaitForWindowExposed(win.get()));
    win->activateWindow();
    ExercisePanel& panel = *win->Exercises();
    const Exercise exercise = Make(ExerciseKind(kind), level, 8);
    panel.Start(exercise);
    if (ExerciseKind(kind) == ExerciseKind::Fix) {
      // Emptied first, so that the lines typed below are all the editor contains.
      panel.FixEditor()->clear();
      panel.FixEditor()->setFocus();
      for (const std::string& line : SplitText(RightAnswer(exercise), "\n")) {
        QTest::keyClicks(panel.FixEditor(), QString::fromStdString(line));
        QTest::keyClick(panel.FixEditor(), Qt::Key_Return);
      }
    } else {
      const std::vector<AnswerSlot> boxes = AnswerSlots(exercise);
      std::vector<std::string> texts;
      std::vector<bool> checks;
      // FillSlots() splits the right answer into texts and checks that run parallel to the boxes.
      // The boxes are in the order of the table rows, so r indexes all three as well as the table.
      FillSlots(exercise, boxes, RightAnswer(exercise), texts, checks);
      QTableWidget& entries = *panel.Entries();
      entries.setFocus();
      for (int r = 0; r < int(boxes.size()); ++r) {
        const std::string& text = texts[size_t(r)];
        entries.setCurrentCell(r, ExercisePanel::AnswerColumn);
        if (boxes[size_t(r)].YesNo) {
          // The boxes start unchecked and the space bar toggles, so it is pressed only where the
          // answer is yes.
          if (checks[size_t(r)]) QTest::keyClick(&entries, Qt::Key_Space);
          continue;
        }
        if (text.empty()) continue;
        std::string typed = boxes[size_t(r)].Keyword + " " + text;
        if (ExerciseKind(kind) == ExerciseKind::Steps && text.starts_with("expand ")) {
          // Drops the 7 characters of "expand ", so "expand S := a A" is typed as "S := a A".
          // Other steps, such as a match, are typed with their word.
          typed = text.substr(7);  // the rule alone, as the steps view writes it
        }
        QTest::keyClick(&entries, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        // F2 opens the cell's editor, which takes the focus. If it did not open, the keys would go
        // to the table itself, so this is checked before typing.
        QVERIFY(editor != nullptr && editor != &entries);
        QTest::keyClicks(editor, QString::fromStdString(typed));
        QTest::keyClick(editor, Qt::Key_Return);
      }
    }
    QTest::mouseClick(panel.GradeButton(), Qt::LeftButton);
    QVERIFY2(panel.LastGrading().AllRight(),
             qPrintable(QString::fromStdString(panel.AnswerText() + "\n" +
                                               GradingText(panel.LastGrading(), Lang(lang)))));
    SetWindowLang(Lang::En);
  }

  // Enter in an answer box keeps what was typed and goes on to the next row, as in a spreadsheet:
  // a student types the steps one after another without touching the mouse.
  void EnterInAnAnswerBoxGoesOnToTheNextRow() {
    auto win = Window();
    win->show();
    QVERIFY(QTest::qWaitForWindowExposed(win.get()));
    win->activateWindow();
    ExercisePanel& panel = *win->Exercises();
    panel.Start(Make(ExerciseKind::Steps, 2, 3));
    QTableWidget& entries = *panel.Entries();
    entries.setFocus();
    entries.setCurrentCell(0, ExercisePanel::AnswerColumn);
    // These steps are not graded; they are merely three texts that can be told apart when the
    // cells are read back.
    const QStringList typed = {QStringLiteral("S := b A"), QStringLiteral("match b"),
                               QStringLiteral("A := B A")};
    for (int r = 0; r < typed.size(); ++r) {
      // The loop does not select a row itself. That the current row is already r proves that Enter
      // moved on from the row before.
      QCOMPARE(entries.currentRow(), r);
      QTest::keyClick(&entries, Qt::Key_F2);
      QWidget* editor = QApplication::focusWidget();
      QVERIFY(editor != nullptr && editor != &entries);
      QTest::keyClicks(editor, typed[r]);
      QTest::keyClick(editor, Qt::Key_Return);
    }
    QCOMPARE(entries.currentRow(), int(typed.size()));
    for (int r = 0; r < typed.size(); ++r) {
      QCOMPARE(entries.item(r, ExercisePanel::AnswerColumn)->text(), typed[r]);
    }
  }

  // Nothing gives the answer away until the solution is asked for, which counts as not right.
  void TheAnswerIsHeldBackUntilTheSolutionIsShown() {
    // The typing test before this one graded an LL(1) exercise of level 4, which would already be
    // in the counts checked at the end.
    QFile::remove(dir_.filePath(QStringLiteral("progress.ini")));
    auto win = Window();
    ExercisePanel& panel = *win->Exercises();
    // The checks after the solution is shown need a grammar with problems to mark, so the exercise
    // is asked for with a conflict wish.
    const Exercise exercise = Make(ExerciseKind::LL1, 4, 2, ConflictWish::Any);
    panel.Start(exercise);
    QVERIFY(panel.HidesAnswer());
    QVERIFY(win->Tabs()->isHidden());
    // Analysed, its conflicts make no marks on the grammar, and the status says nothing.
    const auto analysed = [&] {
      QSignalSpy spy(win.get(), &StudyWin::ViewsUpdated);
      // The analysis reports back through the event loop, which wait() runs for up to 10 seconds.
      // It counts signals that arrive while it waits. A failed check here returns from the lambda,
      // not from the test.
      win->AnalyseNow();
      QVERIFY(spy.wait(10000));
    };
    analysed();
    QVERIFY(win->GrammarEdit()->Problems().empty());
    QVERIFY(win->Status()->text().isEmpty());
    panel.ShowSolution();
    QVERIFY(!panel.HidesAnswer());
    QVERIFY(!win->Tabs()->isHidden());
    analysed();
    QVERIFY(!win->GrammarEdit()->Problems().empty());
    QVERIFY(!win->Status()->text().isEmpty());
    // Showing the solution fills in and grades the right answer, so the last grading is all right,
    // yet progress records it as done 1, right 0. Grading again afterwards must not turn it into a
    // right one.
    QVERIFY(panel.LastGrading().AllRight());
    const ExercisePanel::Progress p = panel.ProgressOf(ExerciseKind::LL1, 4);
    QCOMPARE(p.Done, 1);
    QCOMPARE(p.Right, 0);
    panel.Grade();
    QCOMPARE(panel.ProgressOf(ExerciseKind::LL1, 4).Right, 0);
  }

  // A steps exercise as a student does it, with keys and clicks: a wrong step says only that
  // it is wrong; its hints go from where to look to the state it starts from, the answer last;
  // the solution brings back the study views, of the exercise's grammar and program.
  void AStepsExerciseGivesNothingAwayUntilItsSolution() {
    QFile::remove(dir_.filePath(QStringLiteral("progress.ini")));
    auto win = Window();
    win->show();
    QVERIFY(QTest::qWaitForWindowExposed(win.get()));
    win->activateWindow();
    ExercisePanel& panel = *win->Exercises();
    const Exercise exercise = Make(ExerciseKind::Steps, 1, 3);
    panel.Start(exercise);
    QApplication::processEvents();  // laid out, so that a click finds its button
    const QStringList right = QString::fromStdString(RightAnswer(exercise)).split(u'\n');
    // Pins down what level 1 and seed 3 produce, since the typed steps and the hints below are
    // written out for this exercise. A change in how exercises are made shows up here first.
    QCOMPARE(right[0], QStringLiteral("step 1: expand S := a A"));
    QCOMPARE(right[1], QStringLiteral("step 2: match a"));
    QTableWidget& entries = *panel.Entries();
    entries.setFocus();
    const auto type = [&](int row, const QString& text) {
      entries.setCurrentCell(row, ExercisePanel::AnswerColumn);
      QTest::keyClick(&entries, Qt::Key_F2);
      QWidget* editor = QApplication::focusWidget();
      QVERIFY(editor != nullptr && editor != &entries);
      QTest::keyClicks(editor, text);
      QTest::keyClick(editor, Qt::Key_Return);
    };
    type(0, QStringLiteral("S := a A"));
    // The right step is "match a", so row 1 is wrong; row 2 is not touched and counts as missing.
    // Neither may give a reason, as that would help with the answer.
    type(1, QStringLiteral("match b"));
    QTest::mouseClick(panel.GradeButton(), Qt::LeftButton);
    QCOMPARE(Text(entries, 0, ExercisePanel::VerdictColumn), QStringLiteral("right"));
    QCOMPARE(Text(entries, 1, ExercisePanel::VerdictColumn), QStringLiteral("wrong"));
    QCOMPARE(Text(entries, 2, ExercisePanel::VerdictColumn), QStringLiteral("missing"));
    for (const int row : {1, 2}) QCOMPARE(Text(entries, row, ExercisePanel::WhyColumn), QString());
    QVERIFY(win->Tabs()->isHidden());
    QVERIFY(win->Status()->text().isEmpty());
    entries.setCurrentCell(1, ExercisePanel::AnswerColumn);
    // Six presses for four lines, so the extra ones must add nothing. The state shown follows from
    // step 1: S is replaced by a A, pushed with a on top, giving the stack $ A a before the input
    // a a $, hence "match a".
    for (int i = 0; i < 6; ++i) QTest::mouseClick(panel.HintButton(), Qt::LeftButton);
    QCOMPARE(Text(entries, 1, ExercisePanel::WhyColumn).split(u'\n'),
             QStringList({QStringLiteral("Look at the top of the stack and the current token: a "
                                         "terminal on top is matched, a nonterminal is expanded "
                                         "by the rule of its cell M[top,token]; an empty cell "
                                         "stops the parse."),
                          QStringLiteral("the stack is $ A a (top last) and the input a a $"),
                          QStringLiteral("The answer, the last hint: match a"),
                          QStringLiteral("no more hints for this entry")}));
    // Set up before the click, because showing the solution starts the analysis by itself, without
    // a call to AnalyseNow().
    QSignalSpy analysed(win.get(), &StudyWin::ViewsUpdated);
    QTest::mouseClick(panel.SolutionButton(), Qt::LeftButton);
    QVERIFY(panel.LastGrading().AllRight());
    QVERIFY(!win->Tabs()->isHidden());
    QVERIFY(analysed.wait(10000));
    QCOMPARE(win->Sets()->rowCount(), 2);  // S and A
    QCOMPARE(win->Shown()->Run.Steps.size(), size_t(5));
    QVERIFY(!win->Status()->text().isEmpty());
    // A new exercise holds them back again.
    panel.Start(Make(ExerciseKind::Sets, 1, 3));
    QVERIFY(win->Tabs()->isHidden());
    QVERIFY(panel.HidesAnswer());
  }

  void TheMenuAndTheVerdictsSpeakJapanese() {
    auto win = Window();
    ExercisePanel& panel = *win->Exercises();
    panel.Start(Written());
    // Grading with nothing filled in marks the entries as missing and gives each set a reason to
    // translate.
    panel.Grade();
    const int row = RowOf(*panel.Entries(), QStringLiteral("FIRST(E)"));
    QVERIFY(Text(*panel.Entries(), row, ExercisePanel::WhyColumn)
                .contains(QLatin1String("is missing")));
    // The number of gradings is kept to show at the end that switching the language twice rewrote
    // the texts without grading again.
    const int graded = panel.Gradings();
    SetWindowLang(Lang::Ja);
    QCOMPARE(panel.Menu()->title(), QStringLiteral("演習(&X)"));
    QCOMPARE(panel.GradeButton()->text(), QStringLiteral("採点"));
    QCOMPARE(panel.HintButton()->text(), QStringLiteral("ヒント"));
    // The verdicts and reasons written again in Japanese, from the same grading.
    QCOMPARE(Text(*panel.Entries(), row, ExercisePanel::VerdictColumn), QStringLiteral("未回答"));
    QVERIFY(Text(*panel.Entries(), row, ExercisePanel::WhyColumn)
                .contains(QStringLiteral("足りません")));
    QCOMPARE(panel.ScoreLabel()->text().contains(QStringLiteral("正解")), true);
    SetWindowLang(Lang::En);
    QCOMPARE(panel.GradeButton()->text(), QStringLiteral("Grade"));
    QVERIFY(Text(*panel.Entries(), row, ExercisePanel::WhyColumn)
                .contains(QLatin1String("is missing")));
    QCOMPARE(panel.Gradings(), graded);
  }

 private:
  // A fixed grammar whose sets can be worked out by hand: E starts with T, T with F, and F with (
  // or id, so FIRST(E) is { ( id }. The result is dereferenced unchecked, so the text must stay a
  // valid exercise file.
  static Exercise Written() {
    return *ReadExercise(
                "kind: sets\ngrammar:\n  E := T E'\n  E' := + T E' | #\n  T := F T'\n"
                "  T' := * F T' | #\n  F := ( E ) | id\n")
                .Read;
  }
};

}  // namespace Orvane

// Provides main(), which creates the application object and runs the private slots. The moc file
// is included below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(Orvane::ExerciseWindowTest)
#include "exercise_window_test.moc"
