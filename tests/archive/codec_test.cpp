// The compressed-entry codec: hand-built streams, damaged streams, and the
// encoder against the decoder.
#include "archive_fixtures.h"
#include "archive/archive_format.h"

#include <gtest/gtest.h>

namespace {

std::vector<uint8_t> block(uint32_t size, uint8_t esc, std::vector<uint8_t> stream) {
  std::vector<uint8_t> b(9);
  put32(b, 0, size);
  put32(b, 4, uint32_t(9 + stream.size()));
  b[8] = esc;
  b.insert(b.end(), stream.begin(), stream.end());
  return b;
}

std::vector<uint8_t> decodeOk(const std::vector<uint8_t>& b) {
  std::vector<uint8_t> out;
  std::string err;
  EXPECT_TRUE(decodeArchiveBlock(b.data(), b.size(), out, err)) << err;
  return out;
}

std::vector<uint8_t> bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

TEST(ArchiveCodec, DecodesHandBuiltStreams) {
  // Distance 1, length 10: the last byte ten times.
  EXPECT_EQ(decodeOk(block(11, 0xF0, {'A', 0xF0, 6 << 3, 0})), bytes("AAAAAAAAAAA"));
  // The escape twice is one escape byte, and takes two source bytes.
  EXPECT_EQ(decodeOk(block(3, 0xF0, {'x', 0xF0, 0xF0, 'y'})), (std::vector<uint8_t>{'x', 0xF0, 'y'}));
  // A code byte above the escape is lowered by one: 0x19 means 0x18, length 7.
  EXPECT_EQ(decodeOk(block(11, 0x10, {'a', 'b', 'c', 'd', 0x10, 0x19, 3})), bytes("abcdabcdabc"));
  // Bit 2 brings a length byte worth b << 5: 5 + (2 << 5) + 4 = 73.
  std::vector<uint8_t> z = decodeOk(block(74, 0xF0, {'Z', 0xF0, (5 << 3) | 4, 2, 0}));
  EXPECT_EQ(z, std::vector<uint8_t>(74, 'Z'));
}

TEST(ArchiveCodec, DecodesTwoAndThreeByteDistances) {
  for (size_t lead : {300u, 70000u}) {
    std::vector<uint8_t> lit;
    for (size_t i = 0; i < lead; ++i) lit.push_back(uint8_t(i * 7 % 200));
    std::vector<uint8_t> stream = lit;
    uint32_t field = uint32_t(lead - 1); // back to the very first byte
    stream.push_back(0xF0);
    if (lead < 65536) {
      stream.insert(stream.end(), {1, uint8_t(field), uint8_t(field >> 8)});
    } else {
      stream.insert(stream.end(), {2, uint8_t(field), uint8_t(field >> 8), uint8_t(field >> 16)});
    }
    std::vector<uint8_t> want = lit;
    want.insert(want.end(), lit.begin(), lit.begin() + 4);
    EXPECT_EQ(decodeOk(block(uint32_t(want.size()), 0xF0, stream)), want) << lead;
  }
}

TEST(ArchiveCodec, RefusesDamagedStreams) {
  struct Case {
    const char* what;
    std::vector<uint8_t> b;
  };
  std::vector<uint8_t> cutTotal = block(3, 0xF0, {'a', 'b', 'c'});
  put32(cutTotal, 4, 100); // claims more than is stored
  std::vector<uint8_t> shortTotal = block(3, 0xF0, {'a', 'b', 'c'});
  put32(shortTotal, 4, 5);
  const Case cases[] = {
      {"back reference before the start", block(6, 0xF0, {'A', 0xF0, 0, 1})},
      {"length past the declared size", block(5, 0xF0, {'A', 0xF0, 6 << 3, 0})},
      {"stream ends after the escape", block(2, 0xF0, {'A', 0xF0})},
      {"stream ends before the length byte", block(80, 0xF0, {'A', 0xF0, 4})},
      {"stream ends inside the distance", block(8, 0xF0, {'A', 'B', 0xF0, 1, 0})},
      {"distance field size 3", block(8, 0xF0, {'A', 0xF0, 3, 0, 0, 0, 0})},
      {"literals past the declared size", block(2, 0xF0, {'a', 'b', 'c'})},
      {"stream ends short of the declared size", block(5, 0xF0, {'a', 'b'})},
      {"total size past the stored bytes", cutTotal},
      {"total size inside the header", shortTotal},
      {"declared size no stream could produce", block(0x7FFFFFF0u, 0xF0, {'A', 0xF0, 0xFE, 0xFF, 0})},
      {"block shorter than its header", {1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> out;
    std::string err;
    EXPECT_FALSE(decodeArchiveBlock(c.b.data(), c.b.size(), out, err)) << c.what;
    EXPECT_FALSE(err.empty()) << c.what;
  }
}

// Size 0 leaves a fresh output vector without a buffer (a null data()), which
// the decoder must never copy through; only the bare header is valid.
TEST(ArchiveCodec, ZeroSizeBlocksDecodeEmptyOrAreRefused) {
  EXPECT_TRUE(decodeOk(block(0, 0x00, {})).empty());
  for (const std::vector<uint8_t>& stream : std::vector<std::vector<uint8_t>>{
           {0x00}, {0x00, 0x00}, {0x00, 6 << 3, 0}, {'a'}}) {
    std::vector<uint8_t> b = block(0, 0x00, stream), out;
    std::string err;
    EXPECT_FALSE(decodeArchiveBlock(b.data(), b.size(), out, err)) << stream.size();
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(err.empty());
  }
}

void expectRoundTrip(const std::string& name, const std::vector<uint8_t>& data, std::vector<uint8_t>* blockOut = nullptr) {
  std::vector<uint8_t> b;
  encodeArchiveBlock(data.data(), data.size(), b);
  ASSERT_GE(b.size(), 9u) << name;
  EXPECT_EQ(get32(b, 0), data.size()) << name;
  EXPECT_EQ(get32(b, 4), b.size()) << name;
  EXPECT_LE(b.size(), 9 + data.size() + data.size() / 256 + 16) << name;
  std::vector<uint8_t> out;
  std::string err;
  ASSERT_TRUE(decodeArchiveBlock(b.data(), b.size(), out, err)) << name << ": " << err;
  EXPECT_TRUE(out == data) << name;
  if (blockOut) *blockOut = b;
}

TEST(ArchiveCodec, RoundTripsEverySample) {
  for (const Sample& s : archiveSamples()) expectRoundTrip(s.name, s.data);
}

TEST(ArchiveCodec, FindsRunsRepeatsAndFarMatches) {
  struct Case {
    const char* name;
    double maxRatio;
  };
  const Case cases[] = {{"zeros.bin", 0.002}, {"pattern.bin", 0.002}, {"runs.bin", 0.01},
                        {"table.csv", 0.25}, {"far_repeat.bin", 0.95}};
  std::vector<Sample> samples = archiveSamples();
  for (const Case& c : cases) {
    for (const Sample& s : samples) {
      if (s.name != c.name) continue;
      std::vector<uint8_t> b;
      encodeArchiveBlock(s.data.data(), s.data.size(), b);
      EXPECT_LT(double(b.size()), c.maxRatio * double(s.data.size())) << c.name;
    }
  }
}

// The least frequent byte escapes; code bytes at and above it shift by one,
// which matters most when the escape sits at the top of the byte range.
TEST(ArchiveCodec, EscapeIsTheLeastFrequentByteWhereverItLies) {
  for (int esc : {0x00, 0x07, 0x7F, 0xC8, 0xFE, 0xFF}) {
    std::vector<uint8_t> d = randomBytes(40000, uint32_t(esc + 11));
    for (auto& b : d)
      if (b == esc) b = uint8_t(esc ^ 0x55);
    // Repeats of every length class at short and long distances.
    for (size_t len : {4u, 5u, 35u, 36u, 200u, 8195u, 9000u}) {
      size_t from = d.size() - (len % 3 == 0 ? 200 : 5000);
      for (size_t i = 0; i < len; ++i) d.push_back(d[from + i]);
    }
    std::vector<uint8_t> b;
    expectRoundTrip("escape " + std::to_string(esc), d, &b);
    ASSERT_GE(b.size(), 9u);
    EXPECT_EQ(b[8], esc);
    EXPECT_LT(b.size(), d.size() - 15000);
  }
}

} // namespace
