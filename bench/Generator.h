#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Orvane::Bench {

// A small fixed generator (splitmix64), so that every run and every machine sees the same texts.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  // Uniform in [0, bound); bound > 0.
  std::size_t Below(std::size_t bound) { return static_cast<std::size_t>(Next() % bound); }
  // True with probability percent / 100.
  bool Chance(unsigned percent) { return Below(100) < percent; }

 private:
  std::uint64_t state_;
};

// A grammar text of about `rules` rules, a third as many nonterminals and a tenth as many
// terminals, lines in CR LF. See Generator.cpp for its shape.
std::string GenerateGrammar(std::size_t rules);

// The expression grammar the generated programs are written in.
extern const char* const kExpressionGrammar;

// A program of at least `tokens` tokens (the last expression is closed off) over
// kExpressionGrammar, words separated by spaces, TABs and CR LF.
std::string GenerateExpression(std::size_t tokens);

}  // namespace Orvane::Bench
