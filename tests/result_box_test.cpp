/*
 * Holds the ResultBox widget to the behaviour of Qt's QPlainTextEdit and drives it with keys,
 * mouse and context menu. The wrapping tests lay the same text out in both widgets at one size and
 * compare the positions where lines begin, so no pixel widths are written down. The selection and
 * scrolling tests send events to a shown box and read back its selection, scroll bar and
 * clipboard. Slots ending in _data fill the rows that the slot of the same name then runs through,
 * one call per row with a new box.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include "app/ResultBox.h"

namespace Orvane {
namespace {

// The size of the window's result box.
constexpr int kWidth = 313;
constexpr int kHeight = 201;

// Gives both kinds of box the same room for text. Pinning the scroll bars keeps the width from
// changing with the length of the text, which would wrap the two differently.
void Place(QAbstractScrollArea& box) {
  box.resize(kWidth, kHeight);
  box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  box.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// Where a text box of the same size, font and wrapping begins each line it shows.
QList<int> TextBoxLineStarts(const QString& text, QTextOption::WrapMode mode) {
  QPlainTextEdit edit;
  Place(edit);
  edit.setWordWrapMode(mode);
  edit.setPlainText(text);
  edit.show();
  QCoreApplication::processEvents();
  QList<int> starts;
  for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
    edit.document()->documentLayout()->blockBoundingRect(block);  // lays the block out
    const QTextLayout* layout = block.layout();
    for (int i = 0; i < layout->lineCount(); ++i) {
      // A layout counts from the start of its own block, so the block's position is added: in
      // "ab\nab cd" the second block starts at 3, and its first line gives 3 + 0.
      starts.append(block.position() + layout->lineAt(i).textStart());
    }
    // A block whose layout has no lines still counts as one line, so that the list stays in step
    // with the box's own count.
    if (layout->lineCount() == 0) starts.append(block.position());
  }
  return starts;
}

// The box's side of the comparison, in the same form as TextBoxLineStarts: positions in the whole
// text, in line order.
QList<int> LineStarts(const ResultBox& box) {
  QList<int> starts;
  for (int i = 0; i < box.lineCount(); ++i) starts.append(box.lineStart(i));
  return starts;
}

QPoint PointOnLine(const ResultBox& box, int line, int x) {
  const int height = QFontMetrics(box.font()).height();
  return QPoint(x, 4 + (line - box.firstVisibleLine()) * height + height / 2);
}

}  // namespace

class ResultBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void WrapsAsATextBox_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mode");
    const int usual = QTextOption::WrapAtWordBoundaryOrAnywhere;
    const int anywhere = QTextOption::WrapAnywhere;
    // Both renderings end in a space, so that repeated copies stay separate words and can break
    // between them.
    const QString compact = QStringLiteral(
        "[if [id [+ id]] then id else [while [id [* id]] do "
        "[{ [id [, id]] }]]] ");
    const QString labelled = QStringLiteral("S[if E[T[F[id] T'[#]] E'[+ T[F[id] T'[#]] E'[#]]] ");
    QTest::newRow("words") << QStringLiteral("word ").repeated(200) << usual;
    QTest::newRow("compact rendering") << compact.repeated(12) << usual;
    QTest::newRow("labelled rendering") << labelled.repeated(12) << usual;
    QTest::newRow("a word longer than the line")
        << QStringLiteral("x").repeated(300) + QStringLiteral(" tail ") +
               QStringLiteral("[E[T[F]]]").repeated(40)
        << usual;
    QTest::newRow("hyphens and bars")
        << QStringLiteral("left-hand-side|right|-1|x-2 ").repeated(12) << usual;
    // The run of 200 spaces is far wider than the box, so the row settles where "cd" begins after
    // spaces that do not fit.
    QTest::newRow("spaces hang at the edge")
        << QStringLiteral("ab") + QStringLiteral(" ").repeated(200) + QStringLiteral("cd") << usual;
    QTest::newRow("lines and empty lines")
        << QStringLiteral("----RESULT----\n\n") + compact.repeated(5) +
               QStringLiteral("\n\n----RESULT----\n\n") + labelled.repeated(5)
        << usual;
    QTest::newRow("japanese")
        << QStringLiteral("$$ トークン[  ]は文法中に存在しません ").repeated(8) << usual;
    QTest::newRow("anywhere, words") << QStringLiteral("word ").repeated(200) << anywhere;
    QTest::newRow("anywhere, renderings")
        << compact.repeated(6) + QStringLiteral("\n") + labelled.repeated(6) << anywhere;
  }
  void WrapsAsATextBox() {
    QFETCH(QString, text);
    QFETCH(int, mode);
    // The mode travels through the test table as an int and becomes the enum again here.
    const auto wrap = QTextOption::WrapMode(mode);
    ResultBox box;
    Place(box);
    box.setWordWrapMode(wrap);
    box.setPlainText(text);
    box.show();
    // Lets pending show and resize events run first, so the line starts are read at the final
    // width.
    QCoreApplication::processEvents();
    QCOMPARE(LineStarts(box), TextBoxLineStarts(text, wrap));
  }

  // A paragraph too long to be wrapped by Qt's own layout wraps as a text box would: at an
  // ideographic space as at a space, around characters outside the BMP and combining marks.
  // Its beginning, compared with a text box's wrapping of that beginning alone.
  void WrapsALongParagraphAsATextBox_data() {
    QTest::addColumn<QString>("unit");
    QTest::newRow("ideographic spaces")
        << QStringLiteral("word\u3000wo\u3000abcdefg\u3000x\u3000\u3000lexer\u3000");
    QTest::newRow("outside the BMP")
        << QStringLiteral("ab\U0001F34E\U00020BB7 \U0001F34Ecd x\U0001F34E\U0001F34E\U0001F34E ");
    QTest::newRow("combining marks") << QStringLiteral("cafe\u0301 nai\u0308ve e\u0301\u0301 x ");
  }
  void WrapsALongParagraphAsATextBox() {
    QFETCH(QString, unit);
    // Rounds up to whole copies, so the paragraph is longer than 200001 UTF-16 units whatever the
    // unit's size. For the 25-unit row: 200001 / 25 + 1 = 8001 copies, 200025 units.
    const QString paragraph = unit.repeated(200001 / int(unit.size()) + 1);
    ResultBox box;
    Place(box);
    box.setPlainText(paragraph);
    box.show();
    QCoreApplication::processEvents();
    // Thirty whole copies, so the cut never falls inside a surrogate pair or between a letter and
    // its combining mark.
    const QString beginning = paragraph.left(30 * int(unit.size()));
    QList<int> expected = TextBoxLineStarts(beginning, QTextOption::WrapAtWordBoundaryOrAnywhere);
    expected.removeLast();  // the beginning's last line is cut short
    // Guards against an empty comparison: with too few lines the prefix test below would prove
    // little.
    QVERIFY(expected.size() > 5);
    QCOMPARE(LineStarts(box).mid(0, expected.size()), expected);
  }

  // WrapsALongParagraphAsATextBox sets no mode on its box and relies on this default being the one
  // it compares with.
  void WrapsAsATextBoxDoesByDefault() {
    QCOMPARE(ResultBox().wordWrapMode(), QPlainTextEdit().wordWrapMode());
  }

  // The keys start from position 0 of a new text. In "down keeps the column", Right goes to 1 and
  // Shift+Down to column 1 of the second line, position 4, which selects "b\na".
  void KeysSelect_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("selected");
    const QString lines = QStringLiteral("ab\nab cd\n\nab");
    QTest::newRow("a line") << lines << QStringList{"Ctrl+Home", "Shift+End"} << "ab";
    QTest::newRow("down keeps the column") << lines << QStringList{"Right", "Shift+Down"} << "b\na";
    // Ctrl+End is column 2 of the last line, position 12. The empty line at 9 has no column 2, yet
    // the next Up must return to it, position 5, rather than to column 0.
    QTest::newRow("up over an empty line keeps the column")
        << lines << QStringList{"Ctrl+End", "Shift+Up", "Shift+Up"} << " cd\n\nab";
    QTest::newRow("to the end") << lines << QStringList{"Ctrl+Shift+End"} << lines;
    QTest::newRow("back from the end") << lines << QStringList{"Ctrl+End", "Shift+Home"} << "ab";
    QTest::newRow("a word") << lines << QStringList{"Down", "Home", "Ctrl+Shift+Right"} << "ab";
    QTest::newRow("all") << lines << QStringList{"Down", "Ctrl+A"} << lines;
    // Shift+Right leaves the cursor at 1, and the plain Right must go on from there to 2, not
    // merely drop the selection. The last key then takes the line break between 2 and 3.
    QTest::newRow("a move drops the selection")
        << lines << QStringList{"Shift+Right", "Right", "Shift+Right"} << "\n";
    // The character takes two UTF-16 units, and one key press must step over both; half of it must
    // never be selected.
    QTest::newRow("a character beyond the basic plane")
        << QStringLiteral("a\U0001F600b") << QStringList{"Shift+Right", "Shift+Right"}
        << QStringLiteral("a\U0001F600");
    QTest::newRow("left over it") << QStringLiteral("a\U0001F600b")
                                  << QStringList{"Ctrl+End", "Shift+Left", "Shift+Left"}
                                  << QStringLiteral("\U0001F600b");
    // Besides leaving the text alone, these keys must leave the cursor at the start, or the final
    // Ctrl+Shift+End would select less than the whole text.
    QTest::newRow("typing changes nothing")
        << lines << QStringList{"x", "Del", "Backspace", "Return", "Ctrl+V", "Ctrl+Shift+End"}
        << lines;
  }
  void KeysSelect() {
    QFETCH(QString, text);
    QFETCH(QStringList, keys);
    QFETCH(QString, selected);
    ResultBox box;
    Place(box);
    box.setPlainText(text);
    box.show();
    // Key events go to the widget with focus, so the window has to be on screen before focus is
    // set and keys are sent.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.setFocus();
    for (const QString& key : keys) QTest::keySequence(&box, QKeySequence(key));
    QCOMPARE(box.selectedText(), selected);
    QCOMPARE(box.toPlainText(), text);
    QTest::keySequence(&box, QKeySequence::Copy);
    if (!selected.isEmpty()) QCOMPARE(QGuiApplication::clipboard()->text(), selected);
  }

  // The end of a result of megabytes, one paragraph, is reached and drawn.
  void ScrollsToTheEnd_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mode");
    // 400000 copies of five characters make one paragraph of about two million characters.
    QTest::newRow("one long paragraph")
        << QStringLiteral("----RESULT----\n\n{ ") + QStringLiteral("id , ").repeated(400000) +
               QStringLiteral("end")
        << int(QTextOption::WrapAnywhere);
    QTest::newRow("one long paragraph with japanese")
        << QStringLiteral("$$ トークン[ 変換 ]は文法中に存在しません ").repeated(30000) +
               QStringLiteral("end")
        << int(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTest::newRow("many lines") << QStringLiteral("line\n").repeated(50000) + QStringLiteral("end")
                                << int(QTextOption::WrapAtWordBoundaryOrAnywhere);
  }
  void ScrollsToTheEnd() {
    QFETCH(QString, text);
    QFETCH(int, mode);
    ResultBox box;
    Place(box);
    box.setWordWrapMode(QTextOption::WrapMode(mode));
    box.setPlainText(text);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.setFocus();
    QVERIFY(box.lineCount() > 10000);
    QTest::keySequence(&box, QKeySequence(QStringLiteral("Ctrl+End")));
    QScrollBar* bar = box.verticalScrollBar();
    QCOMPARE(bar->value(), bar->maximum());
    // The bar counts lines, not pixels: its maximum is the first visible line when the last page
    // is shown.
    QCOMPARE(bar->maximum(), box.lineCount() - bar->pageStep());
    QVERIFY(box.firstVisibleLine() + bar->pageStep() == box.lineCount());
    // The cursor is still at the end from Ctrl+End, so this selects exactly the last wrapped line,
    // which must match the text from lineStart onwards.
    QTest::keySequence(&box, QKeySequence(QStringLiteral("Shift+Home")));
    QVERIFY(box.selectedText().endsWith(QStringLiteral("end")));
    QCOMPARE(box.selectedText(), text.mid(box.lineStart(box.lineCount() - 1)));
    // The last line is drawn: the box's picture is not blank where it stands.
    const QImage picture = box.viewport()->grab().toImage();
    const QPoint last = PointOnLine(box, box.lineCount() - 1, 0);
    bool inked = false;
    // Walks the pixel row through the middle of the last line and takes the rightmost pixel as the
    // ground; a single pixel of another colour is enough.
    for (int x = 0; x < picture.width() && !inked; ++x) {
      inked = picture.pixelColor(x, last.y()) != picture.pixelColor(picture.width() - 1, last.y());
    }
    QVERIFY(inked);
    QTest::keySequence(&box, QKeySequence(QStringLiteral("Ctrl+Home")));
    QCOMPARE(bar->value(), 0);
  }

  void MouseSelects() {
    ResultBox box;
    Place(box);
    box.setPlainText(QStringLiteral("----RESULT----\n\nabc def"));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QWidget* view = box.viewport();
    // The press falls at the left edge, before the first character. The release at x = 280 lies
    // beyond the line's text and must stop at its end, without taking the line break.
    QTest::mousePress(view, Qt::LeftButton, {}, PointOnLine(box, 0, 4));
    QTest::mouseMove(view, PointOnLine(box, 0, 280));
    QTest::mouseRelease(view, Qt::LeftButton, {}, PointOnLine(box, 0, 280));
    QCOMPARE(box.selectedText(), QStringLiteral("----RESULT----"));
    // Shift+click keeps the anchor that the press set at position 0 and moves only the other end,
    // so the selection grows to the whole text.
    QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, PointOnLine(box, 2, 280));
    QCOMPARE(box.selectedText(), box.toPlainText());
    QTest::mouseDClick(view, Qt::LeftButton, {}, PointOnLine(box, 2, 6));
    QCOMPARE(box.selectedText(), QStringLiteral("abc"));
    // Below the last line is the last line.
    QTest::mouseClick(view, Qt::LeftButton, {}, PointOnLine(box, 0, 4));
    QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, QPoint(280, kHeight - 10));
    QCOMPARE(box.selectedText(), box.toPlainText());
  }

  void ContextMenuCopies() {
    ResultBox box;
    box.setPlainText(QStringLiteral("ab cd"));
    // Finds an action by its object name, which does not depend on the wording of the menu. Gives
    // nullptr when there is none.
    auto actionNamed = [](QMenu* menu, const QString& name) -> QAction* {
      for (QAction* action : menu->actions()) {
        if (action->objectName() == name) return action;
      }
      return nullptr;
    };
    // The caller owns the menu, and its actions go with it, so copy has to be looked up again once
    // the menu is replaced.
    std::unique_ptr<QMenu> menu(box.createStandardContextMenu(QPoint()));
    QAction* copy = actionNamed(menu.get(), QStringLiteral("edit-copy"));
    QVERIFY(copy != nullptr);
    QVERIFY(!copy->isEnabled());
    actionNamed(menu.get(), QStringLiteral("select-all"))->trigger();
    QCOMPARE(box.selectedText(), QStringLiteral("ab cd"));
    // A new menu is made after selecting, as this one's Copy must reflect the selection present at
    // its creation.
    menu.reset(box.createStandardContextMenu(QPoint()));
    copy = actionNamed(menu.get(), QStringLiteral("edit-copy"));
    QVERIFY(copy->isEnabled());
    // Emptied first, so the text found afterwards can only come from the triggered action.
    QGuiApplication::clipboard()->clear();
    copy->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("ab cd"));
  }

  // A new text starts at its top, with nothing selected.
  void NewTextStartsAtTheTop() {
    ResultBox box;
    Place(box);
    box.setPlainText(QStringLiteral("line\n").repeated(1000));
    box.show();
    // Leaves both a selection and a scroll position behind, so that the second setPlainText has
    // something to reset.
    box.selectAll();
    box.verticalScrollBar()->setValue(500);
    box.setPlainText(QStringLiteral("other\n").repeated(1000));
    QCOMPARE(box.firstVisibleLine(), 0);
    QCOMPARE(box.selectedText(), QString());
    box.clear();
    // An empty text still counts as one line, with nothing to scroll.
    QCOMPARE(box.lineCount(), 1);
    QCOMPARE(box.verticalScrollBar()->maximum(), 0);
  }
};

}  // namespace Orvane

// Supplies main with a QApplication, which widgets need, and runs the private slots. The class is
// declared in a .cpp file, so its generated moc code has to be included below.
QTEST_MAIN(Orvane::ResultBoxTest)
#include "result_box_test.moc"
