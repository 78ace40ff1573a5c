#pragma once

#include <vector>

#include "app/StudyTab.h"
#include "proof/Proof.h"

class QLabel;
class QModelIndex;
class QTreeWidget;

namespace Orvane {

class ProofPane;
class TableModel;

// The parse table, and below it what the selected cell holds: its rule, or the rules that
// claim it, each with the way it came in, why, its verdict and an example that shows the clash;
// and the proof that its rule is there, or why the cell is empty.
class TableTab : public StudyTab {
  Q_OBJECT

 public:
  explicit TableTab(QWidget* parent = nullptr);

  void Show(const std::shared_ptr<const Analysis>& result, Lang lang) override;
  void Retranslate() override;

  TableModel* Model() const { return model_; }
  QTableView* View() const { return view_; }
  QTreeWidget* Claims() const { return claims_; }
  ProofPane* Proof() const { return proof_; }

 signals:
  // The grammar's lines (1-based) of the rules in the selected cell.
  void LinesMarked(const std::vector<int>& lines);

 private:
  void CellSelected(const QModelIndex& index);
  void ShowProof(const Fact& cell, std::vector<int> lines);

  std::shared_ptr<const Analysis> shown_;
  Lang lang_ = Lang::En;
  TableModel* model_;
  QTableView* view_;
  QLabel* cellLabel_;
  QTreeWidget* claims_;
  ProofPane* proof_;
};

}  // namespace Orvane
