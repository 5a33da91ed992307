// Archive layout, keys, names and damaged archives, on memory images.
#include "archive_fixtures.h"
#include "archive/archive_format.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace {

// Lays archives out in memory, by hand or through buildArchive, and checks that opening, lookup,
// reading and listing give back what went in or fail with a message. A test fills the image of an
// Opened, openImage turns it into an index under a key, and readPath goes from a path through that
// index to the entry's bytes. The damage tests build with scrambling off, so that header and table
// fields can be found and patched as little-endian numbers.
const ArchiveKey testKey = archiveKeyFromString("abcdef");

// Keeps the buffer passed to archiveSourceFromMemory alive as long as the index opened over it. A
// test that refills image has to call openImage again before it uses index.
struct Opened {
  std::vector<uint8_t> image;
  ArchiveIndex index;
};

bool openImage(Opened& o, const ArchiveKey& key, std::string& err) {
  return openArchiveIndex(archiveSourceFromMemory(o.image.data(), o.image.size()), key, o.index, err);
}

// The read is skipped when the lookup fails, so err comes from the first step that failed.
bool readPath(const ArchiveIndex& a, const char* path, std::vector<uint8_t>& out, std::string& err) {
  ArchiveEntry e;
  return findArchiveEntry(a, path, e, err) && readArchiveEntry(a, e, out, err);
}

std::vector<uint8_t> bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// A version 2 archive laid out by hand: header, data, then the table block
// with names, three file entries and the root's directory record. aaa.bin is
// stored compressed as `packed`, its size taken from the block's header.
std::vector<uint8_t> handBuiltArchive(
    std::vector<uint8_t> packed = {11, 0, 0, 0, 13, 0, 0, 0, 0xF0, 'A', 0xF0, 6 << 3, 0}) {
  std::vector<uint8_t> data = bytes("PNGDATA!");
  data.insert(data.end(), packed.begin(), packed.end());
  // Names lie at 0, 12 and 40, three 44-byte file entries at 60, 104 and 148, and one 16-byte
  // directory record at 192. The offsets are fixed, so a longer name would run into its neighbour.
  std::vector<uint8_t> t(208, 0);
  put16(t, 0, 1); // root name: one word of zeros each
  auto name = [&](size_t at, const std::string& form, const std::string& written) {
    // Leaves room for at least one zero byte: 10 characters give 10 / 4 + 1 = 3 words. The record
    // for d_life.png then takes 4 + 12 + 12 = 28 bytes, which is why the next name starts at 12 +
    // 28 = 40.
    size_t words = form.size() / 4 + 1;
    uint16_t sum = 0;
    for (char c : form) sum = uint16_t(sum + uint8_t(c));
    put16(t, at, uint16_t(words));
    put16(t, at + 2, sum);
    std::copy(form.begin(), form.end(), t.begin() + long(at + 4));
    std::copy(written.begin(), written.end(), t.begin() + long(at + 4 + 4 * words));
  };
  name(12, "D_LIFE.PNG", "d_life.png");
  name(40, "AAA.BIN", "aaa.bin");
  // For a file, off counts from the start of the data area; for a directory, from the start of the
  // directory table. Bytes 8 to 31 stay zero.
  auto entry = [&](size_t at, uint32_t nameOff, uint32_t attr, uint32_t off, uint32_t size, uint32_t stored) {
    put32(t, at, nameOff);
    put32(t, at + 4, attr);
    put32(t, at + 32, off);
    put32(t, at + 36, size);
    put32(t, at + 40, stored);
  };
  entry(60, 0, 0x10, 0, 0, 0);
  // A stored size of 0xFFFFFFFF marks an entry that is not compressed. aaa.bin follows the eight
  // plain bytes, so its offset is 8.
  entry(104, 12, 0x20, 0, 8, 0xFFFFFFFF);
  entry(148, 40, 0x20, 8, get32(packed, 0), uint32_t(packed.size()));
  put32(t, 192, 0);           // own entry
  put32(t, 196, 0xFFFFFFFF);  // no parent
  put32(t, 200, 2);           // two entries
  put32(t, 204, 44);          // from the second entry of the file table
  // After magic and version come the table size, the data start and the table start, then the file
  // and directory tables counted from the table start. With the default block the data takes 8 +
  // 13 bytes, so the table begins at 45.
  std::vector<uint8_t> img(24, 0);
  img[0] = 'D';
  img[1] = 'X';
  put16(img, 2, 2);
  put32(img, 4, uint32_t(t.size()));
  put32(img, 8, 24);
  put32(img, 12, uint32_t(24 + data.size()));
  put32(img, 16, 60);
  put32(img, 20, 192);
  img.insert(img.end(), data.begin(), data.end());
  img.insert(img.end(), t.begin(), t.end());
  // Runs last because it covers the header and tables too; a field written after it would be
  // garbled on reading.
  scrambleArchiveBytes(img.data(), img.size(), 0, testKey);
  return img;
}

