/*
 * Builds a window's Help menu with its one entry, whose box shows the program's name, version and
 * purpose. The constructor creates the action without text and leaves the captions to Retranslate,
 * which also runs on a language change.
 */
#include "app/HelpMenu.h"

#include <QEvent>
#include <QMessageBox>

#include "OrvaneVersion.h"

namespace Orvane {

HelpMenu::HelpMenu(QWidget* parent) : QMenu(parent) {
  setObjectName(QStringLiteral("helpMenu"));
  about_ = addAction(QString());
  about_->setObjectName(QStringLiteral("about"));
  about_->setMenuRole(QAction::AboutRole);
  connect(about_, &QAction::triggered, this, [this] {
    // The text is put together when the entry is triggered, so it follows the language of that
    // moment. Both parts are escaped because they go into HTML.
    QMessageBox::about(parentWidget(), tr("About Orvane"),
                       QStringLiteral("<b>%1</b><p>%2</p>")
                           .arg(QStringLiteral("Orvane ") + Version().toHtmlEscaped(),
                                tr("A study tool for table-driven LL(1) parsing: the parse table "
                                   "cell by cell, the parse tree, and the reason for every "
                                   "figure.")
                                    .toHtmlEscaped()));
  });
  Retranslate();
}

QString HelpMenu::Version() {
  QString text = QString::fromLatin1(kVersion);
  if (kCommit[0] != '\0') text += QStringLiteral(" (") + QString::fromLatin1(kCommit) + ')';
  return text;
}

void HelpMenu::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QMenu::changeEvent(event);
}

void HelpMenu::Retranslate() {
  setTitle(tr("&Help"));
  about_->setText(tr("&About Orvane"));
}

}  // namespace Orvane
