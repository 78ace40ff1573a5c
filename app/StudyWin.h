#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <atomic>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "app/CheckTab.h"
#include "app/CodeTab.h"
#include "app/NewestWins.h"
#include "app/SetsTab.h"
#include "app/StepsTab.h"
#include "app/TableTab.h"
#include "app/TextFiles.h"
#include "app/TreeTab.h"
#include "app/WindowLang.h"
#include "text/Phrases.h"
#include "views/Analysis.h"

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QTabWidget;
class QTextDocument;

namespace Orvane {

class CodeEditor;
class ProgramEditor;
struct Example;
class ExercisePanel;

// The study window: a grammar editor and a program editor beside one tab per view of them (the
// sets, the table, the check, the driver's steps and the tree). The views follow the editors as
// the user types: after a pause the texts are analysed off the interface thread, and a newer
// edit supersedes older work, whose result is dropped. The window owns the texts, their files
// and the analysis; each tab shows the analysis, and the window links the tabs' signals.
class StudyWin : public QMainWindow {
  Q_OBJECT

 public:
  explicit StudyWin(QWidget* parent = nullptr);
  ~StudyWin() override;

  enum class Doc { Grammar, Program };
  enum Tab { SetsTab, TableTab, CheckTab, StepsTab, TreeTab, CodeTab };

  // Replaces an editor's text (a core text, lines ended by CR LF or LF), as unsaved and untitled
  // unless a path is given.
  void SetText(Doc doc, const std::string& coreText, const QString& path = {});
  // The editor's text as the analysis reads it (CR LF).
  std::string CoreText(Doc doc) const;
  QString Path(Doc doc) const;
  bool IsModified(Doc doc) const;

  // Reads a file into an editor as orvane-cli reads it; says why in one message when it cannot.
  bool Open(Doc doc, const QString& path);
  // Writes the editor's text as UTF-8 with LF line breaks, through a temporary file in the same
  // folder renamed over the old one; says why in one message when it cannot, changing nothing.
  bool Save(Doc doc, const QString& path);
  // Writes the tree as SVG (the picture of orvane-cli tree --format svg) or as PNG.
  bool ExportTree(const QString& path);
  // Shows the cell "A,a" of the table in the Table tab, once the views show the texts.
  void ShowCell(const QString& cell);

  // Analyses now instead of after the pause.
  void AnalyseNow();
  // True while edits wait for their pause or their analysis is not shown yet.
  bool Busy() const {
    return pause_.isActive() || !shown_ || shownGeneration_ != analysis_.Newest();
  }
  // The analysis shown in the views, or nothing before the first.
  std::shared_ptr<const Analysis> Shown() const { return shown_; }

  // How long the editors must rest before an analysis starts.
  static constexpr int kPauseMs = 250;
  // Work longer than this shows its progress.
  static constexpr int kProgressAfterMs = 500;

  // Platform services, replaced by the tests: a message with one button, and a question whose
  // answer is the index of the chosen button (-1 when the box was closed).
  std::function<void(const QString& text)> ShowError;
  std::function<int(const QString& text, const QStringList& buttons)> Ask;
  // The analysis itself, replaced by the tests to make one slow.
  std::function<std::shared_ptr<const Analysis>(
      const std::string& grammar, const std::string& program, std::uint64_t generation,
      const std::atomic<std::uint64_t>& latest, std::atomic<int>* phase)>
      Analyser;

