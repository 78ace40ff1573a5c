// Figures of the windows on real inputs, offscreen.
//   orvane-window-bench GRAMMAR PROGRAM [NAME]
//       the study window: from the last keystroke to updated views, the longest time the
//       interface thread is busy meanwhile, the tree tab's repaint at full zoom-out and zoomed
//       in, a fold of the root's largest subtree (until its layout shows, and the longest time
//       the interface thread is busy meanwhile), and the memory the views hold per step and per
//       node
//   orvane-window-bench --press GRAMMAR PROGRAM
//       ParserWin: one press of the convert button on the files' texts, from reading the boxes
//       to the filled list and result box, its messages not shown
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <cstdio>
#include <string_view>

#include <QPlainTextEdit>

#include "app/ControlText.h"
#include "app/ParserWin.h"
#include "app/ProgramEditor.h"
#include "app/StudyWin.h"
#include "app/TreeCanvas.h"
#include "text/Input.h"

using namespace Orvane;

namespace {

// The longest gap between two turns of the event loop while a run is watched.
class Watchdog : public QObject {
 public:
  Watchdog() {
    timer_.setInterval(1);
    connect(&timer_, &QTimer::timeout, this, [this] {
      const qint64 now = clock_.nsecsElapsed();
      longest_ = std::max(longest_, now - last_);
      last_ = now;
    });
  }
  void Start() {
    clock_.start();
    last_ = 0;
    longest_ = 0;
    timer_.start();
  }
  double StopMs() {
    timer_.stop();
    longest_ = std::max(longest_, clock_.nsecsElapsed() - last_);
    return double(longest_) / 1e6;
  }

 private:
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 last_ = 0;
  qint64 longest_ = 0;
};

// The peak resident set of the process (VmHWM), in bytes.
double PeakResidentBytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmHWM:"))
      return line.mid(6).trimmed().split(' ').front().toDouble() * 1024;
  }
  return 0;
}

double RepaintMs(TreeCanvas& canvas) {
  QElapsedTimer clock;
  double best = 1e9;
  for (int i = 0; i < 5; ++i) {
    clock.start();
    canvas.repaint();
    best = std::min(best, double(clock.nsecsElapsed()) / 1e6);
  }
  return best;
}

}  // namespace