TEST(ArchiveFormat, ReadsAHandBuiltArchiveByAnyCaseOfTheName) {
  Opened o{handBuiltArchive(), {}};
  std::string err;
  ASSERT_TRUE(openImage(o, testKey, err)) << err;
  std::vector<uint8_t> out;
  for (const char* p : {"d_life.png", "D_LIFE.PNG", "D_Life.Png", "./d_life.png", "/d_life.png"}) {
    ASSERT_TRUE(readPath(o.index, p, out, err)) << p << ": " << err;
    EXPECT_EQ(out, bytes("PNGDATA!")) << p;
  }
  ASSERT_TRUE(readPath(o.index, "aaa.bin", out, err)) << err;
  EXPECT_EQ(out, std::vector<uint8_t>(11, 'A'));
  // An absent name, a step above the root, a name cut short, a file with a trailing slash and a
  // file used as a directory must all fail.
  for (const char* p : {"missing.png", "../d_life.png", "d_life.pn", "d_life.png/", "aaa.bin/x"})
    EXPECT_FALSE(readPath(o.index, p, out, err)) << p;
  std::vector<ArchiveListing> list;
  ASSERT_TRUE(listArchive(o.index, list, err)) << err;
  // The file table has three entries, but the root is not listed.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].path, "d_life.png"); // listings keep the name as written
}
// An empty compressed entry is a bare header; a stream behind a declared size
// of 0 can only be damage.
TEST(ArchiveFormat, ZeroSizeCompressedEntryIsEmptyOrRefused) {
  // Each block starts with the declared size 0 and its total length, 9 plus the stream.
  // handBuiltArchive copies that 0 into the file entry, so the two sizes agree and the read has to
  // judge the stream itself.
  const struct {
    std::vector<uint8_t> packed;
    bool reads;
  } cases[] = {
      {{0, 0, 0, 0, 9, 0, 0, 0, 0x00}, true},
      {{0, 0, 0, 0, 10, 0, 0, 0, 0x00, 0x00}, false},             // the escape alone
      {{0, 0, 0, 0, 11, 0, 0, 0, 0xF0, 0xF0, 0xF0}, false},       // an escaped escape
      {{0, 0, 0, 0, 13, 0, 0, 0, 0xF0, 0xF0, 6 << 3, 0, 0}, false}, // a back reference
  };
  for (const auto& c : cases) {
    Opened o{handBuiltArchive(c.packed), {}};
    std::string err;
    // A damaged block must not keep the archive from opening; it shows up when the entry is read.
    ASSERT_TRUE(openImage(o, testKey, err)) << err;
    std::vector<uint8_t> out; // no buffer yet, as in a fresh read
    err.clear();
    EXPECT_EQ(readPath(o.index, "aaa.bin", out, err), c.reads) << c.packed.size();
    EXPECT_TRUE(out.empty()) << c.packed.size();
    EXPECT_EQ(err.empty(), c.reads) << c.packed.size() << ": " << err;
  }
}

