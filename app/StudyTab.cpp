#include "app/StudyTab.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <algorithm>
#include <array>
#include <cmath>

namespace Orvane {
namespace {

// Cells whose text is a long line of ASCII, such as a FIRST set of five hundred terminals, are
// measured character by character from advances measured once per font; Qt's delegate would
// lay each one out, which for a screenful of them is a pause. Kerning is left out, so the width
// can only come out a little wide. Other texts are measured as the delegate measures them.
class CellDelegate : public QStyledItemDelegate {
 public:
  explicit CellDelegate(QObject* parent) : QStyledItemDelegate(parent) { advances_.fill(-1); }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    constexpr qsizetype kMeasuredFrom = 64;
    const QVariant data = index.data(Qt::DisplayRole);
    if (data.typeId() != QMetaType::QString) return QStyledItemDelegate::sizeHint(option, index);
    const QString text = data.toString();
    if (text.size() < kMeasuredFrom || !std::all_of(text.begin(), text.end(), [](QChar c) {
          return c.unicode() >= 0x20 && c.unicode() < 0x7f;
        })) {
      return QStyledItemDelegate::sizeHint(option, index);
    }
    QStyleOptionViewItem shown = option;
    initStyleOption(&shown, index);
    if (shown.font != font_) {
      font_ = shown.font;
      advances_.fill(-1);
    }
    const QFontMetricsF metrics(font_);
    double width = 0;
    for (const QChar c : text) {
      double& advance = advances_[c.unicode()];
      if (advance < 0) advance = metrics.horizontalAdvance(c);
      width += advance;
    }
    // The margins and the height are those of the first character alone.
    const double first = advances_[text[0].unicode()];
    shown.text = text.left(1);
    const QWidget* widget = shown.widget;
    const QStyle* style = widget != nullptr ? widget->style() : nullptr;
    if (style == nullptr) return QStyledItemDelegate::sizeHint(option, index);
    QSize size = style->sizeFromContents(QStyle::CT_ItemViewItem, &shown, QSize(), widget);
    size.setWidth(size.width() + static_cast<int>(std::ceil(width - first)) + 1);
    return size;
  }

 private:
  mutable QFont font_;
  mutable std::array<double, 128> advances_{};
};

}  // namespace

QTableView* MakeTable(QWidget* parent, QAbstractItemModel* model) {
  auto* view = new QTableView(parent);
  view->setModel(model);
  view->setItemDelegate(new CellDelegate(view));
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
  // A column as wide as its longest set would centre its heading out of sight.
  view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return view;
}

void FitColumns(QTableView& view) {
  if (view.model()->columnCount() > 200) return;
  view.horizontalHeader()->setResizeContentsPrecision(32);
  view.resizeColumnsToContents();
}

}  // namespace Orvane
