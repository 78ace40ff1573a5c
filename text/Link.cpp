#include "text/Link.h"

#include <cstdint>
#include <vector>

#include "text/Inflate.h"

namespace Orvane {
namespace {

// True when text is well-formed UTF-8: no stray continuation byte, no overlong form, no
// surrogate, nothing past U+10FFFF.
bool IsUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t n = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 0;
    if (n == 0 || text.size() - i < n) return false;
    char32_t code = n == 1 ? lead : lead & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = code << 6 | (next & 0x3F);
    }
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += n;
  }
  return true;
}

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | code >> 6);
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | code >> 12);
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | code >> 18);
    out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// One JSON text (RFC 8259), walked once with a stack of its own, so that no nesting exhausts
// the real one; the strings of the top object's members "g" and "p" kept, the last of each.
class LinkJson {
 public:
  explicit LinkJson(std::string_view text) : text_(text) {}

  // True when the text is one JSON object with only spaces around it and its last "g" and
  // last "p" are strings, given then in grammar and program.
  bool Read(std::string& grammar, std::string& program) {
    Space();
    if (!Take('{')) return false;
    std::vector<char> open{'{'};
    std::optional<std::string> g, p;
    // Each turn is at a member's key (in an object), or at a value (in an array).
    bool closing = Take('}');
    if (closing) open.pop_back();
    while (!open.empty()) {
      if (!closing) {
        std::optional<std::string>* keep = nullptr;
        if (open.back() == '{') {
          Space();
          std::string key;
          if (!String(open.size() == 1 ? &key : nullptr)) return false;
          Space();
          if (!Take(':')) return false;
          if (open.size() == 1 && (key == "g" || key == "p")) keep = key == "g" ? &g : &p;
        }
        Space();
        if (at_ == text_.size()) return false;
        const char c = text_[at_];
        if (keep != nullptr) keep->reset();
        if (c == '{' || c == '[') {
          ++at_;
          open.push_back(c);
          if (Take(c == '{' ? '}' : ']')) {
            open.pop_back();
          } else {
            continue;
          }
        } else if (c == '"') {
          std::string value;
          if (!String(keep != nullptr ? &value : nullptr)) return false;
          if (keep != nullptr) *keep = std::move(value);
        } else if (!Scalar()) {
          return false;
        }
      }
      // After a value: a comma and the next, or the container's end.
      closing = false;
      Space();
      if (Take(',')) continue;
      if (!Take(open.back() == '{' ? '}' : ']')) return false;
      open.pop_back();
      closing = true;
    }
    Space();
    if (at_ != text_.size() || !g || !p) return false;
    grammar = std::move(*g);
    program = std::move(*p);
    return true;
  }

