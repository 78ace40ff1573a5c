/*
 * Shows read-only text wrapped to the viewport's width, with selection, copying and caret
 * movement. Rewrap turns the text into starts_, the position where each drawn line begins, by
 * adding up advances or, for some paragraphs, by asking Qt; painting and hit testing then lay out
 * just the lines they need. The starts depend on the text, the wrap mode, the font and the width,
 * so a change to one of these clears wrapped_ or makes wrapWidth_ differ, and EnsureWrapped
 * rebuilds them. Positions are UTF-16 indices into text_, and the selection spans anchor_ and
 * cursor_.
 */
#include "app/ResultBox.h"

#include <QAction>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace Orvane {
namespace {

// A paragraph with characters beyond ASCII is laid out by Qt up to this length: Latin letters
// beside Japanese ones are drawn in the Japanese font, and measured there.
constexpr qsizetype kExactUpTo = 200000;
// Pairs of characters below this are measured together once.
constexpr char16_t kKerned = 128;

bool IsBreakSpace(char16_t u) { return u == u' ' || u == u'\t' || u == u'\u3000'; }

// Japanese text breaks between its characters, except before the small kana, the long vowel
// mark and the iteration marks, which never begin a line.
bool IsIdeograph(char16_t u) {
  return (u >= 0x3041 && u <= 0x30FF) || (u >= 0x3400 && u <= 0x4DBF) ||
         (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF);
}

// Closing brackets, commas and full stops are held back too, so that they stay on the line of the
// character they follow.
bool NeverBeginsLine(char16_t u) {
  switch (u) {
    case 0x3041:
    case 0x3043:
    case 0x3045:
    case 0x3047:
    case 0x3049:
    case 0x3063:
    case 0x3083:
    case 0x3085:
    case 0x3087:
    case 0x308E:
    case 0x3095:
    case 0x3096:
    case 0x309B:
    case 0x309C:
    case 0x309D:
    case 0x309E:
    case 0x30A1:
    case 0x30A3:
    case 0x30A5:
    case 0x30A7:
    case 0x30A9:
    case 0x30C3:
    case 0x30E3:
    case 0x30E5:
    case 0x30E7:
    case 0x30EE:
    case 0x30F5:
    case 0x30F6:
    case 0x30FB:
    case 0x30FC:
    case 0x30FD:
    case 0x30FE:
    case 0x3001:
    case 0x3002:
    case u')':
    case u']':
    case u'}':
    case u',':
    case u'.':
    case 0x300D:
    case 0x300F:
    case 0xFF09:
    case 0xFF0C:
    case 0xFF0E:
      return true;
    default:
      return false;
  }
}

bool NeverEndsLine(char16_t u) {
  return u == u'(' || u == u'[' || u == u'{' || u == 0x300C || u == 0x300E || u == 0xFF08;
}

// Where a line may break inside a word: between Japanese characters, between a closing and an
// opening bracket ("][" of a rendering), after a hyphen or a bar that no digit, hyphen or bar
// follows.
bool MayBreakBetween(char16_t before, char16_t u) {
  const bool closes = before == u')' || before == u']' || before == u'}';
  const bool opens = u == u'(' || u == u'[' || u == u'{';
  // "a-b" may break before the b, while "x-1" and "||" stay whole.
  const bool may =
      IsIdeograph(u) || IsIdeograph(before) || (closes && opens) ||
      ((before == u'-' || before == u'|') && u != u'-' && u != u'|' && !(u >= u'0' && u <= u'9'));
  // The vetoes win over the permissions: an ideograph before a closing bracket sets may, yet no
  // break is allowed there.
  return may && !NeverBeginsLine(u) && !NeverEndsLine(before);
}

// Ideographs and pictographs outside the BMP (the CJK extensions, emoji) break around them as
// Japanese characters do.
bool IsWideOutsideBmp(char32_t code) {
  return (code >= 0x1F000 && code <= 0x1FAFF) || (code >= 0x20000 && code <= 0x3FFFF);
}

bool IsAscii(QStringView text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// The bound is tested first, so a position at the end of the text gives false without reading past
// it; NextCharacter counts on this when the cursor is already at the end.
bool IsPairAt(const QString& text, int position) {
  return position + 1 < text.size() && QChar::isHighSurrogate(text[position].unicode()) &&
         QChar::isLowSurrogate(text[position + 1].unicode());
}

}  // namespace

ResultBox::ResultBox(QWidget* parent) : LineView(parent) {
  setAttribute(Qt::WA_InputMethodEnabled, false);
}

void ResultBox::setPlainText(const QString& text) {
  text_ = text;
  anchor_ = cursor_ = 0;
  ForgetGoal();
  wrapped_ = false;
  // Wrapping now, not at the next paint, lets Rewrap update the scroll bar for the new text before
  // it is set to the top.
  EnsureWrapped();
  verticalScrollBar()->setValue(0);
  viewport()->update();
}

void ResultBox::setWordWrapMode(QTextOption::WrapMode mode) {
  if (mode == wrap_) return;
  wrap_ = mode;
  // The starts are only marked stale here; the next paint or query, such as lineCount, rebuilds
  // them.
  wrapped_ = false;
  viewport()->update();
}

QString ResultBox::selectedText() const {
  return text_.mid(selectionStart(), selectionEnd() - selectionStart());
}

// Clamping both ends lets key handling step past the text: moving left from 0 asks for -1 and gets
// 0.
void ResultBox::select(int anchor, int position) {
  const int size = static_cast<int>(text_.size());
  anchor_ = std::clamp(anchor, 0, size);
  cursor_ = std::clamp(position, 0, size);
  viewport()->update();
}

void ResultBox::copy() const {
  if (selectionStart() < selectionEnd()) QGuiApplication::clipboard()->setText(selectedText());
}

int ResultBox::lineCount() const {
  EnsureWrapped();
  return static_cast<int>(starts_.size());
}

int ResultBox::lineOf(int position) const {
  EnsureWrapped();
  const auto after = std::upper_bound(starts_.begin(), starts_.end(), position);
  return static_cast<int>(after - starts_.begin()) - 1;
}

int ResultBox::LineEnd(int line) const {
  const size_t next = static_cast<size_t>(line) + 1;
  int end = next < starts_.size() ? starts_[next] : static_cast<int>(text_.size());
  if (end > LineStart(line) && text_[end - 1] == u'\n') --end;
  return end;
}

// One pass over the text, measuring each unit once per font: a greedy fill of each line, which
// breaks after the last space that fits, or before the unit that does not fit where the mode
// allows it. Nothing is shaped: a line in view is laid out when it is drawn.
void ResultBox::Rewrap() const {
  wrapped_ = true;
  wrapWidth_ = viewport()->width();
  // Even an empty text has one line, which lineOf and the clamp in PositionInRow need.
  starts_.assign(1, 0);
  const double width = std::max(1, wrapWidth_ - 2 * kMargin);
  const bool wraps = wrap_ != QTextOption::NoWrap && wrap_ != QTextOption::ManualWrap;
  // WordWrap sets only atWords and WrapAnywhere only anywhere. The mode that combines them sets
  // both, and then a word is cut only when its line offers no earlier break.
  const bool atWords = wraps && wrap_ != QTextOption::WrapAnywhere;
  const bool anywhere = wraps && wrap_ != QTextOption::WordWrap;
  // NaN marks a pair not yet measured. The table survives rewrapping and is emptied when the font
  // changes.
  if (pairs_.empty()) pairs_.assign(kKerned * kKerned, std::nanf(""));
  const QFontMetricsF metrics(font());
  auto advance = [&](char16_t u) { return static_cast<float>(Advance(u)); };
  // A pair of characters can be narrower than the two apart (kerning, ligatures): an ASCII
  // character's advance is measured after the one before it, or alone at the start of a line.
  auto pairAdvance = [&](char16_t before, char16_t u) {
    // The row is the earlier character: "AV" is at 65 * 128 + 86 = 8406. Row 0 serves the start of
    // a line.
    float& known = pairs_[before * kKerned + u];
    if (std::isnan(known)) {
      const QChar both[2] = {QChar(before), QChar(u)};
      known =
          before == 0
              ? advance(u)
              : static_cast<float>(metrics.horizontalAdvance(QString(both, 2)) - advance(before));
    }
    return known;
  };
  const QChar* text = text_.constData();
  const int size = static_cast<int>(text_.size());
  int lineStart = 0;
  int breakAt = -1;  // where the line may break: after its last space, or inside a word
  double x = 0;
  double xAtBreak = 0;
  bool paragraphStart = true;
  for (int i = 0; i < size;) {
    if (paragraphStart) {
      paragraphStart = false;
      const QStringView rest = QStringView(text_).mid(i);
      const qsizetype found = rest.indexOf(u'\n');
      const qsizetype length = found < 0 ? rest.size() : found;
      // WrapExactly adds the starts inside this paragraph, and i moves to its newline or the end
      // of the text. lineStart and x may stay stale because that newline resets them. ASCII
      // paragraphs and those over the limit go through the loop below.
      if (length > 0 && length <= kExactUpTo && !IsAscii(rest.left(length))) {
        WrapExactly(i, static_cast<int>(length), width);
        i += static_cast<int>(length);
        continue;
      }
    }
    const char16_t u = text[i].unicode();
    // At the start of a line there is no earlier character, so nothing is kerned against, or
    // broken from, the line above.
    const char16_t before = i > lineStart ? text[i - 1].unicode() : 0;
    int units = 1;
    double w;
    if (u > u' ' && u < kKerned) {
      w = before < kKerned ? pairAdvance(before, u) : advance(u);
    } else if (u == u'\n') {
      // The next line starts after the newline, so a text that ends in one has an empty last line.
      starts_.push_back(lineStart = ++i);
      x = 0;
      breakAt = -1;
      paragraphStart = true;
      continue;
    } else if (IsBreakSpace(u)) {
      // A tab runs to the next stop: if stops were 40 apart, a tab at 50 would add 30 and reach
      // 80. Spaces and tabs are not tested against the width; a run of them hangs past the edge
      // and the break falls after it.
      x += u == u'\t' ? kTabStop - std::fmod(x, kTabStop) : advance(u);
      i += 1;
      if (atWords) {
        breakAt = i;
        xAtBreak = x;
      }
      continue;
    } else if (QChar::isHighSurrogate(u) && IsPairAt(text_, i)) {
      units = 2;
      w = metrics.horizontalAdvance(QString(text + i, 2));
    } else {
      w = advance(u);
    }
    // The characters on both sides whole, for a pair outside the BMP.
    const char32_t code = units == 2 ? QChar::surrogateToUcs4(u, text[i + 1].unicode()) : u;
    const char32_t codeBefore =
        QChar::isLowSurrogate(before) && i - 2 >= lineStart && text[i - 2].isHighSurrogate()
            ? QChar::surrogateToUcs4(text[i - 2].unicode(), before)
            : before;
    const bool wide = IsWideOutsideBmp(code) || IsWideOutsideBmp(codeBefore);
    // The break is noted before the fit is tested, so a unit that does not fit can itself be the
    // first on the next line.
    if (atWords && before != 0 &&
        (MayBreakBetween(before, u) || (wide && !NeverBeginsLine(u) && !NeverEndsLine(before)))) {
      breakAt = i;
      xAtBreak = x;
    }
    // Requiring i > lineStart puts at least one unit on each line; without it, a box narrower than
    // a character would loop forever.
    if (wraps && x + w > width && i > lineStart) {
      if (atWords && breakAt > lineStart) {
        // The word moves down whole; if it is still too long, the next turn breaks it.
        starts_.push_back(lineStart = breakAt);
        // What was already placed after the break keeps its width: with a width of 100, a break at
        // 60 and x at 95, a unit of 10 does not fit, so x becomes 35 and the unit is tried again
        // on the new line.
        x -= xAtBreak;
        breakAt = -1;
        continue;
      }
      if (anywhere) {
        starts_.push_back(lineStart = i);
        x = 0;
        breakAt = -1;
        continue;
      }
    }
    // Without anywhere, a word that has no break point is let run past the edge.
    x += w;
    i += units;
  }
  UpdateRowBar();
}

void ResultBox::WrapExactly(int start, int length, double width) const {
  QTextLayout layout(text_.mid(start, length), font());
  QTextOption option(Qt::AlignLeft);
  option.setWrapMode(wrap_);
  option.setTabStopDistance(kTabStop);
  layout.setTextOption(option);
  layout.beginLayout();
  for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
    row.setLineWidth(width);
    // The paragraph's first row is skipped because Rewrap has already stored its start. Later rows
    // count from the paragraph: row start 40 in a paragraph at 300 is stored as 340.
    if (row.textStart() > 0) starts_.push_back(start + row.textStart());
  }
  layout.endLayout();
}

