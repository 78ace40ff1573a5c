#include "app/ProgramEditor.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

#include "app/Fonts.h"

namespace Orvane {
namespace {

// A line longer than this is laid out in slices of about kSlice units.
constexpr int kLongLine = 4096;
constexpr int kSlice = 1024;
// A grapheme or a word is looked for this far from where it starts.
constexpr int kNear = 256;

// A child widget of the editor without state of its own: the editor knows the rows and the scroll
// position, so width and painting are handed back to it.
class LineNumberArea : public QWidget {
 public:
  explicit LineNumberArea(ProgramEditor* editor) : QWidget(editor), editor_(editor) {}
  QSize sizeHint() const override { return {editor_->LineNumberAreaWidth(), 0}; }

 protected:
  void paintEvent(QPaintEvent* event) override { editor_->PaintLineNumbers(event); }

 private:
  ProgramEditor* editor_;
};

// The UTF-16 offset in text of the character count-th from 0, or the text's end.
int CharacterOffset(QStringView text, int count) {
  int offset = 0;
  // A surrogate pair counts as one character but two units: in "a", a pair, "b", a count of 2
  // gives offset 3. A count of zero or less gives 0.
  for (int k = 0; k < count && offset < text.size(); ++k) {
    offset += text[offset].isHighSurrogate() && offset + 1 < text.size() ? 2 : 1;
  }
  return offset;
}

}  // namespace

// The document's layout does nothing but tell the editor what changed: the editor lays out what
// it shows itself, so nothing else lays the document out.
class ProgramEditorLayout : public QAbstractTextDocumentLayout {
 public:
  ProgramEditorLayout(QTextDocument* document, ProgramEditor* editor)
      : QAbstractTextDocumentLayout(document), editor_(editor) {}
  void draw(QPainter*, const PaintContext&) override {}
  int hitTest(const QPointF&, Qt::HitTestAccuracy) const override { return -1; }
  int pageCount() const override { return 1; }
  QSizeF documentSize() const override { return {}; }
  QRectF frameBoundingRect(QTextFrame*) const override { return {}; }
  QRectF blockBoundingRect(const QTextBlock&) const override { return {}; }

 protected:
  // QTextDocument calls this after a change to its text, with the position and the numbers of
  // characters removed and added. It is the one link from the document to the editor's caches.
  void documentChanged(int from, int removed, int added) override {
    editor_->DocumentChanged(from, removed, added);
  }

 private:
  ProgramEditor* editor_;
};

// For a screen reader: an editable text, as a text box is to one.
class ProgramEditorAccessible : public QAccessibleWidget,
                                public QAccessibleTextInterface,
                                public QAccessibleEditableTextInterface {
 public:
  explicit ProgramEditorAccessible(ProgramEditor* editor)
      : QAccessibleWidget(editor, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The casts matter: each text interface is a base class of its own with its own address inside
    // the object, so the plain object pointer would be the wrong one behind a void*.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
      return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.multiLine = true;
    state.selectableText = true;
    state.editable = !Editor()->isReadOnly();
    state.readOnly = Editor()->isReadOnly();
    return state;
  }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return Editor()->toPlainText();
    return QAccessibleWidget::text(kind);
  }

  void selection(int index, int* start, int* end) const override {
    const QTextCursor cursor = Editor()->textCursor();
    *start = *end = 0;
    // There is at most one selection, index 0. Another index, or no selection, reports the empty
    // range 0 to 0.
    if (index == 0 && cursor.hasSelection()) {
      *start = cursor.selectionStart();
      *end = cursor.selectionEnd();
    }
  }
  int selectionCount() const override { return Editor()->textCursor().hasSelection() ? 1 : 0; }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  // Setting the cursor to where it already stands drops the anchor, so the selection goes and the
  // cursor stays.
  void removeSelection(int) override { setCursorPosition(cursorPosition()); }
  // The index is ignored since the editor holds a single selection; addSelection therefore
  // replaces the one there is. Through setTextCursor the view also scrolls to the new cursor.
  void setSelection(int, int start, int end) override {
    QTextCursor cursor = Range(start, end);
    Editor()->setTextCursor(cursor);
  }
  int cursorPosition() const override { return Editor()->textCursor().position(); }
  void setCursorPosition(int position) override { setSelection(0, position, position); }

