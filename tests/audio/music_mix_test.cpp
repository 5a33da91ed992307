// What the player hears of the music: the kit's mixed output of the default
// content's own tunes, taken on virtual time.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "audio/sound_bank.h"
#include "platform/platform.h"
#include "support/fixtures.h"

namespace fs = std::filesystem;

namespace {

constexpr double FRAME_MS = 1000.0 / 60.0;
constexpr int WINDOW = SOUND_CAPTURE_RATE / 200; // 5 ms

// The longest stretch (ms) of 5 ms windows whose loudness is below hearing,
// between two times of the capture.
double longestSilenceMs(const std::vector<int16_t>& pcm, double fromMs, double toMs) {
  const size_t frames = pcm.size() / 2;
  size_t from = static_cast<size_t>(fromMs * SOUND_CAPTURE_RATE / 1000);
  size_t to = std::min(frames, static_cast<size_t>(toMs * SOUND_CAPTURE_RATE / 1000));
  int run = 0, longest = 0;
  for (size_t w = from; w + WINDOW <= to; w += WINDOW) {
    double sum = 0;
    for (size_t i = w; i < w + WINDOW; ++i) sum += double(pcm[2 * i]) * pcm[2 * i] + double(pcm[2 * i + 1]) * pcm[2 * i + 1];
    bool quiet = std::sqrt(sum / (2 * WINDOW)) < 40;
    run = quiet ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest * 5.0;
}

void playFrames(double ms) {
  for (double t = 0; t < ms; t += FRAME_MS) presentFrame();
}

class MusicMix : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    startHeadlessKit();
    createSoundBank();
  }
  void SetUp() override {
    fs::current_path(FENNROW_BINARY_DIR "/content-plain");
    deleteAllSounds();
    for (int i = 0; i < MUSIC_SLOTS; ++i) soundBank.musicPlaying[i] = 0;
    for (int i = 0; i < INTRO_SLOTS; ++i) soundBank.introPlaying[i] = 0;
    setSoundVolumes(100, 100);
    setSoundCapture(1);
  }
  void TearDown() override {
    for (int i = 0; i < MUSIC_SLOTS; ++i) stopMusic(i);
    setSoundCapture(0);
  }
};

} // namespace

// A tutorial or a talk runs its own loop and asks for no music: the loop
// must still follow its intro.
TEST_F(MusicMix, AnIntroHandsOverToItsLoopUnderAWindowThatAsksForNoMusic) {
  loadDungeonSounds(0);
  const int intro = soundBank.introHandles[0], loop = soundBank.musicHandles[1];
  ASSERT_NE(intro, -1);
  ASSERT_NE(loop, -1);
  const int introMs = soundLengthMillis(intro);
  ASSERT_GT(introMs, 1000);
  pollMusic(1);
  playFrames(introMs + 3000.0); // the window is open; nobody polls
  std::vector<int16_t> heard = takeCapturedSound();
  EXPECT_LE(longestSilenceMs(heard, 100, introMs - 200.0), 10.0) << "the intro itself sounds throughout";
  EXPECT_LE(longestSilenceMs(heard, introMs - 500.0, introMs + 3000.0), 10.0)
      << "silence where the intro ends and the loop should begin";
  // The window closes and the dungeon polls again: the loop is flagged, not
  // started a second time.
  pollMusic(1);
  EXPECT_EQ(soundBank.musicPlaying[1], 1);
  playFrames(500);
  EXPECT_LE(longestSilenceMs(takeCapturedSound(), 0, 500), 10.0);
  stopMusic(1);
  playFrames(100);
  EXPECT_EQ(longestSilenceMs(takeCapturedSound(), 20, 100), 80.0) << "stopMusic silences the loop that followed";
}

// A stop while the intro still plays takes the waiting loop with it.
TEST_F(MusicMix, StoppingDuringTheIntroLeavesNoLoopBehind) {
  loadDungeonSounds(0);
  pollMusic(1);
  playFrames(1000);
  stopMusic(1);
  const int introMs = soundLengthMillis(soundBank.introHandles[0]);
  playFrames(introMs + 1000.0);
  std::vector<int16_t> heard = takeCapturedSound();
  EXPECT_GE(longestSilenceMs(heard, 1050, introMs + 1900.0), introMs + 800.0);
  EXPECT_EQ(isSoundPlaying(soundBank.musicHandles[1]), 0);
}