 private:
  bool Take(char c) {
    Space();
    if (at_ == text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
  }
  void Space() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) {
      ++at_;
    }
  }
  // Four hexadecimal digits after "\u".
  bool Hex(std::uint32_t& unit) {
    if (text_.size() - at_ < 4) return false;
    unit = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = text_[at_++];
      const int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
      if (digit < 0) return false;
      unit = unit << 4 | std::uint32_t(digit);
    }
    return true;
  }
  // A string at its opening quote; its value into out when out is given.
  bool String(std::string* out) {
    if (at_ == text_.size() || text_[at_] != '"') return false;
    for (++at_; at_ < text_.size();) {
      const char c = text_[at_];
      if (c == '"') {
        ++at_;
        return true;
      }
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        // The bytes up to the next quote, backslash or control character, as they are.
        size_t end = at_ + 1;
        while (end < text_.size() && text_[end] != '"' && text_[end] != '\\' &&
               static_cast<unsigned char>(text_[end]) >= 0x20) {
          ++end;
        }
        if (out != nullptr) out->append(text_.substr(at_, end - at_));
        at_ = end;
        continue;
      }
      if (++at_ == text_.size()) return false;
      const char escaped = text_[at_++];
      char plain = 0;
      switch (escaped) {
        case '"':
        case '\\':
        case '/':
          plain = escaped;
          break;
        case 'b':
          plain = '\b';
          break;
        case 'f':
          plain = '\f';
          break;
        case 'n':
          plain = '\n';
          break;
        case 'r':
          plain = '\r';
          break;
        case 't':
          plain = '\t';
          break;
        case 'u': {
          std::uint32_t unit = 0;
          if (!Hex(unit)) return false;
          char32_t code = unit;
          if (unit >= 0xD800 && unit <= 0xDBFF && text_.substr(at_, 2) == "\\u") {
            // A high surrogate and the low one after it are one character.
            const size_t back = at_;
            at_ += 2;
            std::uint32_t low = 0;
            if (!Hex(low)) return false;
            if (low >= 0xDC00 && low <= 0xDFFF) {
              code = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            } else {
              at_ = back;  // the next escape is read on its own
            }
          }
          if (code >= 0xD800 && code <= 0xDFFF) code = 0xFFFD;
          if (out != nullptr) AppendUtf8(*out, code);
          continue;
        }
        default:
          return false;
      }
      if (out != nullptr) *out += plain;
    }
    return false;
  }
  // A number, true, false or null.
  bool Scalar() {
    for (const std::string_view word : {"true", "false", "null"}) {
      if (text_.substr(at_, word.size()) == word) {
        at_ += word.size();
        return true;
      }
    }
    const auto digits = [&] {
      const size_t from = at_;
      while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
      return at_ > from;
    };
    const auto next = [&](char c) {
      if (at_ == text_.size() || text_[at_] != c) return false;
      ++at_;
      return true;
    };
    next('-');
    if (next('0')) {
      // No digit follows a leading zero.
    } else if (!digits()) {
      return false;
    }
    if (next('.') && !digits()) return false;
    if (next('e') || next('E')) {
      if (!next('+')) next('-');
      if (!digits()) return false;
    }
    return true;
  }

  std::string_view text_;
  size_t at_ = 0;
};

}  // namespace

std::optional<std::string> DecodeBase64(std::string_view text) {
  if (text.size() % 4 == 0) {
    for (int k = 0; k < 2 && text.ends_with('='); ++k) text.remove_suffix(1);
  }
  if (text.size() % 4 == 1) return std::nullopt;
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3 + 2);
  std::uint32_t bits = 0;
  int held = 0;
  for (const char c : text) {
    int value = -1;
    if (c >= 'A' && c <= 'Z') value = c - 'A';
    if (c >= 'a' && c <= 'z') value = c - 'a' + 26;
    if (c >= '0' && c <= '9') value = c - '0' + 52;
    if (c == '+' || c == '-') value = 62;
    if (c == '/' || c == '_') value = 63;
    if (value < 0) return std::nullopt;
    bits = (bits << 6 | std::uint32_t(value)) & 0xFFFFFF;
    held += 6;
    if (held >= 8) {
      held -= 8;
      bytes += static_cast<char>(bits >> held & 0xFF);
    }
  }
  // The bits of a last partial byte are dropped, whatever they are.
  return bytes;
}

LinkTexts ReadTextsLink(std::string_view fragment, const LinkLimits& limits) {
  LinkTexts link;
  if (fragment.size() > limits.Fragment) {
    link.Fault = LinkFault::TooLarge;
    return link;
  }
  constexpr std::string_view kVersion = "v1.";
  if (!fragment.starts_with(kVersion)) {
    link.Fault = LinkFault::NotALink;
    return link;
  }
  link.Fault = LinkFault::Broken;
  const std::optional<std::string> bytes = DecodeBase64(fragment.substr(kVersion.size()));
  if (!bytes) return link;
  const Inflated json = Inflate(*bytes, limits.Text);
  if (json.Status == InflateStatus::TooLarge) link.Fault = LinkFault::TooLarge;
  if (json.Status != InflateStatus::Done || !IsUtf8(json.Bytes)) return link;
  std::string_view text = json.Bytes;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  if (LinkJson(text).Read(link.Grammar, link.Program)) link.Fault = LinkFault::None;
  return link;
}

}  // namespace Orvane
