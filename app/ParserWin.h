#pragma once

#include <QFont>
#include <QPointer>
#include <QString>
#include <QTextOption>
#include <QWidget>
#include <functional>
#include <string>

class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace Orvane {
class StudyWin;
}

namespace Orvane {

class ResultBox;

// The one window: the program box, the grammar box, the convert button, the table listing and
// the read-only result box.
class ParserWin : public QWidget {
  Q_OBJECT

 public:
  explicit ParserWin(QWidget* parent = nullptr);

  // Shows one message of the analysis and returns once the user has closed it: a modal box with
  // only an OK button unless replaced. From the tenth message of a press on, offerSkip is set and
  // the box also offers "以降を表示しない"; true when the user chose it, and the press shows no
  // more messages.
  std::function<bool(const QString& text, bool offerSkip)> ShowMessage;

  // Opens the study window with the grammar and the program of the boxes (F2, and the context
  // menus of List1 and Text3); replaced by the tests.
  std::function<void(const std::string& grammar, const std::string& program)> OpenStudy;
  void OpenStudyWindow();

  // The messages of one press shown with the OK button alone; later ones offer to skip the rest.
  static constexpr int kMessagesBeforeSkip = 9;

 public slots:
  // One press of Command1: converts the texts of Text2 and Text1, refills List1, replaces Text3.
  void Command1_Click();

 private:
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool ShowMessageBox(const QString& text, bool offerSkip);
  void ShowContextMenu(QWidget* control, QMenu* menu, const QPoint& at);
  void FitResultBox(size_t bytes);

  QPlainTextEdit* Text1;  // the program
  QPlainTextEdit* Text2;  // the grammar
  QPushButton* Command1;
  QListWidget* List1;                 // the table listing, one cell a row
  ResultBox* Text3;                   // the result
  QTextOption::WrapMode resultWrap_;  // how Text3 wraps and draws a result of usual length
  QFont resultFont_;
  QPointer<StudyWin> study_;  // the study window F2 opened, until it closes
  QString cellAsked_;         // the cell of the listing item whose menu is open, "A,a"
};

}  // namespace Orvane
