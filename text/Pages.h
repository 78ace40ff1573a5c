#pragma once

#include <cstddef>

namespace Orvane {

// Asks the system to back a large buffer that is about to be filled with huge pages, where it
// can: a million-token parse touches its node, token and result buffers once each, and small
// pages made a third of its time first-touch faults. Costs nothing below a few megabytes, and
// nothing where the system has no such request; the buffer's contents are unchanged.
void AdviseHugePages(const void* data, std::size_t bytes);

}  // namespace Orvane
