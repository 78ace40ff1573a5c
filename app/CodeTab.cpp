/*
 * Generates a parser's source from the analysis and shows it coloured, with cells and source lines
 * tied together through the generated Cases. Show and the two choice boxes mark the source stale;
 * Write, which alone fills code_, runs at once in a visible tab, and otherwise when the tab is
 * shown or Code is called. CursorMoved goes from a source line to its cell and GoToCell from a
 * cell to its line, with moving_ keeping the second from setting off the first. Saving generates
 * its own text, since the class name depends on the path.
 */
#include "app/CodeTab.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QSyntaxHighlighter>
#include <QVBoxLayout>

#include "app/CodeEditor.h"

namespace Orvane {
namespace {

// A source longer than this is not shown, only copied or saved: a dense grammar's is tens of
// megabytes, more than a text box lays out in good time.
constexpr size_t kShownBytes = 8u << 20;

// Colours the source as the core marks it, line by line.
class CodeHighlighter : public QSyntaxHighlighter {
 public:
  explicit CodeHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {
    // The kind's number is the index into formats_, so the kinds must stay within 0 to 3.
    formats_[int(CodeMarkKind::Keyword)].setForeground(QColor(0x1f, 0x4e, 0xb4));
    formats_[int(CodeMarkKind::Keyword)].setFontWeight(QFont::Bold);
    formats_[int(CodeMarkKind::Comment)].setForeground(QColor(0x2e, 0x7d, 0x32));
    formats_[int(CodeMarkKind::String)].setForeground(QColor(0xa3, 0x15, 0x15));
    formats_[int(CodeMarkKind::Number)].setForeground(QColor(0x8e, 0x44, 0xad));
  }
  // This does not colour the text again; the new target shows once text is set, so Write calls
  // this first.
  void SetTarget(CodeTarget target) { target_ = target; }

 protected:
  void highlightBlock(const QString& text) override {
    // State 1 means the line before ended inside a comment. The first line has the state -1 before
    // it and so starts outside one. When a line's stored state changes, Qt colours the next line
    // again, which carries an opened or closed comment down the text.
    bool inComment = previousBlockState() == 1;
    const QByteArray bytes = text.toUtf8();
    const std::vector<CodeMark> marks =
        MarkCodeLine(std::string_view(bytes.constData(), size_t(bytes.size())), target_, inComment);
    setCurrentBlockState(inComment ? 1 : 0);
    if (marks.empty()) return;
    // Byte offsets to UTF-16 positions, in one walk.
    std::vector<int> at(size_t(bytes.size()) + 1, 0);
    int unit = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
      at[size_t(i)] = unit;
      const auto c = static_cast<unsigned char>(bytes[i]);
      // Continuation bytes add nothing, and a four-byte character takes two UTF-16 units. For "é="
      // the bytes map to 0, 1, 1 and the end to 2, so a mark on bytes 2 to 3 colours one unit at
      // position 1.
      if ((c & 0xC0) != 0x80) unit += c >= 0xF0 ? 2 : 1;
    }
    // The extra entry serves marks that end at the end of the line.
    at[size_t(bytes.size())] = unit;
    for (const CodeMark& mark : marks) {
      setFormat(at[mark.Begin], at[mark.End] - at[mark.Begin], formats_[int(mark.Kind)]);
    }
  }

 private:
  CodeTarget target_ = CodeTarget::C;
  QTextCharFormat formats_[4];
};

const char* Extension(CodeTarget target) {
  switch (target) {
    case CodeTarget::C:
      return "c";
    case CodeTarget::Python:
      return "py";
    case CodeTarget::Java:
      return "java";
  }
  return "c";
}

}  // namespace

