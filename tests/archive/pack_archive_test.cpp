// A pack that is one archive: its entries are content names, served over the
// content root's own files and archive to the resource reader and to the
// game's loaders alike; a damaged one is refused when it is listed.
#include <gtest/gtest.h>

#include <cstring>

#include "archive/archive.h"
#include "archive/archive_format.h"
#include "archive/pack_archive.h"
#include "archive_fixtures.h"
#include "files/content_stack.h"
#include "files/file_read.h"

namespace {

std::vector<uint8_t> bytesOf(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Uses the same setting that SetUp hands to the reader, so both sides agree even when the
// environment overrides the key. EXPECT is used because ASSERT cannot stand in a function that
// returns a value.
std::vector<uint8_t> packArchive(const std::vector<ArchiveBuildItem>& items) {
  ArchiveBuildOptions opt;
  opt.key = archiveKeyFromString(archiveKeySetting());
  std::vector<uint8_t> out;
  std::string err;
  EXPECT_TRUE(buildArchive(items, opt, out, err)) << err;
  return out;
}

// Fills in only path and data; the other fields keep their defaults.
ArchiveBuildItem item(const std::string& path, const std::vector<uint8_t>& data) {
  ArchiveBuildItem i;
  i.path = path;
  i.data = data;
  return i;
}

class PackArchiveTest : public testing::Test {
protected:
  void SetUp() override {
    setArchiveExtension("qpk");
    setArchiveKey(archiveKeySetting());
    installPackArchiveReader();
  }
  // The content stack belongs to the whole process. It is emptied first and the idle archives
  // closed next, all before dir is destroyed.
  void TearDown() override {
    setContentStack({});
    closeUnusedArchives();
  }
  TempDir dir;
};

// Both strings must occur in the same problem; finding them in two different ones does not count.
bool anyMentions(const std::vector<std::string>& problems, const std::string& a, const std::string& b) {
  for (const std::string& p : problems)
    if (p.find(a) != std::string::npos && p.find(b) != std::string::npos) return true;
  return false;
}

} // namespace

TEST_F(PackArchiveTest, ItsEntriesWinOverTheContentRootsArchiveForPicturesAndData) {
  // Makes the temporary folder the content root, so relative names are looked up there while the
  // pack is named by its full path.
  ChangeDir in(dir.path);
  // The content root: its own resource.qpk with two pictures, and a map.
  const std::vector<uint8_t> basePicture = makePng(4, 4), packPicture = makePng(8, 2);
  // The pictures differ in size, 4 by 4 against 8 by 2, so comparing bytes shows which archive
  // answered.
  writeFile("resource.qpk", packArchive({item("d_life.png", basePicture), item("c_help.png", basePicture)}));
  makeDirs("map");
  writeFile("map/map0-0.csv", bytesOf("base floor\n"));
  // The pack: one of the pictures and the map, compressed where it pays.
  const std::vector<uint8_t> script = randomBytes(5000, 7);
  makeDirs("packs");
  writeFile("packs/mine.qpk", packArchive({item("pack.ini", bytesOf("id=mine\n")),
                                           item("resource/D_LIFE.png", packPicture),
                                           item("map/map0-0.csv", bytesOf("pack floor\n")),
                                           item("conv/Chara01.qpk", script)}));
  ContentPack p;
  p.kind = PACK_ARCHIVE;
  p.path = dir.path + "/packs/mine.qpk";
  p.info.id = "mine";
  std::vector<std::string> problems;
  // The message is evaluated only when listing fails, so problems[0] relies on a failure reporting
  // at least one problem.
  ASSERT_TRUE(listPackArchive(p.path, p.files, problems)) << problems[0];
  EXPECT_EQ(p.files.size(), 4u);
  // Names are keyed in lower case while the value keeps the archive's own spelling, so any case
  // finds the entry and its stored name is still known.
  EXPECT_EQ(p.files["resource/d_life.png"], "resource/D_LIFE.png");
  // The braces copy p, so its file list has to be complete by now.
  setContentStack({p});

  std::vector<uint8_t> got;
  std::string err;
  ASSERT_TRUE(readResourceFile("resource//d_life.png", got, err)) << err;
  EXPECT_EQ(got, packPicture);
  ASSERT_TRUE(readResourceFile("resource\\c_help.png", got, err)) << err;
  EXPECT_EQ(got, basePicture) << "what the pack does not hold comes from the content root's archive";

  FileReadError e;
  ASSERT_TRUE(readContentFile("map//map0-0.csv", 1024, got, &e)) << describeFileReadError(e);
  EXPECT_EQ(got, bytesOf("pack floor\n"));
  // A stream over an entry rewinds, as the script reader needs.
  std::FILE* f = openContentForReading("conv//Chara01.qpk", &e);
  ASSERT_NE(f, nullptr);
  for (int pass = 0; pass < 2; ++pass) {
    // One byte more than the script: a read of exactly 5000 out of 5001 shows that the stream ends
    // where the entry does.
    std::vector<uint8_t> read(script.size() + 1);
    EXPECT_EQ(std::fread(read.data(), 1, read.size(), f), script.size());
    read.resize(script.size());
    EXPECT_EQ(read, script);
    std::rewind(f);
  }
  std::fclose(f);
  // The entry is 11 bytes long, within the cap of 1024 above but over this cap of 4.
  EXPECT_FALSE(readContentFile("map//map0-0.csv", 4, got, &e)) << "the cap holds for an entry too";
  EXPECT_EQ(e.failure, FILE_READ_TOO_LARGE);

  // Off: the content root's own again.
  setContentStack({});
  ASSERT_TRUE(readResourceFile("resource//d_life.png", got, err)) << err;
  EXPECT_EQ(got, basePicture);
}

TEST_F(PackArchiveTest, ADamagedOrForeignArchiveIsRefusedNamingIt) {
  // The random map does not compress, so the archive stays above 20000 bytes and half of it still
  // has a full header.
  std::vector<uint8_t> whole = packArchive({item("pack.ini", bytesOf("id=cut\n")), item("map/map0-0.csv", randomBytes(20000, 3))});
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* says;
  } cases[] = {
      {"cut.qpk", std::vector<uint8_t>(whole.begin(), whole.begin() + whole.size() / 2), "cut.qpk"},
      {"garbage.qpk", randomBytes(3000, 9), "not an archive"},
      {"empty.qpk", {}, "empty.qpk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.path + "/" + c.name;
    writeFile(path, c.bytes);
    std::map<std::string, std::string> files;
    std::vector<std::string> problems;
    // A refusal leaves the file list empty as well, so no half-read listing can reach a pack.
    EXPECT_FALSE(listPackArchive(path, files, problems));
    EXPECT_TRUE(files.empty());
    ASSERT_FALSE(problems.empty());
    // For cut.qpk and empty.qpk the second string is already part of the path, so only the garbage
    // case pins down the reason given.
    EXPECT_TRUE(anyMentions(problems, path, c.says)) << problems[0];
  }
}
