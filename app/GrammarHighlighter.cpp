#include "app/GrammarHighlighter.h"

#include <string>
#include <vector>

#include "views/GrammarMarks.h"

namespace Orvane {
namespace {

// For each byte column of a UTF-8 text, the column of its character in UTF-16, as QString counts;
// one more entry for the end. A character beyond the Basic Multilingual Plane takes two.
std::vector<int> Utf16Columns(const std::string& utf8) {
  std::vector<int> columns(utf8.size() + 1, 0);
  int column = 0;
  int width = 0;  // of the character that column begins
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if ((byte & 0xC0) != 0x80) {
      column += width;
      width = byte >= 0xF0 ? 2 : 1;
    }
    columns[i] = column;
  }
  columns[utf8.size()] = column + width;
  return columns;
}

}  // namespace

GrammarHighlighter::GrammarHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {
  nonterminal_.setForeground(QColor(0x2a, 0x4f, 0x9c));
  nonterminal_.setFontWeight(QFont::DemiBold);
  terminal_.setForeground(QColor(0x8a, 0x5a, 0x00));
  assign_.setForeground(QColor(0x7b, 0x1f, 0xa2));
  assign_.setFontWeight(QFont::Bold);
  bar_ = assign_;
  hash_.setForeground(QColor(0x00, 0x79, 0x6b));
  hash_.setFontWeight(QFont::Bold);
  ignored_.setForeground(QColor(0x9e, 0x9e, 0x9e));
  ignored_.setFontItalic(true);
}

const QTextCharFormat& GrammarHighlighter::FormatOf(MarkKind kind) const {
  switch (kind) {
    case MarkKind::Nonterminal:
      return nonterminal_;
    case MarkKind::Terminal:
      return terminal_;
    case MarkKind::Assign:
      return assign_;
    case MarkKind::Bar:
      return bar_;
    case MarkKind::Hash:
      return hash_;
    case MarkKind::Ignored:
      break;
  }
  return ignored_;
}

void GrammarHighlighter::highlightBlock(const QString& text) {
  const std::string line = text.toStdString();
  const std::vector<Mark> marks = MarkLine(line);
  if (marks.empty()) return;
  const std::vector<int> columns = Utf16Columns(line);
  for (const Mark& mark : marks) {
    const int begin = columns[mark.At.Begin];
    setFormat(begin, columns[mark.At.End] - begin, FormatOf(mark.Kind));
  }
}

}  // namespace Orvane
