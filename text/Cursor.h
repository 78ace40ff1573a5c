#pragma once

#include <cassert>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace Orvane {

// Writes into room made beforehand (a string resized to the length of what comes): the listing
// and the renderings write millions of pieces of a few bytes, where the checks and calls of
// std::string::append would cost more than the copying. The room is sized by a count made
// apart from the writer, so every write checks that it fits (assert: in debug and sanitizer
// builds), and a count that falls short stops at the write that overruns it.
class Cursor {
 public:
  Cursor(char* at, char* end) : at_(at), end_(end) { assert(at <= end); }
  void Put(char c) {
    assert(at_ < end_);
    *at_++ = c;
  }
  void Put(std::string_view text) {
    assert(text.size() <= Left());
    if (text.size() <= 16) {
      for (const char c : text) *at_++ = c;
    } else {
      std::memcpy(at_, text.data(), text.size());
      at_ += text.size();
    }
  }
  // Puts the size bytes at from by copying kFixed bytes, as a copy of known length is faster than
  // one of a length known only at run time: from may be read kFixed bytes on, and the room must
  // hold them. The bytes past the size stand in the room until later writes cover them.
  template <size_t kFixed>
  void PutFixed(const char* from, size_t size) {
    assert(size <= kFixed && kFixed <= Left());
    std::memcpy(at_, from, kFixed);
    at_ += size;
  }
  char* At() const { return at_; }
  // The room not written yet.
  size_t Left() const { return static_cast<size_t>(end_ - at_); }

 private:
  char* at_;
  char* end_;
};

}  // namespace Orvane
