#include "text/Inflate.h"

#include <array>
#include <cstdint>

namespace Orvane {
namespace {

constexpr int kMaxBits = 15;  // the longest code

// A stream's bits, each byte's lowest first.
class BitReader {
 public:
  explicit BitReader(std::string_view bytes) : bytes_(bytes) {}

  // The next count bits (at most 16), the first of them the lowest; false at the stream's end.
  bool Take(int count, std::uint32_t& value) {
    while (held_ < count) {
      if (at_ == bytes_.size()) return false;
      buffer_ |= std::uint64_t{static_cast<unsigned char>(bytes_[at_++])} << held_;
      held_ += 8;
    }
    value = static_cast<std::uint32_t>(buffer_ & ((std::uint64_t{1} << count) - 1));
    buffer_ >>= count;
    held_ -= count;
    return true;
  }
  // Leaves the rest of the byte being read.
  void ToByte() {
    buffer_ >>= held_ % 8;
    held_ -= held_ % 8;
  }
  // The next count whole bytes, at a byte's start; false when the stream has fewer.
  bool TakeBytes(size_t count, std::string& out) {
    for (; count > 0 && held_ >= 8; --count) {
      out += static_cast<char>(buffer_ & 0xFF);
      buffer_ >>= 8;
      held_ -= 8;
    }
    if (bytes_.size() - at_ < count) return false;
    out.append(bytes_.substr(at_, count));
    at_ += count;
    return true;
  }
  // True when no whole byte is left: only the last byte's unused bits.
  bool AtEnd() const { return at_ == bytes_.size() && held_ < 8; }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
  std::uint64_t buffer_ = 0;
  int held_ = 0;
};

// A canonical code: how many codes each length has, and the symbols in the order of their codes.
struct Code {
  std::array<std::uint16_t, kMaxBits + 1> Count{};
  std::array<std::uint16_t, 288> Symbol{};
};

// The code of the given lengths (0: no code), false for a set zlib refuses: more codes than the
// lengths allow, or codes left unused, except in a literal or distance code whose longest code
// is of one bit. A distance code of no codes at all is taken; any distance then breaks it.
bool Build(Code& code, const std::uint8_t* lengths, size_t symbols, bool codeLengths) {
  code.Count.fill(0);
  for (size_t s = 0; s < symbols; ++s) ++code.Count[lengths[s]];
  code.Count[0] = 0;
  int longest = 0;
  for (int length = 1; length <= kMaxBits; ++length) {
    if (code.Count[size_t(length)] != 0) longest = length;
  }
  if (longest == 0) return !codeLengths;
  int left = 1;
  for (int length = 1; length <= kMaxBits; ++length) {
    left = 2 * left - code.Count[size_t(length)];
    if (left < 0) return false;
  }
  if (left > 0 && (codeLengths || longest != 1)) return false;
  std::array<std::uint16_t, kMaxBits + 1> next{};
  for (int length = 1; length < kMaxBits; ++length) {
    next[size_t(length) + 1] = std::uint16_t(next[size_t(length)] + code.Count[size_t(length)]);
  }
  for (size_t s = 0; s < symbols; ++s) {
    if (lengths[s] != 0) code.Symbol[next[lengths[s]]++] = std::uint16_t(s);
  }
  return true;
}

// The next symbol of a code; -1 at the stream's end or for bits that are no code.
int Decode(BitReader& bits, const Code& code) {
  int value = 0, first = 0, index = 0;
  for (int length = 1; length <= kMaxBits; ++length) {
    std::uint32_t bit = 0;
    if (!bits.Take(1, bit)) return -1;
    value |= int(bit);
    const int count = code.Count[size_t(length)];
    if (value - first < count) return code.Symbol[size_t(index + value - first)];
    index += count;
    first = (first + count) << 1;
    value <<= 1;
  }
  return -1;
}

constexpr std::array<std::uint16_t, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                       15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                       67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> kDistanceExtra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                         4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                         9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// One block's symbols up to its end, into out.
InflateStatus Symbols(BitReader& bits, const Code& literals, const Code& distances,
                      std::string& out, size_t limit) {
  for (;;) {
    const int symbol = Decode(bits, literals);
    if (symbol < 0) return InflateStatus::Broken;
    if (symbol < 256) {
      if (out.size() >= limit) return InflateStatus::TooLarge;
      out += static_cast<char>(symbol);
      continue;
    }
    if (symbol == 256) return InflateStatus::Done;
    const auto lengthCode = size_t(symbol - 257);
    if (lengthCode >= kLengthBase.size()) return InflateStatus::Broken;
    std::uint32_t extra = 0;
    if (!bits.Take(kLengthExtra[lengthCode], extra)) return InflateStatus::Broken;
    const size_t length = kLengthBase[lengthCode] + extra;
    const int distanceCode = Decode(bits, distances);
    if (distanceCode < 0 || size_t(distanceCode) >= kDistanceBase.size()) {
      return InflateStatus::Broken;
    }
    if (!bits.Take(kDistanceExtra[size_t(distanceCode)], extra)) return InflateStatus::Broken;
    const size_t distance = kDistanceBase[size_t(distanceCode)] + extra;
    if (distance > out.size()) return InflateStatus::Broken;
    if (length > limit - out.size()) return InflateStatus::TooLarge;
    // Byte by byte: the copy may overlap what it writes.
    for (size_t from = out.size() - distance, k = 0; k < length; ++k) out += out[from + k];
  }
}

// A block of stored bytes, after its header's three bits.
InflateStatus Stored(BitReader& bits, std::string& out, size_t limit) {
  bits.ToByte();
  std::uint32_t length = 0, complement = 0;
  if (!bits.Take(16, length) || !bits.Take(16, complement)) return InflateStatus::Broken;
  if ((length ^ 0xFFFF) != complement) return InflateStatus::Broken;
  if (length > limit - out.size()) {
    // What is there of it passes the limit as the decoding goes; a stream cut short before
    // that is broken.
    std::string rest;
    return bits.TakeBytes(limit - out.size() + 1, rest) ? InflateStatus::TooLarge
                                                        : InflateStatus::Broken;
  }
  return bits.TakeBytes(length, out) ? InflateStatus::Done : InflateStatus::Broken;
}

// The code lengths of a block of its own codes, and the codes.
InflateStatus Dynamic(BitReader& bits, Code& literals, Code& distances) {
  std::uint32_t literalCount = 0, distanceCount = 0, lengthCount = 0;
  if (!bits.Take(5, literalCount) || !bits.Take(5, distanceCount) || !bits.Take(4, lengthCount)) {
    return InflateStatus::Broken;
  }
  literalCount += 257;
  distanceCount += 1;
  lengthCount += 4;
  if (literalCount > 286 || distanceCount > 30) return InflateStatus::Broken;
  constexpr std::array<std::uint8_t, 19> kOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                   11, 4,  12, 3, 13, 2, 14, 1, 15};
  std::array<std::uint8_t, 19> codeLengths{};
  for (size_t k = 0; k < lengthCount; ++k) {
    std::uint32_t length = 0;
    if (!bits.Take(3, length)) return InflateStatus::Broken;
    codeLengths[kOrder[k]] = std::uint8_t(length);
  }
  Code lengthCode;
  if (!Build(lengthCode, codeLengths.data(), codeLengths.size(), true)) {
    return InflateStatus::Broken;
  }
  // The literals' lengths and the distances' are one sequence: a repeat may cross from one to
  // the other.
  std::array<std::uint8_t, 286 + 30> lengths{};
  const size_t total = literalCount + distanceCount;
  for (size_t at = 0; at < total;) {
    const int symbol = Decode(bits, lengthCode);
    if (symbol < 0) return InflateStatus::Broken;
    if (symbol < 16) {
      lengths[at++] = std::uint8_t(symbol);
      continue;
    }
    std::uint32_t repeat = 0;
    std::uint8_t value = 0;
    if (symbol == 16) {
      if (at == 0 || !bits.Take(2, repeat)) return InflateStatus::Broken;
      value = lengths[at - 1];
      repeat += 3;
    } else if (symbol == 17) {
      if (!bits.Take(3, repeat)) return InflateStatus::Broken;
      repeat += 3;
    } else {
      if (!bits.Take(7, repeat)) return InflateStatus::Broken;
      repeat += 11;
    }
    if (repeat > total - at) return InflateStatus::Broken;
    for (; repeat > 0; --repeat) lengths[at++] = value;
  }
  // A block that cannot end is refused before its first symbol.
  if (lengths[256] == 0) return InflateStatus::Broken;
  if (!Build(literals, lengths.data(), literalCount, false) ||
      !Build(distances, lengths.data() + literalCount, distanceCount, false)) {
    return InflateStatus::Broken;
  }
  return InflateStatus::Done;
}

// The fixed codes of blocks of type 1, all 288 literals and 32 distances (of which the last
// two of each break the stream where they appear).
void FixedCodes(Code& literals, Code& distances) {
  std::array<std::uint8_t, 288> lengths{};
  for (size_t s = 0; s < lengths.size(); ++s) {
    lengths[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
  }
  Build(literals, lengths.data(), lengths.size(), false);
  lengths.fill(5);
  Build(distances, lengths.data(), 32, false);
}

}  // namespace

Inflated Inflate(std::string_view stream, size_t limit) {
  Inflated result;
  BitReader bits(stream);
  Code literals, distances;
  InflateStatus status = InflateStatus::Done;
  for (bool last = false; !last && status == InflateStatus::Done;) {
    std::uint32_t final = 0, type = 0;
    if (!bits.Take(1, final) || !bits.Take(2, type)) {
      status = InflateStatus::Broken;
      break;
    }
    last = final == 1;
    if (type == 0) {
      status = Stored(bits, result.Bytes, limit);
    } else if (type == 1) {
      FixedCodes(literals, distances);
      status = Symbols(bits, literals, distances, result.Bytes, limit);
    } else if (type == 2) {
      status = Dynamic(bits, literals, distances);
      if (status == InflateStatus::Done) {
        status = Symbols(bits, literals, distances, result.Bytes, limit);
      }
    } else {
      status = InflateStatus::Broken;
    }
  }
  if (status == InflateStatus::Done && !bits.AtEnd()) status = InflateStatus::Broken;
  result.Status = status;
  if (status != InflateStatus::Done) result.Bytes.clear();
  return result;
}

}  // namespace Orvane
