#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <string_view>

#include "app/ControlText.h"
#include "text/Phrases.h"
#include "views/Analysis.h"

class QAbstractItemModel;
class QTableView;

namespace Orvane {

// One tab of the study window: a view of the analysis shown, in the window's language. The
// window hands every tab the same analysis; the tabs never analyse anything themselves and
// speak to each other only through the window's connections of their signals.
class StudyTab : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;

  // Shows an analysis, or the one shown in another language.
  virtual void Show(const std::shared_ptr<const Analysis>& result, Lang lang) = 0;
  // The texts of the tab's own controls, from the window's translation.
  virtual void Retranslate() = 0;
};

// A read-only grid of rows, one selected at a time.
QTableView* MakeTable(QWidget* parent, QAbstractItemModel* model);

// Widths from the first rows only, and for a few hundred columns at most: a grid of a thousand
// terminals keeps the default width.
void FitColumns(QTableView& view);

}  // namespace Orvane
