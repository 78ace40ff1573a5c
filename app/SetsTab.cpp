/*
 * Lets the reader ask of any cell in the table of sets why a symbol is or isn't in it. Show stores
 * the analysis and fills the table; a change of current cell runs CellSelected, which lists the
 * symbols that can be asked about; a chosen list row runs MemberChosen, which builds a Fact from
 * that row and the table's current cell and hands it to the proof pane. The list and candidates_
 * share one order, row k being candidates_[k], so they have to be cleared and filled together.
 */
#include "app/SetsTab.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "app/Fonts.h"
#include "app/ProofPane.h"
#include "app/StudyModels.h"
#include "views/Passes.h"

namespace Orvane {
namespace {

// Columns below this one concern the nonterminal itself, so a cell there leads to the question
// whether it can vanish.
constexpr int kFirstColumn = 2;
constexpr int kFollowColumn = 3;

}  // namespace

SetsTab::SetsTab(QWidget* parent) : StudyTab(parent) {
  model_ = new SetsModel(this);
  byPass_ = new QCheckBox(this);
  auto* pane = new QSplitter(Qt::Vertical, this);
  stack_ = new QStackedWidget(pane);
  view_ = MakeTable(stack_, model_);
  view_->setSelectionBehavior(QAbstractItemView::SelectItems);
  view_->horizontalHeader()->setStretchLastSection(true);
  passes_ = new QPlainTextEdit(stack_);
  passes_->setReadOnly(true);
  passes_->setLineWrapMode(QPlainTextEdit::NoWrap);
  passes_->setFont(ProgramFont());
  stack_->addWidget(view_);
  stack_->addWidget(passes_);
  auto* why = new QWidget(pane);
  auto* whyLayout = new QVBoxLayout(why);
  whyLayout->setContentsMargins(0, 4, 0, 0);
  hint_ = new QLabel(why);
  hint_->setWordWrap(true);
  members_ = new QListWidget(why);
  members_->setObjectName(QStringLiteral("setMembers"));
  members_->setFlow(QListView::LeftToRight);
  members_->setWrapping(true);
  members_->setResizeMode(QListView::Adjust);
  members_->setSpacing(2);
  members_->setMaximumHeight(4 * fontMetrics().height());
  proof_ = new ProofPane(why);
  whyLayout->addWidget(hint_);
  whyLayout->addWidget(members_);
  whyLayout->addWidget(proof_, 1);
  pane->addWidget(stack_);
  pane->addWidget(why);
  pane->setStretchFactor(0, 3);
  pane->setStretchFactor(1, 2);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(byPass_);
  layout->addWidget(pane);
  setFocusProxy(view_);
  // The selection model goes with the model now set on the view: setting another model would
  // replace it, and this connection would no longer follow the table.
  connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &SetsTab::CellSelected);
  connect(members_, &QListWidget::currentRowChanged, this, &SetsTab::MemberChosen);
  // Clicking the row that is already current changes no row, so activating an item is what asks
  // its question again.
  connect(members_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { MemberChosen(members_->row(item)); });
  connect(proof_, &ProofPane::LinesMarked, this, &SetsTab::LinesMarked);
  connect(byPass_, &QCheckBox::toggled, this, &SetsTab::ShowPasses);
}

void SetsTab::Retranslate() {
  byPass_->setText(tr("Show what each pass adds"));
  hint_->setText(tr("Choose a cell, then a terminal, to see why it is in the set or why not."));
}

void SetsTab::Show(const std::shared_ptr<const Analysis>& result, Lang lang) {
  // Taken before the model is filled again, since that may leave the view without a current cell.
  const QModelIndex cell = view_->currentIndex();
  shown_ = result;
  lang_ = lang;
  model_->Show(result, lang);
  FitColumns(*view_);
  ShowPasses();
  members_->clear();
  candidates_.clear();
  proof_->Clear();
  // A new grammar may have fewer nonterminals: with row 5 chosen and 4 rows now, nothing is
  // selected and the list and proof stay empty.
  if (cell.isValid() && cell.row() < model_->rowCount()) {
    view_->setCurrentIndex(model_->index(cell.row(), cell.column()));
    // setCurrentIndex signals only a change, so a cell that stayed current would leave the list
    // empty without this call. A second run does no harm, as CellSelected starts from an empty
    // list.
    CellSelected(view_->currentIndex());
  }
}

