/*
 * Answers questions about cycles and reachability in a graph where edges[v] lists the nodes v
 * leads to, each below edges.size(). Components numbers the strongly connected components, and
 * OnCycle needs that numbering for the same edges. Reaching is independent of both and walks the
 * edges reversed.
 */
#include "analysis/Graph.h"

#include <algorithm>
#include <utility>

namespace Orvane {

std::vector<size_t> Components(const std::vector<std::vector<size_t>>& edges) {
  const size_t n = edges.size();
  constexpr size_t kUnset = static_cast<size_t>(-1);
  std::vector<size_t> index(n, kUnset), low(n, 0), comp(n, kUnset), stack;
  std::vector<bool> onStack(n, false);
  std::vector<std::pair<size_t, size_t>> calls;  // (row, next edge)
  size_t counter = 0, comps = 0;
  for (size_t start = 0; start < n; ++start) {
    if (index[start] != kUnset) continue;
    calls.emplace_back(start, 0);
    while (!calls.empty()) {
      // v and next refer into calls, and emplace_back may move its pairs, so a round that pushes a
      // node must not use them afterwards.
      auto& [v, next] = calls.back();
      if (next == 0 && index[v] == kUnset) {
        index[v] = low[v] = counter++;
        stack.push_back(v);
        onStack[v] = true;
      }
      if (next < edges[v].size()) {
        const size_t w = edges[v][next++];
        if (index[w] == kUnset) {
          calls.emplace_back(w, 0);
        } else if (onStack[w]) {
          // A node off the stack already has its component and must not lower low[v].
          low[v] = std::min(low[v], index[w]);
        }
        continue;
      }
      // Nothing found below v leads above it, so the stack down to v is one component. With 0 ->
      // 1, 1 -> 2 and 2 -> 1, nodes 2 and 1 close as component 0, then node 0 as component 1.
      if (low[v] == index[v]) {
        size_t w;
        do {
          w = stack.back();
          stack.pop_back();
          onStack[w] = false;
          comp[w] = comps;
        } while (w != v);
        ++comps;
      }
      const size_t done = v;
      calls.pop_back();
      if (!calls.empty()) low[calls.back().first] = std::min(low[calls.back().first], low[done]);
    }
  }
  return comp;
}

std::vector<bool> OnCycle(const std::vector<std::vector<size_t>>& edges,
                          const std::vector<size_t>& comp) {
  std::vector<size_t> size(edges.size(), 0);
  for (const size_t c : comp) ++size[c];
  std::vector<bool> cycle(edges.size(), false);
  for (size_t v = 0; v < edges.size(); ++v) {
    cycle[v] =
        size[comp[v]] > 1 || std::find(edges[v].begin(), edges[v].end(), v) != edges[v].end();
  }
  return cycle;
}

std::vector<std::uint8_t> Reaching(const std::vector<std::vector<size_t>>& edges, size_t target) {
  std::vector<std::vector<size_t>> back(edges.size());
  for (size_t v = 0; v < edges.size(); ++v) {
    for (const size_t w : edges[v]) back[w].push_back(v);
  }
  std::vector<std::uint8_t> reaches(edges.size(), 0);
  // target starts unmarked, so it is reported only if the walk returns to it over a cycle.
  std::vector<size_t> work{target};
  while (!work.empty()) {
    const size_t v = work.back();
    work.pop_back();
    for (const size_t u : back[v]) {
      if (!reaches[u]) {
        reaches[u] = 1;
        work.push_back(u);
      }
    }
  }
  return reaches;
}

}  // namespace Orvane
