// The reader behind the kit: path mapping onto archives, shared archives and
// their limits, reading on demand, and real images and sounds served from an
// archive.
#include "archive_fixtures.h"
#include "archive/archive.h"
#include "archive/archive_format.h"
#include "platform/platform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// writeArchive packs with this key by default and SetUp gives the reader the same one, so a test
// that wants a mismatch has to pass another key.
const char* KEY = "abcdef";

std::vector<uint8_t> bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Builds the whole image in memory, writes it beside the target and renames it into place. The
// ASSERT lines need a void function, and a failure in one leaves only this helper, not the calling
// test.
void writeArchive(const std::string& path, const std::vector<ArchiveBuildItem>& items, const char* key = KEY,
                  bool compress = true) {
  ArchiveBuildOptions opt;
  opt.key = archiveKeyFromString(key);
  opt.compress = compress;
  std::vector<uint8_t> img;
  std::string err;
  ASSERT_TRUE(buildArchive(items, opt, img, err)) << err;
  // Replace rather than overwrite, as a packer does.
  writeFile(path + ".new", img);
  // A rename puts a new file at the path while a descriptor open on the old one keeps its old
  // bytes. Writing in place would change the data under a handle that is still reading.
  ASSERT_EQ(std::rename((path + ".new").c_str(), path.c_str()), 0);
}

// Folds success and failure into one string, so a test can compare contents or look for the
// prefix. rfind("error: ", 0) in the tests matches at position 0 only.
std::string readText(const char* path) {
  std::vector<uint8_t> out;
  std::string err;
  if (!readResourceFile(path, out, err)) return "error: " + err;
  return std::string(out.begin(), out.end());
}

// Members are built in order and destroyed in reverse, so cd can use dir.path and is gone before
// dir is. The relative names in the tests resolve inside dir.
struct ArchiveTest : ::testing::Test {
  TempDir dir;
  ChangeDir cd{dir.path};
  // Extension and key are settings of the whole process, and ExtensionAndKeySettings leaves
  // another key behind, so they are set again before each test.
  void SetUp() override {
    setArchiveExtension("qpk");
    setArchiveKey(KEY);
  }
  // Several tests use the name resource.qpk, so an archive left open here could answer for the
  // next test's file.
  void TearDown() override { closeUnusedArchives(); }
};

TEST_F(ArchiveTest, AnArchiveStandsInForItsDirectory) {
  // The entry is stored in upper case and differs in content from the plain file, so the text read
  // shows which source answered.
  writeArchive("resource.qpk", {{"D_LIFE.PNG", false, bytes("from archive"), 0},
                                {"sub/x.png", false, bytes("nested"), 0}});
  makeDirs("resource");
  writeFile("resource/d_life.png", bytes("plain file"));
  writeFile("resource/only_plain.png", bytes("plain only"));
  std::string abs = dir.path + "/resource/d_life.png";
  // Each spelling reduces to resource/d_life.png. The one through sub and back needs its dots
  // resolved in the name itself, since no folder sub exists on disk.
  for (const char* p : {"resource//d_life.png", "resource/d_life.png", "resource\\d_life.png",
                        "./resource/../resource//D_Life.PNG", "resource\\\\sub\\..\\d_life.png", abs.c_str()})
    EXPECT_EQ(readText(p), "from archive") << p;
  EXPECT_EQ(readText("resource//sub//x.png"), "nested");
  // Under the archive's directory the plain file system is not consulted.
  std::string err = readText("resource//only_plain.png");
  EXPECT_NE(err.find("error: "), std::string::npos);
  EXPECT_NE(err.find("resource.qpk"), std::string::npos) << err;
  EXPECT_NE(err.find("only_plain.png"), std::string::npos) << err;
  EXPECT_EQ(err.find('\n'), std::string::npos);
}