TEST(ArchiveFormat, SearchFormsRaiseAsciiAndKeepDoubleByteCharacters) {
  struct Case {
    std::string name;
    uint32_t codePage;
    std::string form;
  };
  // The expected forms give std::string a length because the padding zeros would otherwise end the
  // literal. 0xA0 leads a pair in 936, so the 0x61 behind it stays, but in 932 it stands alone and
  // the 0x61 becomes 0x41.
  const Case cases[] = {
      {"", 0, std::string(4, '\0')},
      {"abc", 0, std::string("ABC\0", 4)},
      {"abcd", 0, std::string("ABCD\0\0\0\0", 8)}, // four characters: two words
      {"a.b-Z_9", 0, std::string("A.B-Z_9\0", 8)},
      {"\x83\x61z", 932, std::string("\x83\x61Z\0", 4)},  // trail byte 'a' kept
      {"\x83\x61z", 65001, std::string("\x83\x41Z\0", 4)}, // single-byte rules
      {"\xA0\x61", 932, std::string("\xA0\x41\0\0", 4)},   // 0xA0 leads nothing in 932
      {"\xA0\x61", 936, std::string("\xA0\x61\0\0", 4)},
      {"\xFE\x7A", 949, std::string("\xFE\x7A\0\0", 4)},
      {"\xFE\x7A", 950, std::string("\xFE\x7A\0\0", 4)},
      {"ab\x83", 932, std::string("AB\x83\0", 4)},         // a lead byte with no trail
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> form;
    uint16_t sum;
    archiveSearchForm(c.name.data(), c.name.size(), c.codePage, form, sum);
    EXPECT_EQ(std::string(form.begin(), form.end()), c.form) << c.name << " " << c.codePage;
    // The sum runs over the raised form, not the name, and wraps at 16 bits. For "abc" it is 65 +
    // 66 + 67 = 198.
    uint16_t want = 0;
    for (char ch : c.form) want = uint16_t(want + uint8_t(ch));
    EXPECT_EQ(sum, want) << c.name;
  }
}

// The directories data, data/deep and data/deep/er are not items, so the builder has to derive
// them from the file paths. empty_dir needs its own item because no path implies it.
std::vector<ArchiveBuildItem> nestedItems() {
  std::vector<ArchiveBuildItem> items;
  for (const Sample& s : archiveSamples()) items.push_back({"data/" + s.name, false, s.data, 0});
  items.push_back({"Top.TXT", false, bytes("top"), 0});
  items.push_back({"data/Four", false, bytes("four characters, two words of search form"), 0});
  items.push_back({"data/deep/er/Leaf.bin", false, bytes("leaf"), 0});
  items.push_back({"empty_dir", true, {}, 0});
  return items;
}

TEST(ArchiveFormat, EveryVersionReadsBackWhatWasBuilt) {
  std::vector<ArchiveBuildItem> items = nestedItems();
  for (int version = 0; version <= 4; ++version) {
    ArchiveBuildOptions opt;
    opt.version = version;
    opt.key = testKey;
    Opened o;
    std::string err;
    ASSERT_TRUE(buildArchive(items, opt, o.image, err)) << err;
    ASSERT_TRUE(openImage(o, testKey, err)) << version << ": " << err;
    EXPECT_EQ(o.index.version, version);
    int compressed = 0;
    for (const ArchiveBuildItem& it : items) {
      if (it.directory) continue;
      std::string upper = it.path;
      for (char& c : upper) c = char(toupper(c));
      // The third spelling walks down two directories and back to the root first, so it depends on
      // the parent links too.
      for (std::string p : {it.path, upper, "data/deep/../../" + it.path}) {
        // Switches to backslashes when the spelling has an odd length, so both separators get
        // used. The length does not change here, so a path is converted wholly or not at all.
        for (char& c : p) if (c == '/' && p.size() % 2) c = '\\';
        ArchiveEntry e;
        std::vector<uint8_t> out;
        ASSERT_TRUE(findArchiveEntry(o.index, p.c_str(), e, err)) << version << " " << p << ": " << err;
        ASSERT_TRUE(readArchiveEntry(o.index, e, out, err)) << version << " " << p << ": " << err;
        EXPECT_TRUE(out == it.data) << version << " " << p;
        // Counts on the unchanged spelling, so a file adds at most one. The check below asks just
        // whether the total is above zero.
        if (p == it.path) compressed += e.storedSize != ARCHIVE_STORED_PLAIN;
      }
    }
    EXPECT_EQ(compressed > 0, version >= 2) << version;
    std::vector<ArchiveListing> list;
    ASSERT_TRUE(listArchive(o.index, list, err)) << err;
    std::set<std::string> paths;
    for (const ArchiveListing& l : list) paths.insert(l.path);
    for (const char* p : {"data", "data/deep", "data/deep/er", "data/deep/er/Leaf.bin", "empty_dir", "Top.TXT"})
      EXPECT_TRUE(paths.count(p)) << p;
    EXPECT_EQ(list.size(), items.size() + 3); // data, data/deep, data/deep/er were implied
  }
}

