// The codec of compressed archive entries: a byte stream of literals and back
// references, introduced by an escape byte (the least frequent byte of the
// data). The encoder finds matches with hash chains and one step of lazy
// evaluation.
#include "archive/archive_format.h"

#include <algorithm>
#include <cstring>

namespace {

uint32_t get32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void put32(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
  p[2] = uint8_t(v >> 16);
  p[3] = uint8_t(v >> 24);
}

bool fail(std::string& err, const char* why) {
  err = why;
  return false;
}

// Copies len bytes from dist back; overlapping copies repeat the last dist bytes.
void copyBack(uint8_t* o, size_t dist, size_t len) {
  const uint8_t* from = o - dist;
  if (dist >= len) {
    std::memcpy(o, from, len);
  } else if (dist == 1) {
    std::memset(o, from[0], len);
  } else {
    // Each chunk of dist bytes is a non-overlapping copy of the chunk before.
    while (len > 0) {
      size_t n = std::min(dist, len);
      std::memcpy(o, o - dist, n);
      o += n;
      len -= n;
    }
  }
}

} // namespace

bool decodeArchiveBlock(const uint8_t* block, size_t n, std::vector<uint8_t>& out, std::string& err) {
  out.clear();
  if (n < size_t(ARCHIVE_BLOCK_HEADER)) return fail(err, "compressed block shorter than its header");
  uint32_t size = get32(block);
  uint32_t total = get32(block + 4);
  uint8_t esc = block[8];
  if (total < uint32_t(ARCHIVE_BLOCK_HEADER) || total > n)
    return fail(err, "compressed block size does not fit its stored data");
  const uint8_t* s = block + ARCHIVE_BLOCK_HEADER;
  const uint8_t* end = block + total;
  size_t srcLen = size_t(end - s);
  // Four source bytes give at most one longest back reference.
  if (size > ARCHIVE_MAX_ENTRY_SIZE || uint64_t(size) > (uint64_t(srcLen) / 4 + 1) * ARCHIVE_MAX_MATCH)
    return fail(err, "declared size beyond what the compressed data can produce");
  out.resize(size);
  uint8_t* o = out.data();
  size_t op = 0;
  while (s < end) {
    const uint8_t* e = static_cast<const uint8_t*>(std::memchr(s, esc, size_t(end - s)));
    size_t run = size_t((e ? e : end) - s);
    if (run > size - op) return fail(err, "compressed data longer than its declared size");
    // An empty entry has no output buffer at all, and memcpy may not be given
    // a null pointer even for no bytes.
    if (run > 0) std::memcpy(o + op, s, run);
    op += run;
    s += run;
    if (!e) break;
    if (end - s < 2) return fail(err, "compressed data ends inside a code");
    uint8_t c = s[1];
    s += 2;
    if (c == esc) {
      if (op >= size) return fail(err, "compressed data longer than its declared size");
      o[op++] = esc;
      continue;
    }
    if (c > esc) --c;
    size_t len = c >> 3;
    if (c & 4) {
      if (s >= end) return fail(err, "compressed data ends inside a code");
      len += size_t(*s++) << 5;
    }
    len += ARCHIVE_MIN_MATCH;
    int fieldBytes = (c & 3) + 1;
    if (fieldBytes == 4) return fail(err, "unknown distance field in compressed data");
    if (end - s < fieldBytes) return fail(err, "compressed data ends inside a code");
    size_t dist = s[0];
    if (fieldBytes >= 2) dist |= size_t(s[1]) << 8;
    if (fieldBytes == 3) dist |= size_t(s[2]) << 16;
    s += fieldBytes;
    dist += 1;
    if (dist > op) return fail(err, "back reference before the start of the data");
    if (len > size - op) return fail(err, "compressed data longer than its declared size");
    copyBack(o + op, dist, len);
    op += len;
  }
  if (op != size) return fail(err, "compressed data ends short of its declared size");
  return true;
}

