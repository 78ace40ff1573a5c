#pragma once

#include <QString>
#include <functional>
#include <set>
#include <vector>

#include "app/TextBox.h"

namespace Orvane {

// A plain text editor with line numbers in a margin, lines underlined with a wavy line where a
// problem was found (the finding's text in the line's tooltip), and lines marked on request.
class CodeEditor : public TextBox {
  Q_OBJECT

 public:
  explicit CodeEditor(QWidget* parent = nullptr);

  // The 1-based lines where something is wrong, and what is wrong on a line, asked for when its
  // tooltip shows; replaces the earlier problems.
  void SetProblems(std::set<int> lines, std::function<QString(int line)> describe);
  const std::set<int>& Problems() const { return problems_; }
  // 1-based lines shown with a background, such as those of the rules that claim a cell.
  void SetMarkedLines(std::vector<int> lines);
  const std::vector<int>& MarkedLines() const { return marked_; }
  // Underlines length characters from a 1-based line and column (counted in characters, as the
  // core places a token), such as the token a parse stopped at; a line of 0 clears it.
  void SetUnderlined(int line, int column, int length);
  // The underlined text as a selection, or none.
  QTextCursor Underlined() const;
  // Puts the cursor at the start of the 1-based line and shows it.
  void GoToLine(int line);

  int LineNumberAreaWidth() const;
  void PaintLineNumbers(QPaintEvent* event);

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void UpdateMargin();
  void UpdateLineNumberArea(const QRect& rect, int dy);
  void Refresh();
  void RefreshIfScrolled();

  QWidget* lineNumbers_;
  std::set<int> problems_;
  std::function<QString(int)> describe_;
  std::vector<int> marked_;
  int underlineFrom_ = -1;  // document positions, -1 for none
  int underlineTo_ = -1;
  int markedFrom_ = 1;  // the 1-based lines the marks were last made for
  int markedTo_ = 0;
};

}  // namespace Orvane
