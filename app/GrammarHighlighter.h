#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include "views/GrammarMarks.h"

namespace Orvane {

// Colours a grammar as it is read (MarkLine): nonterminals, terminals, ":=", "|" and "#"; what
// reading does not read is dimmed, a line that gives no rule whole.
class GrammarHighlighter : public QSyntaxHighlighter {
 public:
  explicit GrammarHighlighter(QTextDocument* document);

 protected:
  void highlightBlock(const QString& text) override;

 private:
  const QTextCharFormat& FormatOf(MarkKind kind) const;

  QTextCharFormat nonterminal_, terminal_, assign_, bar_, hash_, ignored_;
};

}  // namespace Orvane
