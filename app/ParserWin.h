#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace Orvane {

// The one window: the program box, the grammar box, the convert button, the table listing and
// the read-only result box.
class ParserWin : public QWidget {
  Q_OBJECT

 public:
  explicit ParserWin(QWidget* parent = nullptr);

  // Shows one message of the analysis and returns once the user has closed it. A modal box with
  // only an OK button unless replaced.
  std::function<void(const QString&)> ShowMessage;

 public slots:
  // One press of Command1: converts the texts of Text2 and Text1, refills List1, replaces Text3.
  void Command1_Click();

 private:
  void ShowMessageBox(const QString& text);

  QPlainTextEdit* Text1;  // the program
  QPlainTextEdit* Text2;  // the grammar
  QPushButton* Command1;
  QListWidget* List1;     // the table listing, one cell a row
  QPlainTextEdit* Text3;  // the result
};

}  // namespace Orvane
