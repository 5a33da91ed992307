// The music and effect volumes reach the mixer: the kit plays on real time
// through the silent audio driver while a post-mix hook measures what the
// mixer puts out.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "platform/platform.h"
#include "support/fixtures.h"

namespace fs = std::filesystem;

namespace {

std::atomic<int> loudest{0};

void SDLCALL measure(void*, Uint8* stream, int len) {
  const int16_t* s = reinterpret_cast<const int16_t*>(stream);
  int peak = 0;
  for (int i = 0; i < len / 2; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
  // Raised only from this buffer, so a reset between two buffers holds.
  int seen = loudest.load();
  while (peak > seen && !loudest.compare_exchange_weak(seen, peak)) {
  }
}

// The loudest sample the mixer puts out over a while of playing.
int peakWhilePlaying() {
  SDL_Delay(250); // past the buffers queued before the change
  loudest = 0;
  SDL_Delay(400);
  return loudest.load();
}

class KitVolume : public testing::Test {
protected:
  void SetUp() override {
    shutdownKit();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setHeadless(0);
    setVirtualTime(0);
    ASSERT_EQ(initKit(), 0);
    root = fixtures::tempDir("volume");
    Mix_SetPostMix(measure, nullptr);
  }
  void TearDown() override {
    Mix_SetPostMix(nullptr, nullptr);
    deleteAllSounds();
    setSoundVolumes(100, 100);
    shutdownKit();
    fs::remove_all(root);
  }
  fs::path root;
};

// A tone at full volume peaks at 2000 (fixtures::writeWav).
constexpr int FULL = 2000;

} // namespace

TEST_F(KitVolume, EffectsAndMusicPlayAtTheirOwnVolumes) {
  fixtures::writeWav(root / "tone.wav", 3000);
  const int effect = loadSound((root / "tone.wav").c_str());
  const int tune = loadMusic((root / "tone.wav").c_str());
  ASSERT_NE(effect, -1);
  ASSERT_NE(tune, -1);
  setSoundVolumes(100, 50);
  playSound(effect, PLAY_LOOP, 1);
  EXPECT_NEAR(peakWhilePlaying(), FULL / 2, FULL / 20) << "effects at half";
  stopSound(effect);
  playSound(tune, PLAY_LOOP, 1);
  EXPECT_NEAR(peakWhilePlaying(), FULL, FULL / 20) << "music at full";
  setSoundVolumes(25, 100);
  EXPECT_NEAR(peakWhilePlaying(), FULL / 4, FULL / 20) << "a change reaches a tune already playing";
  setSoundVolumes(0, 0);
  EXPECT_EQ(peakWhilePlaying(), 0) << "muted";
}

// Tunes are MP3s decoded while they play, outside the mixer's channels.
TEST_F(KitVolume, StreamedTunesFollowTheMusicVolume) {
  fixtures::writeWav(root / "tone.wav", 3000);
  const std::string encode = "lame --quiet -b 192 '" + (root / "tone.wav").string() + "' '" + (root / "tone.mp3").string() + "'";
  if (std::system(encode.c_str()) != 0) GTEST_SKIP() << "no lame to make an MP3";
  const int effect = loadSound((root / "tone.mp3").c_str());
  const int tune = loadMusic((root / "tone.mp3").c_str());
  ASSERT_NE(effect, -1);
  ASSERT_NE(tune, -1);
  setSoundVolumes(100, 30);
  playSound(tune, PLAY_LOOP, 1);
  const int full = peakWhilePlaying();
  stopSound(tune);
  EXPECT_GT(full, FULL * 8 / 10);
  playSound(effect, PLAY_LOOP, 1);
  EXPECT_NEAR(peakWhilePlaying(), full * 3 / 10, full / 20) << "an MP3 effect plays at the effect volume";
  stopSound(effect);
  playSound(tune, PLAY_LOOP, 1);
  setSoundVolumes(0, 100);
  EXPECT_EQ(peakWhilePlaying(), 0);
}