TEST_F(ArchiveTest, WithoutAnArchiveThePlainFileIsReadInAnyCase) {
  makeDirs("Res/Deep");
  writeFile("Res/Deep/Pic.png", bytes("plain"));
  // Every part of the path is matched without regard to case: RES, DEEP and PIC.PNG must each find
  // their differently spelled name on disk.
  for (const char* p : {"Res//Deep/Pic.png", "res/deep/pic.png", "RES\\DEEP\\PIC.PNG"}) EXPECT_EQ(readText(p), "plain") << p;
  std::string err = readText("res//deep//gone.png");
  EXPECT_NE(err.find("res//deep//gone.png"), std::string::npos) << err;
  // A file that appears later is found, whatever was looked up before.
  writeFile("Res/Deep/GONE.png", bytes("arrived"));
  EXPECT_EQ(readText("res//deep//gone.png"), "arrived");
  // Linux lets a directory be opened for reading and fails only at the read, so an empty result
  // here could pass for an empty file.
  EXPECT_NE(readText("Res/Deep"), "") << "a directory is not a file";
  EXPECT_EQ(readText("Res/Deep").rfind("error: ", 0), 0u);
}

TEST_F(ArchiveTest, PrefixesAreTriedShortestFirstAndNonArchivesSkipped) {
  // s.qpk and s/t.qpk both cover s/t/z.bin: the shorter prefix wins.
  writeArchive("s.qpk", {{"t/z.bin", false, bytes("outer"), 0}});
  makeDirs("s");
  writeArchive("s/t.qpk", {{"z.bin", false, bytes("inner"), 0}});
  // Prefix s leaves t/z.bin to look up in s.qpk, and prefix s/t leaves z.bin in s/t.qpk. Both
  // entries exist, so only the order of the search decides.
  EXPECT_EQ(readText("s/t/z.bin"), "outer");
  // g.qpk is no archive (bad magic under both keys): g/r.qpk serves.
  closeUnusedArchives();
  writeFile("g.qpk", bytes("certainly not an archive, just text"));
  makeDirs("g");
  writeArchive("g/r.qpk", {{"x.bin", false, bytes("from g/r"), 0}});
  EXPECT_EQ(readText("g/r/x.bin"), "from g/r");
  // An archive whose table lies outside the file is passed over, and said so
  // when nothing else serves the path.
  std::vector<uint8_t> broken(64, 0);
  // The two magic bytes have to be right, or the file would be skipped as no archive before its
  // table is looked at.
  broken[0] = 'D';
  broken[1] = 'X';
  // The word at 12 is the offset of the table block; 0x10000 is 65536, far beyond this file of 64
  // bytes.
  put32(broken, 12, 0x10000);
  // Scrambling comes last, because the reader undoes it over the whole header before it sees the
  // magic and the offset.
  scrambleArchiveBytes(broken.data(), broken.size(), 0, archiveKeyFromString(KEY));
  writeFile("h.qpk", broken);
  makeDirs("h");
  writeFile("h/y.bin", bytes("plain y"));
  // A usable archive hides the plain folder, but one that cannot be read lets the plain file
  // through.
  EXPECT_EQ(readText("h/y.bin"), "plain y");
  std::string err = readText("h/none.bin");
  EXPECT_NE(err.find("h.qpk"), std::string::npos) << err;
  EXPECT_NE(err.find("table block"), std::string::npos) << err;
}

// The prefix that served last is tried before the search from the shortest, so m.qpk is not
// noticed at first. m/other.bin lies outside m/n and starts a new search, which moves the
// remembered prefix to m even though the entry is missing.
TEST_F(ArchiveTest, ThePreviousArchiveServesItsDirectoryAgain) {
  makeDirs("m");
  writeArchive("m/n.qpk", {{"k.bin", false, bytes("from m/n"), 0}});
  EXPECT_EQ(readText("m/n/k.bin"), "from m/n");
  writeArchive("m.qpk", {{"n/k.bin", false, bytes("from m"), 0}});
  EXPECT_EQ(readText("m//n//k.bin"), "from m/n"); // remembered prefix m/n
  EXPECT_EQ(readText("m/other.bin").rfind("error: ", 0), 0u); // found m.qpk, which lacks it
  EXPECT_EQ(readText("m/n/k.bin"), "from m");     // remembered prefix now m
}

TEST_F(ArchiveTest, ArchiveFileNamesIgnoreCase) {
  writeArchive("Resource.QPK", {{"a.bin", false, bytes("caseless"), 0}});
  EXPECT_EQ(readText("resource/a.bin"), "caseless");
  EXPECT_EQ(readText("RESOURCE/A.BIN"), "caseless");
}

