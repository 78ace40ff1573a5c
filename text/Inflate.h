// Raw DEFLATE streams (RFC 1951), as a share link holds its texts: the blocks up to the final
// one and nothing after it, decoded to at most a given number of bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Orvane {

enum class InflateStatus {
  Done,    // the stream decoded whole
  Broken,  // a rule of the format broken, the stream cut before its final block, or bytes after it
  TooLarge,  // the bytes decoded would pass the limit
};

struct Inflated {
  InflateStatus Status = InflateStatus::Broken;
  std::string Bytes;  // the decoded bytes when Done
};

// Decodes a whole stream. The codes are taken as zlib takes them: a set of code lengths that
// leaves codes unused is refused, except a literal or distance code of one bit's length with a
// single symbol; a distance before the first byte is refused.
Inflated Inflate(std::string_view stream, size_t limit);

}  // namespace Orvane