namespace {

constexpr int MAX_CHAIN = 48;      // candidates looked at per position
constexpr int NICE_LENGTH = 160;   // a match this long ends the search
constexpr int GOOD_LENGTH = 32;    // past this, search a quarter as deep
constexpr int LAZY_LIMIT = 32;     // past this, take the match without looking one ahead
constexpr uint32_t WINDOW_BITS = 22;
// After this many searches without a match the data is taken to be
// incompressible (already packed images and music) and searched more sparsely,
// one more skipped position for every further SKIP_RAMP misses.
constexpr size_t SKIP_START = 256;
constexpr size_t SKIP_RAMP = 256;
constexpr size_t MAX_SKIP = 7;

struct Match {
  size_t len = 0;
  size_t dist = 0;
  int savings = 0; // bytes saved over writing the same bytes as literals
};

int distanceBytes(size_t dist) { return dist <= 0x100 ? 1 : dist <= 0x10000 ? 2 : 3; }

int matchCost(size_t len, size_t dist) {
  return 2 + (len - ARCHIVE_MIN_MATCH >= 32 ? 1 : 0) + distanceBytes(dist);
}

struct Encoder {
  const uint8_t* data;
  size_t n;
  uint8_t esc;
  int hashBits;
  std::vector<int32_t> head;
  std::vector<int32_t> prev; // ring of the window
  size_t prevMask;
  size_t window;
  uint8_t* o;
};

uint32_t hashAt(const Encoder& e, size_t i) {
  uint32_t v;
  std::memcpy(&v, e.data + i, 4);
  return (v * 2654435761u) >> (32 - e.hashBits);
}

void insertAt(Encoder& e, size_t i) {
  uint32_t h = hashAt(e, i);
  e.prev[i & e.prevMask] = e.head[h];
  e.head[h] = int32_t(i);
}

size_t matchLength(const uint8_t* a, const uint8_t* b, size_t max) {
  size_t len = 0;
  while (len + 8 <= max) {
    uint64_t x, y;
    std::memcpy(&x, a + len, 8);
    std::memcpy(&y, b + len, 8);
    if (x != y) return len + size_t(__builtin_ctzll(x ^ y) >> 3);
    len += 8;
  }
  while (len < max && a[len] == b[len]) ++len;
  return len;
}

// Searches the chain for the best match at i, then enters i into the chain.
Match findMatch(Encoder& e, size_t i) {
  Match best;
  size_t maxLen = std::min(e.n - i, size_t(ARCHIVE_MAX_MATCH));
  uint32_t h = hashAt(e, i);
  int32_t cand = e.head[h];
  e.prev[i & e.prevMask] = cand;
  e.head[h] = int32_t(i);
  const uint8_t* cur = e.data + i;
  uint32_t first;
  std::memcpy(&first, cur, 4);
  size_t bestLen = ARCHIVE_MIN_MATCH - 1;
  int chain = MAX_CHAIN;
  while (cand >= 0 && chain-- > 0) {
    size_t p = size_t(cand);
    size_t dist = i - p;
    if (p >= i || dist > e.window) break;
    const uint8_t* c = e.data + p;
    uint32_t v;
    std::memcpy(&v, c, 4);
    if (v == first && (bestLen >= maxLen || c[bestLen] == cur[bestLen])) {
      size_t len = matchLength(c, cur, maxLen);
      if (len > bestLen) {
        int savings = int(len) - matchCost(len, dist);
        if (savings > best.savings) {
          best.len = len;
          best.dist = dist;
          best.savings = savings;
          bestLen = len;
          if (len >= size_t(NICE_LENGTH) || len == maxLen) break;
          if (len >= size_t(GOOD_LENGTH) && chain > MAX_CHAIN / 4) chain = MAX_CHAIN / 4;
        }
      }
    }
    cand = e.prev[p & e.prevMask];
  }
  return best;
}

void emitLiteral(Encoder& e, uint8_t b) {
  *e.o++ = b;
  if (b == e.esc) *e.o++ = b;
}

void emitMatch(Encoder& e, const Match& m) {
  size_t v = m.len - ARCHIVE_MIN_MATCH;
  size_t d = m.dist - 1;
  int fieldBytes = distanceBytes(m.dist);
  unsigned c = unsigned((v & 31) << 3) | (v >= 32 ? 4u : 0u) | unsigned(fieldBytes - 1);
  *e.o++ = e.esc;
  *e.o++ = uint8_t(c >= e.esc ? c + 1 : c);
  if (v >= 32) *e.o++ = uint8_t(v >> 5);
  *e.o++ = uint8_t(d);
  if (fieldBytes >= 2) *e.o++ = uint8_t(d >> 8);
  if (fieldBytes == 3) *e.o++ = uint8_t(d >> 16);
}

// Enters the positions inside a match that were not searched from.
void insertRange(Encoder& e, size_t from, size_t to) {
  if (to + ARCHIVE_MIN_MATCH > e.n) to = e.n >= size_t(ARCHIVE_MIN_MATCH) ? e.n - ARCHIVE_MIN_MATCH + 1 : 0;
  for (size_t j = from; j < to; ++j) insertAt(e, j);
}

} // namespace