TEST_F(ArchiveTest, ArchivesAreSharedAndCapped) {
  writeArchive("one.qpk", {{"f.bin", false, bytes("f"), 0}});
  std::string err;
  std::vector<int> handles;
  // All these handles are on one entry of one file, so they use up the resource limit while the
  // archive count stays at 1.
  for (int i = 0; i < MAX_OPEN_RESOURCES; ++i) {
    int h = openResource("one/f.bin", err);
    ASSERT_GE(h, 0) << i << ": " << err;
    handles.push_back(h);
  }
  EXPECT_EQ(openArchiveCount(), 1);
  EXPECT_LT(openResource("one/f.bin", err), 0);
  EXPECT_NE(err.find("too many"), std::string::npos) << err;
  // The handles have to go back first, or the open that follows would meet the limit again.
  for (int h : handles) closeResource(h);

  // More archive files than may be open: idle ones make room, one in use stays.
  int held = openResource("one/f.bin", err);
  ASSERT_GE(held, 0);
  // With one.qpk held, MAX_OPEN_ARCHIVES + 21 archives are wanted in all, so at least 21 times an
  // idle one must be closed.
  const int files = MAX_OPEN_ARCHIVES + 20;
  for (int i = 0; i < files; ++i)
    writeArchive("d" + std::to_string(i) + ".qpk", {{"f.bin", false, bytes(std::to_string(i)), 0}});
  for (int i = 0; i < files; ++i) {
    std::string p = "d" + std::to_string(i) + "/f.bin";
    // Each archive holds its own number, so an answer from the wrong one would show.
    ASSERT_EQ(readText(p.c_str()), std::to_string(i));
    ASSERT_LE(openArchiveCount(), MAX_OPEN_ARCHIVES);
  }
  char c = 0;
  // The handle was opened before all the others came and went; reading f proves that its archive
  // was not closed to make room.
  EXPECT_EQ(readResource(held, &c, 1), 1);
  EXPECT_EQ(c, 'f');
  closeResource(held);
}

TEST_F(ArchiveTest, PlainEntriesAreReadOnDemandAndReplacedArchivesReopened) {
  // Random bytes do not shrink and zeros do, so the two handles cover an entry stored plain and a
  // compressed one.
  std::vector<uint8_t> big = randomBytes(100000, 9), zeros(70000, 0);
  writeArchive("r.qpk", {{"big.bin", false, big, 0}, {"zeros.bin", false, zeros, 0}});
  std::string err;
  int a = openResource("r/big.bin", err), b = openResource("r/zeros.bin", err);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  EXPECT_EQ(resourceSize(a), 100000);
  EXPECT_EQ(resourceSize(b), 70000);
  // Replacing the archive does not disturb what is open.
  writeArchive("r.qpk", {{"big.bin", false, bytes("new"), 0}});
  std::vector<uint8_t> ga, gb;
  // 777 divides neither size, so both loops end on a short read: 128 full reads and 544 bytes for
  // big.bin, 90 full reads and 70 bytes for zeros.bin.
  uint8_t buf[777];
  for (int64_t n; (n = readResource(a, buf, sizeof buf)) > 0;) ga.insert(ga.end(), buf, buf + n);
  for (int64_t n; (n = readResource(b, buf, sizeof buf)) > 0;) gb.insert(gb.end(), buf, buf + n);
  EXPECT_TRUE(ga == big);
  EXPECT_TRUE(gb == zeros);
  closeResource(a);
  closeResource(b);
  // With the old handles closed, the same name must lead to the new file and not to the archive
  // opened earlier.
  EXPECT_EQ(readText("r/big.bin"), "new");
  EXPECT_EQ(readResource(a, buf, 1), -1); // a closed handle reads nothing
}