int Press(const char* grammar, const char* program) {
  ParserWin win;
  win.show();
  size_t messages = 0;
  win.ShowMessage = [&](const QString&, bool) {
    ++messages;
    return false;
  };
  WriteBox(*win.findChild<QPlainTextEdit*>(QStringLiteral("Text2")), LoadText(grammar));
  WriteBox(*win.findChild<QPlainTextEdit*>(QStringLiteral("Text1")), LoadText(program));
  QApplication::processEvents();
  QElapsedTimer clock;
  clock.start();
  win.Command1_Click();
  // The press is over once the window has painted what it shows.
  win.repaint();
  const double seconds = double(clock.nsecsElapsed()) / 1e9;
  std::printf("press %.2f s, %zu messages\n", seconds, messages);
  return 0;
}

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc == 4 && std::string_view(argv[1]) == "--press") return Press(argv[2], argv[3]);
  if (argc < 3) {
    std::fprintf(stderr, "usage: orvane-window-bench [--press] GRAMMAR PROGRAM [NAME]\n");
    return 2;
  }
  const char* name = argc > 3 ? argv[3] : argv[2];
  const double before = PeakResidentBytes();
  auto* win = new StudyWin();
  win->resize(1200, 760);
  win->show();
  // Shown before the files are opened, so that opening the program includes drawing it.
  if (!QTest::qWaitForWindowExposed(win)) {
    std::fprintf(stderr, "orvane-window-bench: the window was not shown\n");
    return 1;
  }
  QSignalSpy updated(win, &StudyWin::ViewsUpdated);
  win->Open(StudyWin::Doc::Grammar, QString::fromLocal8Bit(argv[1]));
  // Opening the program: the file read into the editor, and the editor drawn.
  QElapsedTimer opening;
  opening.start();
  win->Open(StudyWin::Doc::Program, QString::fromLocal8Bit(argv[2]));
  win->repaint();
  const double opened = double(opening.nsecsElapsed()) / 1e6;
  win->AnalyseNow();
  while (win->Busy()) updated.wait(600000);
  win->Tabs()->setCurrentIndex(StudyWin::TreeTab);
  QApplication::processEvents();

  // A keystroke at the end of the program, then the pause, the analysis and the views.
  Watchdog watchdog;
  ProgramEditor* editor = win->ProgramEdit();
  editor->moveCursor(QTextCursor::End);
  updated.clear();
  watchdog.Start();
  QElapsedTimer clock;
  clock.start();
  QTest::keyClick(editor, Qt::Key_Space);
  while (win->Busy()) updated.wait(600000);
  const double keystroke = double(clock.nsecsElapsed()) / 1e6;
  // The views were updated inside the last turn of the loop: a few more turns close its gap.
  QTest::qWait(30);
  const double busy = watchdog.StopMs();
  const std::shared_ptr<const Analysis> shown = win->Shown();
  const size_t steps = shown->Run.Steps.size();
  const size_t nodes = shown->Run.Parse.Tree.Nodes.size();
  const double peak = PeakResidentBytes() - before;

  TreeCanvas& canvas = *win->Canvas();
  canvas.Fit();
  const double fitted = RepaintMs(canvas);
  canvas.SetScale(1, QPointF(canvas.width() / 2.0, canvas.height() / 2.0));
  canvas.CentreOn(QPointF(shown->Layout.Boxes[nodes / 2].X, shown->Layout.Boxes[nodes / 2].Y));
  const double zoomed = RepaintMs(canvas);

  // A double click on the root's largest child, and the relayout that follows.
  const ParseTree& tree = shown->Run.Parse.Tree;
  std::uint32_t largest = 0;
  for (std::uint32_t c = tree.Nodes[0].SubNode, end = c + tree.Nodes[0].SubNodeCount; c < end;
       ++c) {
    if (largest == 0 || tree.Nodes[c].SubNodeCount > tree.Nodes[largest].SubNodeCount) largest = c;
  }
  double folded = 0, foldBusy = 0;
  if (largest != 0 && tree.Nodes[largest].SubNodeCount > 0) {
    QSignalSpy changed(&canvas, &TreeCanvas::LayoutChanged);
    watchdog.Start();
    clock.start();
    canvas.ToggleFold(std::int32_t(largest));
    changed.wait(600000);
    folded = double(clock.nsecsElapsed()) / 1e6;
    QTest::qWait(30);
    foldBusy = watchdog.StopMs();
  }

  // What the views keep beyond the tree itself (20 bytes a node): a record a step; a node's
  // entry below it, its box, its place in the level index, its parent, the count of nodes
  // below it and its fold mark.
  const double perStep = sizeof(StepRecord);
  const double perNode = sizeof(std::int32_t) + sizeof(NodeBox) + sizeof(std::uint32_t) +
                         sizeof(std::int32_t) + sizeof(std::uint32_t) + sizeof(std::uint8_t);
  std::printf(
      "%s: %zu steps, %zu nodes; keystroke to views %.0f ms (pause %d ms, analysis %.0f ms); "
      "interface thread busy at most %.1f ms (target 50 ms, met: %s); tree repaint %.1f ms fitted, "
      "%.1f ms zoomed in; "
      "fold to its layout %.0f ms, interface thread busy at most %.1f ms meanwhile; "
      "views %.0f B a step + %.0f B a node (tree 20 B a node); peak memory %.0f MB; "
      "program opened and drawn in %.0f ms\n",
      name, steps, nodes, keystroke, StudyWin::kPauseMs, shown->Seconds * 1000, busy,
      busy < 50 ? "yes" : "no", fitted, zoomed, folded, foldBusy, perStep, perNode, peak / 1e6,
      opened);
  std::fflush(stdout);
  win->setAttribute(Qt::WA_DeleteOnClose, false);
  delete win;
  return 0;
}
