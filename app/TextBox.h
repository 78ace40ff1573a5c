#pragma once

#include <QPlainTextEdit>

class QMimeData;

namespace Orvane {

// A plain text box whose paste takes the text out of the clipboard before inserting it. Qt's own
// insertion goes on reading the clipboard's data after the text, and an owner that quit in the
// meantime (a paste of megabytes takes a while to transfer) left it reading freed data: the
// process crashed and lost every unsaved edit.
class TextBox : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TextBox(QWidget* parent = nullptr);

 protected:
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;
};

}  // namespace Orvane