  QString text(int start, int end) const override {
    // QTextCursor gives line breaks as paragraph separators, while a reader of the text expects
    // newlines.
    return Range(start, end).selectedText().replace(QChar::ParagraphSeparator, u'\n');
  }
  // QTextDocument also counts the separator that ends the last paragraph, so an empty document has
  // 1 and this returns 0. The result is at the same time the last valid cursor position.
  int characterCount() const override { return Editor()->document()->characterCount() - 1; }
  QRect characterRect(int offset) const override {
    const QRect rect = Editor()->PositionRect(offset);
    return QRect(Editor()->viewport()->mapToGlobal(rect.topLeft()), rect.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    return Editor()->PositionAt(Editor()->viewport()->mapFromGlobal(point));
  }
  void scrollToSubstring(int start, int) override { setCursorPosition(start); }
  QString attributes(int offset, int* start, int* end) const override {
    *start = *end = offset;
    return {};
  }

  void deleteText(int start, int end) override { replaceText(start, end, QString()); }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  // Deleting and inserting both end here, so this one read-only check covers them. The range
  // becomes the selection, which the inserted text replaces; an empty text just removes it.
  void replaceText(int start, int end, const QString& text) override {
    if (Editor()->isReadOnly()) return;
    Editor()->setTextCursor(Range(start, end));
    Editor()->insertPlainText(text);
  }

 private:
  ProgramEditor* Editor() const { return static_cast<ProgramEditor*>(widget()); }
  QTextCursor Range(int start, int end) const {
    const int last = characterCount();
    QTextCursor cursor(Editor()->document());
    // Offsets come from outside the program and may lie past the text, where setPosition would
    // refuse them; clamping turns them into the nearest valid ones.
    cursor.setPosition(std::clamp(start, 0, last));
    cursor.setPosition(std::clamp(end, 0, last), QTextCursor::KeepAnchor);
    return cursor;
  }
};

QAccessibleInterface* AccessibleEditor(const QString& className, QObject* object) {
  // The name is the one the meta-object carries, namespace included. Returning nullptr for
  // anything else leaves the object to Qt's other factories.
  if (className == QLatin1String("Orvane::ProgramEditor") && object != nullptr &&
      object->isWidgetType()) {
    return new ProgramEditorAccessible(static_cast<ProgramEditor*>(object));
  }
  return nullptr;
}

// A long line's slices, kept with its block until its text changes: where each begins, where it
// is drawn, and the line's text.
struct ProgramEditor::Slices : QTextBlockUserData {
  // QTextBlock::text() builds a new string at each call, so the copy kept here spares long lines
  // that cost on every lookup.
  QString Text;
  std::vector<int> Start;  // ascending, Start[0] == 0, then the line's length
  std::vector<double> X;   // where each slice begins, then the line's width
};

ProgramEditor::ProgramEditor(QWidget* parent)
    : LineView(parent), doc_(new QTextDocument(this)), lineNumbers_(new LineNumberArea(this)) {
  static const bool accessible = (QAccessible::installFactory(AccessibleEditor), true);
  (void)accessible;
  doc_->setDocumentLayout(new ProgramEditorLayout(doc_, this));
  cursor_ = QTextCursor(doc_);
  setAttribute(Qt::WA_InputMethodEnabled, true);
  setFont(ProgramFont());
  horizontalScrollBar()->setSingleStep(20);
  connect(doc_, &QTextDocument::contentsChanged, this, &ProgramEditor::textChanged);
  UpdateMargin();
  UpdateScrollBars();
}

ProgramEditor::~ProgramEditor() = default;

// The text

void ProgramEditor::DocumentChanged(int from, int removed, int added) {
  (void)removed;
  // The slices of each line the change touched are made again when next needed.
  for (QTextBlock block = doc_->findBlock(from); block.isValid(); block = block.next()) {
    // Replacing the user data deletes the Slices it held, so a reference got from SlicesOf must
    // not be kept across an edit.
    if (block.userData() != nullptr) block.setUserData(nullptr);
    // The line that reaches past the end of the change is the last one touched. With from 10 and
    // added 5, a line at 8 of length 20 ends at 28, which is more than 15, so the walk stops
    // there.
    if (block.position() + block.length() > from + added) break;
  }
  // The inserted text is copied out only while an assistive tool is listening, as it may be large.
  if (added > 0 && QAccessible::isActive()) {
    QTextCursor inserted(doc_);
    // The added count may include the end of the last paragraph, where no cursor can stand; the
    // upper bound keeps the second position valid.
    inserted.setPosition(from);
    inserted.setPosition(std::min(from + added, doc_->characterCount() - 1),
                         QTextCursor::KeepAnchor);
    QAccessibleTextInsertEvent event(this, from, inserted.selectedText());
    QAccessible::updateAccessibility(&event);
  }
  // The number of lines may have gained or lost a digit, which changes the margin and with it the
  // width left for text.
  UpdateMargin();
  UpdateScrollBars();
  viewport()->update();
  lineNumbers_->update();
}

void ProgramEditor::setPlainText(const QString& text) {
  doc_->setPlainText(text);
  cursor_ = QTextCursor(doc_);
  underlineFrom_ = underlineTo_ = -1;
  underlines_.clear();
  widest_ = 0;
  ForgetGoal();
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  UpdateScrollBars();
  CursorMoved();
}

QString ProgramEditor::toPlainText() const { return doc_->toPlainText(); }

void ProgramEditor::insertPlainText(const QString& text) { Insert(text); }

void ProgramEditor::setReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  // Without the attribute Qt stops offering the widget to the input method; inputMethodEvent still
  // checks readOnly_ by itself.
  setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
  viewport()->update();
}

void ProgramEditor::setTextCursor(const QTextCursor& cursor) {
  if (cursor.document() != doc_) return;
  cursor_ = cursor;
  ForgetGoal();
  CursorMoved();
  EnsureCursorVisible();
}

// Lines do not wrap, so the start and end of a line are those of its block. They are worked out
// from block positions because the document's own layout holds no lines to ask.
void ProgramEditor::moveCursor(QTextCursor::MoveOperation operation, QTextCursor::MoveMode mode) {
  const QTextBlock block = cursor_.block();
  int to = cursor_.position();
  switch (operation) {
    case QTextCursor::Start:
      to = 0;
      break;
    case QTextCursor::End:
      to = doc_->characterCount() - 1;
      break;
    case QTextCursor::StartOfBlock:
    case QTextCursor::StartOfLine:
      to = block.position();
      break;
    case QTextCursor::EndOfBlock:
    case QTextCursor::EndOfLine:
      // A block's length counts its separator, and the cursor stops before that: a block at 20
      // with length 6 ends at position 25.
      to = block.position() + block.length() - 1;
      break;
    default:
      // The cursor moves itself here; MoveTo then sets it to the same position to get the redraw,
      // the signal and the scrolling.
      cursor_.movePosition(operation, mode);
      to = cursor_.position();
  }
  MoveTo(to, mode == QTextCursor::KeepAnchor);
}

void ProgramEditor::Insert(const QString& text) {
  if (readOnly_) return;
  QString typed = text;
  // Every line break typed or pasted ends a line of the document.
  typed.replace(QChar::LineSeparator, u'\n');
  cursor_.insertText(typed);
  ForgetGoal();
  CursorMoved();
  EnsureCursorVisible();
}

