#pragma once

#include <set>

#include "app/StudyTab.h"

class QLabel;
class QModelIndex;

namespace Orvane {

class CheckModel;

// Whether the grammar is LL(1) in one line, and its findings down the file.
class CheckTab : public StudyTab {
  Q_OBJECT

 public:
  explicit CheckTab(QWidget* parent = nullptr);

  void Show(const std::shared_ptr<const Analysis>& result, Lang lang) override;
  void Retranslate() override {}

  CheckModel* Model() const { return model_; }
  QTableView* View() const { return view_; }
  QLabel* Summary() const { return summary_; }

  // The grammar's lines (1-based) with a finding, and the findings of one of them, a line each:
  // the first few, and how many more.
  std::set<int> ProblemLines() const;
  QString FindingsOn(int line) const;

 signals:
  // A finding was chosen: the grammar's line (1-based) it stands on.
  void LineChosen(int line);

 private:
  void FindingActivated(const QModelIndex& index);

  CheckModel* model_;
  QLabel* summary_;
  QTableView* view_;
};

}  // namespace Orvane