  QTabWidget* Tabs() const { return tabs_; }
  CodeEditor* GrammarEdit() const { return grammarEdit_; }
  ProgramEditor* ProgramEdit() const { return programEdit_; }
  SetsModel* Sets() const { return sets_->Model(); }
  Orvane::SetsTab* SetsPane() const { return sets_; }
  Orvane::TableTab* TablePane() const { return table_; }
  TableModel* Table() const { return table_->Model(); }
  QTableView* TableView() const { return table_->View(); }
  QTreeWidget* Claims() const { return table_->Claims(); }
  CheckModel* Findings() const { return check_->Model(); }
  QTableView* CheckView() const { return check_->View(); }
  QLabel* CheckSummaryLabel() const { return check_->Summary(); }
  StepsModel* Steps() const { return steps_->Model(); }
  QTableView* StepsView() const { return steps_->View(); }
  EntriesModel* StackEntries() const { return steps_->Stack(); }
  EntriesModel* InputEntries() const { return steps_->Input(); }
  QSlider* StepSlider() const { return steps_->Slider(); }
  TreeCanvas* Canvas() const { return tree_->Canvas(); }
  Orvane::CodeTab* CodePane() const { return code_; }
  Orvane::StepsTab* StepsPane() const { return steps_; }
  Orvane::TreeTab* TreePane() const { return tree_; }
  QLabel* Status() const { return status_; }
  QAction* LanguageAction(Lang lang) const { return languages_[lang == Lang::Ja ? 0 : 1]; }
  // The exercise that takes the views' place while it is on.
  ExercisePanel* Exercises() const { return exercises_; }

 signals:
  // The views now show the analysis of this generation of the texts.
  void ViewsUpdated(quint64 generation);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void BuildEditors();
  QTextDocument* Document(Doc doc) const;
  void BuildTabs();
  void BuildMenus();
  // An action of a menu whose text is translated with the window's.
  template <class Slot>
  QAction* AddAction(QMenu* menu, const char* text, const QKeySequence& keys, Slot slot);
  void Retranslate();
  void EditsChanged();
  void ShowResult(std::shared_ptr<const Analysis> result);
  void ShowProgress();
  void ShowAll();  // the analysis shown, in every tab, in the window's language
  void UnderlineRejection();
  // Turns recovery on or off in both views, and analyses again.
  void SetRecovery(bool on);
  void UpdateTitle();
  // Asks once before the edits of any of docs are lost; false when the user cancels.
  bool MaySpoil(std::initializer_list<Doc> docs);
  QImage DrawPicture();
  void ShowPendingCell();
  QString pendingCell_;  // the cell ShowCell asked for, until the views can show it  // the tree's
                         // picture for the PNG export; null when the user stopped it
  void OpenDialog(Doc doc);
  bool SaveDialog(Doc doc, bool ask);
  void ExportDialog(const QString& suffix);
  void OpenExample(const Example& example);

  CodeEditor* grammarEdit_;
  ProgramEditor* programEdit_;
  QLabel* grammarLabel_;
  QLabel* programLabel_;
  QString paths_[2];
  FileEncoding encodings_[2] = {FileEncoding::Utf8, FileEncoding::Utf8};  // as each was read

  QTabWidget* tabs_;
  Orvane::SetsTab* sets_;
  Orvane::TableTab* table_;
  Orvane::CheckTab* check_;
  Orvane::StepsTab* steps_;
  Orvane::TreeTab* tree_;
  Orvane::CodeTab* code_;
  QProgressBar* progress_;
  QLabel* status_;
  ExercisePanel* exercises_ = nullptr;

  // The menus' own texts, untranslated, beside what shows them.
  std::vector<std::pair<QAction*, const char*>> texts_;
  QAction* tabActions_[6];
  QAction* languages_[2];  // Japanese, English

  QTimer pause_;
  QTimer progressTimer_;
  QElapsedTimer begun_;  // since the latest analysis was asked for
  std::atomic<int> phase_{0};
  // The Steps and Tree views' switch: the analysis recovers from each error. Read by the
  // analysis's thread when it starts.
  std::atomic<bool> recover_{false};
  std::shared_ptr<const Analysis> shown_;
  std::uint64_t shownGeneration_ = 0;  // the generation of the analysis shown
  Lang lang_;
  NewestWins analysis_;  // last, so that it is stopped before the rest is destroyed
};

}  // namespace Orvane
