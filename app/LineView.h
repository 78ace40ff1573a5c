#pragma once

#include <QAbstractScrollArea>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <QTextLayout>
#include <optional>
#include <vector>

class QKeyEvent;
class QMouseEvent;

namespace Orvane {

// What the program editor and the result box share: a scroll area that shows a text row by row,
// every row of one height, the vertical bar counting rows; only the rows in view are laid out,
// each on one row of Qt's layout when it is drawn; a selection from an anchor to the caret; and
// the caret moved by the keys of a text box, from one table.
//
// A subclass says how many rows it has, how high they are, where a position is drawn and which
// position a row holds at an x, and moves its caret; the moves Up, Down and the pages keep the x
// the caret had when they began.
class LineView : public QAbstractScrollArea {
 public:
  explicit LineView(QWidget* parent = nullptr);

  // A caret move of a text box, which a key asks for with or without extending the selection.
  enum class CaretMove {
    NextCharacter,
    PreviousCharacter,
    NextWord,
    PreviousWord,
    NextLine,
    PreviousLine,
    NextPage,
    PreviousPage,
    StartOfLine,
    EndOfLine,
    StartOfText,
    EndOfText,
  };
  struct CaretKey {
    CaretMove Move;
    bool Select;  // the selection grows to the new place
  };
  // The move a key asks for, as the platform's keys for a text box name it; none for any other.
  static std::optional<CaretKey> CaretKeyOf(const QKeyEvent& event);

 protected:
  // As a text box's document: the room around the text, a TAB's stop, the caret's width.
  static constexpr int kMargin = 4;
  static constexpr double kTabStop = 80;
  static constexpr int kCaretWidth = 1;

  virtual int RowCount() const = 0;
  virtual double LineHeight() const = 0;
  // The x of a text position in its row, from the row's start.
  virtual double XOf(int position) const = 0;
  // The position a row holds nearest x, the row clamped to the rows there are.
  virtual int PositionInRow(int row, double x) const = 0;
  virtual int CaretPosition() const = 0;
  virtual void MoveCaret(int position, bool keepAnchor) = 0;
  // The text position drawn nearest a point of the viewport.
  virtual int PositionAt(const QPoint& point) const = 0;

  // A click puts the caret (Shift: extends the selection) and a drag extends it, as in a text box.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

  // The run of characters other than white space that holds position, or ends at it: where a
  // double click's word begins and ends.
  static int RunStart(QStringView text, int position);
  static int RunEnd(QStringView text, int position);

  // The rows in view: the first is the vertical bar's value.
  int FirstRow() const;
  int VisibleRows() const;
  // One past the last row drawn, a part of a row below the others included.
  int EndOfRowsInView() const;
  // The row at a y of the viewport, not clamped, and the y where a row's top is drawn.
  int RowAt(double y) const;
  double RowTop(int row) const;
  // The vertical bar's range and page after a change of rows or height.
  void UpdateRowBar() const;
  // Scrolls the least that puts a row in view.
  void ShowRow(int row);
  // Moves the caret to a row at the x the vertical moves keep.
  void MoveToRow(int row, bool keepAnchor);
  void ForgetGoal() { goalX_ = -1; }

  // Lays out text on one row at (0, 0), in the view's font with its TAB stops; a preedit is put
  // at preeditAt with its formats.
  void LayOutRow(QTextLayout& layout, const QString& text, const QString& preedit = QString(),
                 int preeditAt = 0,
                 const QList<QTextLayout::FormatRange>& preeditFormats = {}) const;
  // Adds format over [from, to) of the text to the formats of a row holding [start, end):
  // nothing when they do not meet; a stretch that runs on past the row's end reaches reach.
  static void AddFormat(QList<QTextLayout::FormatRange>& formats, int from, int to, int start,
                        int end, int reach, const QTextCharFormat& format);

  // A UTF-16 unit's advance in the view's font, measured once until the font changes.
  double Advance(char16_t unit) const {
    if (advances_.empty()) advances_.assign(0x10000, -1.0f);
    float& known = advances_[unit];
    if (known < 0) known = Measure(unit);
    return known;
  }
  void ForgetAdvances() const { advances_.clear(); }

 private:
  float Measure(char16_t unit) const;

  double goalX_ = -1;  // the x Up, Down and the pages keep, -1 when it is taken from the caret
  bool dragging_ = false;
  mutable std::vector<float> advances_;  // by UTF-16 unit, -1 unknown
};

}  // namespace Orvane
