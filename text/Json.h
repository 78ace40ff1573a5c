#pragma once

#include <charconv>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane {

// Appends text as a JSON string: quotes, backslashes and control characters escaped, every
// other byte (UTF-8 included) as it is.
void AppendJsonString(std::string& out, std::string_view text);

// Writes one JSON value into a string the caller owns, separators placed as in
// {"key": [1, 2], "other": "x"}. Keeps track of open containers so that commas fall right;
// within an object every value follows a Key.
class JsonWriter {
 public:
  explicit JsonWriter(std::string& out) : out_(out) {}

  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  JsonWriter& Key(std::string_view key);
  JsonWriter& String(std::string_view text);
  // The same value, escaped a megabyte at a time; after each piece afterPiece() may take what
  // stands in the output away, so that a string of megabytes is not copied whole.
  JsonWriter& String(std::string_view text, const std::function<void()>& afterPiece);
  JsonWriter& Integer(std::int64_t value);
  JsonWriter& Bool(bool value);
  JsonWriter& Null();
  JsonWriter& StringArray(const std::vector<std::string>& items);
  // A value another writer wrote, as it stands: the separators fall as for any other value
  // (a writer's text does not depend on where its value is placed).
  JsonWriter& Raw(std::string_view value);
  // An array of values written elsewhere, each as it stands: item(k), for k below count, gives
  // the text of the k-th.
  template <typename Item>
  JsonWriter& RawArray(size_t count, const Item& item) {
    BeforeValue();
    Gather gather(out_);
    gather.Add("[");
    for (size_t k = 0; k < count; ++k) {
      if (k > 0) gather.Add(", ");
      gather.Add(item(k));
    }
    gather.Add("]");
    return *this;
  }
  // An array of the integers in [begin, end).
  template <typename Iterator>
  JsonWriter& IntegerArray(Iterator begin, Iterator end) {
    BeforeValue();
    Gather gather(out_);
    gather.Add("[");
    for (Iterator at = begin; at != end; ++at) {
      if (at != begin) gather.Add(", ");
      gather.Integer(static_cast<std::int64_t>(*at));
    }
    gather.Add("]");
    return *this;
  }

 private:
  // Short pieces gathered on the stack and appended to the output a kilobyte at a time: an
  // array of a witness is hundreds of them.
  class Gather {
   public:
    explicit Gather(std::string& out) : out_(out) {}
    ~Gather() { out_.append(buffer_, used_); }
    Gather(const Gather&) = delete;
    Gather& operator=(const Gather&) = delete;
    void Add(std::string_view text) {
      if (used_ + text.size() > sizeof buffer_) {
        out_.append(buffer_, used_);
        used_ = 0;
        if (text.size() > sizeof buffer_) {
          out_ += text;
          return;
        }
      }
      std::memcpy(buffer_ + used_, text.data(), text.size());
      used_ += text.size();
    }
    void Integer(std::int64_t value) {
      if (used_ + 24 > sizeof buffer_) {
        out_.append(buffer_, used_);
        used_ = 0;
      }
      used_ = static_cast<size_t>(
          std::to_chars(buffer_ + used_, buffer_ + sizeof buffer_, value).ptr - buffer_);
    }

   private:
    std::string& out_;
    char buffer_[1024];
    size_t used_ = 0;
  };

  void BeforeValue();
  void AppendInteger(std::int64_t value);

  std::string& out_;
  std::vector<bool> empty_;  // one per open container: nothing written in it yet
  bool afterKey_ = false;    // a key was written and waits for its value
};

}  // namespace Orvane
