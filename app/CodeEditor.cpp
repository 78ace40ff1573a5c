/*
 * Draws an editor's line-number margin and its marks: wavy underlines, line backgrounds and one
 * underlined stretch of text. Each setter replaces its own part of the state and calls Refresh,
 * which rebuilds all the marks as one list of extra selections. Refresh covers a window of lines
 * around the view and records it in markedFrom_ and markedTo_; scrolling and resizing go through
 * RefreshIfScrolled, which rebuilds when the view leaves that window. The margin is a child widget
 * that hands its painting back to the editor, where the text's geometry is known.
 */
#include "app/CodeEditor.h"

#include <QPainter>
#include <QTextBlock>
#include <QToolTip>

#include "app/Fonts.h"

namespace Orvane {
namespace {

class LineNumberArea : public QWidget {
 public:
  explicit LineNumberArea(CodeEditor* editor) : QWidget(editor), editor_(editor) {}
  QSize sizeHint() const override { return {editor_->LineNumberAreaWidth(), 0}; }

 protected:
  void paintEvent(QPaintEvent* event) override { editor_->PaintLineNumbers(event); }

 private:
  CodeEditor* editor_;
};

// The selection of a whole line, text and all.
QTextEdit::ExtraSelection LineSelection(QTextDocument* document, int line) {
  // Lines count from 1 and Qt's blocks from 0, hence line - 1. An empty line gives a cursor
  // without a selection, which Refresh tests for.
  QTextEdit::ExtraSelection selection;
  const QTextBlock block = document->findBlockByNumber(line - 1);
  selection.cursor = QTextCursor(block);
  selection.cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  return selection;
}

}  // namespace

CodeEditor::CodeEditor(QWidget* parent) : TextBox(parent), lineNumbers_(new LineNumberArea(this)) {
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setTabChangesFocus(true);
  setFont(ProgramFont());
  connect(this, &QPlainTextEdit::blockCountChanged, this, &CodeEditor::UpdateMargin);
  connect(this, &QPlainTextEdit::updateRequest, this, &CodeEditor::UpdateLineNumberArea);
  // The first margin is set by hand, after the font its width depends on; the signal comes only
  // when the number of lines changes.
  UpdateMargin();
}

int CodeEditor::LineNumberAreaWidth() const {
  int digits = 1;
  // One digit more for each division by ten: 1000 lines go 1000, 100, 10, 1 and give 4. At least
  // two digits are reserved, so the text does not shift when the tenth line is typed.
  for (int max = std::max(1, blockCount()); max >= 10; max /= 10) ++digits;
  return 10 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(digits, 2);
}

void CodeEditor::UpdateMargin() { setViewportMargins(LineNumberAreaWidth(), 0, 0, 0); }

void CodeEditor::UpdateLineNumberArea(const QRect& rect, int dy) {
  // On a scroll the margin's pixels move along with the text; otherwise just the strip beside the
  // changed text is painted again.
  if (dy != 0) {
    lineNumbers_->scroll(0, dy);
    RefreshIfScrolled();
  } else {
    lineNumbers_->update(0, rect.y(), lineNumbers_->width(), rect.height());
  }
  if (rect.contains(viewport()->rect())) UpdateMargin();
}

void CodeEditor::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  const QRect area = contentsRect();
  // The viewport's margin only reserves the space, so the number area has to be placed over it at
  // every resize. A taller view may also reach past the marked lines.
  lineNumbers_->setGeometry(QRect(area.left(), area.top(), LineNumberAreaWidth(), area.height()));
  RefreshIfScrolled();
}

void CodeEditor::PaintLineNumbers(QPaintEvent* event) {
  QPainter painter(lineNumbers_);
  const QPalette& colours = palette();
  painter.fillRect(event->rect(), colours.color(QPalette::AlternateBase));
  QTextBlock block = firstVisibleBlock();
  int number = block.blockNumber();
  // Block geometry is in document coordinates; contentOffset moves it to where the block stands in
  // the view. From here each block's top is the bottom of the one before, and the walk ends below
  // the area to paint.
  int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
  int bottom = top + qRound(blockBoundingRect(block).height());
  const int current = textCursor().blockNumber();
  while (block.isValid() && top <= event->rect().bottom()) {
    if (block.isVisible() && bottom >= event->rect().top()) {
      const bool problem = problems_.count(number + 1) > 0;
      // The problem colour wins over the current line's, so a problem stays visible under the
      // cursor.
      painter.setPen(problem             ? QColor(0xc6, 0x28, 0x28)
                     : number == current ? colours.color(QPalette::Text)
                                         : colours.color(QPalette::PlaceholderText));
      painter.drawText(0, top, lineNumbers_->width() - 5, fontMetrics().height(), Qt::AlignRight,
                       QString::number(number + 1));
    }
    block = block.next();
    top = bottom;
    bottom = top + qRound(blockBoundingRect(block).height());
    ++number;
  }
}

void CodeEditor::SetProblems(std::set<int> lines, std::function<QString(int)> describe) {
  problems_ = std::move(lines);
  // The function is kept and called later, when a tooltip is asked for, so whatever it refers to
  // must live until the next SetProblems.
  describe_ = std::move(describe);
  Refresh();
}

