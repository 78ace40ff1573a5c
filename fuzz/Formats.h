// Plain readers of the formats the writers make, for the fuzz targets: whether a text is one
// JSON value, a well-formed XML document, and the records of a CSV file. Each walks the text once
// with a stack of its own, so that no nesting exhausts the real one.
#pragma once

#include <cctype>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Fuzz {

// True when text is valid UTF-8: no stray continuation byte, no overlong form, no surrogate.
inline bool IsUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > text.size()) return false;
    char32_t code = n == 1 ? b : b & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      code = code << 6 | (c & 0x3F);
    }
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += n;
  }
  return true;
}

// True when text is exactly one JSON value (RFC 8259), spaces around it allowed.
inline bool IsJson(std::string_view text) {
  size_t i = 0;
  const auto space = [&] {
    while (i < text.size() &&
           (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) {
      ++i;
    }
  };
  const auto string = [&] {  // at the opening quote
    for (++i; i < text.size(); ++i) {
      const auto c = static_cast<unsigned char>(text[i]);
      if (c == '"') return ++i, true;
      if (c < 0x20) return false;
      if (c != '\\') continue;
      if (++i >= text.size()) return false;
      if (text[i] == 'u') {
        for (int k = 0; k < 4; ++k) {
          if (++i >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i]))) {
            return false;
          }
        }
      } else if (std::string_view("\"\\/bfnrt").find(text[i]) == std::string_view::npos) {
        return false;
      }
    }
    return false;
  };
  const auto number = [&] {
    const auto digits = [&] {
      const size_t from = i;
      while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
      return i > from;
    };
    if (i < text.size() && text[i] == '-') ++i;
    if (i < text.size() && text[i] == '0') {
      ++i;
    } else if (!digits()) {
      return false;
    }
    if (i < text.size() && text[i] == '.' && (++i, !digits())) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
      ++i;
      if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
      if (!digits()) return false;
    }
    return true;
  };
  // The open containers, '{' or '['; after a value, what may follow depends on the innermost.
  std::vector<char> open;
  for (;;) {
    space();
    // A value.
    if (i >= text.size()) return false;
    const char c = text[i];
    if (c == '{' || c == '[') {
      open.push_back(c);
      ++i;
      space();
      if (i < text.size() && text[i] == (c == '{' ? '}' : ']')) {
        open.pop_back();
        ++i;
      } else {
        if (c == '{') {
          if (i >= text.size() || text[i] != '"' || !string()) return false;
          space();
          if (i >= text.size() || text[i++] != ':') return false;
        }
        continue;
      }
    } else if (c == '"') {
      if (!string()) return false;
    } else if (text.substr(i, 4) == "true" || text.substr(i, 4) == "null") {
      i += 4;
    } else if (text.substr(i, 5) == "false") {
      i += 5;
    } else if (!number()) {
      return false;
    }
    // After the value: close containers, or a comma and the next member.
    for (;;) {
      space();
      if (open.empty()) return i == text.size();
      if (i >= text.size()) return false;
      const char closing = open.back() == '{' ? '}' : ']';
      if (text[i] == closing) {
        open.pop_back();
        ++i;
        continue;
      }
      if (text[i] != ',') return false;
      ++i;
      if (open.back() == '{') {
        space();
        if (i >= text.size() || text[i] != '"' || !string()) return false;
        space();
        if (i >= text.size() || text[i++] != ':') return false;
      }
      break;
    }
  }
}

