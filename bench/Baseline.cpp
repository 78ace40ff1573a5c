// orvane-baseline FILE: the floor for a parse of the expression grammar. Reads the file, cuts it
// into words as Tokenize does, and parses them by recursive descent, building no tree; prints
// "accepted" or "rejected". The expression grammar's programs nest parentheses only a few dozen
// deep, so the recursion is safe here, as it would not be on any input.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Parser {
  std::vector<std::string_view> words;
  size_t at = 0;

  std::string_view Peek() const { return at < words.size() ? words[at] : std::string_view("$"); }
  bool Eat(std::string_view word) { return Peek() == word ? (++at, true) : false; }
  bool E() { return T() && EPrime(); }
  bool EPrime() { return Eat("+") ? T() && EPrime() : true; }
  bool T() { return F() && TPrime(); }
  bool TPrime() { return Eat("*") ? F() && TPrime() : true; }
  bool F() {
    if (Eat("(")) return E() && Eat(")");
    return Eat("id") || Eat("const");
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::ifstream in(argv[1], std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Parser parser;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' ||
                               (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))) {
      i += text[i] == '\r' ? 2 : 1;
    }
    const size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t' &&
           !(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
      ++i;
    }
    if (i > start) parser.words.emplace_back(text.data() + start, i - start);
  }
  const bool accepted = parser.E() && parser.at == parser.words.size();
  std::puts(accepted ? "accepted" : "rejected");
  return 0;
}