void ResultBox::EnsureWrapped() const {
  if (!wrapped_ || wrapWidth_ != viewport()->width()) Rewrap();
}

double ResultBox::LineHeight() const { return std::max(1.0, QFontMetricsF(font()).height()); }

void ResultBox::LayOutLine(int line, QTextLayout& layout) const {
  const int start = LineStart(line);
  LayOutRow(layout, text_.mid(start, LineEnd(line) - start));
}

// The result leaves out kMargin, which PositionAt likewise takes off before it asks for a
// position.
double ResultBox::XOf(int position) const {
  const int line = lineOf(position);
  QTextLayout layout;
  LayOutLine(line, layout);
  const QTextLine row = layout.lineAt(0);
  return row.isValid() ? row.cursorToX(position - LineStart(line)) : 0;
}

static int PositionInLine(const QTextLayout& layout, double x) {
  const QTextLine row = layout.lineAt(0);
  return row.isValid() ? row.xToCursor(x) : 0;
}

int ResultBox::PositionInRow(int row, double x) const {
  // A row above or below the text gives the nearest line, so a click under the last line still
  // finds a position.
  const int line = std::clamp(row, 0, lineCount() - 1);
  QTextLayout layout;
  LayOutLine(line, layout);
  return std::min(LineStart(line) + PositionInLine(layout, x), LineEnd(line));
}

