#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "platform/frame_pacing.h"
#include "platform/platform.h"
#include "support/fixtures.h"

namespace fs = std::filesystem;

// The kit starts once for the suite, so sounds left by an earlier test are deleted before each new
// one.
class KitSound : public ::testing::Test {
protected:
  static void SetUpTestSuite() { startHeadlessKit(); }
  void SetUp() override {
    root = fixtures::tempDir("sound");
    fs::current_path(root);
    deleteAllSounds();
  }
  fs::path root;
};

TEST_F(KitSound, SoundsPlayForTheirLengthOnVirtualTime) {
  fixtures::writeWav(root / "resource/beep.wav", 200);
  int s = loadSound("resource//beep.wav");
  ASSERT_NE(s, -1);
  EXPECT_NEAR(soundLengthMillis(s), 200, 2);
  EXPECT_EQ(isSoundPlaying(s), 0);
  playSound(s, PLAY_BACKGROUND, 1);
  EXPECT_EQ(isSoundPlaying(s), 1);
  // The sound lasts 200 ms: after 150 it still plays, and after 150 + 60 = 210 it has ended.
  sleepMillis(150);
  EXPECT_EQ(isSoundPlaying(s), 1);
  sleepMillis(60);
  EXPECT_EQ(isSoundPlaying(s), 0);
  playSound(s, PLAY_LOOP, 1);
  // 5000 ms is 25 times the sound's length, so a loop that ran only once would have ended long
  // before.
  sleepMillis(5000);
  EXPECT_EQ(isSoundPlaying(s), 1) << "a loop plays until stopped";
  stopSound(s);
  EXPECT_EQ(isSoundPlaying(s), 0);
  int before = nowMillis();
  playSound(s, PLAY_BLOCKING, 1);
  EXPECT_NEAR(nowMillis() - before, 200, 2) << "a blocking play returns when the sound has ended";
  EXPECT_EQ(isSoundPlaying(s), 0);
}

TEST_F(KitSound, BadAndFreedSoundHandles) {
  EXPECT_EQ(isSoundPlaying(-1), -1);
  EXPECT_EQ(stopSound(-1), -1);
  EXPECT_EQ(playSound(-1, PLAY_LOOP, 1), -1);
  EXPECT_EQ(loadSound("resource/none.wav"), -1);
  fixtures::writeWav(root / "resource/a.wav", 50);
  int s = loadSound("resource/a.wav");
  playSound(s, PLAY_LOOP, 1);
  deleteAllSounds();
  // Deleting a looping sound makes its handle invalid, which reads as -1, and not merely stopped,
  // which reads as 0. The next line shows that loading the same file again does not revive the old
  // number.
  EXPECT_EQ(isSoundPlaying(s), -1);
  EXPECT_NE(loadSound("resource/a.wav"), s);
}

TEST(KitTime, VirtualClockAdvancesPerFrameAndSleep) {
  startHeadlessKit();
  int t0 = nowMillis();
  for (int i = 0; i < 60; ++i) presentFrame();
  // A frame is 16.67 ms, not a whole number. Adding 16 each time would give 960 and 17 would give
  // 1020, so the clock has to carry the fraction to land exactly on 1000.
  EXPECT_EQ(nowMillis() - t0, 1000) << "60 frames are one second";
  sleepMillis(16);
  EXPECT_EQ(nowMillis() - t0, 1016);
}

TEST(KitRandom, SeededAndInRange) {
  seedRandom(7);
  std::vector<int> a;
  for (int i = 0; i < 50; ++i) a.push_back(randomUpTo(9));
  seedRandom(7);
  std::set<int> seen;
  for (int i = 0; i < 50; ++i) {
    int r = randomUpTo(9);
    // Seeding again with the same number must repeat the sequence draw by draw; the set then shows
    // that both ends of 0 to 9 turn up in it.
    EXPECT_EQ(r, a[i]);
    seen.insert(r);
  }
  EXPECT_EQ(*seen.begin(), 0);
  EXPECT_EQ(*seen.rbegin(), 9) << "the upper bound is included";
  // A bound of zero or below gives 0, so callers need not check it first.
  EXPECT_EQ(randomUpTo(0), 0);
  EXPECT_EQ(randomUpTo(-3), 0);
}

