#include "app/TextBox.h"

#include <QMimeData>
#include <QTextCursor>

namespace Orvane {

TextBox::TextBox(QWidget* parent) : QPlainTextEdit(parent) {}

bool TextBox::canInsertFromMimeData(const QMimeData* source) const {
  return source != nullptr && source->hasText();
}

void TextBox::insertFromMimeData(const QMimeData* source) {
  if (source == nullptr || isReadOnly()) return;
  // One read, into a string of our own; source may be gone once it returns.
  const QString text = source->text();
  QTextCursor cursor = textCursor();
  cursor.insertText(text);
  setTextCursor(cursor);
  ensureCursorVisible();
}

}  // namespace Orvane
