#include "bench/Generator.h"

#include <algorithm>
#include <vector>

namespace Orvane::Bench {

std::uint64_t Random::Next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

namespace {

// The grammar is a chain of modules, as a language's grammar is a set of sublanguages
// (statements, expressions, declarations): each module has its own nonterminals and terminals,
// its rules refer freely inside the module, left-most only forward so that FIRST chains stay
// inside it, and it calls the next module's entry between two of its own terminals, never at the
// end of a right side. FIRST and FOLLOW sets thus stay module-sized, as in real grammars, while
// the number of rules, symbols, conflicts and table cells grows with the size asked for.
constexpr std::size_t kModuleSize = 30;  // nonterminals per module

struct Shape {
  std::size_t nonterminals;
  std::size_t terminals;
  std::size_t modules;

  std::size_t First(std::size_t module) const { return module * kModuleSize; }
  std::size_t Last(std::size_t module) const {
    return std::min(nonterminals, First(module) + kModuleSize) - 1;
  }
  std::size_t Terminal(std::size_t module, Random& random) const {
    const std::size_t from = module * terminals / modules;
    const std::size_t to = std::max(from + 1, (module + 1) * terminals / modules);
    return from + random.Below(to - from);
  }
};

// Appended rather than "N" + to_string(...), which GCC 12 at -O3 warns about (-Wrestrict).
std::string Named(char initial, std::size_t index) {
  std::string name(1, initial);
  name += std::to_string(index);
  return name;
}
std::string N(std::size_t index) { return Named('N', index); }
std::string T(std::size_t index) { return Named('t', index); }

std::string Alternative(const Shape& shape, std::size_t k, std::size_t alt, Random& random) {
  const std::size_t module = k / kModuleSize;
  const std::size_t first = shape.First(module);
  const std::size_t last = shape.Last(module);
  if (alt == 2 && k % 3 == 0) return "#";
  std::string text;
  const auto add = [&](const std::string& symbol) {
    if (!text.empty()) text += ' ';
    text += symbol;
  };
  add(k < last && random.Chance(30) ? N(k + 1 + random.Below(last - k))
                                    : T(shape.Terminal(module, random)));
  const std::size_t more = random.Below(4);
  for (std::size_t i = 0; i < more; ++i) {
    add(random.Chance(40) ? N(first + random.Below(last - first + 1))
                          : T(shape.Terminal(module, random)));
  }
  const bool calls = module + 1 < shape.modules && ((k == first && alt == 0) || random.Chance(3));
  if (calls) {
    add(T(shape.Terminal(module, random)));
    add(N(shape.First(module + 1)));
    add(T(shape.Terminal(module, random)));
  }
  return text;
}

}  // namespace

std::string GenerateGrammar(std::size_t rules) {
  Shape shape{};
  shape.nonterminals = std::max<std::size_t>(rules / 3, 1);
  shape.terminals = std::max<std::size_t>(rules / 10, 1);
  shape.modules = (shape.nonterminals + kModuleSize - 1) / kModuleSize;
  Random random(rules);
  std::string text;
  const std::size_t extra = rules > 3 * shape.nonterminals ? rules - 3 * shape.nonterminals : 0;
  for (std::size_t k = 0; k < shape.nonterminals; ++k) {
    const std::size_t alternatives = 3 + (k < extra ? 1 : 0);
    std::vector<std::string> alts;
    for (std::size_t a = 0; a < alternatives; ++a) alts.push_back(Alternative(shape, k, a, random));
    // Some left sides head two lines, as hand-written grammars often do.
    const std::size_t split = k % 7 == 0 ? alternatives - 1 : alternatives;
    text += N(k) + " :=";
    for (std::size_t a = 0; a < alternatives; ++a) {
      if (a == split) text += "\r\n" + N(k) + " :=";
      text += (a == 0 || a == split) ? " " : " | ";
      text += alts[a];
    }
    text += "\r\n";
  }
  return text;
}

std::string GenerateRandomGrammar(std::size_t rules) {
  const std::size_t nonterminals = std::max<std::size_t>(rules / 3, 1);
  const std::size_t terminals = std::max<std::size_t>(rules / 10, 1);
  Random random(rules ^ 0x5eed);
  std::string text;
  for (std::size_t r = 0; r < rules; ++r) {
    // Every nonterminal heads a line first, so that all of them are defined.
    text += N(r < nonterminals ? r : random.Below(nonterminals)) + " :=";
    if (random.Chance(5)) {
      text += " #\r\n";
      continue;
    }
    const std::size_t length = 1 + random.Below(5);
    for (std::size_t i = 0; i < length; ++i) {
      text += ' ';
      text += random.Chance(45) ? N(random.Below(nonterminals)) : T(random.Below(terminals));
    }
    text += "\r\n";
  }
  return text;
}

std::string GenerateReducedGrammar(std::size_t rules) {
  const std::size_t nonterminals = std::clamp<std::size_t>(rules / 2, 1, 1000);
  const std::size_t terminals = 100;
  Random random(rules ^ 0x7ed);
  std::string text;
  for (std::size_t r = 0; r < rules; ++r) {
    const std::size_t k = r < nonterminals ? r : random.Below(nonterminals);
    text += N(k) + " := " + T(random.Below(terminals));
    if (r < nonterminals) {
      // The first alternatives make a tree from N0: each nonterminal is reached, and the leaves
      // end in terminals, so every one derives a sentence.
      for (const std::size_t child : {2 * k + 1, 2 * k + 2}) {
        if (child < nonterminals) text += ' ' + N(child);
      }
    } else {
      const std::size_t more = random.Below(4);
      for (std::size_t i = 0; i < more; ++i) {
        text += ' ';
        text += random.Chance(45) ? N(random.Below(nonterminals)) : T(random.Below(terminals));
      }
    }
    text += "\r\n";
  }
  return text;
}

std::string GenerateRandomReducedGrammar(std::size_t rules, bool gnf) {
  const std::size_t nonterminals = std::max<std::size_t>(rules / 3, 1);
  const std::size_t terminals = std::max<std::size_t>(rules / 10, 1);
  Random random(rules ^ (gnf ? 0x6f7eull : 0x7ed5ull));
  std::string text;
  const auto symbol = [&](std::size_t from) {
    text += ' ';
    text += from < nonterminals && random.Chance(45) ? N(from + random.Below(nonterminals - from))
                                                     : T(random.Below(terminals));
  };
  for (std::size_t r = 0; r < rules; ++r) {
    const bool first = r < nonterminals;
    const std::size_t k = first ? r : random.Below(nonterminals);
    text += N(k) + " :=";
    if (!first && random.Chance(5)) {
      text += " #\r\n";
      continue;
    }
    // The first line of each nonterminal names only nonterminals after it, its children in a
    // tree from N0 among them: every nonterminal is reached, and each derives a sentence, the
    // last ones from terminals alone. The other lines draw from all nonterminals.
    const std::size_t from = first ? k + 1 : 0;
    const std::size_t length = 1 + random.Below(5);
    for (std::size_t i = 0; i < length; ++i) {
      if (i == 0 && gnf) {
        text += ' ';
        text += T(random.Below(terminals));
      } else {
        symbol(from);
      }
    }
    if (first) {
      for (const std::size_t child : {2 * k + 1, 2 * k + 2}) {
        if (child < nonterminals) text += ' ' + N(child);
      }
    }
    text += "\r\n";
  }
  return text;
}

std::string GenerateLongSymbol(std::size_t rows, std::size_t symbolBytes) {
  std::string text = "S := " + N(0) + " L\r\nL := " + std::string(symbolBytes, 'x') + "\r\n";
  for (std::size_t k = 0; k < rows; ++k) {
    // Appended piece by piece: a chain of + makes GCC 12 at -O3 warn (-Wrestrict).
    text += N(k);
    text += " := ";
    text += T(k);
    if (k + 1 < rows) {
      text += ' ';
      text += N(k + 1);
    }
    text += " | #\r\n";
  }
  return text;
}

std::string GenerateChain(std::size_t lines) {
  const std::size_t n = std::max<std::size_t>(lines / 2, 1);
  std::string text = "S := A1 | d " + Named('B', n) + "\r\n";
  for (std::size_t i = 1; i < n; ++i) text += Named('A', i) + " := " + Named('A', i + 1) + "\r\n";
  text += Named('A', n) + " := a\r\nB1 := b\r\n";
  for (std::size_t i = 2; i <= n; ++i) {
    text += Named('B', i) + " := b " + Named('B', i - 1) + "\r\n";
  }
  return text;
}

const char* const kExpressionGrammar =
    "E := T E'\r\n"
    "E' := + T E' | #\r\n"
    "T := F T'\r\n"
    "T' := * F T' | #\r\n"
    "F := ( E ) | id | const\r\n";

std::string GenerateExpression(std::size_t tokens) {
  Random random(tokens);
  std::string text;
  std::size_t count = 0;
  std::size_t depth = 0;
  bool operand = true;  // an operand (or "(") comes next
  const auto emit = [&](const char* word) {
    if (count > 0) {
      const std::size_t pick = random.Below(40);
      text += pick == 0 ? "\r\n" : pick == 1 ? "\t" : pick == 2 ? "  " : " ";
    }
    text += word;
    ++count;
  };
  while (count < tokens || operand || depth > 0) {
    const bool closing = count >= tokens;
    if (operand) {
      if (!closing && depth < 40 && random.Chance(15)) {
        emit("(");
        ++depth;
        continue;
      }
      emit(random.Chance(70) ? "id" : "const");
      operand = false;
    } else if (depth > 0 && (closing || random.Chance(20))) {
      emit(")");
      --depth;
    } else if (closing) {
      break;
    } else {
      emit(random.Chance(50) ? "+" : "*");
      operand = true;
    }
  }
  text += "\r\n";
  return text;
}

std::string GenerateExpressionWithErrors(std::size_t tokens, std::size_t every) {
  const std::string program = GenerateExpression(tokens);
  std::string text;
  std::size_t word = 0;
  std::size_t errors = 0;
  bool pending = false;
  std::size_t i = 0;
  while (i < program.size()) {
    while (i < program.size() &&
           (program[i] == ' ' || program[i] == '\t' || program[i] == '\r' || program[i] == '\n')) {
      ++i;
    }
    const std::size_t start = i;
    while (i < program.size() && program[i] != ' ' && program[i] != '\t' && program[i] != '\r' &&
           program[i] != '\n') {
      ++i;
    }
    if (i == start) break;
    const std::string_view current(program.data() + start, i - start);
    std::string_view written = current;
    // Only operands are changed: an operator lost before "(" has the "(" skipped, and the rest
    // of the program would come after the end of the expression, every word an error of its own.
    pending = pending || ++word % every == 0;
    if (pending && (current == "id" || current == "const")) {
      pending = false;
      switch (errors++ % 3) {
        case 0:
          written = "x";
          break;
        case 1:
          text += "+ ";
          break;
        default:
          continue;
      }
    }
    text += written;
    text += ' ';
  }
  return text;
}

}  // namespace Orvane::Bench
