/*
 * Packs bytes into a stream of literals and back-references and unpacks it again. The decoder
 * writes each output byte both to the destination and to the ring that later matches copy from.
 * The encoder keeps no ring: it searches the input itself and converts input offsets into the ring
 * positions where the decoder will hold those bytes, so both sides depend on the same constants.
 */
#include "foundation/lzss.h"

#include <array>
#include <cstring>

namespace {

constexpr int kRingSize = 4096;
constexpr int kMaxMatch = 18;
constexpr int kMinMatch = 3;
constexpr int kFirstWrite = kRingSize - kMaxMatch;  // 4078: the ring starts with spaces below it

}  // namespace

bool LzssDecode(FPFileStream& source, FileStream& destination) {
  std::array<uint8_t, kRingSize> ring;
  std::memset(ring.data(), ' ', kFirstWrite);
  std::memset(ring.data() + kFirstWrite, 0, kRingSize - kFirstWrite);  // never left uninitialised
  int r = kFirstWrite;
  unsigned flags = 0;  // bit 8 marks how many flag bits are left
  for (;;) {
    flags >>= 1;
    if ((flags & 0x100) == 0) {
      const int c = source.GetByte();
      if (c < 0) break;
      // The ones above the flag byte move down with each shift: bit 8 stays set for seven more
      // items and is clear after the eighth shift, which fetches the next flag byte.
      flags = static_cast<unsigned>(c) | 0xFF00;
    }
    if (flags & 1) {
      const int c = source.GetByte();
      if (c < 0) break;
      if (!destination.PutByte(static_cast<uint8_t>(c))) return false;
      ring[r] = static_cast<uint8_t>(c);
      r = (r + 1) & (kRingSize - 1);
    } else {
      const int i = source.GetByte();
      const int j = i < 0 ? -1 : source.GetByte();
      if (j < 0) break;
      const int position = i | ((j & 0xF0) << 4);
      const int length = (j & 0x0F) + kMinMatch;
      for (int k = 0; k < length; ++k) {
        // Copying one byte at a time lets a match overlap its own output: a match of length 5 that
        // starts at the last byte written repeats that byte five times.
        const uint8_t c = ring[(position + k) & (kRingSize - 1)];
        if (!destination.PutByte(c)) return false;
        ring[r] = c;
        r = (r + 1) & (kRingSize - 1);
      }
    }
  }
  // The format has no end marker, so each break above means that GetByte returned -1; this tells a
  // fully read source from a file that ended early.
  return source.Remaining() == 0 && !source.CameShort();
}

std::vector<uint8_t> LzssEncode(const uint8_t* data, size_t size) {
  // Hash chains over three-byte prefixes find earlier occurrences within the ring's reach.
  constexpr int kHashBits = 14;
  constexpr int kChainDepth = 48;
  // Less than the 4096 slots of `previous`, so the slot of a candidate within reach still holds
  // that candidate's own link.
  constexpr size_t kReach = kRingSize - kMaxMatch;
  std::vector<int64_t> head(size_t{1} << kHashBits, -1);
  std::vector<int64_t> previous(kRingSize, -1);
  auto hash = [data](size_t at) {
    return ((data[at] << 10) ^ (data[at + 1] << 5) ^ data[at + 2]) & ((1u << kHashBits) - 1);
  };

  std::vector<uint8_t> out;
  // Worst case, all literals: 16 bytes become 18, one flag byte for every eight.
  out.reserve(size + size / 8 + 1);
  size_t flagAt = 0;
  int items = 8;
  size_t at = 0;
  auto insert = [&](size_t position) {
    // The hash reads three bytes, so the last two positions are never entered.
    if (position + kMinMatch > size) return;
    const unsigned h = hash(position);
    previous[position & (kRingSize - 1)] = head[h];
    head[h] = static_cast<int64_t>(position);
  };
  while (at < size) {
    if (items == 8) {
      flagAt = out.size();
      out.push_back(0);
      items = 0;
    }
    size_t bestLength = 0, bestFrom = 0;
    if (at + kMinMatch <= size) {
      const size_t limit = std::min<size_t>(kMaxMatch, size - at);
      int64_t candidate = head[hash(at)];
      for (int depth = 0; candidate >= 0 && depth < kChainDepth; ++depth) {
        const auto from = static_cast<size_t>(candidate);
        if (at - from > kReach) break;
        size_t length = 0;
        while (length < limit && data[from + length] == data[at + length]) ++length;
        if (length > bestLength) {
          bestLength = length;
          bestFrom = from;
          if (length == limit) break;
        }
        candidate = previous[from & (kRingSize - 1)];
        if (candidate >= static_cast<int64_t>(from)) break;  // the slot was reused by a newer position
      }
    }
    if (bestLength >= static_cast<size_t>(kMinMatch)) {
      // Input offset 0 lies at ring position 4078 (0xFEE); a match of 5 there is stored as 0xEE,
      // 0xF2.
      const size_t ringPosition = (kFirstWrite + bestFrom) & (kRingSize - 1);
      out.push_back(static_cast<uint8_t>(ringPosition & 0xFF));
      out.push_back(static_cast<uint8_t>(((ringPosition >> 4) & 0xF0) | (bestLength - kMinMatch)));
      // Every position the match covers is entered, so that later matches can start inside it.
      for (size_t k = 0; k < bestLength; ++k) insert(at + k);
      at += bestLength;
    } else {
      out[flagAt] |= static_cast<uint8_t>(1u << items);
      out.push_back(data[at]);
      insert(at);
      ++at;
    }
    ++items;
  }
  return out;
}
