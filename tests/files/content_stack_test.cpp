// The content stack: content names in the form the game writes them resolve
// to the topmost pack holding them, else to the content root; a pack folder
// refuses what would let a pack read outside itself.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "files/content_stack.h"
#include "files/file_read.h"

namespace fs = std::filesystem;

namespace {

// Gives an empty folder. The process id keeps test runs at the same time apart, and removing the
// folder first clears what an aborted run with the same id left behind.
fs::path freshDir(const std::string& name) {
  fs::path d = fs::temp_directory_path() / ("fennrow-stack-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

// Creates the missing parent folders first. The stream is a temporary, closed at the end of its
// statement, so the file is complete when put returns. Binary mode keeps the byte count equal to
// the text's length.
void put(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// Builds a pack from a real folder by running the listing under test. A refused folder fails the
// test with its first problem, but the pack is still returned.
ContentPack folderPack(const fs::path& dir, const std::string& id) {
  ContentPack p;
  p.info.id = id;
  p.path = dir.string();
  std::vector<std::string> problems;
  EXPECT_TRUE(listFolderPack(p.path, p.files, problems)) << (problems.empty() ? "" : problems[0]);
  return p;
}

// Both texts must stand in the same problem, so a file's name and the reason can't be matched from
// two different messages.
bool mentions(const std::vector<std::string>& problems, const std::string& a, const std::string& b) {
  for (const std::string& p : problems)
    if (p.find(a) != std::string::npos && p.find(b) != std::string::npos) return true;
  return false;
}

class ContentStackTest : public testing::Test {
protected:
  // The stack is global; emptying it keeps a pack whose folder is already deleted from serving
  // names to the next test.
  void TearDown() override { setContentStack({}); }
};

} // namespace

// An accepted name loses its doubled separators and "." parts, gets forward slashes and goes to
// lower case. A ".." is refused wherever it stands, even in "map\..\x", which would not leave the
// folder. A leading separator and an empty name are refused too.
TEST(ContentNameKey, FoldsTheGamesSeparatorsAndCaseAndRefusesWhatClimbsOut) {
  struct Case {
    const char* name;
    const char* key; // nullptr: not taken
  } cases[] = {
      {"map//map0-3.csv", "map/map0-3.csv"},
      {"resource\\D_Life.PNG", "resource/d_life.png"},
      {"./danjonConv//telop//telop00.qpk", "danjonconv/telop/telop00.qpk"},
      {"resource/./c_help.png", "resource/c_help.png"},
      {"../map/map0-0.csv", nullptr},
      {"map/../../etc/passwd", nullptr},
      {"map\\..\\x", nullptr},
      {"/etc/passwd", nullptr},
      {"\\etc", nullptr},
      {"", nullptr},
      {"//", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string key;
    EXPECT_EQ(contentNameKey(c.name, key), c.key != nullptr);
    // The key is compared only for names that are taken; a refused name promises nothing about it.
    if (c.key) EXPECT_EQ(key, c.key);
  }
}

TEST_F(ContentStackTest, TheTopmostPackHoldingANameServesItAndTheContentRootTheRest) {
  const fs::path root = freshDir("order");
  put(root / "low/map/map0-0.csv", "low floor");
  put(root / "low/conv/Chara01.qpk", "low talk");
  // Written in other letters than the copy in low, so it can only win if both names fold to the
  // same key.
  put(root / "high/Map/MAP0-0.csv", "high floor");
  // The order sets the rank: low gets index 0 and high, coming later, index 1 and the upper place.
  setContentStack({folderPack(root / "low", "low"), folderPack(root / "high", "high")});

  struct Case {
    const char* name;
    int pack;
    const char* text;
  } cases[] = {
      {"map//map0-0.csv", 1, "high floor"}, // both hold it: the later one wins
      {"conv//chara01.QPK", 0, "low talk"},  // only the lower one
      {"map\\map0-0.csv", 1, "high floor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ContentSource s = resolveContentName(c.name);
    EXPECT_EQ(s.pack, c.pack);
    std::string text;
    FileReadError e;
    ASSERT_TRUE(readContentText(c.name, 1024, text, &e)) << describeFileReadError(e);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(contentFileShownAs(c.name), s.path);
    std::FILE* f = openContentForReading(c.name, &e);
    ASSERT_NE(f, nullptr);
    // Zero-filled, and the read below leaves the last byte alone, so the text stays terminated for
    // the string comparison.
    char buf[32] = {};
    EXPECT_EQ(std::fread(buf, 1, sizeof buf - 1, f), std::strlen(c.text));
    std::fclose(f);
    EXPECT_STREQ(buf, c.text);
  }
  // No pack holds it: served as asked, relative to the working folder.
  const ContentSource base = resolveContentName("map//result.csv");
  // -1 stands for the content root. The path comes back exactly as asked, doubled slash included.
  EXPECT_EQ(base.pack, -1);
  EXPECT_EQ(base.path, "map//result.csv");
  EXPECT_TRUE(contentPackOn("low"));
  EXPECT_FALSE(contentPackOn("ja"));

  // Off again: every name is the content root's.
  setContentStack({});
  EXPECT_EQ(resolveContentName("map//map0-0.csv").pack, -1);
  EXPECT_EQ(resolveContentName("map//map0-0.csv").path, "map//map0-0.csv");
  fs::remove_all(root);
}

TEST_F(ContentStackTest, ANameThatClimbsOutIsNeverLookedUpInAPack) {
  const fs::path root = freshDir("climb");
  put(root / "pack/map/map0-0.csv", "pack floor");
  setContentStack({folderPack(root / "pack", "pack")});
  // Only a name of the pack's own form is looked up in it; "../" and
  // absolute names are the caller's, read as given.
  for (const char* name : {"map/../map/map0-0.csv", "../pack/map/map0-0.csv"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(resolveContentName(name).pack, -1);
  }
  const std::string abs = (root / "pack/map/map0-0.csv").string();
  // The file does lie in the pack, yet an absolute path goes past the stack and comes back
  // unchanged.
  EXPECT_EQ(resolveContentName(abs.c_str()).path, abs);
  fs::remove_all(root);
}

TEST(ListFolderPack, RefusesLinksOutNonFilesAndANameTwiceNamingEachFile) {
  const fs::path root = freshDir("refuse");
  const fs::path pack = root / "pack";
  put(pack / "pack.ini", "id=pack\n");
  put(pack / "map/map0-0.csv", "floor");
  put(root / "outside.txt", "not the pack's");
  // A link inside the pack is one of its files; one out of it is refused.
  fs::create_symlink("map0-0.csv", pack / "map/map0-1.csv");
  {
    std::map<std::string, std::string> files;
    std::vector<std::string> problems;
    ASSERT_TRUE(listFolderPack(pack.string(), files, problems)) << problems[0];
    // pack.ini, the floor and the link, which is listed under its own name and not under its
    // target's.
    EXPECT_EQ(files.size(), 3u);
    EXPECT_EQ(files["map/map0-1.csv"], "map/map0-1.csv");
  }
  fs::create_symlink(root / "outside.txt", pack / "map/map0-2.csv");
  // Relative to the link's own folder: two steps up from pack/map is the root, outside the pack.
  fs::create_symlink("../../outside.txt", pack / "map/map0-3.csv");
  // A link to a folder is refused as a whole, with one problem for the link and none for the files
  // behind it.
  fs::create_symlink(root, pack / "conv");
  fs::create_symlink("nowhere", pack / "map/map0-4.csv");
  // A pipe has a name like a file, but opening it to read could wait forever for a writer, so the
  // listing has to go by its type.
  ASSERT_EQ(mkfifo((pack / "map/map0-5.csv").c_str(), 0600), 0);
  // On a file system that tells case apart this is a second file, but its key folds to
  // map/map0-0.csv, which is already taken.
  put(pack / "MAP/Map0-0.csv", "the same name in other letters");
  std::map<std::string, std::string> files;
  std::vector<std::string> problems;
  EXPECT_FALSE(listFolderPack(pack.string(), files, problems));
  EXPECT_TRUE(mentions(problems, "map/map0-2.csv", "leads out of the pack"));
  EXPECT_TRUE(mentions(problems, "map/map0-3.csv", "leads out of the pack"));
  EXPECT_TRUE(mentions(problems, "/conv", "leads out of the pack"));
  EXPECT_TRUE(mentions(problems, "map/map0-4.csv", "a link to nothing"));
  EXPECT_TRUE(mentions(problems, "map/map0-5.csv", "not a regular file"));
  EXPECT_TRUE(mentions(problems, "Map0-0.csv", "names the same file as"));
  // One problem for each of the six bad entries. The listing doesn't stop at the first, and the
  // link that stays inside adds none.
  EXPECT_EQ(problems.size(), 6u);
  fs::remove_all(root);
}

TEST_F(ContentStackTest, WithoutTheArchiveReaderAnArchivePacksEntryFailsAsAValue) {
  ContentPack p;
  p.info.id = "arch";
  p.kind = PACK_ARCHIVE;
  p.path = "/nonexistent/arch.qpk";
  p.files["map/map0-0.csv"] = "map/map0-0.csv";
  setContentStack({p});
  // With no reader set, nothing can open an archive's entry. Reading must then report an error and
  // opening must give null.
  setPackEntryReader(nullptr);
  std::vector<uint8_t> out;
  FileReadError e;
  EXPECT_FALSE(readContentFile("map//map0-0.csv", 1024, out, &e));
  EXPECT_NE(e.failure, FILE_READ_OK);
  EXPECT_EQ(openContentForReading("map//map0-0.csv", &e), nullptr);
  // An entry has no path of its own on disk, so it is shown as the archive's path, a colon and the
  // entry's name.
  EXPECT_EQ(contentFileShownAs("map//map0-0.csv"), "/nonexistent/arch.qpk:map/map0-0.csv");
}

TEST(PacksInFolder, FindsFoldersAndArchivesByNameAndPassesOverTheRest) {
  const fs::path root = freshDir("places");
  fs::create_directories(root / "packs/b-pack");
  put(root / "packs/a.QPK", "x");
  put(root / "packs/readme.txt", "about the packs");
  fs::create_directories(root / "packs/.hidden");
  const std::vector<PackPlace> found = packsInFolder((root / "packs").string());
  ASSERT_EQ(found.size(), 2u);
  // Found by its ending in spite of the capitals, and the ending is left off the stem. The results
  // come in name order, so a stands before b-pack.
  EXPECT_EQ(found[0].stem, "a");
  EXPECT_EQ(found[0].kind, PACK_ARCHIVE);
  EXPECT_EQ(found[1].stem, "b-pack");
  EXPECT_EQ(found[1].kind, PACK_FOLDER);
  // A folder that doesn't exist counts as one without packs, not as an error.
  EXPECT_TRUE(packsInFolder((root / "none").string()).empty());
  fs::remove_all(root);
}
