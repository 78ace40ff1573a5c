#pragma once

#include <memory>
#include <string>
#include <vector>

#include "views/Analysis.h"

namespace Orvane::Cli {

// The lines of a grammar file as the grammar box holds them: read as LoadText reads, cut at
// CR LF, empty lines included.
std::vector<std::string> GrammarLines(const std::string& path);

// What a command shows of a grammar file and, when programPath is not empty, a program file:
// both read before anything is analysed, so that a bad file stops the command first; then the
// core's analysis of them in the run's language. The convert pass's message-box texts are
// dropped: the views say more than they do.
std::shared_ptr<const Analysis> AnalyseFiles(const std::string& grammarPath,
                                             const std::string& programPath,
                                             AnalysisOptions options);

// What a view shows for a grammar without rules: the window's message, on standard error.
std::string NoRulesLine();

}  // namespace Orvane::Cli
