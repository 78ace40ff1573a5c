#include "app/Dialogs.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <algorithm>

namespace Orvane {

void MakeRoomForTitle(QMessageBox& box) {
  // QMessageBox sets its own size from its contents on every show, over any minimum width
  // given: a row of the layout as wide as the title is what it keeps. The title bar also holds
  // the frame's icon and its buttons, each about a line high, and the window manager's font
  // may be larger than the box's: eight lines' heights of room for them.
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) return;
  const QFontMetrics metrics(box.font());
  const int width =
      std::min(640, metrics.horizontalAdvance(box.windowTitle()) + 8 * metrics.height());
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace Orvane
