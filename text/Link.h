// Share links of the page: the texts of both boxes in an address's fragment, as "v1." and then
// the JSON object {"g": grammar, "p": program}, deflated (raw DEFLATE) and in base64url.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Orvane {

// Why a link gives no texts.
enum class LinkFault {
  None,
  TooLarge,  // the fragment, or the text it holds, is longer than its limit
  NotALink,  // the fragment does not start with "v1."
  Broken,    // the rest is not base64url, DEFLATE, UTF-8, or an object of two strings g and p
};

struct LinkLimits {
  size_t Fragment = 1000000;       // characters of the fragment
  size_t Text = 16 * 1024 * 1024;  // bytes of the JSON it holds, inflated
};

struct LinkTexts {
  LinkFault Fault = LinkFault::None;
  std::string Grammar;  // when no fault, both in UTF-8
  std::string Program;
};

// The texts of a fragment (without its "#"), read as a browser reads such a link: base64 in
// either alphabet, "=" padding allowed; a stream that zlib takes, nothing after its end; UTF-8,
// a leading byte-order mark skipped; JSON (RFC 8259), whose object's last "g" and last "p"
// count. A lone surrogate escaped in a string becomes U+FFFD.
LinkTexts ReadTextsLink(std::string_view fragment, const LinkLimits& limits = {});

// The bytes a base64 or base64url text holds, both alphabets and "=" padding at a length of a
// multiple of four taken; nothing for another character or a length that leaves a lone one.
std::optional<std::string> DecodeBase64(std::string_view text);

}  // namespace Orvane
