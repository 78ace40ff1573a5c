#include "app/StudyTab.h"

#include <QHeaderView>
#include <QTableView>

namespace Orvane {

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QTableView* MakeTable(QWidget* parent, QAbstractItemModel* model) {
  auto* view = new QTableView(parent);
  view->setModel(model);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab moves on to the next control, as everywhere else; the arrows move inside the grid.
  view->setTabKeyNavigation(false);
  view->setWordWrap(false);
  view->setTextElideMode(Qt::ElideRight);
  view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
  view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view->horizontalHeader()->setHighlightSections(false);
  return view;
}

void FitColumns(QTableView& view) {
  if (view.model()->columnCount() > 200) return;
  view.horizontalHeader()->setResizeContentsPrecision(32);
  view.resizeColumnsToContents();
}

}  // namespace Orvane
