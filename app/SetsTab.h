#pragma once

#include "app/StudyTab.h"

namespace Orvane {

class SetsModel;

// Per nonterminal: whether it can vanish, its FIRST and its FOLLOW set.
class SetsTab : public StudyTab {
  Q_OBJECT

 public:
  explicit SetsTab(QWidget* parent = nullptr);

  void Show(const std::shared_ptr<const Analysis>& result, Lang lang) override;
  void Retranslate() override {}

  SetsModel* Model() const { return model_; }

 private:
  SetsModel* model_;
  QTableView* view_;
};

}  // namespace Orvane
