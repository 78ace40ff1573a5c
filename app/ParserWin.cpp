#include "app/ParserWin.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolTip>

#include "app/ControlText.h"
#include "app/Dialogs.h"
#include "app/Fonts.h"
#include "app/ResultBox.h"
#include "app/StudyWin.h"
#include "app/TextBox.h"
#include "convert/Convert.h"

namespace Orvane {
namespace {

const QString kCaption = QStringLiteral("Orvane");

// Minimize and close, no maximize: the size is fixed.
constexpr Qt::WindowFlags kWindowFlags = Qt::Window | Qt::CustomizeWindowHint |
                                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

QPlainTextEdit* MakeTextBox(QWidget* parent, const char* name, const QRect& geometry) {
  auto* box = new TextBox(parent);
  box->setObjectName(name);
  box->setGeometry(geometry);
  box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setTabChangesFocus(true);
  return box;
}

// The result can run to megabytes: the box lays out only what is in view.
ResultBox* MakeResultBox(QWidget* parent, const char* name, const QRect& geometry) {
  auto* box = new ResultBox(parent);
  box->setObjectName(name);
  box->setGeometry(geometry);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return box;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                        const QRect& geometry) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setGeometry(geometry);
  // Enter presses the button while it has the focus. Outside a dialog no button is the default,
  // so Enter in a text box still starts a new line.
  button->setAutoDefault(true);
  return button;
}

QListWidget* MakeList(QWidget* parent, const char* name, const QRect& geometry) {
  auto* list = new QListWidget(parent);
  list->setObjectName(name);
  list->setGeometry(geometry);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setSortingEnabled(false);
  // Rows of one height fill fast and keep empty items as rows. Every row then has the width of
  // one item, so a horizontal scroll bar could not reach the longest: long items are elided.
  list->setUniformItemSizes(true);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return list;
}

// "A,a" of a listing item "M[A,a] ： A := x"; the symbols hold no space, the separator does.
QString CellOfItem(const QString& item) {
  const qsizetype end = item.indexOf(QStringLiteral("] "));
  if (!item.startsWith(QStringLiteral("M[")) || end < 0) return {};
  return item.mid(2, end - 2);
}

}  // namespace

ParserWin::ParserWin(QWidget* parent)
    : QWidget(parent, kWindowFlags),
      ShowMessage(
          [this](const QString& text, bool offerSkip) { return ShowMessageBox(text, offerSkip); }),
      Text1(MakeTextBox(this, "Text1", {8, 8, 529, 89})),
      Text2(MakeTextBox(this, "Text2", {8, 104, 529, 129})),
      Command1(MakeButton(this, "Command1", QStringLiteral("変換"), {32, 240, 113, 25})),
      List1(MakeList(this, "List1", {8, 272, 193, 208})),
      Text3(MakeResultBox(this, "Text3", {224, 272, 313, 201})) {
  setWindowTitle(kCaption);
  setFixedSize(561, 489);
  setFont(WithJapaneseFace(font()));
  // Grammars, programs and the trees of the result in the programming font of every window.
  for (QWidget* box :
       {static_cast<QWidget*>(Text1), static_cast<QWidget*>(Text2), static_cast<QWidget*>(Text3)}) {
    box->setFont(ProgramFont());
  }

  resultWrap_ = Text3->wordWrapMode();
  resultFont_ = Text3->font();

  setTabOrder(Text1, Command1);
  setTabOrder(Command1, Text2);
  setTabOrder(Text2, List1);
  setTabOrder(List1, Text3);

  WriteBox(*Text1, kSampleProgram);
  WriteBox(*Text2, kSampleGrammar);
  Text1->setFocus();

  connect(Command1, &QPushButton::clicked, this, &ParserWin::Command1_Click);

  // The study window: F2 anywhere in the window, or the context menus of the results.
  // One study window for this window: F2 again raises it, with the boxes' texts unless it holds
  // edits of its own, which it keeps.
  OpenStudy = [this](const std::string& grammar, const std::string& program) {
    if (study_ == nullptr) study_ = new StudyWin();
    if (!study_->IsModified(StudyWin::Doc::Grammar) &&
        !study_->IsModified(StudyWin::Doc::Program)) {
      study_->SetText(StudyWin::Doc::Grammar, grammar);
      study_->SetText(StudyWin::Doc::Program, program);
    }
    study_->show();
    study_->raise();
    study_->activateWindow();
  };
  auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F2), this);
  connect(shortcut, &QShortcut::activated, this, &ParserWin::OpenStudyWindow);
  Command1->setToolTip(tr("Converts the grammar and the program. F2 opens the study window."));
  // An item cut with "…" shows its whole text in a tooltip.
  List1->viewport()->installEventFilter(this);
  List1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(List1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // On an item, the study window opens at that cell of its table.
    const QListWidgetItem* item = List1->itemAt(at);
    cellAsked_ = item != nullptr ? CellOfItem(item->text()) : QString();
    ShowContextMenu(List1, new QMenu(this), at);
  });
  Text3->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Text3, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    cellAsked_.clear();
    ShowContextMenu(Text3, Text3->createStandardContextMenu(at), at);
  });
}

