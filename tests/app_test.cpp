/*
 * Drives the ParserWin window through clicks, key presses, clipboard and timer events, and
 * compares what its controls show with the core's own Convert on the same texts. A test builds a
 * fresh window, fetches its controls by object name, presses Command1 where it needs a conversion,
 * and then reads List1 and Text3. Text crosses between the boxes, which break lines with LF, and
 * the core, which uses CR LF, through ReadBox and WriteBox. Messages raised during a press are
 * either caught by a recorder attached before the click, or shown in real modal boxes that a timer
 * closes while the click is still running.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QToolTip>

#include "app/CodeEditor.h"
#include "app/ControlText.h"
#include "app/ParserWin.h"
#include "app/ResultBox.h"
#include "convert/Convert.h"
#include "text/Text.h"

namespace Orvane {
namespace {

// Gives two conflicts. B can vanish and a follows it, so both alternatives of B land in M[B,a].
// The single rule A := B reaches M[A,a] twice, once because a is in FIRST(B) and once because a is
// in FOLLOW(A).
const QString kConflictGrammar = QStringLiteral("S := A a\nA := B\nB := a | #");

// Borrowed pointers into one window. They must not be used after that ParserWin is gone.
struct Controls {
  QPlainTextEdit* Text1;
  QPlainTextEdit* Text2;
  QPushButton* Command1;
  QListWidget* List1;
  ResultBox* Text3;
};

// Clipboard data whose owner goes away while a paste reads it: once its text has been handed
// over, the clipboard is cleared, which deletes this object, as a quitting owner's data is.
class LeavingOwner : public QMimeData {
 public:
  explicit LeavingOwner(QString text) : text_(std::move(text)) {}
  QStringList formats() const override {
    return {QStringLiteral("text/plain;charset=utf-8"), QStringLiteral("text/plain")};
  }
  bool hasFormat(const QString& format) const override { return formats().contains(format); }
  // Static because the object is deleted during the read it counts. A test sets it back to 0
  // before each paste.
  static inline int reads = 0;

 protected:
  // Hands over the text and destroys its own object on the way. The direct connection runs the
  // clear before this call returns, so the caller goes on with a QMimeData that no longer exists.
  QVariant retrieveData(const QString& format, QMetaType) const override {
    if (!formats().contains(format)) return {};
    ++reads;
    // A local copy, since text_ dies with the object in the clear below.
    const QVariant text(text_);
    // Nothing of this object is touched after the clear.
    QMetaObject::invokeMethod(
        QGuiApplication::clipboard(), [] { QGuiApplication::clipboard()->clear(); },
        Qt::DirectConnection);
    return text;
  }

 private:
  QString text_;
};

// Looks the controls up by object name and type. A name that is missing, or that belongs to a
// widget of another type, gives a null pointer in that field.
Controls Find(ParserWin& win) {
  return {win.findChild<QPlainTextEdit*>("Text1"), win.findChild<QPlainTextEdit*>("Text2"),
          win.findChild<QPushButton*>("Command1"), win.findChild<QListWidget*>("List1"),
          win.findChild<ResultBox*>("Text3")};
}

// The texts of the rows from top to bottom, empty ones included, so that positions can be compared
// as well as contents.
QStringList Items(const QListWidget& list) {
  QStringList items;
  for (int i = 0; i < list.count(); ++i) items.append(list.item(i)->text());
  return items;
}

// The same form for the core's listing, so the two can be compared directly. The size is passed
// along because a string_view need not end in a null character.
QStringList Items(const ListItemText& listing) {
  QStringList items;
  listing.ForEach([&](std::string_view item) {
    items.append(QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size())));
  });
  return items;
}

// One message as the user saw it, with what List1 and Text3 showed behind the box.
struct Shown {
  // The three values are copies taken while the message was up; the controls may change as soon as
  // the press goes on.
  QString Message;
  QStringList List;
  QString Result;
};

// Stands in for the message box: records each message and the window behind it.
struct MessageRecorder {
  std::vector<Shown> Seen;
  // Has to run before the press whose messages are wanted. The handler keeps a pointer to this
  // recorder and to the window's controls, so the recorder must stay in place for as long as the
  // window may show messages.
  void Attach(ParserWin& win) {
    const Controls c = Find(win);
    win.ShowMessage = [this, c](const QString& text, bool) {
      Seen.push_back({text, Items(*c.List1), c.Text3->toPlainText()});
      return false;
    };
  }
  QStringList Messages() const {
    QStringList messages;
    for (const Shown& shown : Seen) messages.append(shown.Message);
    return messages;
  }
};

// What a press with the sample texts should show. Messages are dropped here; the test that uses
// this checks separately that there are none.
ConvertOutput SampleOutput() {
  return Convert(kSampleGrammar, kSampleProgram, [](const std::string&) {});
}

// The message box showing now, if any.
QMessageBox* OpenMessageBox() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* box = qobject_cast<QMessageBox*>(widget);
    // The list of top-level widgets includes hidden ones, so a box that has been closed but not
    // yet deleted must be passed over.
    if (box != nullptr && box->isVisible()) return box;
  }
  return nullptr;
}

// Lays the text out as Qt would draw it, with its usual fallback to other fonts, and looks for the
// glyph that stands for a missing character. Asking the font alone would miss the fallback.
bool AllGlyphsFound(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  // glyphRuns reports the glyphs of laid-out lines, so one line has to be created before it is
  // asked.
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  for (const QGlyphRun& run : layout.glyphRuns()) {
    if (run.glyphIndexes().contains(0)) return false;  // glyph 0 draws the box
  }
  return true;
}

}  // namespace

// Qt Test runs the private slots as tests, one after the other. A slot whose name ends in _data
// fills the table for the slot of the same name without that ending, which then runs once per row.
class ParserWinTest : public QObject {
  Q_OBJECT

 private slots:
  void WindowIsFixedWithoutMaximize() {
    ParserWin win;
    QCOMPARE(win.windowTitle(), QStringLiteral("Orvane"));
    QCOMPARE(win.size(), QSize(561, 489));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(win.minimumSize(), QSize(561, 489));
    QCOMPARE(win.maximumSize(), QSize(561, 489));
    const Qt::WindowFlags flags = win.windowFlags();
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
  }

  // Rectangles are x, y, width and height. List1 and Text3 start on the same line but end apart:
  // 272 + 208 is 480, 272 + 201 is 473.
  void ControlsStandWhereLaidOut_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("Text1") << "Text1" << QRect(8, 8, 529, 89);
    QTest::newRow("Text2") << "Text2" << QRect(8, 104, 529, 129);
    QTest::newRow("Command1") << "Command1" << QRect(32, 240, 113, 25);
    QTest::newRow("List1") << "List1" << QRect(8, 272, 193, 208);
    QTest::newRow("Text3") << "Text3" << QRect(224, 272, 313, 201);
  }
  void ControlsStandWhereLaidOut() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    ParserWin win;
    win.show();
    const auto* control = win.findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    // A widget's geometry is relative to its parent, so the numbers are window coordinates only
    // while the control is a direct child of the window.
    QCOMPARE(control->parentWidget(), &win);
    QCOMPARE(control->geometry(), geometry);
  }

  void ButtonAndListSettings() {
    ParserWin win;
    const Controls c = Find(win);
    QCOMPARE(c.Command1->text(), QStringLiteral("変換"));
    QCOMPARE(c.List1->selectionMode(), QAbstractItemView::SingleSelection);
    // The rows are a listing in the core's order, which sorting would scramble.
    QVERIFY(!c.List1->isSortingEnabled());
  }

  // Long lines wrap at the box's edge; only the vertical bar is there.
  void TextBoxesWrapWithVerticalBarOnly() {
    ParserWin win;
    const Controls c = Find(win);
    win.show();
    QVERIFY(QTest::qWaitForWindowExposed(&win));
    // 1000 characters, far more than fit across a box about 500 pixels wide. The spaces give word
    // wrapping places to break.
    const QString longLine = QStringLiteral("word ").repeated(200);
    for (QPlainTextEdit* box : {c.Text1, c.Text2}) {
      box->setPlainText(longLine);
      // Lets pending layout and resize work finish before lines are counted.
      QCoreApplication::processEvents();
      QVERIFY2(box->document()->firstBlock().layout()->lineCount() > 1,
               qPrintable(box->objectName()));
      QCOMPARE(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
      QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
      // A maximum of 0 means there is nothing to scroll to sideways, which a hidden bar alone
      // would not show.
      QCOMPARE(box->horizontalScrollBar()->maximum(), 0);
    }
    c.Text3->setPlainText(longLine);
    QCoreApplication::processEvents();
    QVERIFY(c.Text3->lineCount() > 1);
    QCOMPARE(c.Text3->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(c.Text3->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(c.Text3->horizontalScrollBar()->maximum(), 0);
  }

  // The result box reads as the other boxes: their font, and the wrapping of a text box.
  void ResultBoxLooksAsATextBox() {
    ParserWin win;
    const Controls c = Find(win);
    QCOMPARE(c.Text3->font(), c.Text1->font());
    QCOMPARE(c.Text3->wordWrapMode(), c.Text1->wordWrapMode());
    // StrongFocus accepts both Tab and a click, so the text can be reached and copied from the
    // keyboard.
    QCOMPARE(c.Text3->focusPolicy(), Qt::StrongFocus);
  }

  void StartsWithTheSampleTexts() {
    ParserWin win;
    const Controls c = Find(win);
    QCOMPARE(ReadBox(*c.Text1), std::string(kSampleProgram));
    QCOMPARE(ReadBox(*c.Text2), std::string(kSampleGrammar));
    const std::vector<std::string> lines = SplitText(ReadBox(*c.Text2), "\r\n");
    // Eight rules, with a line break after the last one too, so splitting leaves an empty ninth
    // piece.
    QCOMPARE(lines.size(), size_t{9});
    QCOMPARE(lines[0], std::string("S := E | if E then S else S | while E do S | { Slist }"));
    QCOMPARE(lines[8], std::string());
    QCOMPARE(c.List1->count(), 0);
    QVERIFY(c.Text3->toPlainText().isEmpty());
  }

  // Each row pairs a text as the box holds it, with LF, with the same text as the core holds it,
  // with CR LF in UTF-8. Both directions are checked, so no row may lose anything on the way back.
  void LineBreaksConvertAtTheEdge_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QByteArray>("core");
    QTest::newRow("empty") << "" << QByteArray("");
    QTest::newRow("one line") << "a b" << QByteArray("a b");
    QTest::newRow("final break") << "a\nb\n" << QByteArray("a\r\nb\r\n");
    QTest::newRow("empty lines") << "\n\na" << QByteArray("\r\n\r\na");
    QTest::newRow("japanese") << "変換\n" << QByteArray("変換\r\n");
  }
  void LineBreaksConvertAtTheEdge() {
    QFETCH(QString, box);
    QFETCH(QByteArray, core);
    QCOMPARE(ToCoreText(box), core.toStdString());
    QCOMPARE(ToBoxText(core.toStdString()), box);
    QPlainTextEdit edit;
    // The same round trip again through a real widget, whose document stores lines as blocks and
    // not as characters.
    WriteBox(edit, core.toStdString());
    QCOMPARE(edit.toPlainText(), box);
    QCOMPARE(ReadBox(edit), core.toStdString());
  }

  // The core gets what was typed: a no-break space stays one, Shift+Enter breaks the line.
  void ReadBoxKeepsWhatWasTyped() {
    QPlainTextEdit edit;
    // QPlainTextEdit::toPlainText turns a no-break space into a plain one, so this fails if
    // ReadBox relies on it.
    edit.setPlainText(QStringLiteral("a\u00A0b"));
    QCOMPARE(ReadBox(edit), std::string("a\u00A0b"));
    edit.setPlainText(QStringLiteral("a"));
    // setPlainText leaves the cursor at the start; without this move the new text would land
    // before the a.
    edit.moveCursor(QTextCursor::End);
    QTest::keyClick(&edit, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(&edit, QStringLiteral("b"));
    // Shift+Enter puts a line separator, U+2028, inside the block where Return would start a new
    // block. The core must still see CR LF.
    QCOMPARE(ReadBox(edit), std::string("a\r\nb"));
  }

  void TabWalksTheControlsInOrder() {
    ParserWin win;
    const Controls c = Find(win);
    win.show();
    // QApplication::focusWidget stays null until the window is active, so the order can't be
    // checked earlier.
    QVERIFY(QTest::qWaitForWindowActive(&win));
    QCOMPARE(QApplication::focusWidget(), c.Text1);
    // The button comes between the two text boxes, and the last step returns to Text1 to close the
    // circle.
    const QList<QWidget*> order = {c.Command1, c.Text2, c.List1, c.Text3, c.Text1};
    for (QWidget* next : order) {
      QVERIFY(QApplication::focusWidget() != nullptr);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), next);
    }
    // A Tab that was typed into a box, and not used to move on, would show here.
    QCOMPARE(ReadBox(*c.Text1), std::string(kSampleProgram));
    QCOMPARE(ReadBox(*c.Text2), std::string(kSampleGrammar));
  }

  // Return must press the button when the button has the focus, and must be typed as a line break
  // when a text box has it.
  void KeysOnTheFocusedControl_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("presses");
    QTest::newRow("Return in Text1") << "Text1" << int(Qt::Key_Return) << false;
    QTest::newRow("Return in Text2") << "Text2" << int(Qt::Key_Return) << false;
    QTest::newRow("Return on Command1") << "Command1" << int(Qt::Key_Return) << true;
    QTest::newRow("Enter on Command1") << "Command1" << int(Qt::Key_Enter) << true;
    QTest::newRow("Space on Command1") << "Command1" << int(Qt::Key_Space) << true;
  }
  void KeysOnTheFocusedControl() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, presses);
    ParserWin win;
    const Controls c = Find(win);
    win.show();
    QVERIFY(QTest::qWaitForWindowActive(&win));
    auto* target = win.findChild<QWidget*>(focus);
    target->setFocus();
    auto* box = qobject_cast<QPlainTextEdit*>(target);
    // The number of lines before the key, or 0 when the target is the button.
    const int blocksBefore = box != nullptr ? box->blockCount() : 0;
    QTest::keyClick(target, Qt::Key(key));
    // The list starts empty and the sample texts fill it, so rows in it are the sign that a
    // conversion ran.
    QCOMPARE(c.List1->count() > 0, presses);
    // Exactly one more line shows that the key reached the box.
    if (box != nullptr) QCOMPARE(box->blockCount(), blocksBefore + 1);
  }

  void ResultBoxIsReadOnlyButSelectable() {
    ParserWin win;
    const Controls c = Find(win);
    win.show();
    QVERIFY(QTest::qWaitForWindowActive(&win));
    // Gives the box a text, without which the keys below would have nothing to damage or select.
    c.Command1->click();
    const QString result = c.Text3->toPlainText();
    c.Text3->setFocus();
    QTest::keyClicks(c.Text3, QStringLiteral("xy"));
    QTest::keyClick(c.Text3, Qt::Key_Delete);
    QTest::keyClick(c.Text3, Qt::Key_Return);
    QCOMPARE(c.Text3->toPlainText(), result);
    // Selecting by keyboard, then copying.
    QTest::keyClick(c.Text3, Qt::Key_Home, Qt::ControlModifier);
    // From the start of the text this selects to the end of the first line, without its break.
    QTest::keyClick(c.Text3, Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(c.Text3->selectedText(), QStringLiteral("----RESULT----"));
    QTest::keyClick(c.Text3, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(c.Text3, Qt::Key_C, Qt::ControlModifier);
    // The clipboard gets the text with LF breaks, as toPlainText gives it.
    QCOMPARE(QGuiApplication::clipboard()->text(), result);
  }

  // Ctrl+A, Ctrl+V over a large text whose clipboard owner quits during the paste: the text
  // lands whole, in ParserWin's boxes and in the study window's editors alike.
  void PasteWhoseOwnerGoesAway() {
    ParserWin win;
    win.show();
    QVERIFY(QTest::qWaitForWindowExposed(&win));
    const Controls c = Find(win);
    CodeEditor editor;
    editor.show();
    QString big;
    // Builds at least 1,250,000 characters. The running number makes lines differ, so a lost or
    // repeated stretch would show in the comparison.
    for (int i = 0; big.size() < 1250000; ++i) big += QStringLiteral("id + ( id * %1 )\n").arg(i);
    // The cast gives the braced list a single element type; without it the type can't be deduced.
    for (QPlainTextEdit* box : {c.Text1, c.Text2, static_cast<QPlainTextEdit*>(&editor)}) {
      box->setFocus();
      LeavingOwner::reads = 0;
      // The clipboard takes ownership of the object, and its clear during the paste is what
      // deletes it.
      QGuiApplication::clipboard()->setMimeData(new LeavingOwner(big));
      // Selecting everything first makes the paste replace the old text, so the box must end up
      // equal to big.
      QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
      QCOMPARE(box->toPlainText(), big);
      // One read must be enough: after it the owner is gone and a second would find the clipboard
      // cleared.
      QCOMPARE(LeavingOwner::reads, 1);
      // Confirms that the owner did leave during the paste. An emptied clipboard may give no data
      // object or one without text.
      const QMimeData* now = QGuiApplication::clipboard()->mimeData();
      QVERIFY(now == nullptr || !now->hasText());
    }
  }

  // An item cut with "…" shows its whole text when the pointer rests on it; one that fits
  // shows none.
  void CutItemsHaveTheirTextInATooltip() {
    ParserWin win;
    win.show();
    QVERIFY(QTest::qWaitForWindowExposed(&win));
    const Controls c = Find(win);
    const QString longItem = QStringLiteral("M[Slist',$] : Slist' := , S Slist' and on and on");
    c.List1->clear();
    c.List1->addItems({QStringLiteral("S"), longItem});
    // Makes sure that the long item really is cut in the font at hand; otherwise the test would
    // say nothing.
    QVERIFY(c.List1->fontMetrics().horizontalAdvance(longItem) > c.List1->viewport()->width());
    const struct {
      int row;
      QString tip;
    } cases[] = {{0, QString()}, {1, longItem}};
    for (const auto& k : cases) {
      QToolTip::hideText();
      const QRect rect = c.List1->visualItemRect(c.List1->item(k.row));
      // Sends the tooltip event straight to the viewport, which handles it for the list, so there
      // is no waiting for the pointer to rest.
      QHelpEvent help(QEvent::ToolTip, rect.center(),
                      c.List1->viewport()->mapToGlobal(rect.center()));
      QApplication::sendEvent(c.List1->viewport(), &help);
      // A tip that is not visible counts as none, whatever text it last held.
      QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), k.tip);
    }
  }

  void OnePressWithTheSampleTexts() {
    ParserWin win;
    const Controls c = Find(win);
    MessageRecorder recorder;
    recorder.Attach(win);
    c.Command1->click();
    const ConvertOutput expected = SampleOutput();
    QVERIFY(recorder.Seen.empty());
    // 8 nonterminals with 17 pieces each, their cells and the end of the block, and one last
    // piece: 8 * 17 + 1.
    QCOMPARE(c.List1->count(), 137);
    QCOMPARE(Items(*c.List1), Items(expected.ListItems));
    QCOMPARE(c.Text3->toPlainText(), QString::fromStdString(expected.ResultText)
                                         .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QCOMPARE(ReadBox(*c.Text3), expected.ResultText);
    QVERIFY(c.Text3->toPlainText().startsWith(u"----RESULT----\n\n[if [id [+ id]] then"));
  }

  // An empty piece of the listing is a row of its own, as tall as the others.
  void EmptyItemsAreRows() {
    ParserWin win;
    const Controls c = Find(win);
    win.show();
    QVERIFY(QTest::qWaitForWindowExposed(&win));
    c.Command1->click();
    const QStringList items = Items(*c.List1);
    const int empty = static_cast<int>(items.indexOf(QString()));
    // Above 0 and not just found, because the row before it is needed for comparison.
    QVERIFY(empty > 0);
    const QRect emptyRow = c.List1->visualItemRect(c.List1->item(empty));
    const QRect rowBefore = c.List1->visualItemRect(c.List1->item(empty - 1));
    QVERIFY(emptyRow.height() > 0);
    QCOMPARE(emptyRow.height(), rowBefore.height());
    // QRect::bottom is the last line inside the rectangle: a row with top 0 and height 17 has
    // bottom 16, and the next one starts at 17.
    QCOMPARE(emptyRow.top(), rowBefore.bottom() + 1);
  }

  void ConflictsShowWhileThePreviousResultStands() {
    ParserWin win;
    const Controls c = Find(win);
    MessageRecorder recorder;
    recorder.Attach(win);
    // The first press fills the list and the result, so there is something old for the messages to
    // appear over.
    c.Command1->click();
    const QStringList previousList = Items(*c.List1);
    const QString previousResult = c.Text3->toPlainText();

    c.Text2->setPlainText(kConflictGrammar);
    c.Text1->setPlainText(QStringLiteral("a a"));
    c.Command1->click();
    QCOMPARE(recorder.Messages(), QStringList({"M[A,a] で重複", "M[B,a] で重複"}));
    for (const Shown& shown : recorder.Seen) {
      // Messages come during the analysis, before either control is refilled. The user therefore
      // sees the old list and the old result together, not a mix of old and new.
      QCOMPARE(shown.List, previousList);
      QCOMPARE(shown.Result, previousResult);
    }
    // Three nonterminals with three cells and a block's end each, and one last piece: 13 rows.
    QCOMPARE(c.List1->count(), 3 * 4 + 1);
    QVERIFY(c.Text3->toPlainText() != previousResult);
  }

  void EmptyGrammarEmptiesListAndResult() {
    ParserWin win;
    const Controls c = Find(win);
    MessageRecorder recorder;
    recorder.Attach(win);
    c.Command1->click();
    const QStringList previousList = Items(*c.List1);
    const QString previousResult = c.Text3->toPlainText();

    // Without this, a window that had shown nothing at all would pass the checks below.
    QVERIFY(!previousList.isEmpty() && !previousResult.isEmpty());

    // The table and the tree of the last grammar must not stand beside one without rules.
    c.Text2->clear();
    c.Command1->click();
    QCOMPARE(recorder.Messages(), QStringList({"文法に規則がありません"}));
    QCOMPARE(c.List1->count(), 0);
    QCOMPARE(c.Text3->toPlainText(), QString());
  }

  // Every cell in conflict: the first nine boxes have OK alone, the tenth offers to skip the
  // rest, and the press goes on to fill the list and the result. Real boxes, clicked.
  void TenthBoxOffersToSkipTheRest() {
    ParserWin win;
    const Controls c = Find(win);
    win.show();
    QVERIFY(QTest::qWaitForWindowExposed(&win));
    QString grammar;
    // Forty alternatives all aim at M[S,a], which gives far more than ten clashes.
    for (int i = 0; i < 20; ++i) grammar += QStringLiteral("S := a | a\n");
    c.Text2->setPlainText(grammar);
    c.Text1->setPlainText(QStringLiteral("a"));
    std::vector<qsizetype> buttons;
    std::vector<QString> skipTexts;
    QTimer closer;
    // The click below does not return while a modal box is open, but the box runs its own event
    // loop, in which this timer still fires.
    connect(&closer, &QTimer::timeout, [&] {
      QMessageBox* box = OpenMessageBox();
      // A tick may fall between two boxes or outside the press.
      if (box == nullptr) return;
      buttons.push_back(box->buttons().size());
      for (QAbstractButton* button : box->buttons()) {
        // A button other than OK is the offer to skip. Taking it ends the handler, since the box
        // is then closing.
        if (button != box->button(QMessageBox::Ok)) {
          skipTexts.push_back(button->text());
          button->click();
          return;
        }
      }
      box->button(QMessageBox::Ok)->click();
    });
    closer.start(10);
    c.Command1->click();
    closer.stop();
    // Ten boxes for many more clashes show that the skip took effect.
    QCOMPARE(buttons.size(), size_t(10));
    for (size_t i = 0; i < 9; ++i) QCOMPARE(buttons[i], 1);
    QCOMPARE(buttons[9], 2);
    QCOMPARE(skipTexts, std::vector<QString>({QStringLiteral("以降を表示しない")}));
    QCOMPARE(c.List1->count(), 4);  // M[S,a], M[S,$], the block's end, the last piece
    // A conflict does not stop the parse: the cell still holds a rule, and the program a is read
    // with it.
    QCOMPARE(c.Text3->toPlainText(),
             QStringLiteral("----RESULT----\n\na\n\n----RESULT----\n\nS[a]"));
  }

  // A result of megabytes wraps anywhere and is drawn without shaping, which keeps the press
  // quick; the text is the same, and a usual result reads as before.
  void LargeResultWrapsAnywhere() {
    ParserWin win;
    const Controls c = Find(win);
    // Taken before the press, as the mode to expect again once the result is small.
    const QTextOption::WrapMode usual = c.Text3->wordWrapMode();
    QString program = QStringLiteral("{ id");
    // One more statement adds 7 bytes to the first tree and 35 to the labelled one, so 40000 of
    // them give about 1.68 million bytes, above the 1,048,576 checked below.
    for (int i = 0; i < 40000; ++i) program += QStringLiteral(" , id");
    program += QStringLiteral(" }");
    c.Text1->setPlainText(program);
    c.Command1->click();
    QCOMPARE(c.Text3->wordWrapMode(), QTextOption::WrapAnywhere);
    const ConvertOutput expected =
        Convert(kSampleGrammar, ReadBox(*c.Text1), [](const std::string&) {});
    QVERIFY(expected.ResultText.size() > (1u << 20));
    QCOMPARE(ReadBox(*c.Text3), expected.ResultText);
    c.Text1->setPlainText(QStringLiteral("id"));
    c.Command1->click();
    // The wrap mode must be set on every result and not just switched once, or a small result
    // after a large one would keep breaking inside words.
    QCOMPARE(c.Text3->wordWrapMode(), usual);
  }

  // A press must replace the rows of the last one, not add to them, and must leave the two input
  // boxes as they were.
  void SecondPressShowsTheSame() {
    ParserWin win;
    const Controls c = Find(win);
    c.Command1->click();
    const QStringList firstList = Items(*c.List1);
    const QString firstResult = c.Text3->toPlainText();
    c.Command1->click();
    QCOMPARE(Items(*c.List1), firstList);
    QCOMPARE(c.Text3->toPlainText(), firstResult);
    QCOMPARE(ReadBox(*c.Text1), std::string(kSampleProgram));
    QCOMPARE(ReadBox(*c.Text2), std::string(kSampleGrammar));
  }

  // Without a replacement the messages come in real modal boxes, one after the other.
  void MessagesComeInModalBoxesWithOnlyOk() {
    ParserWin win;
    const Controls c = Find(win);
    win.show();
    QVERIFY(QTest::qWaitForWindowExposed(&win));
    c.Text2->setPlainText(kConflictGrammar);

    // What each box showed, checked once the press is over: a failed check inside the timer
    // would leave the box open.
    struct Box {
      QString Text;
      QString Title;
      bool Modal;
      QMessageBox::StandardButtons Standard;
      qsizetype Buttons;
      int ListCount;
      int Width;
      int TitleRoom;  // the title's width and a frame's icon and three buttons, a line high each
    };
    std::vector<Box> boxes;
    QTimer closer;
    connect(&closer, &QTimer::timeout, [&] {
      QMessageBox* box = OpenMessageBox();
      if (box == nullptr) return;
      const QFontMetrics metrics(box->font());
      // Everything is copied out now, because the box can't be asked after the click has closed
      // it.
      boxes.push_back({box->text(), box->windowTitle(), box->isModal(), box->standardButtons(),
                       box->buttons().size(), c.List1->count(), box->width(),
                       metrics.horizontalAdvance(box->windowTitle()) + 4 * metrics.height()});
      box->button(QMessageBox::Ok)->click();
    });
    closer.start(10);
    c.Command1->click();
    closer.stop();
    QStringList texts;
    for (const Box& box : boxes) {
      texts.append(box.Text);
      QCOMPARE(box.Title, QStringLiteral("Orvane"));
      QVERIFY(box.Modal);
      QCOMPARE(box.Standard, QMessageBox::Ok);
      QCOMPARE(box.Buttons, 1);
      // In a fresh window the list is still empty while messages show.
      QCOMPARE(box.ListCount, 0);  // the list fills after the analysis
      // A window manager cuts a title wider than its box to "...".
      QVERIFY2(box.Width >= box.TitleRoom, qPrintable(QString::number(box.Width)));
    }
    QCOMPARE(texts, QStringList({"M[A,a] で重複", "M[B,a] で重複"}));
    QCOMPARE(c.List1->count(), 3 * 4 + 1);
  }

  void JapaneseTextHasGlyphs() {
    // Without such a font missing glyphs would say nothing about the program.
    if (QFontDatabase::families(QFontDatabase::Japanese).isEmpty()) {
      QSKIP("no font for Japanese installed");
    }
    ParserWin win;
    const QStringList texts = {"変換", "M[A,a] で重複", "文法に規則がありません",
                               "$$ トークン[  ]は文法中に存在しません"};
    // Uses the window's own font, so that the fallback tried is the one its controls would get.
    // The texts cover the button, both kinds of message and an error label.
    for (const QString& text : texts) QVERIFY2(AllGlyphsFound(text, win.font()), qPrintable(text));
  }
};

}  // namespace Orvane

// Makes a main function with a QApplication, which the widgets need, and runs the slots of the
// class. The moc include after it is needed because the Q_OBJECT class is defined in a source file
// and not in a header.
QTEST_MAIN(Orvane::ParserWinTest)
#include "app_test.moc"
