#include "app/GrammarHighlighter.h"

#include "grammar/Grammar.h"
#include "text/Text.h"

namespace Orvane {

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

void GrammarHighlighter::highlightBlock(const QString& text) {
  const std::string line = text.toStdString();
  if (TrimSpaces(line).empty()) return;
  // The line read on its own, as the whole text is read: no rule means it is ignored.
  Grammar one;
  ReadRules({line}, one);
  if (one.Rules.empty()) {
    setFormat(0, static_cast<int>(text.size()), ignored_);
    return;
  }
  // Symbols are separated by spaces; everything after a second ":=" is not read.
  const qsizetype assign = text.indexOf(QStringLiteral(":="));
  const qsizetype second = text.indexOf(QStringLiteral(":="), assign + 2);
  const qsizetype end = second < 0 ? text.size() : second;
  if (second >= 0)
    setFormat(static_cast<int>(second), static_cast<int>(text.size() - second), ignored_);
  setFormat(static_cast<int>(assign), 2, assign_);
  setFormat(0, static_cast<int>(assign), nonterminal_);
  // The right side is cut at "|" first, then at spaces, as reading cuts it.
  for (qsizetype i = assign + 2; i < end;) {
    if (text[i] == QLatin1Char(' ')) {
      ++i;
      continue;
    }
    if (text[i] == QLatin1Char('|')) {
      setFormat(static_cast<int>(i), 1, bar_);
      ++i;
      continue;
    }
    qsizetype j = i;
    while (j < end && text[j] != QLatin1Char(' ') && text[j] != QLatin1Char('|')) ++j;
    const QString symbol = text.mid(i, j - i);
    const QTextCharFormat& format = symbol == QLatin1String("#")       ? hash_
                                    : IsTerminal(symbol.toStdString()) ? terminal_
                                                                       : nonterminal_;
    setFormat(static_cast<int>(i), static_cast<int>(j - i), format);
    i = j;
  }
}

}  // namespace Orvane