TEST_F(ArchiveTest, ExtensionAndKeySettings) {
  writeArchive("e.DXA", {{"x.bin", false, bytes("dxa"), 0}});
  // An empty extension and one of 64 letters both end up at dxa. Once qpk is set the same file is
  // no longer found, so dxa is a fallback and not an extra name that is tried each time.
  setArchiveExtension("");
  EXPECT_EQ(readText("e/x.bin"), "dxa");
  setArchiveExtension(std::string(64, 'q').c_str());
  EXPECT_EQ(readText("e/x.bin"), "dxa");
  setArchiveExtension("qpk");
  EXPECT_EQ(readText("e/x.bin").rfind("error: ", 0), 0u);

  writeArchive("k.qpk", {{"x.bin", false, bytes("keyed"), 0}}, "zyxwvu");
  EXPECT_EQ(readText("k/x.bin").rfind("error: ", 0), 0u); // not an archive under abcdef
  // The path failed just before under the other key; that failure must not be remembered once the
  // key changes.
  setArchiveKey("zyxwvu");
  EXPECT_EQ(readText("k/x.bin"), "keyed");

  // The built-in key is six lower-case letters. The environment variable is looked up at each
  // call, so setting and removing it takes effect at once.
  const char* builtIn = archiveKeySetting();
  ASSERT_EQ(std::strlen(builtIn), 6u);
  for (const char* p = builtIn; *p; ++p) EXPECT_TRUE(std::islower(uint8_t(*p)));
  setenv("FENNROW_ARCHIVE_KEY", "qwerty", 1);
  EXPECT_STREQ(archiveKeySetting(), "qwerty");
  // Other tests take their key from archiveKeySetting, so the variable must not outlive this one.
  unsetenv("FENNROW_ARCHIVE_KEY");
  EXPECT_STREQ(archiveKeySetting(), builtIn);
}

TEST_F(ArchiveTest, DamagedEntryFailsWithOneLineAndTheRestStillLoads) {
  std::vector<ArchiveBuildItem> items = {{"good.bin", false, bytes("good"), 0},
                                         {"zeros.bin", false, std::vector<uint8_t>(9000, 0), 0}};
  ArchiveBuildOptions opt;
  // Left unscrambled, the image can be read and patched at known offsets; it is scrambled by hand
  // once the damage is done.
  opt.scramble = false;
  std::vector<uint8_t> img;
  std::string err;
  ASSERT_TRUE(buildArchive(items, opt, img, err));
  // Entries: root, good.bin, zeros.bin. Break the compressed stream's distance.
  size_t entry = get32(img, 12) + get32(img, 16) + 2 * 44;
  // Entries are 44 bytes long, so 2 * 44 skips the root and good.bin. The entry must be
  // compressed, as one stored plain has no back reference to break.
  ASSERT_NE(get32(img, entry + 40), ARCHIVE_STORED_PLAIN);
  // The word at 8 is where the data begins and the one at entry + 32 is the entry's place within
  // it.
  size_t block = get32(img, 8) + get32(img, entry + 32);
  // Point the first back reference far before the start of the output.
  uint8_t esc = img[block + 8];
  // Byte 8 of the block is the escape and the stream starts at byte 9. The search for the first
  // escape ends because zeros.bin is known to be compressed.
  size_t at = block + 9;
  while (img[at] != esc) ++at;
  // Codes from the escape's value up are stored one higher, so a code never looks like the escape.
  // With escape 5, a stored 6 means 5 and a stored 4 stays 4.
  uint8_t code = img[at + 1] > esc ? uint8_t(img[at + 1] - 1) : img[at + 1];
  // Bit 4 of the code announces one more length byte ahead of the distance, so the distance starts
  // at at + 3 when it is set and at + 2 when not.
  img[at + 2 + ((code & 4) ? 1 : 0)] = 0xFF;
  scrambleArchiveBytes(img.data(), img.size(), 0, archiveKeyFromString(KEY));
  writeFile("z.qpk", img);
  std::string line = readText("z/zeros.bin");
  // Had the read succeeded, the line would be 9000 zero bytes, so the failure message shows just
  // 40.
  ASSERT_EQ(line.rfind("error: ", 0), 0u) << line.substr(0, 40);
  EXPECT_NE(line.find("z.qpk: zeros.bin: "), std::string::npos) << line;
  EXPECT_EQ(line.find('\n'), std::string::npos);
  EXPECT_EQ(readText("z/good.bin"), "good");
}