void encodeArchiveBlock(const uint8_t* data, size_t n, std::vector<uint8_t>& block) {
  size_t freq[256] = {};
  for (size_t i = 0; i < n; ++i) ++freq[data[i]];
  int esc = 0;
  for (int b = 1; b < 256; ++b)
    if (freq[b] < freq[esc]) esc = b;

  // Matches are only taken when they are shorter than the literals, so the
  // doubled escapes (at most n / 256 of them) are the only growth.
  block.resize(ARCHIVE_BLOCK_HEADER + n + n / 256 + 16);
  Encoder e;
  e.data = data;
  e.n = n;
  e.esc = uint8_t(esc);
  e.hashBits = 10;
  while (e.hashBits < 17 && (size_t(1) << e.hashBits) < n) ++e.hashBits;
  e.head.assign(size_t(1) << e.hashBits, -1);
  size_t ring = 1;
  while (ring < n && ring < (size_t(1) << WINDOW_BITS)) ring <<= 1;
  e.prev.resize(ring);
  e.prevMask = ring - 1;
  // A slot is reused ring positions later, so candidates stay closer than that.
  e.window = std::min(ring - 1, size_t(ARCHIVE_MAX_DISTANCE));
  e.o = block.data() + ARCHIVE_BLOCK_HEADER;

  size_t i = 0;
  bool pending = false; // a match at i - 1 waits for the look one ahead
  size_t misses = 0;    // searches in a row that found nothing
  Match held;
  while (i < n) {
    Match m;
    if (i + ARCHIVE_MIN_MATCH <= n) m = findMatch(e, i);
    if (pending) {
      if (m.savings > held.savings) {
        emitLiteral(e, data[i - 1]);
        held = m;
        ++i;
        continue;
      }
      emitMatch(e, held);
      size_t start = i - 1;
      insertRange(e, i + 1, start + held.len);
      i = start + held.len;
      pending = false;
      continue;
    }
    if (m.savings > 0) {
      if (m.len >= size_t(LAZY_LIMIT)) {
        emitMatch(e, m);
        insertRange(e, i + 1, i + m.len);
        i += m.len;
      } else {
        held = m;
        pending = true;
        ++i;
      }
    } else {
      emitLiteral(e, data[i]);
      ++i;
      if (++misses > SKIP_START) {
        size_t skip = std::min((misses - SKIP_START) / SKIP_RAMP, MAX_SKIP);
        for (size_t k = 0; k < skip && i < n; ++k) emitLiteral(e, data[i++]);
      }
      continue;
    }
    misses = 0;
  }
  if (pending) emitMatch(e, held);

  size_t total = size_t(e.o - block.data());
  block.resize(total);
  put32(block.data(), uint32_t(n));
  put32(block.data() + 4, uint32_t(total));
  block[8] = uint8_t(esc);
}
