#pragma once

#include <QMenu>

namespace Orvane {

// The Help menu of a window: About Orvane, with the version and the commit built. It follows the
// window's language by itself.
class HelpMenu : public QMenu {
  Q_OBJECT

 public:
  explicit HelpMenu(QWidget* parent);

  // "0.1.0", and the commit when built from a checkout: "0.1.0 (1a2b3c4d5e6f)".
  static QString Version();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void Retranslate();
  QAction* about_ = nullptr;
};

}  // namespace Orvane
