#pragma once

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
