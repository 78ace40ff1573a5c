#pragma once

// One analysis of a grammar and a program: everything the study views show, made once by the
// core and only presented by the study window, the page and orvane-cli.
//
//   AnalysisOptions options;           // what to make, in which language, how to stop
//   options.Layout = true;
//   std::shared_ptr<const Analysis> made = Analyse(grammarText, programText, options);
//   if (!made) ...                     // cancelled: options.Cancelled said so between phases
//   made->Check.Analysed, made->Check.Conflicts, made->Check.Findings
//   made->Tokens (views of made->Program), made->Run (its steps, tree and outcome), made->Layout
//
// The record holds facts in no language: a front end renders it in the student's language
// through views/, and renders it again on a switch of language without analysing again.
//
// A record is immutable once Analyse has made it: it is only ever handed out as
// shared_ptr<const Analysis>, so threads share it freely and the last holder frees it. It can be
// neither copied nor moved, so the tokens' views of the program stay where they point.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/Check.h"
#include "analysis/Witness.h"
#include "parse/Recovery.h"
#include "parse/Run.h"
#include "parse/Token.h"
#include "views/TreeLayout.h"

namespace Orvane {

// How far the program is taken, each step with those before it: a front end asks for what it
// shows. The trace of a long program streams the driver's rows from the tokens instead of
// keeping 20 bytes a step.
enum class ParseDepth {
  None,    // the text only
  Tokens,  // its words and the end marker
  Tree,    // the parse tree too, with what it came to (accepted, or where and why it stopped)
  Steps,   // every step of the driver too
};

// Where a running analysis stands, for a progress display.
enum class AnalysisPhase : int { Waiting, Grammar, Parse, Layout, Done };

// What a front end asks of an analysis (in no language: the record holds facts). The grammar is
// always built (as one press of the convert button builds it) with its conflicts; the rest only
// when asked, since each costs.
struct AnalysisOptions {
  bool Witnesses = true;  // a sentence for each claim of each conflict (always with Findings)
  // With witnesses, for a consumer that writes the conflicts out one after another: the record
  // keeps the lookaheads' searches (Analysis::Searches) instead of every witness in
  // Check.Conflicts, and the consumer makes each conflict's witnesses as it writes them.
  bool StreamWitnesses = false;
  bool Findings = true;  // the check's findings and the line of each rule (with witnesses)
  // The parse table and its conflicts; without, Check.Analysed holds the sets alone (as
  // BuildSets makes them) and nothing that reads the table is made: no witness, finding
  // or parse.
  bool Table = true;
  bool Passes = false;                   // what each pass of FIRST and FOLLOW inserted
  ParseDepth Parse = ParseDepth::Steps;  // when the grammar has rules
  bool Layout = false;                   // the tree's layout and its level index (with the tree)
  // With Steps: the run recovers from each error (panic mode); Run is its steps and tree, and
  // Recovery its errors and synch cells.
  bool Recover = false;
  // Asked after each phase: true stops the analysis, and Analyse gives back nothing.
  std::function<bool()> Cancelled = nullptr;
  // Set as each phase begins; another thread may read it meanwhile.
  std::atomic<int>* Phase = nullptr;
};

class Analysis {
 public:
  Analysis(const Analysis&) = delete;
  Analysis& operator=(const Analysis&) = delete;

  // The grammar as the convert pass builds it, with its conflicts in the order of the conflict
  // messages; the witnesses, findings and rule lines when they were asked for.
  CheckReport Check;
  // With StreamWitnesses: what makes the witnesses of Check.Conflicts, which then hold none.
  std::unique_ptr<const WitnessSearches> Searches;
  SetPasses Passes;     // what each pass of FIRST and FOLLOW inserted, when it was asked for
  std::string Program;  // the program's text, lines ended by CR LF
  std::vector<TokenCls> Tokens;  // its words and the end marker, viewing Program
  // The parse: the tree and its outcome (Run.Parse) from ParseDepth::Tree, every step too from
  // ParseDepth::Steps; empty without rules.
  StepRun Run;
  TreeLayout Layout;  // the layout of orvane-cli tree --format svg
  // The nodes level by level, left to right, for drawing only what is in view:
  // LevelNodes[LevelStart[d] .. LevelStart[d + 1]) are the nodes of depth d.
  std::vector<std::uint32_t> LevelNodes;
  std::vector<std::uint32_t> LevelStart;
  // With the layout: each node's parent (-1 for the root) and how many nodes it has below it.
  std::vector<std::int32_t> Parents;
  std::vector<std::uint32_t> Below;
  double Seconds = 0;       // the time the analysis took
  RecoveryRecord Recovery;  // with AnalysisOptions::Recover

  bool HasRules() const { return !Check.Analysed.Nonterminals.Empty(); }
  SymbolId Start() const { return StartSymbol(Check.Analysed); }

 private:
  Analysis() = default;
  friend std::shared_ptr<const Analysis> Analyse(std::string_view, std::string,
                                                 const AnalysisOptions&);
};

// Analyses a grammar text and a program text (lines ended by CR LF, as the boxes and LoadText
// hold them); nothing when options.Cancelled stopped it.
std::shared_ptr<const Analysis> Analyse(std::string_view grammar, std::string program,
                                        const AnalysisOptions& options = {});

// The level index of a layout of the tree (see Analysis::LevelNodes); nodes hidden by a fold
// (boxes without width) stay out of it.
void IndexLevels(const ParseTree& tree, const TreeLayout& layout,
                 std::vector<std::uint32_t>& levelNodes, std::vector<std::uint32_t>& levelStart);

// Each node's parent (-1 for the root) and how many nodes it has below it.
void IndexParents(const ParseTree& tree, std::vector<std::int32_t>& parents,
                  std::vector<std::uint32_t>& below);

}  // namespace Orvane