void ProgramEditor::DeleteSelection() {
  if (readOnly_ || !cursor_.hasSelection()) return;
  cursor_.removeSelectedText();
  ForgetGoal();
  CursorMoved();
  EnsureCursorVisible();
}

void ProgramEditor::SetUnderlinedAll(const std::vector<Mark>& marks) {
  underlineFrom_ = underlineTo_ = -1;
  underlines_.clear();
  for (const Mark& mark : marks) {
    const QTextBlock block = doc_->findBlockByNumber(mark.Line - 1);
    if (mark.Line < 1 || !block.isValid()) continue;
    const QString text = block.text();
    const int from = CharacterOffset(text, mark.Column - 1);
    const int to = from + CharacterOffset(QStringView(text).mid(from), mark.Length);
    if (to > from) underlines_.emplace_back(block.position() + from, block.position() + to);
  }
  std::sort(underlines_.begin(), underlines_.end());
  viewport()->update();
}

void ProgramEditor::SetUnderlined(int line, int column, int length) {
  underlineFrom_ = underlineTo_ = -1;
  underlines_.clear();
  const QTextBlock block = doc_->findBlockByNumber(line - 1);
  if (line >= 1 && block.isValid()) {
    const QString text = block.text();
    const int from = CharacterOffset(text, column - 1);
    const int to = from + CharacterOffset(QStringView(text).mid(from), length);
    if (to > from) {
      underlineFrom_ = block.position() + from;
      underlineTo_ = block.position() + to;
    }
  }
  viewport()->update();
}

QTextCursor ProgramEditor::Underlined() const {
  // The text may have become shorter since the mark was set. A range that no longer fits gives a
  // null cursor instead of one cut short.
  if (underlineFrom_ < 0 || underlineTo_ >= doc_->characterCount()) return {};
  QTextCursor cursor(doc_);
  cursor.setPosition(underlineFrom_);
  cursor.setPosition(underlineTo_, QTextCursor::KeepAnchor);
  return cursor;
}

void ProgramEditor::GoToLine(int line) {
  const QTextBlock block = doc_->findBlockByNumber(std::max(0, line - 1));
  if (!block.isValid()) return;
  MoveTo(block.position(), false);
  verticalScrollBar()->setValue(block.blockNumber() - VisibleRows() / 2);
  horizontalScrollBar()->setValue(0);
  setFocus();
}

// Lines and slices

int ProgramEditor::RowCount() const { return doc_->blockCount(); }

double ProgramEditor::LineHeight() const {
  // The lower bound of 1 matters because VisibleLines and PositionAt divide by this.
  return std::max(1.0, QFontMetricsF(font()).lineSpacing());
}

QTextBlock ProgramEditor::BlockAtRow(int row) const {
  // Clamping lets callers overshoot: a page down near the end lands on the last line, a page up
  // near the start on the first.
  return doc_->findBlockByNumber(std::clamp(row, 0, doc_->blockCount() - 1));
}

// The length includes the separator, so 4096 units of text make a long line and 4095 do not.
// SlicesOf is called just for lines that pass this test; the others are laid out whole.
bool ProgramEditor::IsLong(const QTextBlock& block) const { return block.length() > kLongLine; }

const ProgramEditor::Slices& ProgramEditor::SlicesOf(const QTextBlock& block) const {
  if (auto* known = static_cast<Slices*>(block.userData())) return *known;
  auto* made = new Slices;
  made->Text = block.text();
  const QString& text = made->Text;
  const int size = static_cast<int>(text.size());
  // Slices end after a TAB, whose width depends on where it stands, or after about kSlice
  // units, never inside a surrogate pair or before a combining mark.
  double x = 0;
  made->Start.push_back(0);
  made->X.push_back(0);
  int sliceStart = 0;
  for (int i = 0; i < size; ++i) {
    const QChar c = text[i];
    if (c == u'\t') {
      x += kTabStop - std::fmod(x, kTabStop);
    } else if (c.isHighSurrogate() && i + 1 < size && text[i + 1].isLowSurrogate()) {
      x += QFontMetricsF(font()).horizontalAdvance(text.mid(i, 2));
      ++i;
    } else {
      x += Advance(c.unicode());
    }
    const bool end =
        i + 1 < size && (c == u'\t' || (i + 1 - sliceStart >= kSlice &&
                                        !text[i + 1].isLowSurrogate() && !text[i + 1].isMark()));
    if (end) {
      sliceStart = i + 1;
      made->Start.push_back(sliceStart);
      made->X.push_back(x);
    }
  }
  made->Start.push_back(size);
  made->X.push_back(x);
  QTextBlock(block).setUserData(made);
  return *made;
}

int ProgramEditor::SliceCount(const QTextBlock& block) const {
  // Start has one closing entry more than there are slices.
  return IsLong(block) ? static_cast<int>(SlicesOf(block).Start.size()) - 1 : 1;
}

int ProgramEditor::SliceStart(const QTextBlock& block, int slice) const {
  return IsLong(block) ? SlicesOf(block).Start[static_cast<size_t>(slice)] : 0;
}

double ProgramEditor::SliceX(const QTextBlock& block, int slice) const {
  if (!IsLong(block)) return 0;
  double x = SlicesOf(block).X[static_cast<size_t>(slice)];
  // The preedit widens the slice that holds the cursor, and moves the ones after it.
  if (!preedit_.isEmpty() && block == cursor_.block() &&
      SliceAt(block, cursor_.positionInBlock()) < slice) {
    x += PreeditWidth();
  }
  return x;
}

int ProgramEditor::SliceAt(const QTextBlock& block, int position) const {
  if (!IsLong(block)) return 0;
  const std::vector<int>& starts = SlicesOf(block).Start;
  // The search leaves out the closing entry, so the line's end falls into the last slice. With
  // cuts at 0, 1024, 2048, 3072, 4096 and 5000, position 1024 belongs to slice 1, which begins
  // there, and 5000 to slice 4.
  const auto after = std::upper_bound(starts.begin(), starts.end() - 1, position);
  return std::max(0, static_cast<int>(after - starts.begin()) - 1);
}

