#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "app/GrammarHighlighter.h"

namespace Orvane {
namespace {

// The formats the highlighter gave one line, each "kind start+length" in the line's UTF-16
// columns: N nonterminal, T terminal, A ":=" (and "|", which looks the same), H "#", I not read.
QString Formats(const QTextBlock& block) {
  QStringList out;
  for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
    const QTextCharFormat& f = range.format;
    const QRgb colour = f.foreground().color().rgb() & 0xffffff;
    const char kind = f.fontItalic()       ? 'I'
                      : colour == 0x2a4f9c ? 'N'
                      : colour == 0x8a5a00 ? 'T'
                      : colour == 0x7b1fa2 ? 'A'
                      : colour == 0x00796b ? 'H'
                                           : '?';
    out << QStringLiteral("%1%2+%3").arg(kind).arg(range.start).arg(range.length);
  }
  return out.join(' ');
}

class HighlighterTest : public QObject {
  Q_OBJECT

 private slots:
  // Columns count UTF-16 code units, as the editor does: the core reads bytes of UTF-8.
  void MarksWhatReadingReads() {
    const struct {
      QString line;
      QString formats;
    } cases[] = {
        {QStringLiteral("S := a B | #"), QStringLiteral("N0+2 A2+2 T5+1 N7+1 A9+1 H11+1")},
        {QStringLiteral("É := ü 😀 | x := y"),
         QStringLiteral("N0+2 A2+2 T5+1 T7+2 A10+1 T12+1 I14+4")},
        {QStringLiteral("😀😀 := 漢字"), QStringLiteral("N0+5 A5+2 T8+2")},
        {QStringLiteral("  := é"), QStringLiteral("I0+6")},
        {QStringLiteral("S → é"), QStringLiteral("I0+5")},
        {QStringLiteral("   "), QString()},
    };
    QTextDocument document;
    GrammarHighlighter highlighter(&document);
    QStringList lines;
    for (const auto& c : cases) lines << c.line;
    document.setPlainText(lines.join('\n'));
    highlighter.rehighlight();
    QTextBlock block = document.firstBlock();
    for (const auto& c : cases) {
      QCOMPARE(Formats(block), c.formats);
      block = block.next();
    }
  }
};

}  // namespace
}  // namespace Orvane

QTEST_MAIN(Orvane::HighlighterTest)
#include "highlighter_test.moc"
