/*
 * Checks how music, intro and effect slots start, hand over and stop. The fixture tests write
 * short sounds under the names the loaders open, call a loader, then drive the bank by slot number
 * and compare its flags with what is really playing. The bank is created once and shared by those
 * tests, so its sounds and flags are reset before each one.
 */
#include <gtest/gtest.h>

#include "audio/sound_bank.h"
#include "platform/platform.h"
#include "support/fixtures.h"

namespace fs = std::filesystem;

class SoundBankTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    startHeadlessKit();
    createSoundBank();
  }
  void SetUp() override {
    root = fixtures::tempDir("bank");
    // The loaders find their files relative to the current directory, so this has to come before
    // any load.
    fs::current_path(root);
    deleteAllSounds();
    // Freeing the sounds leaves these flags set, and a flag left over from an earlier test would
    // keep its slot from starting.
    for (int i = 0; i < MUSIC_SLOTS; ++i) soundBank.musicPlaying[i] = 0;
    for (int i = 0; i < INTRO_SLOTS; ++i) soundBank.introPlaying[i] = 0;
  }
  fs::path root;
};

TEST_F(SoundBankTest, IntroHandsOverToItsLoopTheFrameAfterItEnds) {
  fixtures::writeWav(root / "resource/result_01.mp3", 300);
  fixtures::writeWav(root / "resource/result_02.mp3", 1000);
  fixtures::writeWav(root / "resource/skill_select2.wav", 50);
  loadLandMusic();
  // Music slot 10 is paired with intro slot 3, as the IntroTable test lists.
  const int intro = soundBank.introHandles[3], loop = soundBank.musicHandles[10];
  ASSERT_NE(intro, -1);
  ASSERT_NE(loop, -1);
  int start = nowMillis();
  int loopStartedAt = -1;
  for (int frame = 0; frame < 200; ++frame) {
    pollMusic(10);
    if (soundBank.musicPlaying[10] && loopStartedAt < 0) loopStartedAt = nowMillis() - start;
    EXPECT_EQ(soundBank.introPlaying[3], 1);
    presentFrame();
  }
  // The intro lasts 300 ms: it is seen finished in the first frame at or after 300 ms.
  EXPECT_GE(loopStartedAt, 300);
  // Leaves room for one frame of up to 17 ms, since the end of the intro is only noticed at the
  // next poll.
  EXPECT_LT(loopStartedAt, 300 + 17);
  EXPECT_EQ(isSoundPlaying(loop), 1) << "the loop keeps playing";
  EXPECT_EQ(isSoundPlaying(intro), 0) << "the intro is not restarted while its flag is set";
  stopMusic(10);
  EXPECT_EQ(soundBank.musicPlaying[10], 0);
  EXPECT_EQ(soundBank.introPlaying[3], 0);
  EXPECT_EQ(isSoundPlaying(loop), 0);
}

TEST_F(SoundBankTest, SlotSixBringsSlotSevenAndFlagsPreventRestarts) {
  fixtures::writeWav(root / "resource/dangeon_05.mp3", 400);
  fixtures::writeWav(root / "resource/heart_01.mp3", 400);
  loadDungeonSounds(5);
  playMusicLoop(6);
  EXPECT_EQ(isSoundPlaying(soundBank.musicHandles[6]), 1);
  EXPECT_EQ(isSoundPlaying(soundBank.musicHandles[7]), 1);
  stopMusic(6);
  EXPECT_EQ(isSoundPlaying(soundBank.musicHandles[6]), 0);
  EXPECT_EQ(isSoundPlaying(soundBank.musicHandles[7]), 0);
  playMusicLoop(6);
  deleteAllSounds();
  fixtures::writeWav(root / "resource/dangeon_05.mp3", 400);
  loadDungeonSounds(5);
  playMusicLoop(6);
  EXPECT_EQ(isSoundPlaying(soundBank.musicHandles[6]), 0) << "flag still set: no restart even after the sound was freed";
  stopMusic(0);
  soundBank.musicPlaying[0] = 1;
  stopMusic(0);
  EXPECT_EQ(soundBank.musicPlaying[0], 0) << "stopping clears the flag so the next entry starts again";
}

TEST_F(SoundBankTest, EffectsRestartOnlyWhenAsked) {
  fixtures::writeWav(root / "resource/hit.wav", 500);
  loadDungeonSounds(0);
  const int hit = soundBank.seHandles[12];
  ASSERT_NE(hit, -1);
  playSe(12);
  sleepMillis(100);
  playSe(12); // still sounding: not restarted
  // 520 ms after the first start the 500 ms effect is over. Had the second playSe restarted it at
  // 100 ms, it would sound until 600 ms and the next check would fail.
  sleepMillis(420);
  EXPECT_EQ(isSoundPlaying(hit), 0);
  playSe(12);
  sleepMillis(100);
  restartSe(12);
  sleepMillis(420);
  EXPECT_EQ(isSoundPlaying(hit), 1) << "restartSe starts it again from the beginning";
  playSe(1);  // a slot no loader fills never plays and never fails
  // The indexes just below and just past the valid range must be ignored.
  restartSe(-1);
  restartSe(SE_SLOTS);
}

TEST(IntroTable, SlotsWithIntros) {
  // Indexed by music slot; the value is its intro slot, or -1 for none.
  const int expected[16] = {-1, 0, 1, -1, 2, -1, -1, -1, -1, -1, 3, -1, -1, -1, 4, -1};
  for (int n = 0; n < 16; ++n) EXPECT_EQ(introOf(n), expected[n]) << n;
  EXPECT_EQ(introOf(-1), -1);
}
