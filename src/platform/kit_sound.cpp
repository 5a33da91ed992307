// Sounds through SDL2_mixer. Every sound is decoded whole into a chunk, so
// each one knows its length; on virtual time a sound "plays" for exactly that
// long on the virtual clock and nothing reaches the mixer, which keeps replays
// deterministic and silent.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "archive/archive.h"
#include "platform/kit_internal.h"

namespace {

struct Sound {
  Mix_Chunk* chunk = nullptr;
  double lengthMs = 0;
  int channel = -1;      // mixer channel while playing (real time)
  int playing = 0;       // virtual time: started and not stopped
  int looping = 0;
  double startedMs = 0;  // virtual time of the start
};

std::unordered_map<int32_t, Sound> sounds;
int32_t nextSoundHandle = 0x20000;
int audioOpen = 0;
int mixFrequency = 44100;
Uint16 mixFormat = AUDIO_S16SYS;
int mixChannels = 2;

// Enough channels that every slot of the sound bank can sound at once.
constexpr int KIT_MIX_CHANNELS = 96;

Sound* findSound(int h) {
  if (h < 0) return nullptr;
  auto it = sounds.find(h);
  return it == sounds.end() ? nullptr : &it->second;
}

bool channelHolds(const Sound& s) {
  return s.channel >= 0 && Mix_Playing(s.channel) && Mix_GetChunk(s.channel) == s.chunk;
}

int openMixer() {
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) return -1;
  Mix_QuerySpec(&mixFrequency, &mixFormat, &mixChannels);
  Mix_AllocateChannels(KIT_MIX_CHANNELS);
  return 0;
}

bool virtualSound() { return kit.virtualTime || kit.headless; }

} // namespace

int kitInitSound() {
  Mix_Init(MIX_INIT_MP3);
  if (kit.headless) {
    // Headless still decodes sounds (their lengths drive the music hand-over),
    // through the silent driver so that no device is needed.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || openMixer() != 0) {
    std::fprintf(stderr, "fennrow: no audio device (%s); playing silently\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || openMixer() != 0) {
      std::fprintf(stderr, "fennrow: sound disabled: %s\n", Mix_GetError());
      return 0;
    }
  }
  audioOpen = 1;
  if (kit.headless) Mix_Pause(-1);
  return 0;
}

void kitShutdownSound() {
  deleteAllSounds();
  if (audioOpen) Mix_CloseAudio();
  audioOpen = 0;
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int loadSound(const char* path) {
  if (!audioOpen) return -1;
  std::vector<uint8_t> bytes;
  std::string err;
  if (!readResourceFile(path, bytes, err)) {
    std::fprintf(stderr, "fennrow: cannot load sound %s\n", err.c_str());
    return -1;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) {
    std::fprintf(stderr, "fennrow: cannot decode sound %s: %s\n", path, Mix_GetError());
    return -1;
  }
  int bytesPerFrame = (SDL_AUDIO_BITSIZE(mixFormat) / 8) * mixChannels;
  Sound s;
  s.chunk = chunk;
  s.lengthMs = bytesPerFrame > 0 ? 1000.0 * chunk->alen / bytesPerFrame / mixFrequency : 0;
  int32_t h = nextSoundHandle++;
  sounds.emplace(h, s);
  return h;
}

int isSoundPlaying(int sound) {
  Sound* s = findSound(sound);
  if (!s) return -1;
  if (virtualSound()) {
    if (!s->playing) return 0;
    if (s->looping) return 1;
    if (kitVirtualMillis() - s->startedMs < s->lengthMs) return 1;
    s->playing = 0;
    return 0;
  }
  return channelHolds(*s) ? 1 : 0;
}

int stopSound(int sound) {
  Sound* s = findSound(sound);
  if (!s) return -1;
  if (virtualSound()) {
    s->playing = 0;
    return 0;
  }
  if (channelHolds(*s)) Mix_HaltChannel(s->channel);
  s->channel = -1;
  return 0;
}

int playSound(int sound, int type, int fromStart) {
  Sound* s = findSound(sound);
  if (!s) return -1;
  if (!fromStart && isSoundPlaying(sound) == 1) return 0;
  const bool loop = type == PLAY_LOOP;
  if (virtualSound()) {
    s->playing = 1;
    s->looping = loop;
    s->startedMs = kitVirtualMillis();
    if (type == PLAY_BLOCKING) {
      kitAdvanceTime(s->lengthMs);
      s->playing = 0;
    }
    return 0;
  }
  if (channelHolds(*s)) Mix_HaltChannel(s->channel);
  s->channel = Mix_PlayChannel(-1, s->chunk, loop ? -1 : 0);
  if (s->channel < 0) return -1;
  if (type == PLAY_BLOCKING) {
    while (channelHolds(*s)) SDL_Delay(5);
  }
  return 0;
}

void deleteAllSounds() {
  if (audioOpen && !virtualSound()) Mix_HaltChannel(-1);
  for (auto& e : sounds) Mix_FreeChunk(e.second.chunk);
  sounds.clear();
}

// For tests of what is sounding.
int soundLengthMillis(int sound) {
  Sound* s = findSound(sound);
  return s ? static_cast<int>(s->lengthMs) : -1;
}
