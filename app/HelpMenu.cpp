/*
 * Builds a window's help menu and fills its How to Start dialog by turning plain text into HTML.
 * The actions start without text and Retranslate names them, so a language change takes the same
 * path as the first display. The dialog is made on first use and then kept; ShowHowToStart sets
 * its title and text anew at each showing, and Retranslate calls it again while the dialog is
 * visible.
 */
#include "app/HelpMenu.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontDatabase>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "OrvaneVersion.h"
#include "app/Fonts.h"
#include "app/WindowLang.h"
#include "text/Phrases.h"

namespace Orvane {

HelpMenu::HelpMenu(QWidget* parent) : QMenu(parent) {
  setObjectName(QStringLiteral("helpMenu"));
  start_ = addAction(QString());
  start_->setObjectName(QStringLiteral("howToStart"));
  start_->setShortcut(QKeySequence::HelpContents);
  start_->setShortcutContext(Qt::WindowShortcut);
  connect(start_, &QAction::triggered, this, &HelpMenu::ShowHowToStart);
  about_ = addAction(QString());
  about_->setObjectName(QStringLiteral("about"));
  about_->setMenuRole(QAction::AboutRole);
  connect(about_, &QAction::triggered, this, [this] {
    QMessageBox::about(parentWidget(), tr("About Orvane"),
                       QStringLiteral("<b>%1</b><p>%2</p>")
                           .arg(QStringLiteral("Orvane ") + Version().toHtmlEscaped(),
                                tr("A study tool for table-driven LL(1) parsing: the parse table "
                                   "cell by cell, the parse tree, and the reason for every "
                                   "figure.")
                                    .toHtmlEscaped()));
  });
  // Needs both actions to exist, since it sets their texts without checking them.
  Retranslate();
}

QString HelpMenu::Version() {
  QString text = QString::fromLatin1(kVersion);
  if (kCommit[0] != '\0') text += QStringLiteral(" (") + QString::fromLatin1(kCommit) + ')';
  return text;
}

// Builds the HTML line by line, keeping at most one block open. "Parts:", "- a", "    x" become a
// bold paragraph, a list with the item a, then a preformatted block with x. Each line is escaped,
// so "<" or "&" in the text shows as itself.
QString HelpMenu::HowToStartHtml(Lang lang) {
  // The core's text: its first line the heading, lines ending in a colon the parts' headings,
  // "- " lines items and four-space lines the example.
  const QStringList lines = QString::fromStdString(Say(lang, Phrase::Intro)).split(u'\n');
  QString html = QStringLiteral("<h3>%1</h3>").arg(lines.value(0).toHtmlEscaped());
  QString open;  // "ul" or "pre" while one is open
  const auto close = [&] {
    if (!open.isEmpty()) html += QStringLiteral("</%1>").arg(open);
    open.clear();
  };
  for (qsizetype k = 1; k < lines.size(); ++k) {
    const QString& line = lines[k];
    const QString want = line.startsWith(QStringLiteral("    ")) ? QStringLiteral("pre")
                         : line.startsWith(QStringLiteral("- ")) ? QStringLiteral("ul")
                                                                 : QString();
    // Neighbouring lines of one kind share a block; a change of kind closes the old one before the
    // next opens.
    if (want != open) {
      close();
      if (!want.isEmpty()) html += QStringLiteral("<%1>").arg(want);
      open = want;
    }
    if (want == u"pre") {
      // Only the four marking spaces go; deeper indentation stays, and the line break is kept
      // because pre shows it.
      html += line.mid(4).toHtmlEscaped() + u'\n';
    } else if (want == u"ul") {
      html += QStringLiteral("<li>%1</li>").arg(line.mid(2).toHtmlEscaped());
    } else if (line.endsWith(u':')) {
      html += QStringLiteral("<p><b>%1</b></p>").arg(line.toHtmlEscaped());
    } else {
      html += QStringLiteral("<p>%1</p>").arg(line.toHtmlEscaped());
    }
  }
  // The text may end inside a list or the example.
  close();
  return html;
}

void HelpMenu::ShowHowToStart() {
  if (dialog_ == nullptr) {
    dialog_ = new QDialog(parentWidget());
    dialog_->setObjectName(QStringLiteral("howToStartDialog"));
    auto* layout = new QVBoxLayout(dialog_);
    text_ = new QTextBrowser(dialog_);
    text_->setObjectName(QStringLiteral("howToStartText"));
    // The example in the programming font of the editors, Japanese behind it.
    text_->document()->setDefaultStyleSheet(
        QStringLiteral("pre { font-family: '%1'; }").arg(ProgramFont().family()));
    layout->addWidget(text_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog_);
    // Close only hides the dialog, so the next showing finds it with the size the user gave it.
    connect(buttons, &QDialogButtonBox::rejected, dialog_, &QDialog::reject);
    layout->addWidget(buttons);
    dialog_->resize(640, 560);
  }
  dialog_->setWindowTitle(start_->text().remove(u'&'));
  // The default style sheet applies only to HTML set after it, so it is set when the dialog is
  // built, before this call.
  text_->setHtml(HowToStartHtml(WindowLang()));
  dialog_->show();
  dialog_->raise();
  dialog_->activateWindow();
}

void HelpMenu::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QMenu::changeEvent(event);
}

void HelpMenu::Retranslate() {
  setTitle(tr("&Help"));
  start_->setText(tr("&How to Start"));
  about_->setText(tr("&About Orvane"));
  // Comes last because the dialog takes its title from the action's new text. A hidden dialog is
  // left alone: it is filled again when next opened.
  if (dialog_ != nullptr && dialog_->isVisible()) ShowHowToStart();
}

}  // namespace Orvane