int ResultBox::PositionAt(const QPoint& point) const {
  EnsureWrapped();
  return PositionInRow(RowAt(point.y()), point.x() - kMargin);
}

void ResultBox::paintEvent(QPaintEvent*) {
  EnsureWrapped();
  QPainter painter(viewport());
  painter.setPen(palette().color(QPalette::Text));
  const int first = firstVisibleLine();
  const int last = EndOfRowsInView();
  const int from = selectionStart();
  const int to = selectionEnd();
  QTextCharFormat selected;
  selected.setBackground(palette().brush(QPalette::Highlight));
  selected.setForeground(palette().brush(QPalette::HighlightedText));
  for (int line = first; line < last; ++line) {
    QTextLayout layout;
    LayOutLine(line, layout);
    const int start = LineStart(line);
    const int end = LineEnd(line);
    QList<QTextLayout::FormatRange> selection;
    AddFormat(selection, from, to, start, end, end, selected);
    const QPointF at(kMargin, RowTop(line));
    layout.draw(&painter, at, selection);
    // lineOf gives the cursor one line, so a caret on a wrap is drawn once, at the start of the
    // lower line.
    if (hasFocus() && lineOf(cursor_) == line) {
      layout.drawCursor(&painter, at, cursor_ - start, kCaretWidth);
    }
  }
}

