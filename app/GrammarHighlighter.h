#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

namespace Orvane {

// Colours a grammar as it is read: nonterminals, terminals, ":=", "|" and "#"; a line that
// reading ignores is dimmed whole.
class GrammarHighlighter : public QSyntaxHighlighter {
 public:
  explicit GrammarHighlighter(QTextDocument* document);

 protected:
  void highlightBlock(const QString& text) override;

 private:
  QTextCharFormat nonterminal_, terminal_, assign_, bar_, hash_, ignored_;
};

}  // namespace Orvane
