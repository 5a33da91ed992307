// Archive scrambling and names: the key from its string, the byte transform
// per key position, and the search form used to look names up.
#include "archive/archive_format.h"

#include <cstring>

namespace {

constexpr uint8_t KEY_FILLER = 0xAA;     // the key string when there is none
constexpr uint8_t ALTERNATIVE_KEY = 0xE5; // all twelve bytes of the alternative key

uint8_t rotl(uint8_t v, int n) { return uint8_t((v << n) | (v >> (8 - n))); }
uint8_t swapNibbles(uint8_t v) { return uint8_t((v << 4) | (v >> 4)); }

// Each position gets its own mix so that a repeated key string does not give
// a repeated key. Every step is a bijection of the byte.
uint8_t transformKeyByte(int pos, uint8_t v) {
  switch (pos) {
  case 0: return uint8_t(~v ^ 0x5A);
  case 1: return uint8_t(rotl(v, 3) ^ 0x3C);
  case 2: return uint8_t(swapNibbles(v) ^ 0xA7);
  case 3: return uint8_t(~rotl(v, 1));
  case 4: return uint8_t(swapNibbles(uint8_t(~v)) ^ 0x19);
  case 5: return uint8_t(rotl(v, 5) ^ 0xC3);
  case 6: return uint8_t(~swapNibbles(v) ^ 0x66);
  case 7: return uint8_t(rotl(uint8_t(v ^ 0x81), 2));
  case 8: return uint8_t(~rotl(v, 7) ^ 0x2D);
  case 9: return uint8_t(swapNibbles(rotl(v, 1)) ^ 0xF0);
  case 10: return uint8_t(rotl(uint8_t(~v), 6) ^ 0x4B);
  default: return uint8_t(swapNibbles(v ^ 0x93) ^ 0x0E);
  }
}

} // namespace

ArchiveKey archiveKeyFromString(const char* key) {
  ArchiveKey k;
  size_t n = key ? std::strlen(key) : 0;
  if (n > ARCHIVE_KEY_SIZE) n = ARCHIVE_KEY_SIZE;
  for (int i = 0; i < ARCHIVE_KEY_SIZE; ++i) {
    uint8_t v = n ? uint8_t(key[i % n]) : KEY_FILLER;
    k.b[i] = transformKeyByte(i, v);
  }
  return k;
}

ArchiveKey archiveAlternativeKey() {
  ArchiveKey k;
  std::memset(k.b, ALTERNATIVE_KEY, sizeof k.b);
  return k;
}

void scrambleArchiveBytes(uint8_t* p, size_t n, uint64_t offset, const ArchiveKey& key) {
  // The key repeated eight times from the right phase lets the bulk go in
  // 96-byte steps of whole words.
  uint8_t wide[ARCHIVE_KEY_SIZE * 8];
  unsigned phase = unsigned(offset % ARCHIVE_KEY_SIZE);
  for (size_t i = 0; i < sizeof wide; ++i) wide[i] = key.b[(phase + i) % ARCHIVE_KEY_SIZE];
  size_t i = 0;
  for (; i + sizeof wide <= n; i += sizeof wide) {
    for (size_t w = 0; w < sizeof wide; w += 8) {
      uint64_t a, b;
      std::memcpy(&a, p + i + w, 8);
      std::memcpy(&b, wide + w, 8);
      a ^= b;
      std::memcpy(p + i + w, &a, 8);
    }
  }
  for (size_t j = 0; i < n; ++i, ++j) p[i] ^= wide[j];
}

bool archiveCodePageIsDoubleByte(uint32_t codePage) {
  return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}

bool archiveIsLeadByte(uint8_t c, uint32_t codePage) {
  switch (codePage) {
  case 932: return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
  case 936:
  case 949:
  case 950: return c >= 0x81 && c <= 0xFE;
  default: return false;
  }
}

void archiveSearchForm(const char* name, size_t n, uint32_t codePage, std::vector<uint8_t>& form,
                       uint16_t& sum) {
  size_t words = n / 4 + 1;
  form.assign(words * 4, 0);
  sum = 0;
  for (size_t i = 0; i < n; ++i) {
    uint8_t c = uint8_t(name[i]);
    if (archiveIsLeadByte(c, codePage) && i + 1 < n) {
      form[i] = c;
      form[i + 1] = uint8_t(name[i + 1]);
      sum = uint16_t(sum + c + uint8_t(name[i + 1]));
      ++i;
      continue;
    }
    if (c >= 'a' && c <= 'z') c = uint8_t(c - 'a' + 'A');
    form[i] = c;
    sum = uint16_t(sum + c);
  }
}

ArchiveSource archiveSourceFromFile(FILE* f) {
  ArchiveSource s;
  s.file = f;
  if (f && fseeko(f, 0, SEEK_END) == 0) {
    off_t end = ftello(f);
    s.size = end > 0 ? uint64_t(end) : 0;
  }
  return s;
}

ArchiveSource archiveSourceFromMemory(const uint8_t* p, size_t n) {
  ArchiveSource s;
  s.mem = p;
  s.size = n;
  return s;
}

bool readArchiveBytes(const ArchiveSource& src, const ArchiveKey& key, uint64_t offset, uint8_t* out,
                      size_t n) {
  if (offset > src.size || n > src.size - offset) return false;
  if (n == 0) return true;
  if (src.mem) {
    std::memcpy(out, src.mem + offset, n);
  } else {
    if (!src.file || fseeko(src.file, off_t(offset), SEEK_SET) != 0) return false;
    if (std::fread(out, 1, n, src.file) != n) return false;
  }
  scrambleArchiveBytes(out, n, offset, key);
  return true;
}
