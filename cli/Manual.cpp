/*
 * Builds the help texts, the two manual pages and the bash completion as strings. Names, usage
 * lines and English summaries come from AllCommands and GlobalOptions; the tables here add the
 * Japanese and describe the commands' own options. Which options a command takes is read out of
 * its usage line by OptionsOf, and the names found there are matched with kCommandOptions. The
 * manual pages are put together from small roff writers, and plain text must pass through Roff
 * exactly once on its way into a page.
 */
#include "cli/Manual.h"

#include <algorithm>
#include <set>
#include <vector>

#include "OrvaneVersion.h"
#include "cli/Commands.h"

namespace Orvane::Cli {

namespace {

// Two texts of the manual, one per language.
struct Words {
  std::string_view En;
  std::string_view Ja;
  // An empty Japanese text falls back on the English one, so a missing translation never leaves a
  // gap in the page.
  std::string_view In(Lang lang) const { return lang == Lang::Ja && !Ja.empty() ? Ja : En; }
};

// What each command does, in Japanese; the English is the command's own summary of --help.
struct CommandWords {
  std::string_view Name;
  std::string_view Ja;
};
// Matched by exact name in JaOf. A command without a row here is still listed, with its English
// summary in the Japanese texts.
constexpr CommandWords kCommandJa[] = {
    {"convert",
     "「変換」ボタンを 1 回押したときの結果を 2 つのファイルから作ります（- は標準入力）"},
    {"sets",
     "各非終端記号が空列を導出できるかどうかと、その FIRST 集合・FOLLOW 集合を表示します。"
     "--passes を付けると、計算の各反復で新たに加わる記号も表示します"},
    {"table", "構文解析表を表の形で表示し、2 つ以上の規則が入る欄（衝突）をすべて説明します"},
    {"check",
     "各文法が LL(1) 文法かどうかと、直すべき点を表示します（LL(1) "
     "文法でないものがあれば終了ステータス 1）"},
    {"trace",
     "プログラムに対する LL(1) 構文解析の解析過程を、1 ステップ 1 行（スタック、入力、動作）で"
     "表示します"},
    {"tree",
     "プログラムの構文木（エラーのときはエラーを含む木）を、アウトライン、Graphviz のテキスト、"
     "SVG のいずれかで出力します"},
    {"fix",
     "標準的な変換で LL(1) 文法に書き換えた等価な文法（同じ言語を生成する文法）を表示します"
     "（書き換えられなければ終了ステータス 1）"},
    {"sentences",
     "各非終端記号から導出できる最短の終端記号列と、L 個以下のトークンからなる N 個の"
     "ランダムな文を表示します"},
    {"why",
     "A が空列を導出できること、x が FIRST(A) や FOLLOW(A) に含まれること、欄 M[A,x] "
     "にその規則が入ることの最短の証明を 1 ステップ 1 行で表示します。成り立たなければその"
     "理由を表示します（終了ステータス 1）"},
    {"exercise",
     "種類・レベル・シードから演習を作ります。または演習の解答を採点し、誤りをすべて説明します"
     "（誤りがあれば終了ステータス 1）"},
    {"generate",
     "文法の構文解析器を 1 つのソースファイルとして出力します。非終端記号ごとの関数による"
     "再帰下降型か、構文解析表とそれを引くループによる表駆動型です"},
};

// The options of the commands, each once; a command's usage line says which it takes.
struct OptionWords {
  // Written as in the usage lines, dashes included, since CommandHelp compares the two as they
  // stand.
  std::string_view Name;
  // Empty for a flag. A "|" has a meaning beyond the display: BashCompletion offers the parts as
  // choices, while a value without one is taken as free text.
  std::string_view Value;
  Words Says;
};
// The order here is the order in the manual and in the help of each command. An option that a
// usage line names but that has no row is still completed by the shell, yet described nowhere.
constexpr OptionWords kCommandOptions[] = {
    {"--passes",
     "",
     {"what each pass of the FIRST and FOLLOW computations adds, one column per pass",
      "FIRST 集合と FOLLOW 集合の計算で各反復に新たに加わる記号を、1 回の反復を 1 列として"
      "表示します"}},
    {"--json",
     "",
     {"one JSON object instead of the text",
      "テキストの代わりに JSON オブジェクトを 1 つ出力します"}},
    {"--format",
     "outline|dot|svg",
     {"the form of the tree: an indented outline, Graphviz text or an SVG picture",
      "構文木の形式です。字下げしたアウトライン、Graphviz のテキスト、SVG の図のいずれかです"}},
    {"--steps",
     "",
     {"every transformation step with its reason",
      "書き換えの各ステップをその理由とともに表示します"}},
    {"-n",
     "N",
     {"the number of random sentences (20 by default)", "ランダムな文の数です（既定は 20）"}},
    {"--max-tokens",
     "L",
     {"the most tokens a random sentence has", "ランダムな文のトークン数の上限です"}},
    {"--seed",
     "S",
     {"the seed of the random choices: the same seed gives the same sentences or exercise again",
      "乱数のシードです。同じシードからは同じ文や演習が得られます"}},
    {"--from",
     "NT",
     {"the nonterminal the random sentences derive from (the start symbol by default)",
      "ランダムな文を導出する非終端記号です（既定は開始記号）"}},
    {"--kind",
     "K",
     {"the kind of exercise: sets, table, ll1, steps, fix or recover (the synch cells of the "
      "table)",
      "演習の種類です。sets、table、ll1、steps、fix、recover（構文解析表の synch の欄）のいずれか"
      "です"}},
    {"--level",
     "L",
     {"the level of the exercise, from 1 to 5 (1 by default)",
      "演習のレベルです。1 から 5 まで（既定は 1）です"}},
    {"--conflict",
     "C",
     {"what the grammar's conflicts must be: none, first-first, first-follow or any",
      "文法の衝突の条件です。none、first-first、first-follow、any のいずれかです"}},
    {"--rejected",
     "",
     {"a steps exercise whose program the driver rejects",
      "LL(1) 構文解析で受理されないプログラムの steps 演習を作ります"}},
    {"--answer",
     "",
     {"the right answer of the exercise instead of the exercise",
      "演習の代わりに、その正答を出力します"}},
    {"-o",
     "FILE",
     {"write to FILE instead of standard output", "標準出力の代わりに FILE に出力します"}},
    {"--target",
     "c|python|java",
     {"the language of the parser: C99, Python 3.8 or Java 11, each with its standard library "
      "only",
      "構文解析器の言語です。C99、Python 3.8、Java 11 のいずれかで、標準ライブラリだけを使います"}},
    {"--style",
     "recursive|table",
     {"recursive descent, a function per nonterminal whose switch is its row of the table "
      "(the default), or the table as data and the driver's loop",
      "非終端記号ごとの関数で、その分岐が構文解析表の行になる再帰下降型（既定）か、"
      "構文解析表をデータとして持ち、それを引くループによる表駆動型です"}},
    {"--recover",
     "",
     {"panic-mode recovery: after each error skip a token or pop the stack and go on, so that one "
      "run finds every error; the table shows synch in the empty cells under FOLLOW(A)",
      "パニックモードの誤り回復です。エラーのたびに入力記号を読み飛ばすか、スタックの先頭を"
      "取り除いて解析を続け、1 回の実行ですべてのエラーを見つけます。構文解析表では FOLLOW(A) "
      "の空欄に synch を表示します"}},
    {"--sync",
     "TOKENS",
     {"synchronizing tokens added to synch(A) of every nonterminal A, separated by spaces "
      "(\"; end }\"); with --recover",
      "すべての非終端記号 A の synch(A) に加える同期記号です。空白で区切ります（「; }」など）。"
      "--recover と併せて使います"}},
    {"--csv",
     "",
     {"one row per answer file for a spreadsheet: file, score, total, wrong items",
      "解答ファイルごとに 1 行の表計算用の CSV "
      "を出力します（ファイル、得点、問題数、誤った項目）"}},
};

// En holds the option's name as the key here, not an English text, so In must not be used on these
// rows; JaOf compares En and returns Ja. The English comes from GlobalOption's Summary.
constexpr Words kGlobalJa[] = {
    {"--encoding",
     "ファイルの読み方です。UTF-8（バイト順マークで始まれば UTF-16）、または日本語版 Windows "
     "のエディタが保存する Shift_JIS（cp932）です"},
    {"--lang", "学習用の表示の言語です。指定がなければ LC_ALL、LC_MESSAGES、LANG の順に従います"},
    {"--help", "orvane-cli の使い方、またはコマンド 1 つの使い方を表示します"},
    {"--version", "バージョンを表示します。チェックアウトから作ったときはコミットも表示します"},
};

// A text as roff reads it: backslashes and minus signs written out, and no line that starts with
// a control character.
std::string Roff(std::string_view text) {
  std::string out;
  // The start of the text counts as the start of a line, since most callers append it right after
  // a line break. Where it lands inside a line instead, the "\&" has no width and does no harm.
  bool lineStart = true;
  for (char c : text) {
    // The mark is put in front and the character itself still goes through the branches below:
    // ".x" becomes "\&.x", which roff prints as ".x" instead of taking it for a request.
    if (lineStart && (c == '.' || c == '\'')) out += "\\&";
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
    lineStart = c == '\n';
  }
  return out;
}

// Falls back on the English summary, so a newly added command shows up in the Japanese help before
// it has a row in kCommandJa.
std::string_view JaOf(const Command& command) {
  for (const CommandWords& words : kCommandJa) {
    if (words.Name == command.Name) return words.Ja;
  }
  return command.Summary;
}

// The same fallback for the options every command takes.
std::string_view JaOf(const GlobalOption& option) {
  for (const Words& words : kGlobalJa) {
    if (words.En == option.Name) return words.Ja;
  }
  return option.Summary;
}

// The options a usage line names ("[--format outline|dot|svg | --json] GRAMMAR" names two).
std::vector<std::string> OptionsOf(std::string_view usage) {
  // Names come out in the order of the line and are not made unique: the exercise command names
  // --json twice and gets it twice.
  std::vector<std::string> options;
  size_t i = 0;
  while (i < usage.size()) {
    // A dash counts only at the very start or after a space or "[", so one inside a word does not
    // begin an option. A dash standing alone would count as an option named "-", so a usage line
    // must not hold one.
    const bool starts = usage[i] == '-' && (i == 0 || usage[i - 1] == ' ' || usage[i - 1] == '[');
    if (!starts) {
      ++i;
      continue;
    }
    // In "[--steps] GRAMMAR" the name starts at 1 and ends at the "]" at 8, which gives the seven
    // characters "--steps". The value after a name is passed over by the outer loop.
    size_t end = i;
    while (end < usage.size() && usage[end] != ' ' && usage[end] != ']') ++end;
    options.emplace_back(usage.substr(i, end - i));
    // end lies at least one past i, because usage[i] is a dash, so the loop moves on each time.
    i = end;
  }
  return options;
}

// The title is written as it is, so it must hold nothing that roff would read as an escape.
void Heading(std::string& page, std::string_view title) {
  page += ".SH ";
  page += title;
  page += "\n";
}

// A tagged paragraph; the term is roff already, the text plain.
void Item(std::string& page, const std::string& term, std::string_view text) {
  // .TP takes the next line as the tag and what follows as the indented text, so the term must be
  // exactly one line.
  page += ".TP\n" + term + "\n" + Roff(text) + "\n";
}

void Paragraph(std::string& page, std::string_view text) { page += ".PP\n" + Roff(text) + "\n"; }

void OptionItem(std::string& page, std::string_view name, std::string_view value,
                std::string_view text) {
  // \fB, \fI and \fR switch to bold, italic and back to roman. "--lang" with "ja|en" becomes
  // "\fB\-\-lang\fR \fIja|en\fR"; a flag stops after the bold name.
  page += ".TP\n\\fB" + Roff(name) + "\\fR";
  if (!value.empty()) page += " \\fI" + Roff(value) + "\\fR";
  page += "\n" + Roff(text) + "\n";
}

void Header(std::string& page, std::string_view name, std::string_view date) {
  // A roff comment, seen by those who open the page's source and not by its readers.
  page += ".\\\" Made by orvane-manual from the commands of orvane-cli; not to be edited.\n";
  // The fields of .TH are the name, the section, the date, the source and the manual's title. The
  // date goes between quotes without escaping, so it must hold no quote itself.
  page += ".TH " + Roff(name) + " 1 \"" + std::string(date) + "\" \"Orvane " + kVersion +
          "\" \"Orvane\"\n";
}

// Two kinds of literals meet here. Those appended directly are roff already and write a minus sign
// as "\-"; those given to Roff, Paragraph or as the text of Item are plain. Escaping a text twice
// would print the backslashes.
void CliPage(std::string& page, Lang lang) {
  const bool ja = lang == Lang::Ja;
  Heading(page, ja ? "名前" : "NAME");
  page += ja ? "orvane\\-cli \\- LL(1) 構文解析を学ぶツール Orvane のコマンドライン版\n"
             : "orvane\\-cli \\- the batch command of Orvane, a study tool for LL(1) parsing\n";
  Heading(page, ja ? "書式" : "SYNOPSIS");
  // .nf turns filling off, so each command keeps a line of its own; the .fi after the last line
  // turns it on again for the rest of the page.
  page += ".nf\n";
  for (const Command* command : AllCommands()) {
    page += "\\fBorvane\\-cli " + Roff(command->Name) + "\\fR " + Roff(command->Usage) + "\n";
  }
  page +=
      "\\fBorvane\\-cli \\-\\-help\\fR [\\fICOMMAND\\fR]\n\\fBorvane\\-cli "
      "\\-\\-version\\fR\n.fi\n";
  Heading(page, ja ? "説明" : "DESCRIPTION");
  page += Roff(ja ? "文法とプログラムのファイルから、Orvane のウィンドウが表示するものと同じ結果"
                    "（構文解析表、構文木、学習用の表示）を作ります。ファイル名の代わりに - "
                    "と書くと標準入力を読みます。\n"
                  : "Makes from files of a grammar and a program what the window of Orvane shows: "
                    "the parse table, the parse tree, and the study views. A file named - is "
                    "standard input.\n");
  Heading(page, ja ? "コマンド" : "COMMANDS");
  for (const Command* command : AllCommands()) {
    // The term has to be roff, so name and usage are escaped here, while the summary is passed
    // plain and escaped by Item.
    Item(page, "\\fB" + Roff(command->Name) + "\\fR " + Roff(command->Usage),
         ja ? JaOf(*command) : command->Summary);
  }
  Heading(page, ja ? "オプション" : "OPTIONS");
  page += Roff(ja ? "次のオプションはどのコマンドにも付けられます。\n"
                  : "Every command takes these options.\n");
  for (const GlobalOption& option : GlobalOptions()) {
    OptionItem(page, option.Name, option.Value, ja ? JaOf(option) : option.Summary);
  }
  Paragraph(page, ja ? "次のオプションは、書式に示したコマンドが受け付けます。"
                     : "These options are taken by the commands whose synopsis names them.");
  // Every row is listed, whichever commands take it, so a row no usage line names would appear
  // here but in no command's help.
  for (const OptionWords& option : kCommandOptions) {
    OptionItem(page, option.Name, option.Value, option.Says.In(lang));
  }
  Heading(page, ja ? "ファイルの形式" : "FILE FORMATS");
  Paragraph(page,
            ja ? "文法: 1 行に左辺を 1 つ書き、:= の後に右辺の選択肢を | で区切って書きます。記号は"
                 "空白で区切ります。# "
                 "だけの右辺は空列です。英大文字（A〜Z）で始まる記号は非終端記号、ほかは"
                 "終端記号です。最初の左辺が開始記号です。"
               : "Grammar: one left side per line, :=, alternatives separated by |, symbols "
                 "separated by spaces, # for the empty right side. A symbol starting with A to Z "
                 "is a nonterminal, every other symbol a terminal; the first left side is the "
                 "start symbol.");
  Paragraph(page,
            ja ? "プログラム: 空白、TAB、改行で区切った語の並びで、語 1 つがトークン 1 つです。"
               : "Program: words separated by spaces, TABs and line breaks; every word is "
                 "one token.");
  Paragraph(
      page,
      ja ? "ファイルは UTF-8 です。先頭のバイト順マークは取り除かれ、UTF-16 のバイト順マークで"
           "始まるファイルは UTF-16 として読まれます。Shift_JIS のファイルは --encoding cp932 "
           "を付けると読めます。"
         : "Files are UTF-8; a leading byte-order mark is dropped, and a file that starts "
           "with the byte-order mark of UTF-16 is read as UTF-16. Shift_JIS is read with "
           "--encoding cp932.");
  Heading(page, ja ? "終了ステータス" : "EXIT STATUS");
  // The statuses are written out by hand, not taken from the constants the commands return, so a
  // change to either must be carried over to the other.
  Item(page, "0",
       ja ? "コマンドが実行できました（文法やプログラムの中身にかかわらず）"
          : "the command ran, whatever the grammar or the program held");
  Item(page, "1",
       ja ? "コマンドが実行でき、調べた問題が見つかりました（check では LL(1) 文法でない文法、fix "
            "では LL(1) 文法に書き換えられない文法）"
          : "the command ran and found what it checks for (check: not LL(1); fix: not made LL(1))");
  Item(page, "2",
       ja ? "使い方の誤り、読み込めない入力、または書き込めない出力です。標準エラー出力の 1 "
            "行に理由を表示します"
          : "bad usage, an unreadable input, or output that could not be written; one line on "
            "standard error says which");
  Heading(page, ja ? "環境変数" : "ENVIRONMENT");
  Item(page, "LC_ALL, LC_MESSAGES, LANG",
       ja ? "--lang がないときの学習用の表示の言語です（ja で始まれば日本語、ほかは英語）"
          : "the language of the study views when --lang is not given (Japanese when it "
            "starts with ja, else English)");
  Heading(page, ja ? "例" : "EXAMPLES");
  // Appended without Roff, so the minus signs are written as roff here, and .nf keeps the two
  // examples on separate lines.
  page +=
      ".nf\norvane\\-cli convert /usr/share/orvane/examples/parens.txt \\- <<< '( ) ( )'\n"
      "orvane\\-cli check \\-\\-lang ja grammar.txt\n.fi\n";
  Heading(page, ja ? "関連項目" : "SEE ALSO");
  page += ".BR orvane (1)\n";
}

// Unlike CliPage, this page takes nothing from a shared list: the synopsis and the options are
// literals, and the two must be kept in step by hand, in both languages.
void WindowPage(std::string& page, Lang lang) {
  const bool ja = lang == Lang::Ja;
  Heading(page, ja ? "名前" : "NAME");
  page += ja ? "orvane \\- LL(1) 構文解析を学ぶためのウィンドウ\n"
             : "orvane \\- a desktop tool for studying table\\-driven LL(1) parsing\n";
  Heading(page, ja ? "書式" : "SYNOPSIS");
  page +=
      ".nf\n\\fBorvane\\fR\n\\fBorvane \\-\\-study\\fR [\\fIGRAMMAR\\fR [\\fIPROGRAM\\fR]]\n"
      "\\fBorvane \\-\\-exercise\\fR \\fIEXERCISE\\fR [\\fIANSWER\\fR]\n"
      "\\fBorvane \\-\\-help\\fR\n\\fBorvane \\-\\-version\\fR\n.fi\n";
  Heading(page, ja ? "説明" : "DESCRIPTION");
  page +=
      Roff(ja ? "文法とプログラムを入力欄に書いて「変換」を押すと、構文解析表の各欄と、"
                "プログラムの構文木（2 つの括弧表記）または構文解析のエラーを表示します。"
                "F2 で学習ウィンドウが開き、集合、構文解析表、検査、解析過程、構文木、コードを"
                "入力に合わせて表示します。\n"
              : "Type a grammar and a program, press \"変換\" (convert), and see the parse table "
                "cell by cell and the parse tree of the program in two bracket notations, or "
                "the parse error. F2 opens the study window, whose views of the sets, the "
                "table, the check, the steps and the tree follow the editors as you type.\n");
  Heading(page, ja ? "オプション" : "OPTIONS");
  // The brackets are part of the value, so the whole "[GRAMMAR [PROGRAM]]" is set in italics after
  // the bold name.
  OptionItem(page, "--study", "[GRAMMAR [PROGRAM]]",
             ja ? "学習ウィンドウだけを開きます。ファイルを指定するとその文法とプログラムを開きます"
                : "opens the study window alone, with the grammar and program files when given");
  OptionItem(page, "--exercise", "EXERCISE [ANSWER]",
             ja ? "演習ファイルを学習ウィンドウで開きます。解答を指定すると記入して採点します"
                : "opens an exercise file in the study window; with an answer, fills it in and "
                  "grades it");
  OptionItem(page, "--help", "", ja ? "使い方を表示します" : "the usage");
  OptionItem(page, "--version", "",
             ja ? "バージョンを表示します。チェックアウトから作ったときはコミットも表示します"
                : "the version, and the commit when built from a checkout");
  Paragraph(page, ja ? "Qt の標準のオプション（-platform など）も使えます。"
                     : "Qt's standard options (such as -platform) apply too.");
  Heading(page, ja ? "環境変数" : "ENVIRONMENT");
  Item(page, "LC_ALL, LC_MESSAGES, LANG",
       ja ? "学習ウィンドウの言語です（日本語のロケールなら日本語、ほかは英語）"
          : "the language of the study window (Japanese for a Japanese locale, else English)");
  Heading(page, ja ? "ファイル" : "FILES");
  // Item expects a term that is roff already, so a path passes through Roff first; this matters as
  // soon as one contains a minus sign.
  Item(page, Roff("/usr/share/orvane/examples"),
       ja ? "学習ウィンドウの「例題」メニューで開く文法の例題です"
          : "the example grammars of the study window's Examples menu");
  Item(page, Roff("/usr/share/orvane/web/orvane.html"),
       ja ? "ブラウザーで開ける同じツールのページです（ネットワークを使いません）"
          : "the same tool as one page for a browser, working offline");
  Heading(page, ja ? "関連項目" : "SEE ALSO");
  page += ".BR orvane\\-cli (1)\n";
}

}  // namespace

// Gives the line without a line break, so callers add what should follow it.
std::string UsageLine(const Command& command, Lang lang) {
  return std::string(lang == Lang::Ja ? "使い方: " : "usage: ") + "orvane-cli " +
         std::string(command.Name) + " " + std::string(command.Usage);
}

std::string HelpText(Lang lang) {
  const bool ja = lang == Lang::Ja;
  // The Japanese and English openings are separate literals that state the same facts, so a new
  // global option has to be added to both by hand, unlike a new command, which the loop below
  // picks up.
  std::string text =
      ja ? "使い方: orvane-cli COMMAND [--encoding utf-8|cp932] [--lang ja|en] "
           "[ARGS]\n"
           "        orvane-cli --help [COMMAND] | --version\n\n"
           "ファイルは UTF-8 か、バイト順マークで始まる UTF-16 です。Shift_JIS "
           "は --encoding cp932 で読みます。\n"
           "学習用の表示は日本語か英語です。--lang で選び、指定がなければ "
           "LC_ALL、LC_MESSAGES、LANG の順に従います。\n\n"
         : "usage: orvane-cli COMMAND [--encoding utf-8|cp932] [--lang ja|en] [ARGS]\n"
           "       orvane-cli --help [COMMAND] | --version\n\n"
           "Files are UTF-8, or UTF-16 with its byte-order mark; --encoding cp932 "
           "reads Shift_JIS.\n"
           "The study views speak Japanese or English: --lang, else LC_ALL, "
           "LC_MESSAGES or LANG.\n\n";
  for (const Command* command : AllCommands()) {
    // Each command takes two lines: name and usage indented by two spaces, the summary by six.
    text += "  " + std::string(command->Name) + " " + std::string(command->Usage) + "\n      " +
            std::string(ja ? JaOf(*command) : command->Summary) + "\n";
  }
  return text;
}

std::string CommandHelp(const Command& command, Lang lang) {
  const bool ja = lang == Lang::Ja;
  std::string text =
      UsageLine(command, lang) + "\n\n" + std::string(ja ? JaOf(command) : command.Summary) + "\n";
  // The usage line decides which options are shown, the table in which order. Walking the table
  // rather than the names also shows an option once when the usage names it twice.
  const std::vector<std::string> named = OptionsOf(command.Usage);
  std::string options;
  for (const OptionWords& option : kCommandOptions) {
    // An option without a row in the table never reaches this test and is left out of the help
    // without a notice.
    if (std::find(named.begin(), named.end(), option.Name) == named.end()) continue;
    std::string term(option.Name);
    if (!option.Value.empty()) term += " " + std::string(option.Value);
    options += "  " + term + "\n      " + std::string(option.Says.In(lang)) + "\n";
  }
  // A command whose usage names no known option gets no heading at all.
  if (!options.empty()) text += std::string(ja ? "\nオプション:\n" : "\noptions:\n") + options;
  return text;
}

std::string ManualPage(ManualOf which, Lang lang, std::string_view date) {
  std::string page;
  // .TH has to come before the rest, because the man macros set up the page from it.
  Header(page, which == ManualOf::Cli ? "orvane-cli" : "orvane", date);
  // Options and file names are never hyphenated; Japanese has no spaces to stretch either, so
  // it is set ragged rather than adjusted.
  page += ".nh\n";
  if (lang == Lang::Ja) page += ".na\n";
  // Any value other than Cli gives the window's page, matching the choice of the name in the
  // header above.
  if (which == ManualOf::Cli) {
    CliPage(page, lang);
  } else {
    WindowPage(page, lang);
  }
  return page;
}

// Collects the changing parts first, as word lists and case arms, and then sets them between the
// fixed lines of the script. The names and values go into the shell text unquoted or inside double
// quotes, so they must hold nothing the shell would act on.
std::string BashCompletion() {
  std::string globals;
  // These names are offered before a command and again after it. The space that each list ends
  // with does no harm, as compgen -W splits its words at blanks.
  for (const GlobalOption& option : GlobalOptions()) globals += std::string(option.Name) + " ";
  std::string commands;
  std::string cases;
  for (const Command* command : AllCommands()) {
    commands += std::string(command->Name) + " ";
    std::string options;
    for (const std::string& option : OptionsOf(command->Usage)) options += option + " ";
    // One case arm per command: fix, with the usage "[--steps] [--json] GRAMMAR", gives the arm
    // that sets options to "--steps --json ".
    cases += "    " + std::string(command->Name) + ") options=\"" + options + "\" ;;\n";
  }
  // Case arms on the word before the cursor, for options with a fixed set of values. After
  // --format, whose value is "outline|dot|svg", the script offers outline, dot and svg and
  // returns.
  std::string values;
  for (const OptionWords& option : kCommandOptions) {
    if (option.Value.find('|') == std::string_view::npos) continue;
    std::string words(option.Value);
    std::replace(words.begin(), words.end(), '|', ' ');
    values += "    " + std::string(option.Name) + ") COMPREPLY=($(compgen -W \"" + words +
              "\" -- \"$cur\")); return ;;\n";
  }
  for (const GlobalOption& option : GlobalOptions()) {
    // Flags are skipped, and any other global option is taken to list its choices, without the
    // test for "|" made above. A global option with a free value would have its placeholder
    // offered as a word.
    if (option.Value.empty()) continue;
    std::string words(option.Value);
    std::replace(words.begin(), words.end(), '|', ' ');
    values += "    " + std::string(option.Name) + ") COMPREPLY=($(compgen -W \"" + words +
              "\" -- \"$cur\")); return ;;\n";
  }
  // Holds the options with a free value, not numbers alone: -n, --seed and --kind are in it, and
  // so is -o. Joined by "|" they form one case pattern whose arm returns without a suggestion. At
  // least one must exist, since an empty pattern would be a syntax error in the script.
  std::string numbers;
  for (const OptionWords& option : kCommandOptions) {
    if (!option.Value.empty() && option.Value.find('|') == std::string_view::npos) {
      numbers += std::string(numbers.empty() ? "" : "|") + std::string(option.Name);
    }
  }
  // The script looks at the previous word first, so an option's value is never completed as a
  // command or file. It then takes the first word without a leading dash as the command, stepping
  // over the values of --encoding and --lang; these two are named by hand, so another global
  // option with a value must be added there. Without a command it offers commands and global
  // options. With one it offers options for a word that starts with a dash and file names
  // otherwise, and compopt's error output is dropped for shells that lack it.
  return "# bash completion for orvane-cli; made by orvane-manual from its commands.\n"
         "_orvane_cli() {\n"
         "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
         "  case \"$prev\" in\n" +
         values + "    " + numbers +
         ") return ;;\n"
         "  esac\n"
         "  local command='' i\n"
         "  for ((i = 1; i < COMP_CWORD; i++)); do\n"
         "    case \"${COMP_WORDS[i]}\" in\n"
         "      --encoding | --lang) ((i++)) ;;\n"
         "      -*) ;;\n"
         "      *) command=${COMP_WORDS[i]}; break ;;\n"
         "    esac\n"
         "  done\n"
         "  if [[ -z $command ]]; then\n"
         "    COMPREPLY=($(compgen -W \"" +
         commands + globals +
         "\" -- \"$cur\"))\n"
         "    return\n"
         "  fi\n"
         "  local options=''\n"
         "  case \"$command\" in\n" +
         cases +
         "  esac\n"
         "  if [[ $cur == -* ]]; then\n"
         "    COMPREPLY=($(compgen -W \"$options " +
         globals +
         "\" -- \"$cur\"))\n"
         "  else\n"
         "    COMPREPLY=($(compgen -f -- \"$cur\"))\n"
         "    compopt -o filenames 2>/dev/null\n"
         "  fi\n"
         "}\n"
         "complete -F _orvane_cli orvane-cli\n";
}

}  // namespace Orvane::Cli