double ProgramEditor::PreeditWidth() const {
  if (preedit_.isEmpty()) return 0;
  // The preedit is not in the document and so not in the slices' widths; it is laid out alone to
  // see how much room it takes.
  QTextLayout layout(preedit_, font());
  layout.beginLayout();
  QTextLine row = layout.createLine();
  layout.endLayout();
  return row.isValid() ? row.naturalTextWidth() : 0;
}

double ProgramEditor::LineWidth(const QTextBlock& block) const {
  // For a long line the stored width spares a layout of all its slices; a short one is simply laid
  // out as its single slice.
  if (IsLong(block))
    return SlicesOf(block).X.back() + (block == cursor_.block() ? PreeditWidth() : 0);
  QTextLayout layout;
  LayOutSlice(block, 0, layout);
  return layout.lineCount() > 0 ? layout.lineAt(0).naturalTextWidth() : 0;
}

void ProgramEditor::LayOutSlice(const QTextBlock& block, int slice, QTextLayout& layout) const {
  QString text;
  int start = 0;
  if (IsLong(block)) {
    const Slices& slices = SlicesOf(block);
    start = slices.Start[static_cast<size_t>(slice)];
    text = slices.Text.mid(start, slices.Start[static_cast<size_t>(slice) + 1] - start);
  } else {
    text = block.text();
  }
  // A line separator would start a second row: it is drawn as a space.
  text.replace(QChar::LineSeparator, u' ');
  if (!preedit_.isEmpty() && block == cursor_.block()) {
    const int at = cursor_.positionInBlock() - start;
    if (at >= 0 && at <= text.size() && SliceAt(block, cursor_.positionInBlock()) == slice) {
      return LayOutRow(layout, text, preedit_, at, preeditFormats_);
    }
  }
  LayOutRow(layout, text);
}

// The x of a position measured from the line's start, without margin or scrolling; PositionInLine
// goes the other way.
double ProgramEditor::XOf(int position) const {
  const QTextBlock block = doc_->findBlock(position);
  if (!block.isValid()) return 0;
  const int inLine = position - block.position();
  const int slice = SliceAt(block, inLine);
  QTextLayout layout;
  LayOutSlice(block, slice, layout);
  if (layout.lineCount() == 0) return SliceX(block, slice);
  int at = inLine - SliceStart(block, slice);
  // The layout counts the preedit's units too. With the cursor at 5 in a short line and
  // preeditCursor_ 2, the caret is looked up at 7.
  if (!preedit_.isEmpty() && position == cursor_.position()) at += preeditCursor_;
  return SliceX(block, slice) + layout.lineAt(0).cursorToX(at);
}

int ProgramEditor::PositionInLine(const QTextBlock& block, double x) const {
  int slice = 0;
  if (IsLong(block)) {
    const std::vector<double>& xs = SlicesOf(block).X;
    // The line's width is left out of the search, so an x beyond the text stays in the last slice
    // and one left of it in the first.
    const auto after = std::upper_bound(xs.begin(), xs.end() - 1, x);
    slice = std::max(0, static_cast<int>(after - xs.begin()) - 1);
  }
  QTextLayout layout;
  LayOutSlice(block, slice, layout);
  const int start = SliceStart(block, slice);
  if (layout.lineCount() == 0) return start;
  // The upper bound keeps the result before the separator: in a block of length 6 it is at most 5.
  return std::min(start + layout.lineAt(0).xToCursor(x - SliceX(block, slice)), block.length() - 1);
}

int ProgramEditor::PositionInRow(int row, double x) const {
  const QTextBlock block = BlockAtRow(row);
  return block.position() + PositionInLine(block, x);
}

int ProgramEditor::PositionAt(const QPoint& point) const {
  const int row = RowAt(point.y());
  if (row < 0) return 0;
  if (row >= doc_->blockCount()) return doc_->characterCount() - 1;
  const QTextBlock block = BlockAtRow(row);
  const double x = point.x() - kMargin + horizontalScrollBar()->value();
  return block.position() + PositionInLine(block, x);
}

QRect ProgramEditor::cursorRect() const { return PositionRect(cursor_.position()); }

QRect ProgramEditor::PositionRect(int position) const {
  // The row is counted from the top visible line and may be negative or below the view, so the
  // rectangle can lie outside the viewport. Block 12 with 10 on top and lines of 20 gives y 4 + 40
  // = 44.
  const int row = doc_->findBlock(position).blockNumber() - FirstVisibleLine();
  const double x = kMargin + XOf(position) - horizontalScrollBar()->value();
  return QRect(static_cast<int>(x), static_cast<int>(kMargin + row * LineHeight()), 1,
               static_cast<int>(std::ceil(LineHeight())));
}

// Drawing

