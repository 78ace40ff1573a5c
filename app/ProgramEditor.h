#pragma once

#include <QBasicTimer>
#include <QString>
#include <QTextCursor>
#include <QTextLayout>
#include <utility>
#include <vector>

#include "app/LineView.h"

class QMenu;
class QTextDocument;

namespace Orvane {

// A plain text editor, with line numbers in a margin, that lays out only what is in view: a line
// of megabytes (a million tokens written on one line) costs a screenful of it per keystroke and
// per paint, where a text box shapes and draws the whole line each time.
//
// The text lives in a QTextDocument, as in a text box: its undo and redo, its modified state and
// its cursors are the document's own, and nothing lays the document out. Each line is one row of
// the font's line spacing. A line up to a few thousand characters is laid out whole, by Qt,
// when it is drawn; a longer one in slices of about a thousand, each drawn where the advances of
// the characters before it (measured once per font) put it.
//
// Typing, Backspace and Delete, Enter, the arrows with Shift and Ctrl, Home and End, the pages,
// the mouse (a click, a drag, a double click for a word, the middle button's paste), the input
// method's preedit, undo and redo, cut, copy, paste and select all, and the context menu of a
// text box are a text box's. Tab moves the focus on. A screen reader finds an editable text.
class ProgramEditor : public LineView {
  Q_OBJECT

 public:
  explicit ProgramEditor(QWidget* parent = nullptr);
  ~ProgramEditor() override;

  QTextDocument* document() const { return doc_; }
  QTextCursor textCursor() const { return cursor_; }
  void setTextCursor(const QTextCursor& cursor);
  // Start, End, StartOfBlock, EndOfBlock and their line forms.
  void moveCursor(QTextCursor::MoveOperation operation,
                  QTextCursor::MoveMode mode = QTextCursor::MoveAnchor);
  void setPlainText(const QString& text);
  QString toPlainText() const;
  void insertPlainText(const QString& text);
  bool isReadOnly() const { return readOnly_; }
  void setReadOnly(bool readOnly);

  // Underlines length characters from a 1-based line and column (counted in characters, as the
  // core places a token), such as the token a parse stopped at; a line of 0 clears it.
  void SetUnderlined(int line, int column, int length);
  // Underlines every mark at once, as SetUnderlined does one: the errors of a recovering run.
  struct Mark {
    int Line;
    int Column;
    int Length;
  };
  void SetUnderlinedAll(const std::vector<Mark>& marks);
  // The document positions underlined by SetUnderlinedAll, [from, to) in order.
  const std::vector<std::pair<int, int>>& UnderlinedAll() const { return underlines_; }
  // The underlined text as a selection, or none.
  QTextCursor Underlined() const;
  // Puts the cursor at the start of the 1-based line and shows it in the middle.
  void GoToLine(int line);
  // The 0-based line at the top of the view.
  int FirstVisibleLine() const { return FirstRow(); }
  // Where the cursor is drawn, or where it would be at a document position, in the viewport.
  QRect cursorRect() const;
  QRect PositionRect(int position) const;
  // The document position drawn nearest a viewport point.
  int PositionAt(const QPoint& point) const override;
  QMenu* createStandardContextMenu();

  int LineNumberAreaWidth() const;
  void PaintLineNumbers(QPaintEvent* event);

 public slots:
  void undo();
  void redo();
  void cut();
  void copy();
  void paste();
  void selectAll();

 signals:
  void textChanged();
  void cursorPositionChanged();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  void timerEvent(QTimerEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  friend class ProgramEditorLayout;
  struct Slices;

  void DocumentChanged(int from, int removed, int added);
  int RowCount() const override;
  double LineHeight() const override;
  // The x of a document position within its line, from the line's start.
  double XOf(int position) const override;
  int PositionInRow(int row, double x) const override;
  int CaretPosition() const override { return cursor_.position(); }
  void MoveCaret(int position, bool keepAnchor) override { MoveTo(position, keepAnchor); }
  void UpdateScrollBars();
  void UpdateMargin();
  // A line's slices, made again when its text changed.
  const Slices& SlicesOf(const QTextBlock& block) const;
  bool IsLong(const QTextBlock& block) const;
  // Lays out a line's slice k (a short line is one slice): its text, with the preedit where
  // the cursor is, laid out on one row.
  void LayOutSlice(const QTextBlock& block, int slice, QTextLayout& layout) const;
  int SliceCount(const QTextBlock& block) const;
  int SliceStart(const QTextBlock& block, int slice) const;
  double SliceX(const QTextBlock& block, int slice) const;
  int SliceAt(const QTextBlock& block, int position) const;  // position in the line
  double LineWidth(const QTextBlock& block) const;
  double PreeditWidth() const;
  int PositionInLine(const QTextBlock& block, double x) const;
  QTextBlock BlockAtRow(int row) const;

  void MoveTo(int position, bool keepAnchor);
  void EnsureCursorVisible();
  void CursorMoved();
  int NextCharacter(int position) const;  // the next grapheme's start, for Delete and Right
  int PreviousCharacter(int position) const;
  int WordStart(int position) const;
  int WordEnd(int position) const;
  void Insert(const QString& text);
  void DeleteSelection();

  QTextDocument* doc_;
  QTextCursor cursor_;
  QWidget* lineNumbers_;
  bool readOnly_ = false;
  bool cursorOn_ = true;
  QBasicTimer blink_;
  QString preedit_;
  int preeditCursor_ = 0;
  QList<QTextLayout::FormatRange> preeditFormats_;
  int underlineFrom_ = -1;  // document positions, -1 for none
  int underlineTo_ = -1;
  std::vector<std::pair<int, int>> underlines_;  // SetUnderlinedAll's, sorted
  mutable double widest_ = 0;  // the widest line drawn so far
};

}  // namespace Orvane