void ResultBox::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // When only the height changed the starts still hold, and the scroll bar alone needs updating;
  // Rewrap updates it itself.
  if (wrapped_ && wrapWidth_ == viewport()->width()) {
    UpdateRowBar();
  } else {
    EnsureWrapped();
  }
}

void ResultBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) {
    // Both caches hold widths in the old font, and lines wrapped with them would break in the
    // wrong places.
    ForgetAdvances();
    pairs_.clear();
    wrapped_ = false;
    viewport()->update();
  }
  QAbstractScrollArea::changeEvent(event);
}

void ResultBox::MoveCaret(int position, bool keepAnchor) {
  // Without keepAnchor both ends go to the new position, which drops the selection.
  select(keepAnchor ? anchor_ : position, position);
  ShowRow(lineOf(cursor_));
}

void ResultBox::keyPressEvent(QKeyEvent* event) {
  if (event == QKeySequence::Copy) {
    copy();
    return;
  }
  if (event == QKeySequence::SelectAll) {
    selectAll();
    return;
  }
  const std::optional<CaretKey> caret = CaretKeyOf(*event);
  if (!caret) {
    // The text cannot be edited: typing goes nowhere.
    event->ignore();
    return;
  }
  EnsureWrapped();
  const bool keep = caret->Select;
  const int size = static_cast<int>(text_.size());
  const int line = lineOf(cursor_);
  // Moves to a position of their own drop the goal first; line and page moves go to MoveToRow
  // without dropping it here.
  const auto to = [&](int position) {
    ForgetGoal();
    MoveCaret(position, keep);
  };
  switch (caret->Move) {
    case CaretMove::PreviousWord:
      return to(WordStart(std::max(0, cursor_ - 1)));
    case CaretMove::PreviousCharacter:
      // A surrogate pair is crossed in one step of two, so the caret does not stop between its
      // halves.
      return to(cursor_ - (cursor_ >= 2 && IsPairAt(text_, cursor_ - 2) ? 2 : 1));
    case CaretMove::NextWord: {
      int at = cursor_;
      while (at < size && text_[at].isSpace()) ++at;
      return to(WordEnd(at));
    }
    case CaretMove::NextCharacter:
      return to(cursor_ + (IsPairAt(text_, cursor_) ? 2 : 1));
    case CaretMove::PreviousLine:
      return MoveToRow(line - 1, keep);
    case CaretMove::NextLine:
      return MoveToRow(line + 1, keep);
    case CaretMove::PreviousPage:
      return MoveToRow(line - VisibleRows(), keep);
    case CaretMove::NextPage:
      return MoveToRow(line + VisibleRows(), keep);
    case CaretMove::StartOfLine:
      return to(LineStart(line));
    case CaretMove::EndOfLine:
      return to(LineEnd(line));
    case CaretMove::StartOfText:
      return to(0);
    case CaretMove::EndOfText:
      return to(size);
  }
}

