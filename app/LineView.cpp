/*
 * Turns keys, clicks and scroll values into rows and text positions, and lays out a single row of
 * text on request. The vertical bar's value is the first row in view and the row arithmetic rests
 * on it, so UpdateRowBar has to run after the row count or height changes. Clicks and drags go
 * through PositionAt to MoveCaret, both supplied by the subclass. Vertical moves go through
 * MoveToRow, which keeps one x in goalX_ until ForgetGoal drops it.
 */
#include "app/LineView.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace Orvane {
namespace {

// Every key a text box moves its caret by, as the platform names them.
struct CaretBinding {
  QKeySequence::StandardKey Key;
  LineView::CaretMove Move;
  bool Select;
};

using Move = LineView::CaretMove;
// Searched from the top, the first match winning. The keys for a line and for a block give the
// same moves, so a subclass handles one start and one end.
constexpr CaretBinding kCaretKeys[] = {
    {QKeySequence::MoveToNextChar, Move::NextCharacter, false},
    {QKeySequence::SelectNextChar, Move::NextCharacter, true},
    {QKeySequence::MoveToPreviousChar, Move::PreviousCharacter, false},
    {QKeySequence::SelectPreviousChar, Move::PreviousCharacter, true},
    {QKeySequence::MoveToNextWord, Move::NextWord, false},
    {QKeySequence::SelectNextWord, Move::NextWord, true},
    {QKeySequence::MoveToPreviousWord, Move::PreviousWord, false},
    {QKeySequence::SelectPreviousWord, Move::PreviousWord, true},
    {QKeySequence::MoveToNextLine, Move::NextLine, false},
    {QKeySequence::SelectNextLine, Move::NextLine, true},
    {QKeySequence::MoveToPreviousLine, Move::PreviousLine, false},
    {QKeySequence::SelectPreviousLine, Move::PreviousLine, true},
    {QKeySequence::MoveToNextPage, Move::NextPage, false},
    {QKeySequence::SelectNextPage, Move::NextPage, true},
    {QKeySequence::MoveToPreviousPage, Move::PreviousPage, false},
    {QKeySequence::SelectPreviousPage, Move::PreviousPage, true},
    {QKeySequence::MoveToStartOfLine, Move::StartOfLine, false},
    {QKeySequence::SelectStartOfLine, Move::StartOfLine, true},
    {QKeySequence::MoveToStartOfBlock, Move::StartOfLine, false},
    {QKeySequence::SelectStartOfBlock, Move::StartOfLine, true},
    {QKeySequence::MoveToEndOfLine, Move::EndOfLine, false},
    {QKeySequence::SelectEndOfLine, Move::EndOfLine, true},
    {QKeySequence::MoveToEndOfBlock, Move::EndOfLine, false},
    {QKeySequence::SelectEndOfBlock, Move::EndOfLine, true},
    {QKeySequence::MoveToStartOfDocument, Move::StartOfText, false},
    {QKeySequence::SelectStartOfDocument, Move::StartOfText, true},
    {QKeySequence::MoveToEndOfDocument, Move::EndOfText, false},
    {QKeySequence::SelectEndOfDocument, Move::EndOfText, true},
};

}  // namespace

LineView::LineView(QWidget* parent) : QAbstractScrollArea(parent) {
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  viewport()->setCursor(Qt::IBeamCursor);
  verticalScrollBar()->setSingleStep(1);
}

std::optional<LineView::CaretKey> LineView::CaretKeyOf(const QKeyEvent& event) {
  for (const CaretBinding& binding : kCaretKeys) {
    if (event.matches(binding.Key)) return CaretKey{binding.Move, binding.Select};
  }
  return std::nullopt;
}

int LineView::FirstRow() const { return verticalScrollBar()->value(); }

int LineView::VisibleRows() const {
  // Whole rows only: 110 pixels with rows of 20 give (110 - 4) / 20 = 5. At least 1, so that a
  // very low view still has a page to scroll by.
  return std::max(1, static_cast<int>((viewport()->height() - kMargin) / LineHeight()));
}

int LineView::EndOfRowsInView() const {
  return std::min(RowCount(), FirstRow() + VisibleRows() + 1);
}

int LineView::RowAt(double y) const {
  // Rounds down, not towards zero: with rows of 20, y = 2 gives -0.1 and so the row before the
  // first, where a plain cast would give the first row itself.
  return FirstRow() + static_cast<int>(std::floor((y - kMargin) / LineHeight()));
}