TEST_F(ArchiveTest, ImagesAndSoundsDecodeFromAnArchive) {
  std::vector<uint32_t> pixels;
  std::vector<int16_t> samples;
  writeArchive("resource.qpk", {{"pic.png", false, makePng(64, 48, &pixels), 0},
                                {"chime.wav", false, makeWav(8000, &samples), 0}});
  std::vector<uint8_t> data;
  std::string err;
  ASSERT_TRUE(readResourceFile("resource//pic.png", data, err)) << err;
  // SDL reads straight from data without copying it, so the vector must stay unchanged until the
  // picture is decoded. The 1 makes the loader close the stream.
  SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(data.data(), int(data.size())), 1);
  ASSERT_NE(s, nullptr) << IMG_GetError();
  // RGBA32 fixes the byte order in memory on every machine, which lets the rows be compared as
  // bytes.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  ASSERT_NE(rgba, nullptr);
  ASSERT_EQ(rgba->w * rgba->h, int(pixels.size()));
  // Rows are compared one by one because a surface's pitch may be wider than w * 4.
  for (int y = 0; y < rgba->h; ++y)
    ASSERT_EQ(std::memcmp(static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, &pixels[size_t(y) * rgba->w],
                          size_t(rgba->w) * 4), 0) << "row " << y;
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(s);

  ASSERT_TRUE(readResourceFile("resource\\chime.wav", data, err)) << err;
  SDL_AudioSpec format;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(data.data(), int(data.size())), 1, &format, &buf, &len), nullptr)
      << SDL_GetError();
  EXPECT_EQ(format.freq, 22050);
  // Samples are 16 bits wide, so the length in bytes is twice their number.
  ASSERT_EQ(len, samples.size() * 2);
  EXPECT_EQ(std::memcmp(buf, samples.data(), len), 0);
  SDL_FreeWAV(buf);
}

} // namespace

// The start-up check: something at the archive's name that is no readable
// file fails it, unless the plain folder serves; so does an archive cut short.
TEST_F(ArchiveTest, TheStartUpCheckRefusesAnArchiveThatCannotServe) {
  struct Case {
    const char* name;
    // A plain function pointer takes only lambdas without captures, so the cases work through
    // relative names in the test's folder.
    void (*make)();
    bool folder; // a plain resource/ folder beside it
    const char* expected; // "" when the check passes
  } cases[] = {
      {"no archive", [] {}, false, ""},
      {"a good archive", [] { writeArchive("resource.qpk", {{"a.bin", false, bytes("aaaa"), 0}}); }, false, ""},
      {"a folder", [] { ASSERT_EQ(mkdir("resource.qpk", 0755), 0); }, false, "resource.qpk is a folder, not a file"},
      {"a folder beside the plain folder", [] { ASSERT_EQ(mkdir("resource.qpk", 0755), 0); }, true, ""},
      {"a pipe", [] { ASSERT_EQ(mkfifo("resource.qpk", 0644), 0); }, false,
       "resource.qpk is not a regular file (a pipe, socket or device)"},
      {"a dangling link", [] { ASSERT_EQ(symlink("gone.qpk", "resource.qpk"), 0); }, false,
       "resource.qpk does not exist"},
      {"cut short",
       [] {
         // Without compression the archive is longer than its 4000 bytes of data, so truncating to
         // 3000 really cuts it. Compressed, the run of one letter would be far shorter, and
         // truncate would lengthen the file instead.
         writeArchive("resource.qpk", {{"a.bin", false, std::vector<uint8_t>(4000, 'a'), 0}}, KEY, false);
         ASSERT_EQ(truncate("resource.qpk", 3000), 0);
       },
       false, "resource.qpk: table block outside the archive"},
  };
  // Opening a pipe for reading normally waits for a writer, so a reader that opened whatever it
  // found would hang in that case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Idle archives are closed before the files are removed, so no case is answered by the archive
    // of the one before.
    closeUnusedArchives();
    ASSERT_EQ(std::system("rm -rf resource.qpk resource"), 0);
    if (c.folder) ASSERT_EQ(mkdir("resource", 0755), 0);
    c.make();
    std::string err;
    EXPECT_EQ(checkArchiveFor("resource", err), c.expected[0] == '\0');
    // The whole message is compared, so a check that passes must also leave err empty.
    EXPECT_EQ(err, c.expected);
    // Whatever stands there, a load under it answers at once.
    EXPECT_EQ(readText("resource//none.png").rfind("error: ", 0), 0u);
  }
}