TEST(ArchiveFormat, DoubleByteNamesCompareExactly) {
  // In code page 932 these differ (the trail byte is not a letter there);
  // "\x95\x5C" ends in the byte of a backslash and is still one character.
  std::vector<ArchiveBuildItem> items = {{"\x83\x61.png", false, bytes("small"), 0},
                                         {"\x83\x41.png", false, bytes("large"), 0},
                                         {"\x95\x5C/in.txt", false, bytes("inner"), 0}};
  ArchiveBuildOptions opt;
  opt.key = testKey;
  opt.codePage = 932;
  Opened o;
  std::string err;
  ASSERT_TRUE(buildArchive(items, opt, o.image, err)) << err;
  ASSERT_TRUE(openImage(o, testKey, err)) << err;
  // openImage is given no code page, so this value has to come out of the image.
  EXPECT_EQ(o.index.codePage, 932u);
  std::vector<uint8_t> out;
  for (const ArchiveBuildItem& it : items) {
    ASSERT_TRUE(readPath(o.index, it.path.c_str(), out, err)) << err;
    EXPECT_EQ(out, it.data);
  }
  // Under single-byte rules the first two are one name.
  opt.codePage = 65001;
  // With 0x61 raised to 0x41 both names have the same search form, and the builder must refuse the
  // duplicate.
  EXPECT_FALSE(buildArchive(items, opt, o.image, err));
}

