#pragma once

#include <vector>

#include "app/StudyTab.h"
#include "grammar/Symbols.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QModelIndex;
class QPlainTextEdit;
class QStackedWidget;

namespace Orvane {

class ProofPane;
class SetsModel;

// Per nonterminal: whether it can vanish, its FIRST and its FOLLOW set; or, on request, what
// each pass of their computation added. Choosing a cell lists the terminals of its set, members
// first; choosing one of them (or the cell of "can vanish") shows why it is there, or why not.
class SetsTab : public StudyTab {
  Q_OBJECT

 public:
  explicit SetsTab(QWidget* parent = nullptr);

  void Show(const std::shared_ptr<const Analysis>& result, Lang lang) override;
  void Retranslate() override;

  SetsModel* Model() const { return model_; }
  QTableView* View() const { return view_; }
  QListWidget* Members() const { return members_; }
  ProofPane* Proof() const { return proof_; }
  QCheckBox* PassesToggle() const { return byPass_; }
  QPlainTextEdit* PassesText() const { return passes_; }

 signals:
  // The grammar's lines (1-based) of the rules of the proof shown.
  void LinesMarked(const std::vector<int>& lines);

 private:
  void CellSelected(const QModelIndex& index);
  void MemberChosen(int row);
  void ShowPasses();

  std::shared_ptr<const Analysis> shown_;
  Lang lang_ = Lang::En;
  SetsModel* model_;
  QTableView* view_;
  QCheckBox* byPass_;
  QStackedWidget* stack_;
  QPlainTextEdit* passes_;
  QLabel* hint_;
  QListWidget* members_;
  std::vector<SymbolId> candidates_;  // the symbols listed in members_
  ProofPane* proof_;
};

}  // namespace Orvane
