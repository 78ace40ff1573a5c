#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "parse/Token.h"
#include "study/Check.h"
#include "views/Steps.h"
#include "views/TreeLayout.h"

namespace Orvane {

// Where a running analysis stands, for the progress the window shows.
enum class StudyPhase : int { Waiting, Grammar, Parse, Layout, Done };

// Everything the study window shows of one grammar and one program, computed off the interface
// thread. The views read these records directly: nothing here holds a string per row.
struct StudyResult {
  std::uint64_t Generation = 0;
  CheckReport Check;  // the grammar as a press analyses it, its conflicts, findings, rule lines
  bool HasRules() const { return !Check.Analysed.Nonterminals.Empty(); }
  std::unique_ptr<std::string> Program;  // the program's text, which the tokens view
  std::vector<TokenCls> Tokens;
  StepRun Run;        // empty without rules
  TreeLayout Layout;  // the layout of orvane-cli tree --format svg
  // The nodes level by level, left to right, for drawing only what is in view:
  // LevelNodes[LevelStart[d] .. LevelStart[d + 1]) are the nodes of depth d.
  std::vector<std::uint32_t> LevelNodes;
  std::vector<std::uint32_t> LevelStart;
  double Seconds = 0;  // the time the analysis took
};

// The node index of the tree's level order: every level's nodes sorted by their x.
void IndexLevels(const ParseTree& tree, const TreeLayout& layout,
                 std::vector<std::uint32_t>& levelNodes, std::vector<std::uint32_t>& levelStart);

// Analyses texts as a press of the convert button does (lines ended by CR LF). Stops early and
// returns nothing once latest has moved past generation: newer texts supersede these.
std::unique_ptr<StudyResult> AnalyseStudy(const std::string& grammar, const std::string& program,
                                          std::uint64_t generation,
                                          const std::atomic<std::uint64_t>& latest,
                                          std::atomic<int>* phase = nullptr);

}  // namespace Orvane