void ProgramEditor::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
  painter.setPen(palette().color(group, QPalette::Text));
  const double height = LineHeight();
  const int first = FirstVisibleLine();
  const int last = EndOfRowsInView();
  const double scrolled = horizontalScrollBar()->value();
  const double left = scrolled - kMargin;
  const double right = left + viewport()->width();
  const int from = cursor_.selectionStart();
  const int to = cursor_.selectionEnd();
  double widest = widest_;
  QTextBlock block = BlockAtRow(first);
  for (int row = first; row < last && block.isValid(); ++row, block = block.next()) {
    const double top = RowTop(row);
    if (top > event->rect().bottom() || top + height < event->rect().top()) continue;
    widest = std::max(widest, LineWidth(block));
    const int slices = SliceCount(block);
    int slice = 0;
    if (IsLong(block)) {
      const std::vector<double>& xs = SlicesOf(block).X;
      slice = std::max(
          0, static_cast<int>(std::upper_bound(xs.begin(), xs.end() - 1, left) - xs.begin()) - 1);
    }
    for (; slice < slices; ++slice) {
      const double x = SliceX(block, slice);
      if (x > right) break;
      QTextLayout layout;
      LayOutSlice(block, slice, layout);
      const int start = block.position() + SliceStart(block, slice);
      const int end = start + static_cast<int>(layout.text().size());
      // A selection or an underline that runs on past the slice covers its line break too.
      QList<QTextLayout::FormatRange> formats;
      if (underlineFrom_ >= 0 || !underlines_.empty()) {
        QTextCharFormat format;
        format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
        format.setUnderlineColor(QColor(0xc6, 0x28, 0x28));
        format.setBackground(QColor(0xfd, 0xe0, 0xdc));
        if (underlineFrom_ >= 0) {
          AddFormat(formats, underlineFrom_, underlineTo_, start, end, end + 1, format);
        }
        // Only the marks in this slice: a long program can have thousands.
        auto mark =
            std::lower_bound(underlines_.begin(), underlines_.end(), start,
                             [](const std::pair<int, int>& m, int at) { return m.second <= at; });
        for (; mark != underlines_.end() && mark->first <= end; ++mark) {
          AddFormat(formats, mark->first, mark->second, start, end, end + 1, format);
        }
      }
      if (from < to) {
        QTextCharFormat format;
        format.setBackground(palette().brush(group, QPalette::Highlight));
        format.setForeground(palette().brush(group, QPalette::HighlightedText));
        AddFormat(formats, from, to, start, end, end + 1, format);
      }
      const QPointF at(kMargin + x - scrolled, top);
      layout.draw(&painter, at, formats);
      const int cursorAt = cursor_.position();
      if (hasFocus() && cursorOn_ && cursorAt >= start &&
          (cursorAt < end || (cursorAt == end && slice == slices - 1))) {
        const int inSlice = cursorAt - start + (preedit_.isEmpty() ? 0 : preeditCursor_);
        layout.drawCursor(&painter, at, inSlice, kCaretWidth);
      }
    }
  }
  if (widest > widest_) {
    widest_ = widest;
    UpdateScrollBars();
  }
}

void ProgramEditor::UpdateScrollBars() {
  UpdateRowBar();
  QScrollBar* horizontal = horizontalScrollBar();
  const int width = viewport()->width();
  horizontal->setRange(0, std::max(0, static_cast<int>(std::ceil(widest_)) + 2 * kMargin - width));
  horizontal->setPageStep(width);
}

int ProgramEditor::LineNumberAreaWidth() const {
  int digits = 1;
  // One digit more for each division by ten: 250 goes to 25 and then 2, which makes 3. At least
  // two digits get room, so the margin does not jump between 9 and 10 lines.
  for (int max = std::max(1, doc_->blockCount()); max >= 10; max /= 10) ++digits;
  return 10 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(digits, 2);
}

void ProgramEditor::UpdateMargin() {
  const int width = LineNumberAreaWidth();
  // New margins can resize the viewport, which leads back here through resizeEvent; setting them
  // only on a difference ends that circle.
  if (viewportMargins().left() != width) setViewportMargins(width, 0, 0, 0);
  const QRect area = contentsRect();
  lineNumbers_->setGeometry(QRect(area.left(), area.top(), width, area.height()));
}

void ProgramEditor::PaintLineNumbers(QPaintEvent* event) {
  QPainter painter(lineNumbers_);
  const QPalette& colours = palette();
  painter.fillRect(event->rect(), colours.color(QPalette::AlternateBase));
  const int first = FirstVisibleLine();
  const int last = EndOfRowsInView();
  const int current = cursor_.blockNumber();
  for (int row = first; row < last; ++row) {
    const int top = static_cast<int>(RowTop(row));
    painter.setPen(row == current ? colours.color(QPalette::Text)
                                  : colours.color(QPalette::PlaceholderText));
    painter.drawText(0, top, lineNumbers_->width() - 5, fontMetrics().height(), Qt::AlignRight,
                     QString::number(row + 1));
  }
}

void ProgramEditor::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateMargin();
  UpdateScrollBars();
}

void ProgramEditor::scrollContentsBy(int, int) {
  // The rows are drawn again at their new places instead of moving pixels. The numbers are a
  // separate widget and would stay behind without an update of their own.
  viewport()->update();
  lineNumbers_->update();
}

void ProgramEditor::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) {
    ForgetAdvances();
    for (QTextBlock block = doc_->firstBlock(); block.isValid(); block = block.next()) {
      if (block.userData() != nullptr) block.setUserData(nullptr);
    }
    widest_ = 0;
    UpdateMargin();
    UpdateScrollBars();
    viewport()->update();
  }
  QAbstractScrollArea::changeEvent(event);
}

// The cursor

void ProgramEditor::CursorMoved() {
  // A caret that just moved is shown at once and stays for a full phase, as the timer starts over;
  // otherwise it could be dark while the user moves it.
  cursorOn_ = true;
  // The timer toggles the caret, so it takes half the flash time: 1000 ms gives a change every 500
  // ms, with 100 ms as the shortest.
  if (hasFocus())
    blink_.start(std::max(100, QGuiApplication::styleHints()->cursorFlashTime() / 2), this);
  viewport()->update();
  lineNumbers_->update();
  if (QAccessible::isActive()) {
    QAccessibleTextCursorEvent moved(this, cursor_.position());
    QAccessible::updateAccessibility(&moved);
  }
  // Sent on every call, also when the position is the same as before, as on gaining the focus;
  // slots should not take it as proof of a move.
  emit cursorPositionChanged();
}

