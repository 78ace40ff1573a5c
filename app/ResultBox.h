#pragma once

#include <QString>
#include <QTextOption>
#include <vector>

#include "app/LineView.h"

class QMenu;
class QTextLayout;

namespace Orvane {

// A read-only multi-line text box for results of megabytes: selectable by mouse and keyboard,
// copyable, scrolled by a vertical bar, its lines wrapped at the box's width. It keeps the text
// once, as one string, and lays out only the lines in view, so that setting a text costs one
// pass over it (finding where the lines wrap) however long its paragraphs are.
//
// Paragraphs of ASCII text, and any paragraph too long for Qt's layout to be quick, are wrapped
// by measuring each character (after the one before it, for kerning) once per font; shorter
// paragraphs with other characters are wrapped by Qt's layout itself.
//
// Lines wrap as a text box wraps them: at word boundaries, or anywhere within a word longer than
// the line (QTextOption::WrapAtWordBoundaryOrAnywhere), or anywhere (WrapAnywhere). Spaces at
// the end of a wrapped line hang past the edge. Positions are UTF-16 offsets into the text; a
// surrogate pair is never split.
class ResultBox : public LineView {
  Q_OBJECT

 public:
  explicit ResultBox(QWidget* parent = nullptr);

  void setPlainText(const QString& text);
  QString toPlainText() const { return text_; }
  void clear() { setPlainText(QString()); }

  QTextOption::WrapMode wordWrapMode() const { return wrap_; }
  void setWordWrapMode(QTextOption::WrapMode mode);

  // The selected text with LF between lines; empty without a selection.
  QString selectedText() const;
  int selectionStart() const { return std::min(anchor_, cursor_); }
  int selectionEnd() const { return std::max(anchor_, cursor_); }
  // Selects from anchor to position (both clamped to the text), the cursor at position.
  void select(int anchor, int position);
  void selectAll() { select(0, static_cast<int>(text_.size())); }
  void copy() const;

  // The lines the text takes at the box's width, wrapped ones counted apart.
  int lineCount() const;
  // Where a line begins in the text.
  int lineStart(int line) const {
    EnsureWrapped();
    return LineStart(line);
  }
  // The first line in view.
  int firstVisibleLine() const { return FirstRow(); }
  // The line that holds a text position.
  int lineOf(int position) const;

  // The menu of a text box that cannot be edited: Copy and Select All.
  QMenu* createStandardContextMenu(const QPoint& at);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // Finds every line start again, after a change of text, width, font or wrapping.
  void Rewrap() const;
  void EnsureWrapped() const;
  // Where Qt's own layout wraps a paragraph, for text that per-character measures get wrong.
  void WrapExactly(int start, int length, double width) const;
  int RowCount() const override { return static_cast<int>(starts_.size()); }
  double LineHeight() const override;
  double XOf(int position) const override;
  int PositionInRow(int row, double x) const override;
  int CaretPosition() const override { return cursor_; }
  void MoveCaret(int position, bool keepAnchor) override;
  int LineStart(int line) const { return starts_[static_cast<size_t>(line)]; }
  // The end of a line's text, before the line break that ends it, if any.
  int LineEnd(int line) const;
  void LayOutLine(int line, QTextLayout& layout) const;
  int PositionAt(const QPoint& point) const override;
  int WordStart(int position) const { return RunStart(text_, position); }
  int WordEnd(int position) const { return RunEnd(text_, position); }

  QString text_;
  QTextOption::WrapMode wrap_ = QTextOption::WrapAtWordBoundaryOrAnywhere;
  int anchor_ = 0;
  int cursor_ = 0;

  // Derived from the text, the width, the font and the wrap mode; rebuilt when one changes.
  mutable bool wrapped_ = false;
  mutable int wrapWidth_ = -1;
  mutable std::vector<int> starts_;   // where each line begins, ascending, starts_[0] == 0
  mutable std::vector<float> pairs_;  // an ASCII character's advance after another, NaN unknown
};

}  // namespace Orvane
