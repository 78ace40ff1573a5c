#pragma once

#include <QMenu>

#include "text/Phrases.h"

class QDialog;
class QTextBrowser;

namespace Orvane {

// The Help menu of a window: How to Start (F1), the notation with an example and what each box
// and view shows, in the window's language; About Orvane, with the version and the commit
// built. It follows the window's language by itself.
class HelpMenu : public QMenu {
  Q_OBJECT

 public:
  explicit HelpMenu(QWidget* parent);

  // "0.1.0", and the commit when built from a checkout: "0.1.0 (1a2b3c4d5e6f)".
  static QString Version();
  // How to start as the dialog shows it.
  static QString HowToStartHtml(Lang lang);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void Retranslate();
  void ShowHowToStart();
  QAction* start_ = nullptr;
  QAction* about_ = nullptr;
  QDialog* dialog_ = nullptr;
  QTextBrowser* text_ = nullptr;
};

}  // namespace Orvane