void ProgramEditor::timerEvent(QTimerEvent* event) {
  // Other timers, such as those of the base class, are passed on.
  if (event->timerId() != blink_.timerId()) {
    QAbstractScrollArea::timerEvent(event);
    return;
  }
  cursorOn_ = !cursorOn_;
  // The caret's own rectangle with two pixels on each side is enough; paintEvent skips the other
  // rows.
  viewport()->update(cursorRect().adjusted(-2, 0, 2, 0));
}

void ProgramEditor::MoveTo(int position, bool keepAnchor) {
  // Callers count on this clamp: a step of one past the end or before 0 is allowed to arrive here.
  position = std::clamp(position, 0, doc_->characterCount() - 1);
  cursor_.setPosition(position, keepAnchor ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
  CursorMoved();
  EnsureCursorVisible();
  QClipboard* clipboard = QGuiApplication::clipboard();
  // Where the platform has a selection clipboard, as X11 does, extending a selection publishes it
  // for pasting with the middle button. Elsewhere nothing happens.
  if (keepAnchor && cursor_.hasSelection() && clipboard->supportsSelection())
    clipboard->setText(cursor_.selectedText().replace(QChar::ParagraphSeparator, u'\n'),
                       QClipboard::Selection);
}

void ProgramEditor::EnsureCursorVisible() {
  UpdateScrollBars();
  ShowRow(cursor_.blockNumber());
  QScrollBar* horizontal = horizontalScrollBar();
  const double x = XOf(cursor_.position());
  const double width = viewport()->width() - 2 * kMargin;
  widest_ = std::max(widest_, x + 1);
  UpdateScrollBars();
  if (x < horizontal->value()) {
    horizontal->setValue(static_cast<int>(std::max(0.0, x - width / 4)));
  } else if (x > horizontal->value() + width) {
    horizontal->setValue(static_cast<int>(x - width * 3 / 4));
  }
}

int ProgramEditor::NextCharacter(int position) const {
  const QTextBlock block = doc_->findBlock(position);
  const int inLine = position - block.position();
  // At the line's end the step crosses the separator into the next line. At the end of the text
  // this is one too far, which the callers bound.
  if (inLine >= block.length() - 1) return position + 1;
  const QString text =
      IsLong(block) ? SlicesOf(block).Text.mid(inLine, kNear) : block.text().mid(inLine, kNear);
  // A letter with its combining accent is one grapheme of two units, so the cursor steps over
  // both. Only kNear units are looked at, which keeps the step cheap in a huge line.
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
  graphemes.setPosition(0);
  const qsizetype next = graphemes.toNextBoundary();
  return position + static_cast<int>(next > 0 ? next : 1);
}

int ProgramEditor::PreviousCharacter(int position) const {
  const QTextBlock block = doc_->findBlock(position);
  const int inLine = position - block.position();
  // At the start of a line the step goes to the end of the previous one; at the start of the text
  // it gives -1, which the caller raises to 0.
  if (inLine == 0) return position - 1;
  const int from = std::max(0, inLine - kNear);
  const QString text = IsLong(block) ? SlicesOf(block).Text.mid(from, inLine - from)
                                     : block.text().mid(from, inLine - from);
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
  graphemes.toEnd();
  const qsizetype previous = graphemes.toPreviousBoundary();
  // The boundary counts from the piece cut out, so its start is added back: at 300 in the line the
  // piece begins at 44.
  return block.position() + from + static_cast<int>(previous >= 0 ? previous : text.size() - 1);
}

// Words are what lies between spaces, as a program's tokens are.
int ProgramEditor::WordStart(int position) const {
  // Goes back over spaces first, then over the word before them, without leaving the line. In
  // "ab", two spaces, "cd", position 6 gives 4 and position 4 gives 0.
  const QTextBlock block = doc_->findBlock(position);
  int at = position - block.position();
  // The conditional makes a temporary string, which the reference keeps alive; for a long line it
  // shares the cached text rather than copying its characters.
  const QString& text = IsLong(block) ? SlicesOf(block).Text : block.text();
  while (at > 0 && text[at - 1].isSpace()) --at;
  while (at > 0 && !text[at - 1].isSpace()) --at;
  return block.position() + at;
}

int ProgramEditor::WordEnd(int position) const {
  // The mirror of WordStart: in "ab", two spaces, "cd", position 0 gives 2 and position 2 gives 6.
  // At the line's end it stays put, so callers handle the step to the next line.
  const QTextBlock block = doc_->findBlock(position);
  int at = position - block.position();
  const QString& text = IsLong(block) ? SlicesOf(block).Text : block.text();
  const int size = static_cast<int>(text.size());
  while (at < size && text[at].isSpace()) ++at;
  while (at < size && !text[at].isSpace()) ++at;
  return block.position() + at;
}

// Keys

bool ProgramEditor::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    // The keys a text box takes for itself are not the window's shortcuts while it has the
    // focus.
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    const bool typed = (mods == Qt::NoModifier || mods == Qt::ShiftModifier) &&
                       !key->text().isEmpty() && key->text().at(0).isPrint();
    static const QKeySequence::StandardKey kTaken[] = {QKeySequence::Copy,
                                                       QKeySequence::Cut,
                                                       QKeySequence::Paste,
                                                       QKeySequence::Undo,
                                                       QKeySequence::Redo,
                                                       QKeySequence::SelectAll,
                                                       QKeySequence::Delete,
                                                       QKeySequence::MoveToNextWord,
                                                       QKeySequence::MoveToPreviousWord,
                                                       QKeySequence::SelectNextWord,
                                                       QKeySequence::SelectPreviousWord,
                                                       QKeySequence::MoveToStartOfDocument,
                                                       QKeySequence::MoveToEndOfDocument,
                                                       QKeySequence::SelectStartOfDocument,
                                                       QKeySequence::SelectEndOfDocument,
                                                       QKeySequence::DeleteStartOfWord,
                                                       QKeySequence::DeleteEndOfWord};
    bool taken = typed;
    for (const QKeySequence::StandardKey standard : kTaken) taken = taken || key->matches(standard);
    if (taken) {
      // Accepting the override tells Qt to deliver the key as an ordinary press, which then
      // reaches keyPressEvent, instead of triggering a shortcut.
      event->accept();
      return true;
    }
  }
  return QAbstractScrollArea::event(event);
}

