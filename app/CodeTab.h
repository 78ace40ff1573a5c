#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/StudyTab.h"
#include "views/Generate.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace Orvane {

class CodeEditor;

// The parser of the grammar as source code, in the language and style chosen, coloured: each
// case of a function (or entry of the table) stands beside its cell. Choosing a case tells the
// window its cell and its rule's line; a cell chosen elsewhere takes the code to its case. The
// source can be copied or saved. It is written when the tab is shown, not on every edit.
class CodeTab : public StudyTab {
  Q_OBJECT

 public:
  explicit CodeTab(QWidget* parent = nullptr);

  void Show(const std::shared_ptr<const Analysis>& result, Lang lang) override;
  void Retranslate() override;

  // Goes to the case of the cell (a row and a table column), when the source has one.
  void ShowCell(size_t row, size_t column);
  // The source shown, written now if it is not yet.
  const GeneratedCode& Code();
  CodeTarget Target() const;
  CodeStyle Style() const;
  void SetChoice(CodeTarget target, CodeStyle style);
  CodeEditor* Editor() const { return editor_; }
  // Writes the source to path (a Java class named after the file); false when it cannot.
  bool SaveTo(const QString& path, QString* error = nullptr);

  // Platform services, replaced by the tests: the file a save goes to (empty: cancelled).
  std::function<QString(const QString& suggested)> AskPath;

 signals:
  // A case was chosen: its cell's row and table column.
  void CellChosen(size_t row, size_t column);
  // The grammar's lines (1-based) of the chosen case's rule.
  void LinesMarked(const std::vector<int>& lines);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Write();
  void CursorMoved();
  void GoToCell();
  void Copy();
  void SaveDialog();

  std::shared_ptr<const Analysis> shown_;
  bool stale_ = true;    // the source does not show the analysis or the choice yet
  bool moving_ = false;  // the cursor is being moved to a cell's case
  std::optional<std::pair<size_t, size_t>> cell_;  // the cell chosen last: row, table column
  GeneratedCode code_;
  QComboBox* target_;
  QComboBox* style_;
  QPushButton* copy_;
  QPushButton* save_;
  QLabel* note_;
  CodeEditor* editor_;
};

}  // namespace Orvane