// True when text is a well-formed XML document: an optional declaration, one root element,
// tags that close in order, attributes quoted and given once, text and attribute values with
// no raw "<" and only the predefined or numeric entities, no control character but TAB, LF, CR.
inline bool IsXml(std::string_view text) {
  size_t i = 0;
  std::vector<std::string_view> open;
  bool rootSeen = false;
  const auto nameChar = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':' ||
           c == '.' || static_cast<unsigned char>(c) >= 0x80;
  };
  const auto name = [&]() -> std::string_view {
    const size_t from = i;
    while (i < text.size() && nameChar(text[i])) ++i;
    return text.substr(from, i - from);
  };
  const auto characters = [&](char stop) {  // text or a value up to stop, entities checked
    for (; i < text.size() && text[i] != stop; ++i) {
      const auto c = static_cast<unsigned char>(text[i]);
      if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
      if (c == '<' && stop != '<') return false;
      if (c != '&') continue;
      const size_t end = text.find(';', i);
      if (end == std::string_view::npos) return false;
      const std::string_view entity = text.substr(i + 1, end - i - 1);
      const bool numeric = entity.size() > 1 && entity[0] == '#';
      if (!numeric && entity != "amp" && entity != "lt" && entity != "gt" && entity != "quot" &&
          entity != "apos") {
        return false;
      }
      i = end;
    }
    return true;
  };
  const auto space = [&] {
    while (i < text.size() &&
           (text[i] == ' ' || text[i] == '\n' || text[i] == '\r' || text[i] == '\t')) {
      ++i;
    }
  };
  if (text.starts_with("<?xml")) {
    const size_t end = text.find("?>");
    if (end == std::string_view::npos) return false;
    i = end + 2;
  }
  while (i < text.size()) {
    if (text[i] != '<') {
      if (open.empty()) {
        space();
        if (i < text.size() && text[i] != '<') return false;
        continue;
      }
      if (!characters('<')) return false;
      continue;
    }
    if (text.substr(i, 4) == "<!--") {
      const size_t end = text.find("-->", i + 4);
      if (end == std::string_view::npos) return false;
      i = end + 3;
      continue;
    }
    ++i;
    if (i < text.size() && text[i] == '/') {
      ++i;
      const std::string_view closing = name();
      space();
      if (open.empty() || open.back() != closing || i >= text.size() || text[i] != '>') {
        return false;
      }
      open.pop_back();
      ++i;
      continue;
    }
    if (open.empty() && rootSeen) return false;  // a second root
    const std::string_view element = name();
    if (element.empty()) return false;
    std::vector<std::string_view> attributes;
    for (;;) {
      const size_t before = i;
      space();
      if (i >= text.size()) return false;
      if (text[i] == '>' || text.substr(i, 2) == "/>") break;
      if (i == before) return false;  // attributes stand apart
      const std::string_view attribute = name();
      if (attribute.empty() || i >= text.size() || text[i] != '=') return false;
      for (const std::string_view seen : attributes) {
        if (seen == attribute) return false;
      }
      attributes.push_back(attribute);
      ++i;
      if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) return false;
      const char quote = text[i++];
      if (!characters(quote) || i >= text.size()) return false;
      ++i;
    }
    rootSeen = true;
    if (text[i] == '/') {
      i += 2;
    } else {
      open.push_back(element);
      ++i;
    }
  }
  return rootSeen && open.empty();
}

// The records of a CSV text (RFC 4180, CR LF between records, fields quoted where they must
// be), each a list of fields; none when the text is not such a file.
inline std::optional<std::vector<std::vector<std::string>>> CsvRecords(std::string_view text) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> record;
  std::string field;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '"') {
      for (++i;; ++i) {
        if (i >= text.size()) return std::nullopt;
        if (text[i] == '"') {
          if (i + 1 < text.size() && text[i + 1] == '"') {
            field += '"';
            ++i;
            continue;
          }
          ++i;
          break;
        }
        field += text[i];
      }
    } else {
      while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
        if (text[i] == '"') return std::nullopt;
        field += text[i++];
      }
    }
    if (i < text.size() && text[i] == ',') {
      record.push_back(std::move(field));
      field.clear();
      ++i;
      continue;
    }
    if (text.substr(i, 2) != "\r\n") return std::nullopt;  // a lone CR or LF cuts a record
    record.push_back(std::move(field));
    field.clear();
    records.push_back(std::move(record));
    record.clear();
    i += 2;
  }
  if (!record.empty() || !field.empty()) return std::nullopt;  // the last record ends in CR LF
  return records;
}

}  // namespace Orvane::Fuzz