void ProgramEditor::keyPressEvent(QKeyEvent* event) {
  const auto is = [event](QKeySequence::StandardKey key) { return event->matches(key); };
  const int at = cursor_.position();
  const int end = doc_->characterCount() - 1;
  const QTextBlock block = cursor_.block();
  const bool edits = !readOnly_;
  if (is(QKeySequence::Copy)) return copy();
  if (is(QKeySequence::Cut)) return cut();
  if (is(QKeySequence::Paste)) return paste();
  if (is(QKeySequence::Undo)) return undo();
  if (is(QKeySequence::Redo)) return redo();
  if (is(QKeySequence::SelectAll)) return selectAll();
  if (const std::optional<CaretKey> caret = CaretKeyOf(*event)) {
    const bool keep = caret->Select;
    const auto to = [&](int position) {
      ForgetGoal();
      MoveTo(position, keep);
    };
    switch (caret->Move) {
      case CaretMove::NextCharacter:
        return to(cursor_.hasSelection() && !keep ? cursor_.selectionEnd()
                                                  : std::min(end, NextCharacter(at)));
      case CaretMove::PreviousCharacter:
        return to(cursor_.hasSelection() && !keep ? cursor_.selectionStart()
                                                  : std::max(0, PreviousCharacter(at)));
      case CaretMove::NextWord:
        return to(at == block.position() + block.length() - 1 ? at + 1 : WordEnd(at));
      case CaretMove::PreviousWord:
        return to(at == block.position() ? at - 1 : WordStart(at));
      case CaretMove::NextLine:
        if (block.next().isValid()) return MoveToRow(block.blockNumber() + 1, keep);
        return MoveTo(end, keep);
      case CaretMove::PreviousLine:
        if (block.previous().isValid()) return MoveToRow(block.blockNumber() - 1, keep);
        return MoveTo(0, keep);
      case CaretMove::NextPage:
        verticalScrollBar()->setValue(verticalScrollBar()->value() + VisibleRows());
        return MoveToRow(block.blockNumber() + VisibleRows(), keep);
      case CaretMove::PreviousPage:
        verticalScrollBar()->setValue(verticalScrollBar()->value() - VisibleRows());
        return MoveToRow(block.blockNumber() - VisibleRows(), keep);
      case CaretMove::StartOfLine:
        return to(block.position());
      case CaretMove::EndOfLine:
        return to(block.position() + block.length() - 1);
      case CaretMove::StartOfText:
        return to(0);
      case CaretMove::EndOfText:
        return to(end);
    }
  }
  if (!edits) {
    event->ignore();
    return;
  }
  if (is(QKeySequence::DeleteStartOfWord)) {
    if (!cursor_.hasSelection())
      cursor_.setPosition(at == block.position() ? std::max(0, at - 1) : WordStart(at),
                          QTextCursor::KeepAnchor);
    return DeleteSelection();
  }
  if (is(QKeySequence::DeleteEndOfWord)) {
    if (!cursor_.hasSelection())
      cursor_.setPosition(
          at == block.position() + block.length() - 1 ? std::min(end, at + 1) : WordEnd(at),
          QTextCursor::KeepAnchor);
    return DeleteSelection();
  }
  switch (event->key()) {
    case Qt::Key_Backspace:
      if (cursor_.hasSelection()) return DeleteSelection();
      if (at == 0) return;
      cursor_.deletePreviousChar();
      ForgetGoal();
      CursorMoved();
      EnsureCursorVisible();
      return;
    case Qt::Key_Delete:
      if (!cursor_.hasSelection()) {
        if (at >= end) return;
        cursor_.setPosition(std::min(end, NextCharacter(at)), QTextCursor::KeepAnchor);
      }
      return DeleteSelection();
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return Insert(QStringLiteral("\n"));
    default:
      break;
  }
  const QString text = event->text();
  const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
  const bool altGr = mods == (Qt::ControlModifier | Qt::AltModifier);
  if (!text.isEmpty() && text.at(0).isPrint() && (mods == Qt::NoModifier || altGr)) {
    return Insert(text);
  }
  event->ignore();
}

void ProgramEditor::undo() {
  if (readOnly_) return;
  doc_->undo(&cursor_);
  ForgetGoal();
  CursorMoved();
  EnsureCursorVisible();
}

void ProgramEditor::redo() {
  if (readOnly_) return;
  doc_->redo(&cursor_);
  ForgetGoal();
  CursorMoved();
  EnsureCursorVisible();
}

void ProgramEditor::copy() {
  if (!cursor_.hasSelection()) return;
  QGuiApplication::clipboard()->setText(
      cursor_.selectedText().replace(QChar::ParagraphSeparator, u'\n'));
}

void ProgramEditor::cut() {
  // In a read-only text Cut still copies, and the text stays.
  if (readOnly_) return copy();
  copy();
  DeleteSelection();
}

void ProgramEditor::paste() {
  if (readOnly_) return;
  // One read, into a string of our own: the clipboard's owner may be gone once it returns.
  const QString text = QGuiApplication::clipboard()->text();
  if (!text.isEmpty()) Insert(text);
}

void ProgramEditor::selectAll() {
  cursor_.setPosition(0);
  cursor_.setPosition(doc_->characterCount() - 1, QTextCursor::KeepAnchor);
  // EnsureCursorVisible is left out here: the cursor is now at the end of the text, but the view
  // stays where the user was reading.
  CursorMoved();
}

// The mouse

