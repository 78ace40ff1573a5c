// orvane-gen: the benchmarks' texts as files, for measuring whole processes and comparing builds.
//   orvane-gen grammar RULES | random RULES | reduced RULES | random-reduced RULES
//   | random-gnf RULES | chain LINES | long ROWS BYTES | expr TOKENS | expr-errors TOKENS EVERY
//   | expr-grammar

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/Generator.h"

namespace {

std::size_t Number(int argc, char** argv, int at) {
  if (at >= argc) {
    std::fputs("orvane-gen: a number is missing\n", stderr);
    std::exit(2);
  }
  return static_cast<std::size_t>(std::strtoull(argv[at], nullptr, 10));
}

}  // namespace

int main(int argc, char** argv) {
  using namespace Orvane::Bench;
  const std::string what = argc > 1 ? argv[1] : "";
  std::string text;
  if (what == "grammar") {
    text = GenerateGrammar(Number(argc, argv, 2));
  } else if (what == "random") {
    text = GenerateRandomGrammar(Number(argc, argv, 2));
  } else if (what == "reduced") {
    text = GenerateReducedGrammar(Number(argc, argv, 2));
  } else if (what == "random-reduced") {
    text = GenerateRandomReducedGrammar(Number(argc, argv, 2), false);
  } else if (what == "random-gnf") {
    text = GenerateRandomReducedGrammar(Number(argc, argv, 2), true);
  } else if (what == "chain") {
    text = GenerateChain(Number(argc, argv, 2));
  } else if (what == "long") {
    text = GenerateLongSymbol(Number(argc, argv, 2), Number(argc, argv, 3));
  } else if (what == "expr") {
    text = GenerateExpression(Number(argc, argv, 2));
  } else if (what == "expr-errors") {
    text = GenerateExpressionWithErrors(Number(argc, argv, 2), Number(argc, argv, 3));
  } else if (what == "expr-grammar") {
    text = kExpressionGrammar;
  } else {
    std::fputs(
        "usage: orvane-gen grammar|random|reduced|random-reduced|random-gnf|chain RULES, "
        "long ROWS BYTES, expr TOKENS, expr-errors TOKENS EVERY, expr-grammar\n",
        stderr);
    return 2;
  }
  std::fwrite(text.data(), 1, text.size(), stdout);
  return 0;
}
