// Every command under --lang ja speaks Japanese: past the grammar's own symbols and the system's
// fixed texts, no English word is left, no «» or straight double quotes, and no "->" for a
// derivation.
#include <gtest/gtest.h>

#include <cctype>
#include <regex>
#include <set>

#include "cli/Commands.h"
#include "tests/CliRun.h"

namespace Orvane::Cli {
namespace {

// Words that stay as they are in Japanese text: the theory's names, the table's cell names,
// the pass's fixed labels, the code points of invisible characters.
const std::set<std::string> kFixedWords = {
    "FIRST", "FOLLOW", "LL", "ERROR", "CR", "LF", "U", "FEFF", "A", "a", "RESULT", "B", "C", "D",
    "E", "F", "M", "R", "S", "00A0", "200B", "orvane", "cli", "synch",
    // The languages a parser is generated in, by their names.
    "C99", "Java", "Python"};

// The words of a text that are made of Latin letters.
std::set<std::string> LatinWords(const std::string& text) {
  std::set<std::string> words;
  static const std::regex word("[A-Za-z][A-Za-z0-9_']*");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator();
       ++it) {
    words.insert(it->str());
  }
  return words;
}

// Every word the study texts may not hold: Latin words that are neither the grammar's or the
// program's symbols nor fixed words, and the marks of English quotes and arrows.
std::vector<std::string> Foreign(const std::string& output, const std::string& inputs) {
  std::set<std::string> allowed = LatinWords(inputs);
  allowed.insert(kFixedWords.begin(), kFixedWords.end());
  std::vector<std::string> found;
  // The escapes that show invisible characters ("a\tb") are the system's own notation.
  std::string shown = output;
  for (const char* escape : {"\\t", "\\r", "\\n"}) shown = ReplaceAll(shown, escape, " ");
  for (const std::string& w : LatinWords(shown)) {
    // A nonterminal that fix makes is named after one of the grammar's, with primes or a number.
    const std::string base = w.substr(0, w.find_last_not_of("'0123456789") + 1);
    if (!allowed.contains(w) && !allowed.contains(base)) found.push_back(w);
  }
  if (output.find("«") != std::string::npos || output.find("»") != std::string::npos) {
    found.push_back("«»");
  }
  // Japanese quotes in 「」; a straight double quote only where the user typed one, or in the
  // empty token's notation, "".
  if (ReplaceAll(output, "\"\"", "").find('"') != std::string::npos &&
      inputs.find('"') == std::string::npos) {
    found.push_back("\"");
  }
  // The check quotes an arrow the student wrote; no text of its own writes one.
  std::string rest = output;
  for (const char* quoted : {"「->」", "S -> b"}) {
    for (size_t at = rest.find(quoted); at != std::string::npos; at = rest.find(quoted)) {
      rest.erase(at, std::string_view(quoted).size());
    }
  }
  if (rest.find("->") != std::string::npos) found.push_back("->");
  return found;
}

TEST_F(CliTest, EveryCommandSpeaksJapanese) {
  struct Case {
    std::string name;
    std::string grammar;
  };
  std::vector<Case> grammars;
  for (const auto& entry : fs::directory_iterator(ORVANE_EXAMPLES)) {
    grammars.push_back({entry.path().filename().string(), ReadFile(entry.path())});
  }
  const Case extra[] = {
      {"hidden", "S := A S b | c\nA := a | #\n"},
      {"cycle", "A := B | a\nB := A | b\n"},
      {"self", "X := X | a\n"},
      {"indirect", "S := A a | b\nA := A c | S d | #\n"},
      {"slips", "S -> b\nT ::= c\nU := ε | 'x' | a\tb\nV := x := y\n"},
      {"shapes", "S := a | a | # b | $ | \nq := S\nZ := Z z\nY := y\nW := Q\n"},
      {"ambiguous", "E := E + E | id\n"},
      {"dangling", "S := if E then S | if E then S else S | id\nE := id\n"},
      {"repeats", "S := a A a\nA := a | #\n"},
      {"empty", ""},
  };
  grammars.insert(grammars.end(), std::begin(extra), std::end(extra));
  const std::string programs[] = {
      "id + id * id\n", "if id then if id then id else id\n", "a a a\n", "( id\n", "idid\n", ""};
  for (const Case& g : grammars) {
    const std::string grammar = Write("g.txt", g.grammar);
    const std::vector<Strings> runs = {{"sets", grammar},
                                       {"table", grammar},
                                       {"check", grammar},
                                       {"fix", "--steps", grammar},
                                       {"sentences", "-n", "3", "--max-tokens", "8", grammar}};
    for (const Strings& args : runs) {
      Strings all{args.front(), "--lang", "ja"};
      all.insert(all.end(), args.begin() + 1, args.end());
      const Outcome run = Cli(all);
      const std::string said = ReplaceAll(run.Out + run.Err, grammar, "");
      EXPECT_EQ(Foreign(said, g.grammar), Strings{}) << g.name << " " << args.front() << "\n"
                                                     << said;
    }
    // The proofs: for a few nonterminals and terminals of the grammar, each question.
    Strings heads, tokens{"$"};
    for (const std::string& word : LatinWords(g.grammar)) {
      Strings& into = std::isupper(static_cast<unsigned char>(word[0])) ? heads : tokens;
      if (into.size() < 3) into.push_back(word);
    }
    for (const std::string& a : heads) {
      Strings questions{"nullable " + a};
      for (const std::string& x : tokens) {
        for (const char* what : {"first", "follow", "cell"}) {
          questions.push_back(std::string(what) + " " + a + " " + x);
        }
      }
      for (const std::string& question : questions) {
        Strings all{"why", "--lang", "ja", grammar};
        for (const std::string& word : SplitText(question, " ")) all.push_back(word);
        const Outcome run = Cli(all);
        const std::string said = ReplaceAll(run.Out + run.Err, grammar, "");
        EXPECT_EQ(Foreign(said, g.grammar), Strings{}) << g.name << " why " << question << "\n"
                                                       << said;
      }
    }
    for (const std::string& text : programs) {
      const std::string program = Write("p.txt", text);
      for (const char* command : {"convert", "trace", "tree"}) {
        const Outcome run = Cli({command, "--lang", "ja", grammar, program});
        const std::string said =
            ReplaceAll(ReplaceAll(run.Out + run.Err, grammar, ""), program, "");
        EXPECT_EQ(Foreign(said, g.grammar + text), Strings{})
            << g.name << " " << command << " " << text << "\n"
            << said;
      }
    }
  }
}

// The exercises and their grading: past the grammar's symbols and the words of the notation the
// answer reader takes (the exercise file's keys and values, the placeholders of its examples),
// every word is Japanese.
TEST_F(CliTest, ExercisesSpeakJapanese) {
  const std::string notation =
      "kind level seed grammar program reject nullable FIRST FOLLOW LL yes no conflicts step "
      "expand match accepted synch x y N";
  // A slip of every kind: a wrong entry, one not asked, lines the reader cannot read.
  const std::string slips =
      Write("slips.txt",
            "LL(1): yes\nconflicts: M[S,a]\nnullable: S\nFIRST(S) = { a }\nM[S,a] = S := a\n"
            "M[X,y] = X := y\nstep 1: expand S := a\nstep 1: match a\naccepted: yes\nS := a\n"
            "M[A,a] = synch\nwords\n");
  for (const char* kind : {"sets", "table", "ll1", "steps", "fix", "recover"}) {
    for (const char* seed : {"1", "2"}) {
      const Strings make{"exercise", "--lang", "ja", "new", "--kind", kind, "--seed", seed};
      const Outcome made = Cli(make);
      const std::string exercise = Write(std::string(kind) + seed + ".txt", made.Out);
      Strings answer = make;
      answer.push_back("--answer");
      const Outcome key = Cli(answer);
      const std::string right = Write(std::string(kind) + seed + "-key.txt", key.Out);
      const Outcome graded = Cli({"exercise", "--lang", "ja", "grade", exercise, right, slips});
      // The grammar's symbols come from the exercise; the answers' words from the answers.
      // The file's kind line names the kind as the reader takes it.
      const std::string said = ReplaceAll(
          ReplaceAll(
              ReplaceAll(ReplaceAll(made.Out + graded.Out + graded.Err, exercise, ""), right, ""),
              slips, ""),
          "kind: " + std::string(kind) + "\n", "");
      std::string symbols;
      for (const std::string& line : SplitText(made.Out, "\n")) {
        if (line.starts_with("  ")) symbols += line + "\n";
      }
      EXPECT_EQ(Foreign(said, symbols + key.Out + ReadFile(slips) + notation), Strings{})
          << kind << " " << seed << "\n"
          << said;
    }
  }
}

// The command line's own texts: the help of orvane-cli and of each command, and its usage errors
// and failures. The words of its notation (command and option names, their values and the
// names of the operands) stay as they are.
TEST_F(CliTest, HelpAndUsageErrorsSpeakJapanese) {
  std::string notation = "COMMAND ARGS utf cp ja en GRAMMAR PROGRAM EXERCISE ANSWER FILE";
  for (const Command* command : AllCommands()) {
    notation += " " + std::string(command->Name) + " " + std::string(command->Usage);
  }
  for (const GlobalOption& option : GlobalOptions()) {
    notation += " " + std::string(option.Name) + " " + std::string(option.Value);
  }
  notation +=
      " new grade nullable first follow cell sets table ll1 steps fix none any outline dot "
      "svg encoding why";
  // Names of formats, encodings and variables, which Japanese writes as they are.
  notation += " Graphviz SVG JSON CSV LANG LC_ALL LC_MESSAGES Shift_JIS UTF CP932";
  const std::string grammar = Write("g.txt", "S := a S | #\n");
  const std::string sjis = Write("sjis.txt", "S := \x82\xA0\n");
  std::vector<Strings> runs = {{"--help"},
                               {"-h"},
                               {},
                               {"parse"},
                               {"--help", "parse"},
                               {"sets"},
                               {"sets", grammar, "extra"},
                               {"sets", "--bogus", grammar},
                               {"sets", "missing.txt"},
                               {"sets", sjis},
                               {"sets", "--encoding", "latin1", grammar},
                               {"convert", "-", "-"},
                               {"tree", "--format", "png", grammar, grammar},
                               {"tree", "--format"},
                               {"tree", "--json", "--format", "dot", grammar, grammar},
                               {"sentences", "--from", "T", grammar},
                               {"sentences", "-n", "x", grammar},
                               {"why", grammar},
                               {"why", grammar, "often", "S"},
                               {"why", grammar, "nullable", "S", "a"},
                               {"why", grammar, "first", "S"},
                               {"why", grammar, "first", "T", "a"},
                               {"why", grammar, "first", "S", "#"},
                               {"why", grammar, "first", "S", "S"},
                               {"exercise"},
                               {"exercise", "draw"},
                               {"exercise", "new"},
                               {"exercise", "new", "--kind", "essay"},
                               {"exercise", "new", "--kind", "sets", "--level", "0"},
                               {"exercise", "new", "--kind", "sets", "--conflict", "some"},
                               {"exercise", "new", "--kind", "sets", "--rejected"},
                               {"exercise", "grade", grammar}};
  for (const Command* command : AllCommands()) {
    runs.push_back({std::string(command->Name), "--help"});
    runs.push_back({"--help", std::string(command->Name)});
  }
  for (const Strings& args : runs) {
    Strings all = args;
    all.insert(all.begin() + (all.empty() ? 0 : 1), {"--lang", "ja"});
    const Outcome run = Cli(all);
    const std::string said = ReplaceAll(ReplaceAll(run.Out + run.Err, grammar, ""), sjis, "");
    // What the user typed is named back as it stands.
    std::string typed = notation;
    for (const std::string& arg : args) typed += " " + arg;
    EXPECT_EQ(Foreign(said, typed), Strings{}) << ::testing::PrintToString(args) << "\n" << said;
  }
}

}  // namespace
}  // namespace Orvane::Cli