void ProgramEditor::mousePressEvent(QMouseEvent* event) {
  const int at = PositionAt(event->position().toPoint());
  if (event->button() == Qt::MiddleButton) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!readOnly_ && clipboard->supportsSelection()) {
      const QString text = clipboard->text(QClipboard::Selection);
      MoveTo(at, false);
      if (!text.isEmpty()) Insert(text);
    }
    return;
  }
  LineView::mousePressEvent(event);
}

void ProgramEditor::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int at = PositionAt(event->position().toPoint());
  const QTextBlock block = doc_->findBlock(at);
  const QString& text = IsLong(block) ? SlicesOf(block).Text : block.text();
  const int inLine = at - block.position();
  cursor_.setPosition(block.position() + RunStart(text, inLine));
  MoveTo(block.position() + RunEnd(text, inLine), true);
}

void ProgramEditor::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  // The blink timer runs only with the focus, so it is started here through CursorMoved.
  CursorMoved();
}

void ProgramEditor::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  blink_.stop();
  // Repaints to take away the caret and to show the selection in the inactive colours.
  viewport()->update();
}

// What is enabled is settled when the menu is made, from the selection, the undo history and the
// clipboard, so a menu should be made anew each time it is shown. The editor is its parent; a
// caller that wants it gone earlier arranges that, as contextMenuEvent does.
QMenu* ProgramEditor::createStandardContextMenu() {
  auto* menu = new QMenu(this);
  // Qt's own texts for a text box's menu, so that its translations apply.
  const auto add = [&](const char* text, const char* name, QKeySequence::StandardKey keys,
                       bool enabled, void (ProgramEditor::*slot)()) {
    QAction* action =
        menu->addAction(QCoreApplication::translate("QWidgetTextControl", text), this, slot);
    action->setShortcut(keys);
    action->setEnabled(enabled);
    action->setObjectName(QString::fromLatin1(name));
  };
  const bool selected = cursor_.hasSelection();
  const bool edits = !readOnly_;
  add("&Undo", "edit-undo", QKeySequence::Undo, edits && doc_->isUndoAvailable(),
      &ProgramEditor::undo);
  add("&Redo", "edit-redo", QKeySequence::Redo, edits && doc_->isRedoAvailable(),
      &ProgramEditor::redo);
  menu->addSeparator();
  add("Cu&t", "edit-cut", QKeySequence::Cut, edits && selected, &ProgramEditor::cut);
  add("&Copy", "edit-copy", QKeySequence::Copy, selected, &ProgramEditor::copy);
  add("&Paste", "edit-paste", QKeySequence::Paste,
      edits && !QGuiApplication::clipboard()->text().isEmpty(), &ProgramEditor::paste);
  QAction* remove = menu->addAction(QCoreApplication::translate("QWidgetTextControl", "Delete"),
                                    this, [this] { DeleteSelection(); });
  remove->setEnabled(edits && selected);
  remove->setObjectName(QStringLiteral("edit-delete"));
  menu->addSeparator();
  add("Select All", "select-all", QKeySequence::SelectAll, !doc_->isEmpty(),
      &ProgramEditor::selectAll);
  return menu;
}

void ProgramEditor::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  // popup returns at once, so the menu has to delete itself on closing; otherwise one would stay
  // with the editor for each right click.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

// The input method

void ProgramEditor::inputMethodEvent(QInputMethodEvent* event) {
  if (readOnly_) {
    event->ignore();
    return;
  }
  if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
    if (event->replacementLength() > 0 && !cursor_.hasSelection()) {
      const int from = std::max(0, cursor_.position() + event->replacementStart());
      cursor_.setPosition(from);
      cursor_.setPosition(std::min(doc_->characterCount() - 1, from + event->replacementLength()),
                          QTextCursor::KeepAnchor);
    }
    cursor_.insertText(event->commitString());
  }
  preedit_ = event->preeditString();
  preeditCursor_ = static_cast<int>(preedit_.size());
  preeditFormats_.clear();
  for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
    if (attribute.type == QInputMethodEvent::Cursor) {
      preeditCursor_ = attribute.start;
    } else if (attribute.type == QInputMethodEvent::TextFormat) {
      QTextCharFormat format = qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
      if (format.isValid()) preeditFormats_.append({attribute.start, attribute.length, format});
    }
  }
  ForgetGoal();
  CursorMoved();
  EnsureCursorVisible();
  event->accept();
}

QVariant ProgramEditor::inputMethodQuery(Qt::InputMethodQuery query) const {
  const QTextBlock block = cursor_.block();
  // The text around the cursor, not the whole of a line of megabytes.
  const int inLine = cursor_.positionInBlock();
  // Cursor, anchor and surrounding text must count from this same start. At 1000 in the line it is
  // 744, the cursor is reported as 256, and the text runs from 744 to 1256 at most.
  const int from = std::max(0, inLine - kNear);
  switch (query) {
    case Qt::ImEnabled:
      return !readOnly_;
    case Qt::ImCursorRectangle:
      // cursorRect is in the viewport's coordinates, while Qt asks for the widget's, which also
      // take in the line numbers.
      return QRect(cursorRect().translated(viewport()->pos()));
    case Qt::ImFont:
      return font();
    case Qt::ImCursorPosition:
      return inLine - from;
    case Qt::ImAnchorPosition:
      // An anchor in another line or far away is reported at the edge of the piece, so that it
      // stays inside the text the input method gets.
      return std::clamp(cursor_.anchor() - block.position(), from, inLine + kNear) - from;
    case Qt::ImSurroundingText:
      return (IsLong(block) ? SlicesOf(block).Text : block.text()).mid(from, 2 * kNear);
    case Qt::ImCurrentSelection:
      return cursor_.selectedText();
    case Qt::ImHints:
      return static_cast<int>(Qt::ImhMultiLine);
    default:
      return QAbstractScrollArea::inputMethodQuery(query);
  }
}

}  // namespace Orvane
