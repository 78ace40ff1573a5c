#include "app/ControlText.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextDocument>

#include "app/ProgramEditor.h"
#include "app/ResultBox.h"

namespace Orvane {

std::string ToCoreText(const QString& boxText) {
  return QString(boxText).replace(u'\n', QStringLiteral("\r\n")).toStdString();
}

QString ToBoxText(std::string_view coreText) {
  QString text = Q(coreText);
  // In place, in one pass: a result of megabytes is not copied again.
  QChar* chars = text.data();
  const qsizetype size = text.size();
  qsizetype kept = 0;
  for (qsizetype i = 0; i < size; ++i) {
    if (chars[i] == u'\r' && i + 1 < size && chars[i + 1] == u'\n') continue;
    chars[kept++] = chars[i];
  }
  text.truncate(kept);
  return text;
}

// The raw text, not toPlainText: that one turns a typed no-break space into a space.
QString RawBoxText(const QPlainTextEdit& box) { return box.document()->toRawText(); }
QString RawBoxText(const ProgramEditor& box) { return box.document()->toRawText(); }

std::string RawToCoreText(QString raw) {
  // Between blocks stands a paragraph separator; Shift+Enter types a line separator. Both are
  // line breaks the user sees.
  raw.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
  return ToCoreText(raw);
}

std::string ReadBox(const QPlainTextEdit& box) { return RawToCoreText(RawBoxText(box)); }
std::string ReadBox(const ProgramEditor& box) { return RawToCoreText(RawBoxText(box)); }

std::string ReadBox(const ResultBox& box) { return ToCoreText(box.toPlainText()); }

void WriteBox(QPlainTextEdit& box, std::string_view coreText) {
  box.setPlainText(ToBoxText(coreText));
}

void WriteBox(ResultBox& box, std::string_view coreText) { box.setPlainText(ToBoxText(coreText)); }

void WriteBox(ProgramEditor& box, std::string_view coreText) {
  box.setPlainText(ToBoxText(coreText));
}

void RefillList(QListWidget& list, const ListItemText& items) {
  QStringList texts;
  items.ForEach([&](std::string_view item) { texts.append(Q(item)); });
  list.clear();
  // One call for all rows: a listing can run to a hundred thousand lines.
  list.addItems(texts);
}

}  // namespace Orvane
