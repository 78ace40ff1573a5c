/*
 * Turns a grammar text and a program text into one finished record, phase by phase, and indexes
 * its parse tree by level and by parent. Analyse fills the record in place: the grammar comes
 * first, the tokens and the parse follow from it, the layout reads the parse's tree, and the index
 * functions read the tree and, for levels, the layout's boxes. The order matters because later
 * parts point into earlier ones: the tokens view the record's own program text, and the searches
 * read its grammar and conflicts.
 */
#include "views/Analysis.h"

#include <chrono>

#include "analysis/Witness.h"
#include "parse/Driver.h"
#include "text/Text.h"

namespace Orvane {

void IndexLevels(const ParseTree& tree, const TreeLayout& layout,
                 std::vector<std::uint32_t>& levelNodes, std::vector<std::uint32_t>& levelStart) {
  levelNodes.clear();
  levelStart.clear();
  const size_t count = tree.Nodes.size();
  // An empty tree leaves both vectors empty, without the closing entry, so levelStart.size() - 1
  // would wrap round here.
  if (count == 0) return;
  // Breadth-first order is level by level, each level left to right: children are adjacent and
  // in order, and each level's parents are in order.
  levelNodes.reserve(count);
  levelNodes.push_back(0);
  levelStart.push_back(0);
  size_t levelEnd = 1;
  // levelNodes is the queue and the result at once. When i reaches levelEnd, the whole level above
  // has queued its children, so the size at that moment ends the new level. A root 0 with children
  // 1 and 2, and 3 under 1, gives nodes 0 1 2 3 and starts 0, 1, 3, 4.
  for (size_t i = 0; i < levelNodes.size(); ++i) {
    if (i == levelEnd) {
      levelStart.push_back(static_cast<std::uint32_t>(i));
      levelEnd = levelNodes.size();
    }
    const TTNode& node = tree.Nodes[levelNodes[i]];
    for (std::uint32_t c = node.SubNode; c < node.SubNode + node.SubNodeCount; ++c) {
      // A node left out is never visited, so its descendants stay out too, whatever their own
      // widths.
      if (layout.Boxes[c].Width > 0) levelNodes.push_back(c);
    }
  }
  levelStart.push_back(static_cast<std::uint32_t>(levelNodes.size()));
}

void IndexParents(const ParseTree& tree, std::vector<std::int32_t>& parents,
                  std::vector<std::uint32_t>& below) {
  const size_t count = tree.Nodes.size();
  parents.assign(count, -1);
  below.assign(count, 0);
  for (size_t v = 0; v < count; ++v) {
    const TTNode& node = tree.Nodes[v];
    for (std::uint32_t c = node.SubNode; c < node.SubNode + node.SubNodeCount; ++c) {
      parents[c] = static_cast<std::int32_t>(v);
    }
  }
  // The nodes below each node, added up from the leaves in reverse breadth-first order.
  std::vector<std::uint32_t> order;
  order.reserve(count);
  if (count > 0) order.push_back(0);
  for (size_t k = 0; k < order.size(); ++k) {
    const TTNode& node = tree.Nodes[order[k]];
    for (std::uint32_t c = node.SubNode; c < node.SubNode + node.SubNodeCount; ++c) {
      order.push_back(c);
    }
  }
  // Children come after their parent in order, so going backwards each count is complete before it
  // is passed up. The loop ends at k = 1 because order[0] is the root, whose parent -1 is no
  // index. With children 1 and 2 and 3 under 1, below[1] becomes 1 and below[0] becomes 3.
  for (size_t k = order.size(); k-- > 1;) {
    const std::uint32_t v = order[k];
    below[static_cast<size_t>(parents[v])] += below[v] + 1;
  }
}

namespace {

// The tree of a parse and what it came to, without the steps.
StepRun ParseOnly(const Grammar& grammar, SymbolId start, const std::vector<TokenCls>& tokens) {
  StepRun run;
  run.Start = start;
  run.Parse = RunParse(grammar, start, tokens);
  return run;
}

}  // namespace

std::shared_ptr<const Analysis> Analyse(std::string_view grammar, std::string program,
                                        const AnalysisOptions& options) {
  const auto begun = std::chrono::steady_clock::now();
  const auto cancelled = [&] { return options.Cancelled && options.Cancelled(); };
  const auto enter = [&](AnalysisPhase next) {
    if (options.Phase != nullptr) options.Phase->store(static_cast<int>(next));
  };
  // The constructor is private and Analyse is the friend, so the record is built with new here;
  // std::make_shared could not reach it.
  std::shared_ptr<Analysis> made(new Analysis);
  enter(AnalysisPhase::Grammar);
  const std::vector<std::string> lines = SplitText(grammar, "\r\n");
  CheckReport& check = made->Check;
  SetPasses* passes = options.Passes ? &made->Passes : nullptr;
  // The findings come with the witnesses, asked or not.
  const bool witnesses = options.Witnesses || options.Findings;
  const bool held = witnesses && !options.StreamWitnesses;
  if (!options.Table) {
    check.Analysed = BuildSets(
        lines, [](const std::string&) {}, passes);
  } else if (options.Findings) {
    check = CheckGrammar(lines, passes, held);
  } else {
    check = AnalyseGrammar(lines, passes);
    if (held) FindWitnesses(check.Analysed, check.Conflicts);
  }
  // Made in place: the searches read the record's grammar, which stays where it is.
  if (witnesses && options.StreamWitnesses && options.Table) {
    made->Searches = std::make_unique<const WitnessSearches>(check.Analysed, check.Conflicts);
  }
  if (cancelled()) return nullptr;
  // The text must be in its final place before Tokenize runs, since moving a string later could
  // leave the tokens' views dangling.
  made->Program = std::move(program);
  if (made->HasRules() && options.Table && options.Parse != ParseDepth::None) {
    enter(AnalysisPhase::Parse);
    Tokenize(made->Program, made->Tokens);
    if (options.Parse == ParseDepth::Steps && options.Recover) {
      made->Run = RecordRecoverySteps(check.Analysed, made->Start(), made->Tokens,
                                      BuildSyncTable(check.Analysed), made->Recovery);
    } else if (options.Parse == ParseDepth::Steps) {
      made->Run = RecordSteps(check.Analysed, made->Start(), made->Tokens);
    } else if (options.Parse == ParseDepth::Tree) {
      made->Run = ParseOnly(check.Analysed, made->Start(), made->Tokens);
    }
    if (cancelled()) return nullptr;
    // The comparison relies on the order of ParseDepth: Tree and Steps pass, Tokens has no tree to
    // lay out.
    if (options.Layout && options.Parse >= ParseDepth::Tree) {
      enter(AnalysisPhase::Layout);
      made->Layout = LayOutTree(check.Analysed, made->Run.Parse.Tree);
      IndexLevels(made->Run.Parse.Tree, made->Layout, made->LevelNodes, made->LevelStart);
      IndexParents(made->Run.Parse.Tree, made->Parents, made->Below);
    }
  }
  enter(AnalysisPhase::Done);
  made->Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
  return made;
}

}  // namespace Orvane
