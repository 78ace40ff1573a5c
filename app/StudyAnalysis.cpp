/*
 * Runs the whole chain from two texts to a drawable tree: check the grammar, split the program
 * into tokens, record the parse, lay out the tree and index its levels. Each stage reads what the
 * earlier ones stored in the same result, so their order is fixed. Two shared atomics link it to
 * the caller: one tells it to give up, the other reports its progress.
 */
#include "app/StudyAnalysis.h"

#include <algorithm>
#include <chrono>

#include "parse/Driver.h"
#include "text/Text.h"

namespace Orvane {

void IndexLevels(const ParseTree& tree, const TreeLayout& layout,
                 std::vector<std::uint32_t>& levelNodes, std::vector<std::uint32_t>& levelStart) {
  levelNodes.clear();
  levelStart.clear();
  const size_t count = tree.Nodes.size();
  // An empty tree leaves both vectors empty, without even the closing offset.
  if (count == 0) return;
  // Breadth-first order is level by level, each level left to right: children are adjacent and
  // in order, and each level's parents are in order.
  levelNodes.reserve(count);
  levelNodes.push_back(0);
  levelStart.push_back(0);
  size_t levelEnd = 1;
  // levelNodes is both the queue and the result, so it grows while it is walked. A root with two
  // leaves gives the nodes 0, 1, 2 and the starts 0, 1, 3.
  for (size_t i = 0; i < levelNodes.size(); ++i) {
    if (i == levelEnd) {
      levelStart.push_back(static_cast<std::uint32_t>(i));
      // All of the previous level has been expanded by now, so the present size is where this
      // level ends.
      levelEnd = levelNodes.size();
    }
    const TTNode& node = tree.Nodes[levelNodes[i]];
    for (std::uint32_t c = node.SubNode; c < node.SubNode + node.SubNodeCount; ++c) {
      // Hidden nodes (below a fold) have no width and stay out of the index.
      if (layout.Boxes[c].Width > 0) levelNodes.push_back(c);
    }
  }
  // The closing offset lets the last level be read as a range like the others.
  levelStart.push_back(static_cast<std::uint32_t>(levelNodes.size()));
}

std::unique_ptr<StudyResult> AnalyseStudy(const std::string& grammar, const std::string& program,
                                          std::uint64_t generation,
                                          const std::atomic<std::uint64_t>& latest,
                                          std::atomic<int>* phase) {
  const auto begun = std::chrono::steady_clock::now();
  // Asked only between stages, after the grammar's check and after the parse; a stage once begun
  // runs to its end.
  const auto superseded = [&] { return latest.load() != generation; };
  const auto enter = [&](StudyPhase next) {
    if (phase != nullptr) phase->store(static_cast<int>(next));
  };
  auto result = std::make_unique<StudyResult>();
  result->Generation = generation;
  enter(StudyPhase::Grammar);
  result->Check = CheckGrammar(SplitText(grammar, "\r\n"));
  if (superseded()) return nullptr;
  // The tokens view this copy, so it is made before Tokenize and kept in the result. On the heap,
  // it stays in place when the result's owner changes.
  result->Program = std::make_unique<std::string>(program);
  if (result->HasRules()) {
    enter(StudyPhase::Parse);
    Tokenize(*result->Program, result->Tokens);
    const Grammar& analysed = result->Check.Analysed;
    result->Run = RecordSteps(analysed, StartSymbol(analysed), result->Tokens);
    if (superseded()) return nullptr;
    enter(StudyPhase::Layout);
    result->Layout = LayOutTree(analysed, result->Run.Tree);
    IndexLevels(result->Run.Tree, result->Layout, result->LevelNodes, result->LevelStart);
  }
  enter(StudyPhase::Done);
  result->Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
  return result;
}

}  // namespace Orvane