CodeTab::CodeTab(QWidget* parent) : StudyTab(parent) {
  target_ = new QComboBox(this);
  target_->setObjectName(QStringLiteral("codeTarget"));
  // Target casts the box's index to CodeTarget, so the entries must stand in the order of the
  // enumerators; the same holds for the styles.
  target_->addItems({QStringLiteral("C"), QStringLiteral("Python"), QStringLiteral("Java")});
  style_ = new QComboBox(this);
  style_->setObjectName(QStringLiteral("codeStyle"));
  // Two blank entries hold the places that Retranslate names, so a change of language keeps the
  // chosen index.
  style_->addItems({QString(), QString()});
  copy_ = new QPushButton(this);
  save_ = new QPushButton(this);
  note_ = new QLabel(this);
  note_->setWordWrap(true);
  note_->hide();
  editor_ = new CodeEditor(this);
  editor_->setObjectName(QStringLiteral("codeView"));
  editor_->setReadOnly(true);
  editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Selecting by keyboard gives the read-only text a cursor to move, which CursorMoved follows.
  editor_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // The document owns the highlighter, and Write finds it again as the document's child.
  new CodeHighlighter(editor_->document());

  auto* bar = new QHBoxLayout;
  bar->addWidget(target_);
  bar->addWidget(style_);
  bar->addStretch(1);
  bar->addWidget(copy_);
  bar->addWidget(save_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 4, 0, 0);
  layout->addLayout(bar);
  layout->addWidget(note_);
  layout->addWidget(editor_);

  const auto changed = [this] {
    stale_ = true;
    if (isVisible()) Write();
  };
  // Connected after the boxes are filled, as adding the first entry already changes the index.
  connect(target_, &QComboBox::currentIndexChanged, this, changed);
  connect(style_, &QComboBox::currentIndexChanged, this, changed);
  connect(copy_, &QPushButton::clicked, this, &CodeTab::Copy);
  connect(save_, &QPushButton::clicked, this, &CodeTab::SaveDialog);
  connect(editor_, &QPlainTextEdit::cursorPositionChanged, this, &CodeTab::CursorMoved);
  AskPath = [this](const QString& suggested) {
    return QFileDialog::getSaveFileName(this, tr("Save Parser"), suggested);
  };
  Retranslate();
}

void CodeTab::Retranslate() {
  style_->setItemText(0, tr("Recursive descent"));
  style_->setItemText(1, tr("Table-driven"));
  copy_->setText(tr("Copy"));
  save_->setText(tr("Save…"));
  target_->setToolTip(tr("The language of the parser"));
  style_->setToolTip(tr("A function per nonterminal, or the table and the driver's loop"));
}

CodeTarget CodeTab::Target() const { return CodeTarget(target_->currentIndex()); }
CodeStyle CodeTab::Style() const { return CodeStyle(style_->currentIndex()); }

void CodeTab::SetChoice(CodeTarget target, CodeStyle style) {
  target_->setCurrentIndex(int(target));
  style_->setCurrentIndex(int(style));
}

void CodeTab::Show(const std::shared_ptr<const Analysis>& result, Lang) {
  shown_ = result;
  stale_ = true;
  if (isVisible()) Write();
}

void CodeTab::showEvent(QShowEvent* event) {
  StudyTab::showEvent(event);
  if (stale_) Write();
}

const GeneratedCode& CodeTab::Code() {
  if (stale_) Write();
  return code_;
}

void CodeTab::Write() {
  stale_ = false;
  code_ = {};
  // Without rules code_ stays empty, which disables both buttons and clears the view.
  if (shown_ && shown_->HasRules()) {
    CodeOptions options;
    options.Target = Target();
    options.Style = Style();
    code_ = GenerateParser(shown_->Check.Analysed, shown_->Check.Conflicts, options);
  }
  for (QWidget* control : std::initializer_list<QWidget*>{copy_, save_}) {
    control->setEnabled(!code_.Text.empty());
  }
  static_cast<CodeHighlighter*>(editor_->document()->findChild<QSyntaxHighlighter*>())
      ->SetTarget(Target());
  const bool shown = code_.Text.size() <= kShownBytes;
  note_->setVisible(!shown);
  if (!shown) {
    note_->setText(tr("The source is %1 MB, more than this view shows: copy it or save it.")
                       .arg(double(code_.Text.size()) / (1 << 20), 0, 'f', 1));
  }
  // Replacing the text moves the cursor, which would otherwise announce a cell nobody chose.
  const QSignalBlocker block(editor_);
  editor_->setPlainText(shown ? QString::fromStdString(code_.Text) : QString());
  // The old marks are line numbers of the earlier source; GoToCell then marks the remembered
  // cell's line in the new one.
  editor_->SetMarkedLines({});
  GoToCell();
}