double LineView::RowTop(int row) const { return kMargin + (row - FirstRow()) * LineHeight(); }

void LineView::UpdateRowBar() const {
  QScrollBar* bar = verticalScrollBar();
  const int visible = VisibleRows();
  // The last value puts the last row at the bottom: 100 rows with 20 visible give 0 to 80. When
  // all rows fit, the range is 0 to 0.
  bar->setRange(0, std::max(0, RowCount() - visible));
  bar->setPageStep(visible);
}

void LineView::ShowRow(int row) {
  QScrollBar* bar = verticalScrollBar();
  if (row < bar->value()) {
    bar->setValue(row);
  } else if (row >= bar->value() + VisibleRows()) {
    // Makes the row the last whole one in view: with 10 visible from row 0, row 12 scrolls to 3,
    // which shows 3 to 12.
    bar->setValue(row - VisibleRows() + 1);
  }
}

void LineView::MoveToRow(int row, bool keepAnchor) {
  // Taken from the caret only at the first of a series of vertical moves, so passing through a
  // short row does not pull the caret left for good.
  if (goalX_ < 0) goalX_ = XOf(CaretPosition());
  const double goal = goalX_;
  MoveCaret(PositionInRow(row, goal), keepAnchor);
  // Put back in case MoveCaret forgets the goal, as it may for other moves.
  goalX_ = goal;
}

void LineView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  ForgetGoal();
  dragging_ = true;
  MoveCaret(PositionAt(event->position().toPoint()), (event->modifiers() & Qt::ShiftModifier) != 0);
}

void LineView::mouseMoveEvent(QMouseEvent* event) {
  // Moves count only after a left press in this view; the anchor stays where that press left it.
  if (!dragging_) return;
  MoveCaret(PositionAt(event->position().toPoint()), true);
}

void LineView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragging_ = false;
}

// In "ab cd", position 4 gives 3 here and 5 from RunEnd. Between two spaces both return the
// position itself, an empty run. The position must lie within 0 and the text's size.
int LineView::RunStart(QStringView text, int position) {
  while (position > 0 && !text[position - 1].isSpace()) --position;
  return position;
}

int LineView::RunEnd(QStringView text, int position) {
  while (position < text.size() && !text[position].isSpace()) ++position;
  return position;
}

void LineView::LayOutRow(QTextLayout& layout, const QString& text, const QString& preedit,
                         int preeditAt,
                         const QList<QTextLayout::FormatRange>& preeditFormats) const {
  layout.setText(text);
  layout.setFont(font());
  QTextOption option(Qt::AlignLeft);
  option.setWrapMode(QTextOption::NoWrap);
  option.setTabStopDistance(kTabStop);
  layout.setTextOption(option);
  // Keeps the shaped text after endLayout, so drawing and asking for x positions need not shape it
  // again.
  layout.setCacheEnabled(true);
  if (!preedit.isEmpty()) {
    layout.setPreeditArea(preeditAt, preedit);
    QList<QTextLayout::FormatRange> formats;
    for (QTextLayout::FormatRange range : preeditFormats) {
      // The formats count from the preedit's start, the layout from the row's: with the preedit at
      // 3, a range at 0 moves to 3.
      range.start += preeditAt;
      formats.append(range);
    }
    layout.setFormats(formats);
  }
  layout.beginLayout();
  QTextLine row = layout.createLine();
  if (row.isValid()) row.setPosition(QPointF(0, 0));
  layout.endLayout();
}

// The result counts from the row's start. For a row [10, 20) with reach 21, a stretch [15, 30)
// gives start 5 and length 21 - 10 - 5 = 6, one more than the row's own text. A stretch beginning
// exactly at end is let through, and its length is then what reach adds.
void LineView::AddFormat(QList<QTextLayout::FormatRange>& formats, int from, int to, int start,
                         int end, int reach, const QTextCharFormat& format) {
  if (from >= to || to <= start || from > end) return;
  QTextLayout::FormatRange range;
  range.start = std::max(from, start) - start;
  range.length = std::min(to, reach) - start - range.start;
  range.format = format;
  formats.append(range);
}

// As a string, not as a QChar: a character the font lacks is measured in the font that draws it.
float LineView::Measure(char16_t unit) const {
  return static_cast<float>(QFontMetricsF(font()).horizontalAdvance(QString(QChar(unit))));
}

}  // namespace Orvane
