#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <functional>

#include "app/ProgramEditor.h"

namespace Orvane {
namespace {

// A short line, a line long enough to be laid out in slices, a line with a character outside
// the BMP, and an empty last line.
QString Text() {
  // The long line has 2 + 2500 * 5 + 4 = 12506 characters. In the line after it, U+1D465 takes two
  // UTF-16 units, so cursor positions there run ahead of the characters seen.
  QString longLine = QStringLiteral("{ ");
  for (int k = 0; k < 2500; ++k) longLine += QStringLiteral("id , ");
  longLine += QStringLiteral("id }");
  return QStringLiteral("if id then\n") + longLine + QStringLiteral("\nx \U0001D465 y\n");
}

// One script of key presses; it takes a plain QWidget so that the same script can drive either
// widget.
struct Keys {
  const char* name;
  std::function<void(QWidget*)> press;
};

void Click(QWidget* box, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
           int times = 1) {
  for (int k = 0; k < times; ++k) QTest::keyClick(box, key, modifiers);
}

// The cursor at the start of a line, as a click in the margin would put it.
void ToLine(QWidget* box, int line) {
  // Lines count from 0. Each Down moves one line of text only while lines are not wrapped.
  Click(box, Qt::Key_Home, Qt::ControlModifier);
  Click(box, Qt::Key_Down, Qt::NoModifier, line);
}

}  // namespace

class ProgramEditorTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QGuiApplication::clipboard()->clear(); }

  // The keys do to the text, the cursor and the selection what they do in a text box.
  void KeysEditAsATextBoxDoes_data() {
    // Each row carries just an index into kKeys, so a script added there is tested without further
    // changes.
    QTest::addColumn<int>("keys");
    for (int k = 0; k < int(std::size(kKeys)); ++k) QTest::newRow(kKeys[k].name) << k;
  }

  void KeysEditAsATextBoxDoes() {
    QFETCH(int, keys);
    QPlainTextEdit box;
    // With wrapping on, Down and End would stop at the wrapped rows of the long line.
    box.setLineWrapMode(QPlainTextEdit::NoWrap);
    ProgramEditor editor;
    for (QWidget* w : std::initializer_list<QWidget*>{&box, &editor}) {
      w->resize(400, 200);
      // Up and Down aim for a horizontal position, so the two widgets need the same font to land
      // on the same character.
      w->setFont(editor.font());
      w->show();
    }
    box.setPlainText(Text());
    editor.setPlainText(Text());
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    kKeys[keys].press(&box);
    kKeys[keys].press(&editor);
    QCOMPARE(editor.toPlainText(), box.toPlainText());
    QCOMPARE(editor.textCursor().position(), box.textCursor().position());
    // The anchor is the fixed end of a selection and the position the moving one; comparing both
    // also catches a selection made in the wrong direction.
    QCOMPARE(editor.textCursor().anchor(), box.textCursor().anchor());
  }

  // A click lands where the cursor is drawn, in every slice of a long line.
  void AClickLandsWhereTheCursorIsDrawn() {
    ProgramEditor editor;
    editor.resize(400, 200);
    editor.setPlainText(Text());
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // Positions count from the start of the document, so the start of the long line is added to
    // and taken from each offset.
    const int start = editor.document()->findBlockByNumber(1).position();
    for (const int at : {3, 1500, 4097, 9000, 12400}) {
      QTextCursor cursor(editor.document());
      cursor.setPosition(start + at);
      editor.setTextCursor(cursor);
      // The point goes unchanged to a click on the viewport, so cursorRect must answer in the
      // viewport's coordinates, scrolling included.
      const QPoint drawn = editor.cursorRect().center();
      cursor.setPosition(start);
      QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, drawn);
      QCOMPARE(editor.textCursor().position() - start, at);
    }
  }

  // A rejected token far into a long line is underlined, and typing there works; the
  // document's own layout of the line is never made (it would take the whole line at once).
  void ALongLineIsNeverLaidOutWhole() {
    ProgramEditor editor;
    editor.resize(400, 200);
    QString line;
    for (int k = 0; k < 100000; ++k) line += QStringLiteral("id , ");
    editor.setPlainText(line + QStringLiteral("x"));
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // The loop writes 100000 * 5 = 500000 characters, so x is at offset 500000, which is column
    // 500001 counted from 1.
    editor.SetUnderlined(1, 500001, 1);
    QCOMPARE(editor.Underlined().selectedText(), QStringLiteral("x"));
    editor.setFocus();
    Click(&editor, Qt::Key_End);
    QTest::keyClicks(&editor, QStringLiteral(" y"));
    Click(&editor, Qt::Key_Left, Qt::ShiftModifier, 3);
    QCOMPARE(editor.textCursor().selectedText(), QStringLiteral("x y"));
    // Paints at once, so the check of the layout below covers painting as well as typing and
    // moving.
    editor.repaint();
    // A block's QTextLayout has no lines until it is laid out, so 0 shows that nothing asked for
    // the whole line.
    QCOMPARE(editor.document()->firstBlock().layout()->lineCount(), 0);
    QVERIFY(editor.horizontalScrollBar()->value() > 0);
  }

  // A long line laid out in slices, with a combining mark and a character outside the BMP each
  // where a slice would end: a click never lands inside either, a position is drawn where Qt
  // lays out the whole line, and the underline counts characters, not UTF-16 units.
  void ALongLineKeepsMarksAndPairsWhole() {
    ProgramEditor editor;
    editor.resize(400, 200);
    // The mark right after a slice's 1024 units, then a pair across the next slice's end.
    const QString a = QStringLiteral("a").repeated(1023);
    QString line = a + QStringLiteral("e\u0301 ") + QStringLiteral("b").repeated(1021) +
                   QStringLiteral("\U0001F34E \u3000x ");
    line += QStringLiteral("id \U00020BB7 ").repeated(1000) + QStringLiteral("\U0001F34E end");
    editor.setPlainText(line);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    const int mark = 1024;
    const int pair = int(line.indexOf(QStringLiteral("\U0001F34E")));
    QVERIFY(line[mark].isMark() && pair > 2048 - 4 && pair < 2048 + 4);
    for (const int inside : {mark, pair + 1}) {
      const QRect before = editor.PositionRect(inside - 1);
      const QRect after = editor.PositionRect(inside + 1);
      QVERIFY(after.x() >= before.x());
      for (int x = before.x() - 2; x <= after.x() + 2; ++x) {
        const int at = editor.PositionAt(QPoint(x, before.center().y()));
        QVERIFY2(at != inside,
                 qPrintable(QStringLiteral("a click at %1 lands at %2").arg(x).arg(at)));
      }
    }
    // Against Qt's own layout of the whole line, every few hundred characters.
    QTextLayout whole(line, editor.font());
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::NoWrap);
    whole.setTextOption(option);
    whole.beginLayout();
    whole.createLine();
    whole.endLayout();
    const int origin = editor.PositionRect(0).x();
    for (int at = 0; at < line.size(); at += 397) {
      if (line[at].isLowSurrogate() || line[at].isMark()) continue;
      QVERIFY2(std::abs(editor.PositionRect(at).x() - origin - whole.lineAt(0).cursorToX(at)) < 2,
               qPrintable(QString::number(at)));
    }
    // Tokens counted in characters: the pair is one, the mark one more after its letter.
    const int apple = int(QStringView(line).left(pair).toUcs4().size()) + 1;
    editor.SetUnderlined(1, apple, 1);
    QCOMPARE(editor.Underlined().selectedText(), QStringLiteral("\U0001F34E"));
    editor.SetUnderlined(1, apple + 2, 2);
    QCOMPARE(editor.Underlined().selectedText(), QStringLiteral("\u3000x"));
    const int last = int(QStringView(line).toUcs4().size()) - 2;
    editor.SetUnderlined(1, last, 3);
    QCOMPARE(editor.Underlined().selectedText(), QStringLiteral("end"));
    editor.SetUnderlined(1, 1024, 2);
    QCOMPARE(editor.Underlined().selectedText(), QStringLiteral("e\u0301"));
  }

  // A screen reader reads and edits it as a text box.
  void AScreenReaderReadsAndEditsIt() {
    ProgramEditor editor;
    editor.setPlainText(QStringLiteral("if id\nthen"));
    editor.show();
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(&editor);
    QVERIFY(access != nullptr);
    QCOMPARE(access->role(), QAccessible::EditableText);
    QAccessibleTextInterface* text = access->textInterface();
    QVERIFY(text != nullptr && access->editableTextInterface() != nullptr);
    // 5 + 1 + 4: the line break counts as one character. The range read next leaves out its end,
    // so 3 to 8 gives five characters.
    QCOMPARE(text->characterCount(), 10);
    QCOMPARE(text->text(3, 8), QStringLiteral("id\nth"));
    text->setCursorPosition(6);
    QCOMPARE(editor.textCursor().position(), 6);
    access->editableTextInterface()->insertText(0, QStringLiteral("x "));
    QCOMPARE(editor.toPlainText(), QStringLiteral("x if id\nthen"));
  }

  void ReadOnlyTakesNoEdits() {
    ProgramEditor editor;
    editor.setPlainText(QStringLiteral("id"));
    editor.setReadOnly(true);
    editor.show();
    QTest::keyClicks(&editor, QStringLiteral("x"));
    Click(&editor, Qt::Key_Backspace);
    // Without known text on the clipboard, the paste would have nothing to insert and would prove
    // nothing.
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    Click(&editor, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(editor.toPlainText(), QStringLiteral("id"));
  }

 private:
  // Each script starts on a fresh copy of Text() with the cursor at its start; the name labels the
  // test row.
  static inline const Keys kKeys[] = {
      {"typing at the end",
       [](QWidget* b) {
         Click(b, Qt::Key_End, Qt::ControlModifier);
         QTest::keyClicks(b, QStringLiteral("abc"));
         Click(b, Qt::Key_Backspace);
       }},
      {"end of the long line",
       [](QWidget* b) {
         // The line ends in "id }": q goes in after "id" and Delete takes the space, leaving
         // "idq}".
         ToLine(b, 1);
         Click(b, Qt::Key_End);
         Click(b, Qt::Key_Left, Qt::NoModifier, 2);
         QTest::keyClicks(b, QStringLiteral("q"));
         Click(b, Qt::Key_Delete);
       }},
      {"selecting back and deleting",
       [](QWidget* b) {
         ToLine(b, 1);
         Click(b, Qt::Key_End);
         Click(b, Qt::Key_Left, Qt::ShiftModifier, 7);
         Click(b, Qt::Key_Delete);
       }},
      {"down keeps the column",
       [](QWidget* b) {
         // Starts after the "t" of "then" and passes through the long line to a line of only five
         // characters.
         Click(b, Qt::Key_Right, Qt::NoModifier, 7);
         Click(b, Qt::Key_Down, Qt::NoModifier, 2);
         QTest::keyClicks(b, QStringLiteral("!"));
         Click(b, Qt::Key_Up);
       }},
      {"a character outside the BMP",
       [](QWidget* b) {
         ToLine(b, 2);
         // Three presses cross x, the space and the whole surrogate pair; a cursor that moved by
         // UTF-16 units would stop inside the pair.
         Click(b, Qt::Key_Right, Qt::NoModifier, 3);
         Click(b, Qt::Key_Right, Qt::ShiftModifier);
         Click(b, Qt::Key_Backspace);
         Click(b, Qt::Key_Left);
         Click(b, Qt::Key_Left, Qt::ShiftModifier);
       }},
      {"enter, undo and redo",
       [](QWidget* b) {
         ToLine(b, 1);
         Click(b, Qt::Key_Right, Qt::NoModifier, 5);
         Click(b, Qt::Key_Return);
         QTest::keyClicks(b, QStringLiteral("zz"));
         // How many presses one undo takes back is the text box's choice, and the editor must
         // group them alike.
         Click(b, Qt::Key_Z, Qt::ControlModifier);
         Click(b, Qt::Key_Z, Qt::ControlModifier);
         Click(b, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
       }},
      {"cut and paste",
       [](QWidget* b) {
         // The selection stops before the line break, so the cut leaves an empty first line and
         // the paste fills the empty last one.
         Click(b, Qt::Key_End, Qt::ShiftModifier);
         Click(b, Qt::Key_X, Qt::ControlModifier);
         Click(b, Qt::Key_End, Qt::ControlModifier);
         Click(b, Qt::Key_V, Qt::ControlModifier);
       }},
      {"select all and type",
       [](QWidget* b) {
         Click(b, Qt::Key_A, Qt::ControlModifier);
         QTest::keyClicks(b, QStringLiteral("S"));
       }},
  };
};

}  // namespace Orvane

// Creates the application object the widgets need and runs the private slots as tests.
QTEST_MAIN(Orvane::ProgramEditorTest)
#include "program_editor_test.moc"
