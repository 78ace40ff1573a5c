#include "app/ControlText.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextDocument>

namespace Orvane {

std::string ToCoreText(const QString& boxText) {
  return QString(boxText).replace(u'\n', QStringLiteral("\r\n")).toStdString();
}

QString ToBoxText(std::string_view coreText) {
  return QString::fromUtf8(coreText.data(), static_cast<qsizetype>(coreText.size()))
      .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

std::string ReadBox(const QPlainTextEdit& box) {
  // The raw text, not toPlainText: that one turns a typed no-break space into a space. Between
  // blocks stands a paragraph separator; Shift+Enter types a line separator. Both are line breaks
  // the user sees.
  QString text = box.document()->toRawText();
  text.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
  return ToCoreText(text);
}

void WriteBox(QPlainTextEdit& box, std::string_view coreText) {
  box.setPlainText(ToBoxText(coreText));
}

void RefillList(QListWidget& list, const ListItemText& items) {
  QStringList texts;
  items.ForEach([&](std::string_view item) {
    texts.append(QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size())));
  });
  list.clear();
  // One call for all rows: a listing can run to a hundred thousand lines.
  list.addItems(texts);
}

}  // namespace Orvane
