#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvane {

// Strongly connected components of a graph given by its edge lists, found iteratively (Tarjan),
// so that a cycle of any length needs no recursion; comp[v] is v's component number.
std::vector<size_t> Components(const std::vector<std::vector<size_t>>& edges);

// True for each node on a cycle: in a component of two or more nodes, or with an edge to itself.
std::vector<bool> OnCycle(const std::vector<std::vector<size_t>>& edges,
                          const std::vector<size_t>& comp);

// For each node, whether it leads to target by one edge or more, by a walk backwards from it.
std::vector<std::uint8_t> Reaching(const std::vector<std::vector<size_t>>& edges, size_t target);

}  // namespace Orvane