void SetsTab::ShowPasses() {
  const bool byPass = byPass_->isChecked();
  stack_->setCurrentIndex(byPass ? 1 : 0);
  // The text is rendered only while its page is in front; ticking the box comes back here and
  // renders it from the current shown_ and lang_.
  if (!byPass) return;
  passes_->setPlainText(shown_ && shown_->HasRules()
                            ? Q(RenderPasses(shown_->Check.Analysed, shown_->Passes, lang_))
                            : QString());
}

// The set's members first, then the other terminals (greyed), so that a terminal missing from a
// hand computation, or one that should not be there, can be asked about alike.
void SetsTab::CellSelected(const QModelIndex& index) {
  // Blocked so that no row change reaches MemberChosen while the list and candidates_ are out of
  // step.
  members_->blockSignals(true);
  members_->clear();
  members_->blockSignals(false);
  candidates_.clear();
  if (!shown_ || !shown_->HasRules() || !index.isValid()) return;
  const Grammar& g = shown_->Check.Analysed;
  const auto row = static_cast<size_t>(index.row());
  if (index.column() < kFirstColumn) {
    // Whether a nonterminal can vanish involves no terminal, so the fact's last field is just 0,
    // and candidates_ stays empty.
    proof_->ShowFact(shown_, Fact{FactKind::Nullable, row, 0}, lang_);
    return;
  }
  proof_->Clear();
  const SymbolSet& set = index.column() == kFirstColumn ? g.FirstSets[row] : g.FollowSets[row];
  for (const SymbolId member : set) candidates_.push_back(member);
  // Marks where the members end. With FIRST = {a, #} and columns a, b, c, the two members come
  // first, then b and c at 2 and 3, which are greyed below.
  const size_t members = candidates_.size();
  for (size_t column = 0; column < g.Symbols.Columns(); ++column) {
    const SymbolId symbol = g.Symbols.ColumnSymbol(column);
    // "#" is listed only when the set holds it, by the loop over members; it isn't offered as a
    // missing terminal.
    if (symbol != SymbolTable::kHash && !set.Contains(symbol)) candidates_.push_back(symbol);
  }
  // The end marker can be asked about in FOLLOW even when the grammar has no column for it. Both
  // tests prevent a double entry: a member is already listed, and one with a column came from the
  // loop above.
  if (index.column() == kFollowColumn && !set.Contains(SymbolTable::kEnd) &&
      g.Symbols.Column(SymbolTable::kEnd) < 0) {
    candidates_.push_back(SymbolTable::kEnd);
  }
  members_->blockSignals(true);
  for (size_t k = 0; k < candidates_.size(); ++k) {
    auto* item = new QListWidgetItem(Q(g.Name(candidates_[k])), members_);
    if (k >= members) item->setForeground(palette().color(QPalette::PlaceholderText));
  }
  members_->blockSignals(false);
}

void SetsTab::MemberChosen(int row) {
  const QModelIndex cell = view_->currentIndex();
  // The row is -1 when the list has no current item, as after clear().
  if (!shown_ || row < 0 || static_cast<size_t>(row) >= candidates_.size() || !cell.isValid()) {
    return;
  }
  const SymbolId symbol = candidates_[static_cast<size_t>(row)];
  const auto nonterminal = static_cast<size_t>(cell.row());
  // Whatever isn't FIRST is FOLLOW here: a cell in an earlier column leaves candidates_ empty, so
  // the test above has already returned.
  Fact fact{cell.column() == kFirstColumn ? FactKind::First : FactKind::Follow, nonterminal,
            symbol};
  // "#" in FIRST says that the nonterminal can vanish.
  if (symbol == SymbolTable::kHash) fact = Fact{FactKind::Nullable, nonterminal, 0};
  proof_->ShowFact(shown_, fact, lang_);
}

}  // namespace Orvane
