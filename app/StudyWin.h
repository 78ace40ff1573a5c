#pragma once

#include <QElapsedTimer>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>

#include "app/StudyAnalysis.h"
#include "text/Phrases.h"

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QSlider;
class QTabWidget;
class QTableView;
class QTreeWidget;

namespace Orvane {

class CheckModel;
class CodeEditor;
class EntriesModel;
class GrammarHighlighter;
class SetsModel;
class StepsModel;
class TableModel;
class TreeCanvas;

// The language of the window's texts and of the study views, for every window of the program.
Lang WindowLang();
// Installs the Japanese translation of the windows' texts, or removes it, and tells every window.
void SetWindowLang(Lang lang);
// Japanese when the system's locale is Japanese, else English.
Lang SystemLang();

// The study window: a grammar editor and a program editor beside one tab per view of them (the
// sets, the table, the check, the driver's steps and the tree). The views follow the editors as
// the user types: after a pause the texts are analysed off the interface thread, and a newer
// edit supersedes older work, whose result is dropped.
class StudyWin : public QMainWindow {
  Q_OBJECT

 public:
  explicit StudyWin(QWidget* parent = nullptr);
  ~StudyWin() override;

  enum class Doc { Grammar, Program };
  enum Tab { SetsTab, TableTab, CheckTab, StepsTab, TreeTab };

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

  // Analyses now instead of after the pause.
  void AnalyseNow();
  // True while edits wait for their pause or their analysis is not shown yet.
  bool Busy() const { return pause_.isActive() || !shown_ || shown_->Generation != latest_.load(); }
  // The analysis shown in the views, or nothing before the first.
  std::shared_ptr<const StudyResult> Shown() const { return shown_; }

  // How long the editors must rest before an analysis starts.
  static constexpr int kPauseMs = 250;
  // Work longer than this shows its progress.
  static constexpr int kProgressAfterMs = 500;

  // Platform services, replaced by the tests: a message with one button, and a question whose
  // answer is the index of the chosen button (-1 when the box was closed).
  std::function<void(const QString& text)> ShowError;
  std::function<int(const QString& text, const QStringList& buttons)> Ask;
  // The analysis itself, replaced by the tests to make one slow.
  std::function<std::unique_ptr<StudyResult>(
      const std::string& grammar, const std::string& program, std::uint64_t generation,
      const std::atomic<std::uint64_t>& latest, std::atomic<int>* phase)>
      Analyser;

  QTabWidget* Tabs() const { return tabs_; }
  CodeEditor* Editor(Doc doc) const;
  SetsModel* Sets() const { return sets_; }
  TableModel* Table() const { return table_; }
  QTreeWidget* Claims() const { return claims_; }
  CheckModel* Findings() const { return check_; }
  QTableView* CheckView() const { return checkView_; }
  StepsModel* Steps() const { return steps_; }
  QTableView* StepsView() const { return stepsView_; }
  QTableView* TableView() const { return tableView_; }
  EntriesModel* StackEntries() const { return stack_; }
  EntriesModel* InputEntries() const { return input_; }
  QSlider* StepSlider() const { return slider_; }
  TreeCanvas* Canvas() const { return canvas_; }
  QLabel* CheckSummaryLabel() const { return checkSummary_; }
  QAction* LanguageAction(Lang lang) const;

 signals:
  // The views now show the analysis of this generation of the texts.
  void ViewsUpdated(quint64 generation);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void BuildEditors();
  void BuildTabs();
  void BuildMenus();
  void Retranslate();
  void EditsChanged();
  void ShowResult(std::unique_ptr<StudyResult> result);
  void ShowProgress();
  void ApplyLang();
  void CellSelected(const QModelIndex& index);
  void FindingActivated(const QModelIndex& index);
  void StepSelected(int step);
  void UpdateTitle();
  bool MaySpoil(Doc doc);  // asks before edits are lost; false when the user cancels
  void OpenDialog(Doc doc);
  bool SaveDialog(Doc doc, bool ask);
  void ExportDialog(const QString& suffix);
  void OpenExample(const QString& grammar, const QString& program);

  CodeEditor* grammarEdit_;
  CodeEditor* programEdit_;
  GrammarHighlighter* highlighter_;
  QLabel* grammarLabel_;
  QLabel* programLabel_;
  QString paths_[2];

  QTabWidget* tabs_;
  SetsModel* sets_;
  TableModel* table_;
  CheckModel* check_;
  StepsModel* steps_;
  EntriesModel* stack_;
  EntriesModel* input_;
  QTableView* setsView_;
  QTableView* tableView_;
  QTreeWidget* claims_;
  QLabel* cellLabel_;
  QTableView* checkView_;
  QLabel* checkSummary_;
  QTableView* stepsView_;
  QSlider* slider_;
  QPushButton* previous_;
  QPushButton* next_;
  QLabel* stepLabel_;
  QLabel* stackLabel_;
  QLabel* inputLabel_;
  QTableView* stackView_;
  QTableView* inputView_;
  TreeCanvas* canvas_;
  QPushButton* zoomIn_;
  QPushButton* zoomOut_;
  QPushButton* fit_;
  QPushButton* exportSvg_;
  QPushButton* exportPng_;
  QLabel* treeHint_;

  QProgressBar* progress_;
  QLabel* status_;

  QMenu* fileMenu_;
  QMenu* examplesMenu_;
  QMenu* viewMenu_;
  QMenu* languageMenu_;
  QAction* openGrammar_;
  QAction* openProgram_;
  QAction* saveGrammar_;
  QAction* saveGrammarAs_;
  QAction* saveProgram_;
  QAction* saveProgramAs_;
  QAction* exportSvgAction_;
  QAction* exportPngAction_;
  QAction* close_;
  QAction* tabActions_[5];
  QAction* previousStep_;
  QAction* nextStep_;
  QAction* focusGrammar_;
  QAction* focusProgram_;
  QAction* japanese_;
  QAction* english_;
  QActionGroup* languages_;

  QTimer pause_;
  QTimer progressTimer_;
  QElapsedTimer begun_;  // since the latest analysis was asked for
  QThreadPool pool_;
  std::atomic<std::uint64_t> latest_{0};
  std::atomic<int> phase_{0};
  std::shared_ptr<const StudyResult> shown_;
  Lang lang_;
};

}  // namespace Orvane