void ResultBox::mouseReleaseEvent(QMouseEvent* event) {
  LineView::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton) return;
  QClipboard* clipboard = QGuiApplication::clipboard();
  // Where the platform has a selection clipboard, as X11 does, text selected with the mouse can be
  // pasted with the middle button without an explicit copy.
  if (clipboard->supportsSelection() && selectionStart() < selectionEnd()) {
    clipboard->setText(selectedText(), QClipboard::Selection);
  }
}

void ResultBox::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int at = PositionAt(event->position().toPoint());
  select(WordStart(at), WordEnd(at));
}

void ResultBox::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  // The caret is drawn only with the focus, so gaining or losing it needs a repaint.
  viewport()->update();
}

void ResultBox::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

QMenu* ResultBox::createStandardContextMenu(const QPoint&) {
  // The box is the menu's parent, so the menu is deleted with it at the latest.
  auto* menu = new QMenu(this);
  // Qt's own texts for a text box's menu, so that its translations apply.
  QAction* copyAction = menu->addAction(QCoreApplication::translate("QWidgetTextControl", "&Copy"),
                                        this, &ResultBox::copy);
  copyAction->setShortcut(QKeySequence::Copy);
  copyAction->setEnabled(selectionStart() < selectionEnd());
  copyAction->setObjectName(QStringLiteral("edit-copy"));
  menu->addSeparator();
  QAction* all = menu->addAction(QCoreApplication::translate("QWidgetTextControl", "Select All"),
                                 this, &ResultBox::selectAll);
  all->setShortcut(QKeySequence::SelectAll);
  all->setEnabled(!text_.isEmpty());
  all->setObjectName(QStringLiteral("select-all"));
  return menu;
}

}  // namespace Orvane
