// Escape asks before the game ends, played on the default content through the
// real game: on the title, in the town, in a dungeon and over a conversation.
// No goes on from exactly the frame the game would have shown without the
// question; Yes ends the game with status 0 and the save as it was.
#include "support/fixtures.h"
#include "support/story_runner.h"

#include <gtest/gtest.h>

#include <cstring>
#include <regex>

namespace fs = std::filesystem;

namespace {

const fs::path CONTENT = fs::path(FENNROW_BINARY_DIR) / "content";
const fs::path SHOTS = fs::path(FENNROW_BINARY_DIR) / "quit-shots";

// Escape, a read with nothing held, and Escape again: the second press answers.
const std::string ESCAPE_TWICE = "1 esc\n1\n1 esc\n500\n";

struct Place {
  const char* name;
  bool savedFirst;    // a new game is saved before the run, which continues it
  std::string script; // from the prologue to a frame where the game waits
  const char* loss;   // the line under "Quit Fennrow?"
};

std::vector<Place> places() {
  using namespace story;
  // The mason's first talk, its first page typed out and waiting.
  const std::string talk = CONTINUE_TO_TOWN + "1 z\n40\n1 down\n40\n1 z\n40\n1 z\n400\n";
  return {
      {"title", false, TO_TITLE_MENU + "5\n", nullptr},
      {"town-unsaved", false, NEW_GAME_TO_TOWN + "5\n", "This game has not been saved yet: all of it is lost."},
      {"town-saved", true, CONTINUE_TO_TOWN + "5\n", "Nothing is lost: the game is saved."},
      {"dungeon", true, CONTINUE_TO_TOWN + toDungeon() + ARRIVAL + "5\n",
       "This expedition is lost: its 0 coins and any treasure found on it. The save stays as it was."},
      // The talk has begun: what it changes is not saved until the town saves.
      {"conversation", true, talk, "What you did since the last save is lost."},
  };
}

// A root with the default content and, when asked, a saved new game in which
// the mason has joined.
fs::path prepare(const Place& p) {
  fs::path data = fixtures::tempDir(std::string("quit-") + p.name) / "data";
  fixtures::linkContent(CONTENT, data);
  if (p.savedFirst) {
    EXPECT_EQ(fixtures::runReplay(data, story::NEW_GAME_TO_TOWN + story::SAVE_AND_QUIT).status, 0);
    std::string save = fixtures::readFile(data / "savedata/save.sav");
    EXPECT_EQ(save.size(), 1580u);
    int32_t joined = 1;
    std::memcpy(save.data() + 996 + 48, &joined, 4);
    std::ofstream(data / "savedata/save.sav", std::ios::binary) << save;
  }
  return data;
}

int readsOf(const std::string& output) {
  std::smatch m;
  return std::regex_search(output, m, std::regex(R"(reads=(\d+))")) ? std::stoi(m[1]) : -1;
}

std::string saveOf(const fs::path& data) {
  return fs::exists(data / "savedata/save.sav") ? fixtures::readFile(data / "savedata/save.sav") : "(none)";
}

} // namespace

TEST(QuitQuestion, NoGoesOnWhereItWasAndYesEndsWithTheSaveAsItWas) {
  ASSERT_TRUE(fs::exists(CONTENT / "conv/Chara01.qpk"));
  fs::create_directories(SHOTS);
  for (const Place& p : places()) {
    SCOPED_TRACE(p.name);
    fs::path data = prepare(p);
    const std::string saveBefore = saveOf(data);
    const fs::path plain = SHOTS / (std::string(p.name) + "-plain.png");
    const fs::path window = SHOTS / (std::string(p.name) + "-window.png");
    const fs::path afterNo = SHOTS / (std::string(p.name) + "-after-no.png");

    // The frame after one more read with nothing held...
    auto without = fixtures::runReplay(data, p.script + "1\nshot " + plain.string() + "\nclose\n");
    ASSERT_TRUE(fs::exists(plain)) << without.errors;
    ASSERT_EQ(saveOf(data), saveBefore);
    // ...is the frame after Escape, the question, and No by cancel.
    auto asked = fixtures::runReplay(data, p.script + "1 esc\n2\nshot " + window.string() + "\n1 x\n1\nshot " +
                                               afterNo.string() + "\n" + ESCAPE_TWICE);
    EXPECT_EQ(asked.status, 0);
    EXPECT_NE(asked.output.find("exit=0"), std::string::npos) << asked.output;
    std::string question = std::string("fennrow: Quit Fennrow?") + (p.loss ? std::string("\n") + p.loss : "") + " [Yes/No]";
    EXPECT_NE(asked.errors.find(question), std::string::npos) << asked.errors;
    ASSERT_TRUE(fs::exists(afterNo));
    EXPECT_EQ(fixtures::readFile(afterNo), fixtures::readFile(plain)) << "No goes on from the same frame";
    EXPECT_NE(fixtures::readFile(window), fixtures::readFile(plain)) << "the question is on screen";
    EXPECT_EQ(saveOf(data), saveBefore) << "Yes leaves the save as it was";
  }
}

// Decide on No, the cursor's first place, goes on; left and decide on Yes
// ends the game at that read.
TEST(QuitQuestion, DecideAnswersTheChoiceUnderTheCursor) {
  Place title = places()[0];
  fs::path data = prepare(title);
  const int base = readsOf(fixtures::runReplay(data, title.script + "close\n").output) - 1;
  ASSERT_GT(base, 0);
  auto no = fixtures::runReplay(data, title.script + "1 esc\n2\n1 z\n3\nclose\n");
  EXPECT_EQ(readsOf(no.output), base + 7 + 1) << "the game went on to the close";
  auto yes = fixtures::runReplay(data, title.script + "1 esc\n2\n1 left\n1\n1 z\n500\n");
  EXPECT_EQ(yes.status, 0);
  EXPECT_EQ(readsOf(yes.output), base + 6) << "the game ended on the press of decide";
}