void CodeTab::CursorMoved() {
  if (moving_ || code_.Cases.empty()) return;
  const auto line = size_t(editor_->textCursor().blockNumber() + 1);
  const auto it = std::lower_bound(code_.Cases.begin(), code_.Cases.end(), line,
                                   [](const CodeCase& c, size_t l) { return c.Line < l; });
  if (it == code_.Cases.end() || it->Line != line) return;
  editor_->SetMarkedLines({int(line)});
  cell_ = {it->Row, it->Column};
  emit CellChosen(it->Row, it->Column);
  const int ruleLine = shown_->Check.Analysed.Rules[size_t(it->Rule)].Line;
  // A rule without a line sends an empty list, so that marks of an earlier choice need not stay.
  emit LinesMarked(ruleLine > 0 ? std::vector<int>{ruleLine} : std::vector<int>{});
}

void CodeTab::ShowCell(size_t row, size_t column) {
  cell_ = {row, column};
  // For a stale source the cell is just remembered, since Write ends by going to it.
  if (!stale_) GoToCell();
}

// Goes to the case of the cell chosen last, when the source has one.
void CodeTab::GoToCell() {
  if (!cell_) return;
  // Searched in full because the order is by line, not by cell; the first match is taken. As cell_
  // outlives the source, another language or style opens at the same cell.
  for (const CodeCase& c : code_.Cases) {
    if (c.Row != cell_->first || c.Column != cell_->second) continue;
    moving_ = true;
    editor_->GoToLine(int(c.Line));
    editor_->centerCursor();
    editor_->SetMarkedLines({int(c.Line)});
    moving_ = false;
    return;
  }
}

void CodeTab::Copy() {
  // Code writes a stale source first, so code_ is current by the time it is copied, even when it
  // is too long to show.
  if (!Code().Text.empty()) QApplication::clipboard()->setText(QString::fromStdString(code_.Text));
}

bool CodeTab::SaveTo(const QString& path, QString* error) {
  // Without rules there is nothing to write, and error is left untouched.
  if (!shown_ || !shown_->HasRules()) return false;
  CodeOptions options;
  options.Target = Target();
  options.Style = Style();
  // Java's class takes the file's name when that name can be one.
  const QString stem = QFileInfo(path).completeBaseName();
  // "Parser2" passes; "2parser" fails on its first character and "my-parser" on the hyphen. A name
  // that fails leaves the options' own class name in place.
  bool identifier = !stem.isEmpty() && (stem[0].isLetter() || stem[0] == u'_');
  for (const QChar c : stem)
    identifier = identifier && c.unicode() < 0x80 && (c.isLetterOrNumber() || c == u'_');
  if (identifier) options.ClassName = stem.toStdString();
  const std::string text =
      GenerateParser(shown_->Check.Analysed, shown_->Check.Conflicts, options).Text;
  QSaveFile file(path);
  // QSaveFile puts the text in place at commit, so a failed or short write leaves an existing file
  // as it was.
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(text.data(), qint64(text.size())) != qint64(text.size()) || !file.commit()) {
    if (error) *error = file.errorString();
    return false;
  }
  return true;
}

void CodeTab::SaveDialog() {
  const QString path = AskPath(QStringLiteral("Parser.") + Extension(Target()));
  // An empty path means the dialog was cancelled.
  if (path.isEmpty()) return;
  QString error;
  if (!SaveTo(path, &error))
    note_->setText(tr("Cannot save %1: %2").arg(path, error)), note_->show();
}

}  // namespace Orvane
