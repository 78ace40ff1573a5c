/*
 * Times the program's stages with Google Benchmark, from reading a grammar to grading an exercise.
 * The large inputs are generated from fixed seeds, kept in function statics and prepared outside
 * the timed loops, so repeated calls work on the same data. Where heap use is reported, the inputs
 * must exist first; then come ResetHeapPeak, a Heap reading, the loop and HeapCounters, in that
 * order. Sizes and counts that explain a time are attached to it as counters.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/Generator.h"
#include "bench/Memory.h"
#include "convert/Convert.h"
#include "grammar/First.h"
#include "grammar/Follow.h"
#include "grammar/Grammar.h"
#include "grammar/Table.h"
#include "parse/Driver.h"
#include "parse/Recovery.h"
#include "parse/Render.h"
#include "parse/Token.h"
#include "exercise/ExerciseMake.h"
#include "exercise/Grading.h"
#include "text/Text.h"

namespace Orvane::Bench {
namespace {

// The generator may pass this by up to 41 words: a last operand and the closing of 40 open
// parentheses.
constexpr std::size_t kProgramTokens = 1'000'000;

// Holds the counter by reference, so the counter must outlive the sink. Messages are counted and
// not stored, which keeps them out of the heap figures.
MessageSink Counting(std::size_t& messages) {
  return [&messages](const std::string&) { ++messages; };
}

// Heap use of one iteration: every iteration drops what it made, so the peak over the loop is
// the peak of one.
void HeapCounters(benchmark::State& state, const HeapCounts& before) {
  // Must be read before the caller makes anything more. With 10 MB live before the loop and a peak
  // of 14 MB, heap_peak_B is 4 MB; the resident peak is given as read, with nothing subtracted.
  const HeapCounts after = Heap();
  const double iterations = static_cast<double>(state.iterations());
  state.counters["heap_peak_B"] = static_cast<double>(after.Peak - before.Live);
  state.counters["allocs"] = static_cast<double>(after.Allocations) / iterations;
  state.counters["rss_peak_B"] = static_cast<double>(PeakRss());
}

// The analysis inputs, made once per size.
const std::string& GrammarText(std::size_t rules) {
  // Adding a size can move the strings already held, so a returned reference is good only until
  // another new size is asked for. A benchmark run here asks for a single size.
  static std::vector<std::pair<std::size_t, std::string>> made;
  for (const auto& [size, text] : made) {
    if (size == rules) return text;
  }
  return made.emplace_back(rules, GenerateGrammar(rules)).second;
}

// Adds to the caller's count without resetting it, so a count used across a loop is the sum of its
// iterations.
Grammar Analyse(std::string_view text, std::size_t& messages) {
  return BuildGrammar(SplitText(text, "\r\n"), Counting(messages));
}

// A symbol that stands in several sets is counted once for each of them.
std::size_t SetMembers(const std::vector<SymbolSet>& sets) {
  std::size_t members = 0;
  for (const SymbolSet& set : sets) members += set.Size();
  return members;
}

// The whole conversion of the built-in sample. The output dies inside the loop, so freeing it is
// part of the time.
void BM_SamplePass(benchmark::State& state) {
  std::size_t messages = 0;
  const MessageSink sink = Counting(messages);
  ResetHeapPeak();
  const HeapCounts before = Heap();
  for (auto _ : state) {
    ConvertOutput output = Convert(kSampleGrammar, kSampleProgram, sink);
    benchmark::DoNotOptimize(output);
  }
  HeapCounters(state, before);
}
BENCHMARK(BM_SamplePass)->Unit(benchmark::kMicrosecond);

void BM_Analysis(benchmark::State& state) {
  // Fetched before the heap reading, so that generating the text does not count towards the peak.
  const std::string& text = GrammarText(static_cast<std::size_t>(state.range(0)));
  std::size_t messages = 0;
  ResetHeapPeak();
  const HeapCounts before = Heap();
  for (auto _ : state) {
    Grammar grammar = Analyse(text, messages);
    benchmark::DoNotOptimize(grammar);
  }
  HeapCounters(state, before);
  // The loop's count has grown with every iteration, so one more untimed run gives the messages of
  // a single analysis. It comes after HeapCounters, which keeps its grammar out of the peak.
  std::size_t once = 0;
  const Grammar grammar = Analyse(text, once);
  state.counters["rules"] = grammar.RuleCount;
  state.counters["nonterminals"] = grammar.Nonterminals.Count();
  state.counters["terminals"] = grammar.Terminals.Count();
  state.counters["first_members"] = static_cast<double>(SetMembers(grammar.FirstSets));
  state.counters["follow_members"] = static_cast<double>(SetMembers(grammar.FollowSets));
  state.counters["messages"] = static_cast<double>(once);
}
BENCHMARK(BM_Analysis)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The analysis without the table: reading, FIRST and FOLLOW.
void BM_Sets(benchmark::State& state) {
  // Split once outside the loop, so cutting the text into lines is not timed.
  const std::vector<std::string> lines =
      SplitText(GrammarText(static_cast<std::size_t>(state.range(0))), "\r\n");
  std::size_t messages = 0;
  const MessageSink sink = Counting(messages);
  for (auto _ : state) {
    // Each round starts from an empty grammar, since the steps fill it in. Their order matters:
    // FIRST needs the rules, and FOLLOW needs FIRST.
    Grammar grammar;
    ReadRules(lines, grammar);
    ComputeFirst(grammar, sink);
    ComputeFollow(grammar, sink);
    benchmark::DoNotOptimize(grammar);
  }
}
BENCHMARK(BM_Sets)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The table alone: one row per nonterminal, one column per terminal and "$".
void BM_Table(benchmark::State& state) {
  std::size_t messages = 0;
  // Not const, because BuildTable writes into it. The rules and sets come from this one untimed
  // analysis, and every round builds on the same grammar.
  Grammar grammar = Analyse(GrammarText(static_cast<std::size_t>(state.range(0))), messages);
  const MessageSink sink = Counting(messages);
  for (auto _ : state) {
    BuildTable(grammar, sink);
    benchmark::DoNotOptimize(grammar.Table);
  }
  const auto cells = static_cast<double>(grammar.Table.Cells.size());
  state.counters["cells"] = cells;
}
BENCHMARK(BM_Table)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The listing as one text, lines in CR LF.
void BM_ListingText(benchmark::State& state) {
  std::size_t messages = 0;
  const Grammar grammar = Analyse(GrammarText(static_cast<std::size_t>(state.range(0))), messages);
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = FormatTable(grammar);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ListingText)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The 1,000,000-token program, its tokens and its tree, made once.
struct Program {
  // The constructor fills these in order, each from the ones before: the grammar and text first,
  // then the tokens, then the tree.
  Grammar grammar;
  std::string text;
  std::vector<TokenCls> tokens;
  ParseTree tree;

  // Heap bytes of the token array, and of the tree.
  std::size_t tokenBytes = 0;
  std::size_t treeBytes = 0;

  Program() {
    std::size_t messages = 0;
    grammar = Analyse(kExpressionGrammar, messages);
    text = GenerateExpression(kProgramTokens);
    // Read once the text exists, so the difference to the next reading is the tokens alone. The
    // tree is measured the same way, from the reading after the tokens, and must be shrunk before
    // the last one.
    const std::size_t start = Heap().Live;
    Tokenize(text, tokens);
    const std::size_t tokenized = Heap().Live;
    tree = ParseTokens(grammar, StartSymbol(grammar), tokens);
    tree.Nodes.shrink_to_fit();  // the room kept for growth is never written, so costs no page
    tokenBytes = tokenized - start;
    treeBytes = Heap().Live - tokenized;
  }
};

// Built at the first call, by whichever benchmark runs first. Call it before ResetHeapPeak, or the
// building would show up as that benchmark's own peak.
const Program& TheProgram() {
  static const Program program;
  return program;
}

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The least any tokenizer does: one pass that copies every word out of the text.
std::vector<std::string> SplitWords(std::string_view text) {
  // No room is reserved, so the growth of the vector is part of the cost measured.
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsSeparator(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !IsSeparator(text[i])) ++i;
    // Separators at the end leave an empty piece, which is dropped: "id +\r\n" gives the pieces at
    // 0 to 2 and 3 to 4, then start and i both stop at 6.
    if (i > start) words.emplace_back(text.substr(start, i - start));
  }
  return words;
}

// A floor to hold BM_Tokenize against, as both read the same text.
void BM_WordSplitBaseline(benchmark::State& state) {
  const Program& program = TheProgram();
  std::size_t words = 0;
  for (auto _ : state) {
    std::vector<std::string> pieces = SplitWords(program.text);
    words = pieces.size();
    benchmark::DoNotOptimize(pieces);
  }
  state.counters["words"] = static_cast<double>(words);
  state.counters["text_B"] = static_cast<double>(program.text.size());
}
BENCHMARK(BM_WordSplitBaseline)->Unit(benchmark::kMillisecond);

void BM_Tokenize(benchmark::State& state) {
  const Program& program = TheProgram();
  ResetHeapPeak();
  const HeapCounts before = Heap();
  for (auto _ : state) {
    // A new vector each round, so every iteration pays for its growth and its release.
    std::vector<TokenCls> tokens;
    Tokenize(program.text, tokens);
    benchmark::DoNotOptimize(tokens);
  }
  HeapCounters(state, before);
  state.counters["tokens"] = static_cast<double>(program.tokens.size());
  // Taken from the one measurement in Program, whose token array is not shrunk, so room left over
  // from growth is included.
  state.counters["B_per_token"] =
      static_cast<double>(program.tokenBytes) / static_cast<double>(program.tokens.size());
}
BENCHMARK(BM_Tokenize)->Unit(benchmark::kMillisecond);

// Building the tree; dropping it again is timed apart, as release_ms.
void BM_Parse(benchmark::State& state) {
  const Program& program = TheProgram();
  const SymbolId start = StartSymbol(program.grammar);
  double releaseSeconds = 0;
  ResetHeapPeak();
  const HeapCounts before = Heap();
  for (auto _ : state) {
    ParseTree tree = ParseTokens(program.grammar, start, program.tokens);
    benchmark::DoNotOptimize(tree);
    // The tree has to be emptied while the clock is stopped; left to the end of the iteration, its
    // release would fall into the parse time.
    state.PauseTiming();
    const auto released = std::chrono::steady_clock::now();
    tree = ParseTree{};
    releaseSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - released).count();
    state.ResumeTiming();
  }
  HeapCounters(state, before);
  const auto nodes = static_cast<double>(program.tree.Nodes.size());
  state.counters["nodes"] = nodes;
  state.counters["tree_B_per_node"] = static_cast<double>(program.treeBytes) / nodes;
  // The mean over the iterations: 0.5 seconds in 10 iterations gives 50 ms.
  state.counters["release_ms"] = 1000 * releaseSeconds / static_cast<double>(state.iterations());
  // Shows whether the generated program parsed to its end, without which the time would not stand
  // for a full parse.
  state.counters["accepted"] = program.tree.Failed() ? 0 : 1;
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond);

// The recovering run on the same program, without an error, and on the program with an error
// every 100 words: within twice BM_Parse.
void BM_Recover(benchmark::State& state) {
  const Program& program = TheProgram();
  const SymbolId start = StartSymbol(program.grammar);
  // Depends on the grammar alone, so it is built once and not timed.
  const SyncTable sync = BuildSyncTable(program.grammar);
  // Kept between calls, since the library may call this function several times. Errors rotate
  // through a replaced operand, an extra "+" and a dropped operand. One due at another word waits
  // for the next operand, and counting pauses meanwhile, so errors stand 100 words apart or a
  // little more.
  static const std::string withErrors =
      GenerateExpressionWithErrors(program.tokens.size() - 1, 100);
  std::vector<TokenCls> erroneous;
  Tokenize(withErrors, erroneous);
  const std::vector<TokenCls>& tokens = state.range(0) != 0 ? erroneous : program.tokens;
  std::size_t errors = 0;
  for (auto _ : state) {
    RecoveryRun run = ParseRecovering(program.grammar, start, tokens, sync);
    errors = run.Errors.size();
    benchmark::DoNotOptimize(run);
  }
  state.SetLabel(state.range(0) != 0 ? "an error every 100 tokens" : "no error");
  state.counters["errors"] = static_cast<double>(errors);
  state.counters["tokens"] = static_cast<double>(tokens.size());
}
BENCHMARK(BM_Recover)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The convert pass's way from the text to the tree: the words' ids found in one walk, no tokens.
void BM_ParseProgram(benchmark::State& state) {
  // Compare with BM_Tokenize and BM_Parse together, but note that here releasing the tree is
  // inside the time.
  const Program& program = TheProgram();
  const SymbolId start = StartSymbol(program.grammar);
  for (auto _ : state) {
    ParseTree tree = ParseProgram(program.grammar, start, program.text);
    benchmark::DoNotOptimize(tree);
  }
}
BENCHMARK(BM_ParseProgram)->Unit(benchmark::kMillisecond);

// The argument picks the form: 0 is compact, 1 is labelled.
void BM_Render(benchmark::State& state) {
  const Program& program = TheProgram();
  const bool labelled = state.range(0) != 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = RenderTree(program.grammar, program.tree, labelled);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetLabel(labelled ? "labelled" : "compact");
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Render)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Both renderings in one walk, as the convert pass writes them.
void BM_RenderBoth(benchmark::State& state) {
  // To be held against the sum of BM_Render's two forms, which walk the tree once each.
  const Program& program = TheProgram();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = RenderBoth(program.grammar, program.tree, "", "\r\n");
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RenderBoth)->Unit(benchmark::kMillisecond);

// An exercise of the highest level, kind by kind (the argument), over seeds.
void BM_ExerciseMake(benchmark::State& state) {
  const auto kind = static_cast<ExerciseKind>(state.range(0));
  std::uint64_t seed = 0;
  for (auto _ : state) {
    // The increment comes before the remainder, so the seeds run 1 to 49, then 0, then 1 again.
    // The count restarts with each call, so runs of equal length make the same exercises.
    const MadeExercise made = MakeExercise({kind, kMaxLevel, ++seed % 50, ConflictWish::Unset});
    benchmark::DoNotOptimize(made.Made);
  }
  state.SetLabel(std::string(ExerciseKindName(kind)));
}
// Both ends are included, giving kinds 0 to 4; the range must follow the enumeration if a kind is
// added.
BENCHMARK(BM_ExerciseMake)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// The right answer of a level-5 exercise graded whole, every item with its reasons ready.
void BM_ExerciseGrade(benchmark::State& state) {
  const auto kind = static_cast<ExerciseKind>(state.range(0));
  // The fixed seed keeps the exercise the same from run to run. The dereference needs MakeExercise
  // to have produced one for this kind, and the copy outlives the temporary result.
  const Exercise exercise = *MakeExercise({kind, kMaxLevel, 7, ConflictWish::Unset}).Made;
  const std::string answer = RightAnswer(exercise);
  for (auto _ : state) benchmark::DoNotOptimize(GradeAnswer(exercise, answer));
  state.SetLabel(std::string(ExerciseKindName(kind)));
}
BENCHMARK(BM_ExerciseGrade)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Orvane::Bench

// Supplies main, so it stands outside the namespaces; it runs what the BENCHMARK lines registered
// at start-up.
BENCHMARK_MAIN();
