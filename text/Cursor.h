#pragma once

#include <cstring>
#include <string_view>

namespace Orvane {

// Writes into room made beforehand (a string resized to the length of what comes): the listing
// and the renderings write millions of pieces of a few bytes, where the checks and calls of
// std::string::append would cost more than the copying.
class Cursor {
 public:
  explicit Cursor(char* at) : at_(at) {}
  void Put(char c) { *at_++ = c; }
  void Put(std::string_view text) {
    if (text.size() <= 16) {
      for (const char c : text) *at_++ = c;
    } else {
      std::memcpy(at_, text.data(), text.size());
      at_ += text.size();
    }
  }
  char* At() const { return at_; }

 private:
  char* at_;
};

}  // namespace Orvane