void CodeEditor::SetMarkedLines(std::vector<int> lines) {
  marked_ = std::move(lines);
  Refresh();
}

namespace {

// The UTF-16 offset in text of the character count-th from 0, or the text's end.
int CharacterOffset(const QString& text, int count) {
  int offset = 0;
  for (int k = 0; k < count && offset < text.size(); ++k) {
    // A surrogate pair is one character in two units: in "x😀ab" a count of 2 gives offset 3. A
    // high surrogate at the very end counts as one unit.
    offset += text[offset].isHighSurrogate() && offset + 1 < text.size() ? 2 : 1;
  }
  return offset;
}

}  // namespace

void CodeEditor::SetUnderlined(int line, int column, int length) {
  // Cleared first, so that a line of 0, a line past the end or an empty stretch leaves no
  // underline.
  underlineFrom_ = underlineTo_ = -1;
  const QTextBlock block = document()->findBlockByNumber(line - 1);
  if (line >= 1 && block.isValid()) {
    const QString text = block.text();
    const int from = CharacterOffset(text, column - 1);
    const int to = from + CharacterOffset(text.mid(from), length);
    if (to > from) {
      underlineFrom_ = block.position() + from;
      underlineTo_ = block.position() + to;
    }
  }
  Refresh();
}

QTextCursor CodeEditor::Underlined() const {
  if (underlineFrom_ < 0) return {};
  QTextCursor cursor(document());
  // The first call drops the anchor at the start and the second moves the position alone, which
  // makes the selection.
  cursor.setPosition(underlineFrom_);
  cursor.setPosition(underlineTo_, QTextCursor::KeepAnchor);
  return cursor;
}

// The marks go on the lines in view and a screenful either side, so that a grammar with a
// problem on each of thousands of lines costs a screenful of them; a scroll past what is marked
// marks again.
void CodeEditor::Refresh() {
  const int lines = document()->blockCount();
  const int first = firstVisibleBlock().blockNumber() + 1;
  // Both guards matter before the view has a size: the height of a line never divides by 0, and a
  // screen is at least one line.
  const int screen = std::max(1, viewport()->height() / std::max(1, fontMetrics().height()));
  markedFrom_ = std::max(1, first - screen);
  markedTo_ = std::min(lines, first + 2 * screen);
  QList<QTextEdit::ExtraSelection> selections;
  for (const int line : marked_) {
    if (line < markedFrom_ || line > markedTo_) continue;
    QTextEdit::ExtraSelection selection = LineSelection(document(), line);
    selection.format.setBackground(QColor(0xff, 0xf1, 0xa8));
    selection.format.setProperty(QTextFormat::FullWidthSelection, true);
    // A full-width mark belongs to the cursor's line, not to selected text, so an empty line gets
    // its background too.
    selection.cursor.clearSelection();
    selections.append(selection);
  }
  // The set is sorted, so the walk starts at the window's first problem and stops after its last,
  // whatever the total.
  for (auto it = problems_.lower_bound(markedFrom_); it != problems_.end() && *it <= markedTo_;
       ++it) {
    QTextEdit::ExtraSelection selection = LineSelection(document(), *it);
    if (!selection.cursor.hasSelection()) continue;
    selection.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    selection.format.setUnderlineColor(QColor(0xd3, 0x2f, 0x2f));
    selections.append(selection);
  }
  if (underlineFrom_ >= 0 && underlineTo_ <= document()->characterCount()) {
    QTextEdit::ExtraSelection selection;
    selection.cursor = Underlined();
    selection.format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    selection.format.setUnderlineColor(QColor(0xc6, 0x28, 0x28));
    selection.format.setBackground(QColor(0xfd, 0xe0, 0xdc));
    selections.append(selection);
  }
  setExtraSelections(selections);
  lineNumbers_->update();
}

void CodeEditor::RefreshIfScrolled() {
  const int first = firstVisibleBlock().blockNumber() + 1;
  const int screen = std::max(1, viewport()->height() / std::max(1, fontMetrics().height()));
  const int lines = document()->blockCount();
  // In the window 61 to 181 with a 40-line screen, the top line can move from 61 to 141 before the
  // marks are made again. Capping at the last line keeps the end of the text from asking for it at
  // every scroll.
  if (first < markedFrom_ || std::min(lines, first + screen) > markedTo_) Refresh();
}

void CodeEditor::GoToLine(int line) {
  // A line below 1 goes to the first line; one past the end does nothing.
  const QTextBlock block = document()->findBlockByNumber(std::max(0, line - 1));
  if (!block.isValid()) return;
  setTextCursor(QTextCursor(block));
  centerCursor();
  setFocus();
}

bool CodeEditor::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QPoint at = viewport()->mapFromGlobal(help->globalPos());
    const int line = cursorForPosition(at).blockNumber() + 1;
    // Over the margin x is negative, and no text shows there even beside a problem line.
    if (problems_.count(line) > 0 && describe_ && at.x() >= 0) {
      QToolTip::showText(help->globalPos(), describe_(line), this);
    } else {
      QToolTip::hideText();
      event->ignore();
    }
    return true;
  }
  return QPlainTextEdit::event(event);
}

}  // namespace Orvane