TEST_F(MusicMix, EveryLoopMeetsItsStartWithoutAGap) {
  loadTitleTownMusic();
  loadDungeonSounds(0);
  for (int slot : {0, 1, 11, 14}) {
    SCOPED_TRACE("music slot " + std::to_string(slot));
    const int h = soundBank.musicHandles[slot];
    ASSERT_NE(h, -1);
    const int length = soundLengthMillis(h);
    playMusicLoop(slot);
    takeCapturedSound();
    playFrames(length + 600.0);
    std::vector<int16_t> heard = takeCapturedSound();
    stopMusic(slot);
    EXPECT_LE(longestSilenceMs(heard, length - 400.0, length + 400.0), 5.0) << "a gap at the loop point";
    // No hard restart either: the first samples of the second time round
    // continue the last ones of the first, as inside the tune.
    const size_t at = static_cast<size_t>(std::llround(length * SOUND_CAPTURE_RATE / 1000.0));
    int jumpAtLoop = 0, jumpInside = 0;
    for (size_t i = at - 2000; i < at + 2000; ++i) jumpAtLoop = std::max(jumpAtLoop, std::abs(heard[2 * i + 2] - heard[2 * i]));
    for (size_t i = 2000; i < at - 2000; ++i) jumpInside = std::max(jumpInside, std::abs(heard[2 * i + 2] - heard[2 * i]));
    EXPECT_LE(jumpAtLoop, jumpInside) << "the loop point jumps further than any step inside the tune";
  }
}

// A found treasure's jingle is heard alone; the music then goes on from
// where it was held, not from the top of its intro.
TEST_F(MusicMix, HeldMusicGoesOnWhereItWasHeld) {
  loadTitleTownMusic();
  playMusicLoop(0);
  playFrames(2000);
  takeCapturedSound();
  holdMusic(0);
  EXPECT_TRUE(anyMusicHeld());
  playFrames(1400);
  std::vector<int16_t> held = takeCapturedSound();
  EXPECT_GE(longestSilenceMs(held, 0, 1400), 1390.0) << "the held music is silent";
  playMusicLoop(0); // the dungeon's music rule while the window is open
  resumeHeldMusic();
  EXPECT_FALSE(anyMusicHeld());
  playFrames(1000);
  std::vector<int16_t> after = takeCapturedSound();
  stopMusic(0);
  // The same tune heard straight through from its start, for comparison.
  playMusicLoop(0);
  takeCapturedSound();
  playFrames(3000);
  std::vector<int16_t> straight = takeCapturedSound();
  const size_t twoSeconds = 2 * SOUND_CAPTURE_RATE * 2, n = SOUND_CAPTURE_RATE * 2 * 9 / 10;
  ASSERT_GE(after.size(), n);
  ASSERT_GE(straight.size(), twoSeconds + n);
  size_t differing = 0;
  for (size_t i = 0; i < n; ++i) differing += after[i] != straight[twoSeconds + i];
  EXPECT_LE(differing, size_t(SOUND_CAPTURE_RATE * 2 / 60)) << "the music did not go on where it was held";
}

// A coin picked up rings over the music: over its first 150 ms the chime is at
// least twice as loud (6 dB) as any tune of any dungeon is on average.
TEST_F(MusicMix, TheCoinChimeRingsOverEveryDungeonsMusic) {
  constexpr int SE_COIN = 13;
  auto rms = [](const std::vector<int16_t>& pcm, size_t from, size_t n) {
    double sum = 0;
    for (size_t i = from; i < from + n; ++i) sum += double(pcm[2 * i]) * pcm[2 * i];
    return std::sqrt(sum / n);
  };
  for (int d = 0; d < 6; ++d) {
    SCOPED_TRACE("dungeon " + std::to_string(d));
    deleteAllSounds();
    for (int i = 0; i < MUSIC_SLOTS; ++i) soundBank.musicPlaying[i] = 0;
    for (int i = 0; i < INTRO_SLOTS; ++i) soundBank.introPlaying[i] = 0;
    loadDungeonSounds(d);
    takeCapturedSound();
    restartSe(SE_COIN);
    playFrames(200);
    const std::vector<int16_t> coin = takeCapturedSound();
    const size_t chime = SOUND_CAPTURE_RATE * 15 / 100;
    ASSERT_GE(coin.size() / 2, chime);
    const double coinLevel = rms(coin, 0, chime);
    int tunes = 0;
    for (int slot = 0; slot < MUSIC_SLOTS; ++slot) {
      if (soundBank.musicHandles[slot] == -1) continue;
      playMusicLoop(slot);
      takeCapturedSound();
      playFrames(10000);
      const std::vector<int16_t> music = takeCapturedSound();
      stopMusic(slot);
      const double musicLevel = rms(music, 0, music.size() / 2);
      if (musicLevel == 0) continue; // a slot this dungeon leaves silent
      ++tunes;
      EXPECT_GE(coinLevel, 2 * musicLevel) << "music slot " << slot;
    }
    EXPECT_GT(tunes, 0);
  }
}