TEST(FramePacing, SoftwarePacingWhenTheDisplayCannotPace) {
  struct Case {
    // Vsync can pace the game at 60 Hz, and 59 is accepted as well. Faster or slower displays, a
    // rate of 0, or vsync switched off call for software pacing.
    int vsync, hz, software;
  } cases[] = {{1, 60, 0}, {1, 59, 0}, {1, 144, 1}, {1, 120, 1}, {1, 0, 1}, {0, 60, 1}, {1, 50, 1}};
  for (const Case& c : cases) EXPECT_EQ(pacingNeedsSoftware(c.vsync, c.hz), c.software) << c.vsync << " " << c.hz;
}

TEST(FramePacing, SoftwarePacerHoldsSixtyPerSecondWithoutCatchingUp) {
  FramePacer p;
  pacerStart(&p, 0, 144);
  double now = 1000;
  double total = 0;
  for (int i = 0; i < 60; ++i) {
    double wait = pacerWaitBeforePresent(&p, now);
    // The test plays the part of the clock: it adds the wait it was told to make plus 1 ms for
    // presenting. The pacer must take that 1 ms off its next wait, or 60 frames would drift 60 ms
    // too long.
    now += wait + 1; // presenting takes 1 ms
    total += wait;
  }
  EXPECT_NEAR(now - 1000, 1000, 20) << "60 presents take one second";
  // After a long stall the pacer starts afresh instead of rushing frames.
  now += 500;
  EXPECT_EQ(pacerWaitBeforePresent(&p, now), 0);
  // The fresh start makes the stalled moment the new base. One millisecond later, 16.67 - 1 =
  // 15.67 ms of the frame are left.
  EXPECT_NEAR(pacerWaitBeforePresent(&p, now + 1), 1000.0 / 60 - 1, 0.01);
}

TEST(FramePacing, VsyncThatDoesNotWaitFallsBackToSoftware) {
  FramePacer p;
  pacerStart(&p, 1, 60);
  EXPECT_EQ(p.software, 0);
  int switched = 0;
  // Intervals of 1 ms cannot come from a display at 60 Hz that really waits. The |= keeps the
  // switch whichever of the 30 calls reports it.
  for (int i = 0; i < 30; ++i) switched |= pacerObserveInterval(&p, 1.0);
  EXPECT_EQ(switched, 1);
  EXPECT_EQ(p.software, 1);
  FramePacer ok;
  pacerStart(&ok, 1, 60);
  // Intervals close to the true 16.67 ms must never cause the switch, however many are seen.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(pacerObserveInterval(&ok, 16.7), 0);
  EXPECT_EQ(ok.software, 0);
}

// MP3s are not decoded at load, yet their length is what the mixer decodes
// them to, so a tune hands over on the same frame as when decoded whole.
// An MP3 lasts what its stream plays: with the encoder's header, exactly the
// encoded sound (its delay and padding cut off); without one, the whole
// frames. The virtual clock gives a blocking play that same length.
TEST_F(KitSound, Mp3LengthsAreWhatTheStreamPlays) {
  if (std::system("lame --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "lame is not installed";
  fixtures::writeWav(root / "tone.wav", 1234);
  struct Case {
    const char* name;
    const char* options;
    int atLeast, atMost;
  };
  const Case cases[] = {
      {"stereo44.mp3", "--abr 128", 1233, 1235},
      // Resampled, lame's own filter keeps back up to 529 of its samples.
      {"mono22.mp3", "--abr 48 --resample 22.05 -m m", 1234 - 25, 1235},
      {"mono11.mp3", "--abr 32 --resample 11.025 -m m", 1234 - 49, 1235},
      // No header: the delay and padding stay, less than two frames of 1152.
      {"plain22.mp3", "-b 48 --resample 22.05 -m m -t", 1234, 1234 + 105},
  };
  for (const Case& c : cases) {
    fs::path mp3 = root / "resource" / c.name;
    fs::create_directories(mp3.parent_path());
    std::string cmd = std::string("lame --silent ") + c.options + " " + (root / "tone.wav").string() + " " + mp3.string();
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    int s = loadSound(("resource/" + std::string(c.name)).c_str());
    ASSERT_NE(s, -1) << c.name;
    const int length = soundLengthMillis(s);
    EXPECT_GE(length, c.atLeast) << c.name;
    EXPECT_LE(length, c.atMost) << c.name;
    int before = nowMillis();
    playSound(s, PLAY_BLOCKING, 1);
    EXPECT_NEAR(nowMillis() - before, length, 1) << c.name;
  }
  // A file that only looks like an MP3 fails at load.
  std::ofstream(root / "resource/noise.mp3", std::ios::binary) << std::string("\xFF\xFB\x90\x00", 4) + std::string(3000, 'x');
  EXPECT_EQ(loadSound("resource/noise.mp3"), -1);
}