TEST(ArchiveFormat, KeysRepeatTheStringAndFallBackToTheAlternativeKey) {
  std::vector<ArchiveBuildItem> items = {{"x.txt", false, bytes("payload"), 0}};
  ArchiveBuildOptions opt;
  opt.key = testKey;
  Opened o;
  std::string err;
  ASSERT_TRUE(buildArchive(items, opt, o.image, err));
  std::vector<uint8_t> out;
  struct Case {
    const char* key;
    bool opens;
  };
  // A key has 12 bytes: "abcdef" is repeated to fill them and characters past the twelfth are
  // ignored, so the first three strings make one key. Case counts here, unlike in file names.
  const Case cases[] = {{"abcdef", true}, {"abcdefabcdef", true}, {"abcdefabcdefXYZ", true},
                        {"xbcdef", false}, {"", false}, {nullptr, false}, {"ABCDEF", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(openImage(o, archiveKeyFromString(c.key), err), c.opens) << (c.key ? c.key : "null");
    if (!c.opens) EXPECT_EQ(err, ARCHIVE_NOT_AN_ARCHIVE);
  }
  // Five characters do not divide 12, so the last repeat is cut short: 5 + 5 + 2.
  ArchiveKey five = archiveKeyFromString("abcde"), twelve = archiveKeyFromString("abcdeabcdeab");
  EXPECT_TRUE(std::equal(five.b, five.b + 12, twelve.b));
  ArchiveKey none = archiveKeyFromString(nullptr), empty = archiveKeyFromString("");
  EXPECT_TRUE(std::equal(none.b, none.b + 12, empty.b));

  // An archive under the alternative key opens whatever key is set.
  opt.key = archiveAlternativeKey();
  ASSERT_TRUE(buildArchive(items, opt, o.image, err));
  for (const char* k : {"abcdef", "zzzzzz"}) {
    ASSERT_TRUE(openImage(o, archiveKeyFromString(k), err)) << err;
    ASSERT_TRUE(readPath(o.index, "x.txt", out, err)) << err;
    EXPECT_EQ(out, bytes("payload"));
  }
}

TEST(ArchiveFormat, EveryKeyPositionTransformsBijectively) {
  std::set<uint8_t> seen[ARCHIVE_KEY_SIZE];
  // Starts at 1 because a zero byte would end the string. One character is repeated over all
  // positions, so each position sees 255 different inputs, and 255 different results mean that no
  // two collide.
  for (int c = 1; c < 256; ++c) {
    char s[2] = {char(c), 0};
    ArchiveKey k = archiveKeyFromString(s);
    for (int i = 0; i < ARCHIVE_KEY_SIZE; ++i) seen[i].insert(k.b[i]);
  }
  for (int i = 0; i < ARCHIVE_KEY_SIZE; ++i) EXPECT_EQ(seen[i].size(), 255u) << i;
  // The repeated string must not give a repeated key.
  ArchiveKey k = archiveKeyFromString("abcdef");
  EXPECT_FALSE(std::equal(k.b, k.b + 6, k.b + 6));
}

// Damage to a known archive: root [a.bin (compressed), b.bin (plain), sub/],
// sub [c.bin]. File table order: root, a.bin, b.bin, sub, c.bin.
struct Layout {
  // table counts from the start of the file, the other two from the start of the table block.
  // Entry 3, sub, thus lies at table + fileTable + 132, and its directory record is number 1.
  size_t table, fileTable, dirTable;
  size_t entry(int i) const { return table + fileTable + size_t(i) * 44; }
  size_t dirRecord(int i) const { return table + dirTable + size_t(i) * 16; }
};

TEST(ArchiveFormat, DamageFailsOnlyWhatItTouches) {
  std::vector<ArchiveBuildItem> items = {{"a.bin", false, std::vector<uint8_t>(5000, 7), 0},
                                         {"b.bin", false, randomBytes(3000, 5), 0},
                                         {"sub/c.bin", false, bytes("see"), 0}};
  ArchiveBuildOptions opt;
  opt.scramble = false;
  std::vector<uint8_t> plain;
  std::string err;
  ASSERT_TRUE(buildArchive(items, opt, plain, err));
  Layout L{get32(plain, 12), get32(plain, 16), get32(plain, 20)};
  auto nameOf = [&](int i) { return size_t(L.table + get32(plain, L.entry(i))); };

  struct Damage {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> apply;
    bool openFails;
    std::vector<const char*> failing; // paths that must fail; the rest must read
  };
  // Damage must stay with the paths that use the damaged field. sub/../a.bin goes through sub's
  // record and its parent link, so it can fail while a.bin still reads; a bad parent link leaves
  // sub/c.bin readable, as going down does not need it.
  const Damage damages[] = {
      {"table block past the end", [&](auto& v) { put32(v, 12, uint32_t(v.size())); }, true, {}},
      {"table size past the end", [&](auto& v) { put32(v, 4, 0xFFFFFF00u); }, true, {}},
      {"directory table outside the block", [&](auto& v) { put32(v, 20, get32(v, 4)); }, true, {}},
      {"newer version", [&](auto& v) { put16(v, 2, 5); }, true, {}},
      {"file too short", [&](auto& v) { v.resize(20); }, true, {}},
      {"plain data past the end", [&](auto& v) { put32(v, L.entry(2) + 32, 0xFFFFFFF0u); }, false, {"b.bin"}},
      {"plain size past the end", [&](auto& v) { put32(v, L.entry(2) + 36, 0x7FFFFFFFu); }, false, {"b.bin"}},
      {"stored size past the end", [&](auto& v) { put32(v, L.entry(1) + 40, 0x10000000u); }, false, {"a.bin", "sub/../a.bin"}},
      {"stored size under a block header", [&](auto& v) { put32(v, L.entry(1) + 40, 4); }, false, {"a.bin", "sub/../a.bin"}},
      {"entry size disagrees with its block", [&](auto& v) { put32(v, L.entry(1) + 36, 4999); }, false, {"a.bin", "sub/../a.bin"}},
      {"block claims a huge size", [&](auto& v) {
         // Raises the size in the block and in the entry alike. Changing one alone would already
         // fail as a disagreement, which another case covers.
         size_t at = get32(v, 8) + get32(v, L.entry(1) + 32);
         put32(v, at, 0x40000000u);
         put32(v, L.entry(1) + 36, 0x40000000u);
       }, false, {"a.bin", "sub/../a.bin"}},
      {"name record longer than the block", [&](auto& v) { put16(v, nameOf(4), 0xFFFF); }, false, {"sub/c.bin"}},
      {"name offset outside the block", [&](auto& v) { put32(v, L.entry(4), 0xFFFFFFF0u); }, false, {"sub/c.bin"}},
      {"directory record outside the block", [&](auto& v) { put32(v, L.entry(3) + 32, 0x7FFFFFF0u); }, false,
       {"sub/c.bin", "sub/../a.bin"}},
      {"directory entries outside the block", [&](auto& v) { put32(v, L.dirRecord(1) + 8, 0x10000000u); }, false,
       {"sub/c.bin", "sub/../a.bin"}},
      {"root entries outside the block", [&](auto& v) { put32(v, L.dirRecord(0) + 12, 0xFFFFFF00u); }, false,
       {"a.bin", "b.bin", "sub/c.bin", "sub/../a.bin"}},
      {"parent outside the block", [&](auto& v) { put32(v, L.dirRecord(1) + 4, 0x7FFFFFF0u); }, false,
       {"sub/../a.bin"}},
  };
  for (const Damage& d : damages) {
    Opened o;
    o.image = plain;
    d.apply(o.image);
    // Has to follow the damage, which patches unscrambled fields.
    scrambleArchiveBytes(o.image.data(), o.image.size(), 0, testKey);
    bool opened = openImage(o, testKey, err);
    EXPECT_EQ(opened, !d.openFails) << d.what << ": " << err;
    if (!opened) {
      EXPECT_FALSE(err.empty()) << d.what;
      continue;
    }
    for (const char* p : {"a.bin", "b.bin", "sub/c.bin", "sub/../a.bin"}) {
      std::vector<uint8_t> out;
      // Compares through std::string, because == on two const char* would compare addresses.
      bool fails = std::find_if(d.failing.begin(), d.failing.end(),
                                [&](const char* f) { return std::string(f) == p; }) != d.failing.end();
      // A message left by an earlier path would otherwise satisfy the check that a failure sets
      // err.
      err.clear();
      EXPECT_EQ(readPath(o.index, p, out, err), !fails) << d.what << ": " << p << ": " << err;
      if (fails) EXPECT_FALSE(err.empty()) << d.what << ": " << p;
    }
    std::vector<ArchiveListing> list;
    listArchive(o.index, list, err); // must end, whatever it finds
  }
}

TEST(ArchiveFormat, ListingStopsAtDirectoryLoops) {
  std::vector<ArchiveBuildItem> items = {{"a/b/c.bin", false, bytes("c"), 0}};
  ArchiveBuildOptions opt;
  opt.scramble = false;
  std::vector<uint8_t> img;
  std::string err;
  ASSERT_TRUE(buildArchive(items, opt, img, err));
  Layout L{get32(img, 12), get32(img, 16), get32(img, 20)};
  // Entries: root, a, b, c.bin. Point b back at the root's record, then at a's.
  for (uint32_t target : {0u, 16u}) {
    std::vector<uint8_t> v = img;
    // A directory's word at 32 is the offset of its 16-byte record, so 0 means the root and 16
    // means a.
    put32(v, L.entry(2) + 32, target);
    Opened o{v, {}};
    ASSERT_TRUE(openImage(o, ArchiveKey{}, err)) << err;
    std::vector<ArchiveListing> list;
    EXPECT_FALSE(listArchive(o.index, list, err)) << target;
    EXPECT_NE(err.find("loops"), std::string::npos) << err;
    EXPECT_LT(list.size(), 10u);
    // A looked-up path is finite, so it ends too: a/b is now the root or a.
    std::vector<uint8_t> out;
    // With the root as target, a/b/a/b is the root again, which has no c.bin; with a as target,
    // a/b is a, which holds no a.
    EXPECT_EQ(readPath(o.index, "a/b/a/b/c.bin", out, err), false);
  }
}

} // namespace