void ParserWin::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    Command1->setToolTip(tr("Converts the grammar and the program. F2 opens the study window."));
  }
  QWidget::changeEvent(event);
}

bool ParserWin::eventFilter(QObject* watched, QEvent* event) {
  if (watched != List1->viewport() || event->type() != QEvent::ToolTip) {
    return QWidget::eventFilter(watched, event);
  }
  const auto* help = static_cast<QHelpEvent*>(event);
  const QListWidgetItem* item = List1->itemAt(help->pos());
  // The style draws an item's text inside a small margin on each side.
  constexpr int kMargins = 8;
  if (item != nullptr && List1->fontMetrics().horizontalAdvance(item->text()) + kMargins >
                             List1->visualItemRect(item).width()) {
    QToolTip::showText(help->globalPos(), item->text(), List1->viewport(),
                       List1->visualItemRect(item));
  } else {
    QToolTip::hideText();
  }
  return true;
}

void ParserWin::OpenStudyWindow() {
  if (OpenStudy) OpenStudy(ReadBox(*Text2), ReadBox(*Text1));
  const QString cell = std::exchange(cellAsked_, QString());
  if (study_ != nullptr && !cell.isEmpty()) study_->ShowCell(cell);
}

void ParserWin::ShowContextMenu(QWidget* control, QMenu* menu, const QPoint& at) {
  if (!menu->isEmpty()) menu->addSeparator();
  QAction* study =
      menu->addAction(tr("Open in the Study Window"), this, &ParserWin::OpenStudyWindow);
  study->setShortcut(QKeySequence(Qt::Key_F2));
  study->setObjectName(QStringLiteral("openStudy"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(control->mapToGlobal(at));
}

void ParserWin::Command1_Click() {
  // A long press shows the busy cursor; a message box shows the usual one while it is open.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // Messages are shown from inside the analysis, while List1 and Text3 still hold the last press.
  // A grammar whose every cell conflicts gives thousands: from the tenth on, the user may skip.
  int shown = 0;
  bool skipping = false;
  const MessageSink sink = [&](const std::string& text) {
    if (skipping) return;
    ++shown;
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    skipping = ShowMessage(Q(text), shown > kMessagesBeforeSkip);
    QGuiApplication::restoreOverrideCursor();
  };
  const ConvertOutput output = Convert(ReadBox(*Text2), ReadBox(*Text1), sink);
  if (output.Ran) {
    RefillList(*List1, output.ListItems);
    FitResultBox(output.ResultText.size());
    WriteBox(*Text3, output.ResultText);
  } else {
    // No rule read: no table and no tree. What the boxes showed belonged to another grammar.
    List1->clear();
    Text3->clear();
  }
  QGuiApplication::restoreOverrideCursor();
}

// A result of megabytes is one paragraph per rendering. Past a megabyte the box wraps it
// anywhere and draws it without shaping, which bracket text does not need: Text3 lays out only
// the lines in view, and wrapping anywhere keeps the lines as full as the box is wide. Shorter
// results read as they always did.
void ParserWin::FitResultBox(size_t bytes) {
  constexpr size_t kLarge = 1 << 20;
  if (bytes > kLarge) {
    Text3->setWordWrapMode(QTextOption::WrapAnywhere);
    QFont font = resultFont_;
    font.setStyleStrategy(QFont::PreferNoShaping);
    Text3->setFont(font);
  } else {
    Text3->setWordWrapMode(resultWrap_);
    Text3->setFont(resultFont_);
  }
}

bool ParserWin::ShowMessageBox(const QString& text, bool offerSkip) {
  QMessageBox box(QMessageBox::NoIcon, kCaption, text, QMessageBox::Ok, this);
  QAbstractButton* skip = nullptr;
  if (offerSkip) {
    skip = box.addButton(QStringLiteral("以降を表示しない"), QMessageBox::RejectRole);
    box.setDefaultButton(QMessageBox::Ok);
  }
  // A dialog takes the application's font, not its parent's.
  box.setFont(font());
  MakeRoomForTitle(box);
  box.exec();
  return skip != nullptr && box.clickedButton() == skip;
}

}  // namespace Orvane
