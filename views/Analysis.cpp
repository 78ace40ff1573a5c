#include "views/Analysis.h"

#include <chrono>

#include "analysis/Hints.h"
#include "analysis/Witness.h"
#include "parse/Driver.h"
#include "text/Text.h"

namespace Orvane {

void IndexLevels(const ParseTree& tree, const TreeLayout& layout,
                 std::vector<std::uint32_t>& levelNodes, std::vector<std::uint32_t>& levelStart) {
  levelNodes.clear();
  levelStart.clear();
  const size_t count = tree.Nodes.size();
  if (count == 0) return;
  // Breadth-first order is level by level, each level left to right: children are adjacent and
  // in order, and each level's parents are in order.
  levelNodes.reserve(count);
  levelNodes.push_back(0);
  levelStart.push_back(0);
  size_t levelEnd = 1;
  for (size_t i = 0; i < levelNodes.size(); ++i) {
    if (i == levelEnd) {
      levelStart.push_back(static_cast<std::uint32_t>(i));
      levelEnd = levelNodes.size();
    }
    const TTNode& node = tree.Nodes[levelNodes[i]];
    for (std::uint32_t c = node.SubNode; c < node.SubNode + node.SubNodeCount; ++c) {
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
  for (size_t k = order.size(); k-- > 1;) {
    const std::uint32_t v = order[k];
    below[static_cast<size_t>(parents[v])] += below[v] + 1;
  }
}

namespace {

// The tree of a parse, whether it was accepted and its hint, without the steps.
StepRun ParseOnly(const Grammar& grammar, SymbolId start, const std::vector<TokenCls>& tokens,
                  Lang lang) {
  StepRun run;
  run.Start = start;
  bool failed = false;
  bool stepped = false;
  run.Tree = ParseTokens(grammar, start, tokens, [&](const ParseStep& step) {
    stepped = true;
    if (step.Kind != StepKind::Error) return;
    failed = true;
    run.Error = RejectionOf(grammar, step, tokens);
    if (step.TokenIndex < tokens.size()) {
      run.Hint = WordHint(grammar, tokens[step.TokenIndex].Symbol, lang);
    }
  });
  run.Accepted = !failed && stepped;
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
    ConflictCollector collector;
    check.Analysed = BuildGrammar(
        lines, [](const std::string&) {}, collector.Observer(), passes);
    check.Conflicts = collector.Take();
    if (held) FindWitnesses(check.Analysed, check.Conflicts);
  }
  // Made in place: the searches read the record's grammar, which stays where it is.
  if (witnesses && options.StreamWitnesses && options.Table) {
    made->Searches = std::make_unique<const WitnessSearches>(check.Analysed, check.Conflicts);
  }
  if (cancelled()) return nullptr;
  made->Program = std::move(program);
  if (made->HasRules() && options.Table && options.Parse != ParseDepth::None) {
    enter(AnalysisPhase::Parse);
    Tokenize(made->Program, made->Tokens);
    if (options.Parse == ParseDepth::Steps) {
      made->Run = RecordSteps(check.Analysed, made->Start(), made->Tokens, options.Language);
    } else if (options.Parse == ParseDepth::Tree) {
      made->Run = ParseOnly(check.Analysed, made->Start(), made->Tokens, options.Language);
    }
    if (cancelled()) return nullptr;
    if (options.Layout && options.Parse >= ParseDepth::Tree) {
      enter(AnalysisPhase::Layout);
      made->Layout = LayOutTree(check.Analysed, made->Run.Tree);
      IndexLevels(made->Run.Tree, made->Layout, made->LevelNodes, made->LevelStart);
      IndexParents(made->Run.Tree, made->Parents, made->Below);
    }
  }
  enter(AnalysisPhase::Done);
  made->Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
  return made;
}

}  // namespace Orvane
