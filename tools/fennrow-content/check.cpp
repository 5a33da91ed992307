/*
 * Walks the image and sound tables, reads each file's bytes through the game's resource reader and
 * hands them to SDL for decoding, collecting findings as lines of text. Images are measured
 * against their strip geometry, while sounds pass a header test and then, if the mixer opened, a
 * trial decode. The land table and story checks append to the same list. SDL is started before the
 * loops and shut down after them, and an ordinary finding never stops the run.
 */
#include "check.h"

#include "content.h"
#include "story.h"
#include "archive/archive.h"
#include "platform/platform.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

namespace {

// A sound is good when it has the right header and the mixer decodes it to
// at least a few milliseconds of audio.
void checkSound(const std::string& file, const std::vector<uint8_t>& d, SoundKind kind, bool mixerOpen,
                std::vector<std::string>& problems) {
  // Names without this ending are all judged as MP3.
  bool wav = file.size() > 4 && file.compare(file.size() - 4, 4, ".wav") == 0;
  if (wav) {
    if (d.size() < 44 || std::memcmp(d.data(), "RIFF", 4) != 0 || std::memcmp(d.data() + 8, "WAVE", 4) != 0) {
      problems.push_back(file + ": not a WAV file");
      return;
    }
  } else {
    bool id3 = d.size() > 10 && std::memcmp(d.data(), "ID3", 3) == 0;
    // An MPEG frame starts with eleven set bits, so FF FB passes because FB & E0 is E0.
    bool sync = d.size() > 4 && d[0] == 0xFF && (d[1] & 0xE0) == 0xE0;
    if (!id3 && !sync) {
      problems.push_back(file + ": not an MP3 file");
      return;
    }
  }
  if (!mixerOpen) return;
  // The final 1 makes SDL_mixer close the stream itself, also on failure. The stream only points
  // into d.
  Mix_Chunk* c = Mix_LoadWAV_RW(SDL_RWFromConstMem(d.data(), (int)d.size()), 1);
  if (!c) {
    problems.push_back(file + ": does not decode (" + Mix_GetError() + ")");
    return;
  }
  // The mixer converts to 44.1 kHz, 16-bit stereo: 176 bytes per millisecond.
  Uint32 ms = c->alen / 176;
  Mix_FreeChunk(c);
  // 20 ms is 3,520 decoded bytes.
  if (ms < 20) problems.push_back(file + ": decodes to almost nothing");
  if (kind == SOUND_MUSIC && ms < 25000)
    problems.push_back(file + ": tune is only " + std::to_string(ms / 1000) + " s long");
}

} // namespace

// Counts only the lines added by this call, so the list may already hold others.
int checkContent(const std::string& root, std::vector<std::string>& problems) {
  size_t before = problems.size();
  // Must come before SDL_Init. The dummy driver lets the check run without sound hardware, and a
  // driver already set is kept.
  if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
  bool mixerOpen = false;
  if (SDL_Init(SDL_INIT_AUDIO) == 0) {
    Mix_Init(MIX_INIT_MP3);
    mixerOpen = Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
  }
  if (!mixerOpen) problems.push_back("audio: cannot open the mixer, sounds were only checked by their headers");
  IMG_Init(IMG_INIT_PNG);

  // Files are read the way the game reads them: by the path the game passes,
  // through the resource archives where a packed one stands in for the
  // directory.
  setArchiveExtension("qpk");
  setArchiveKey(archiveKeySetting());
  // Shared by both loops, so a file named by several entries is read and reported once.
  std::set<std::string> seen;
  std::vector<uint8_t> data;
  std::string err;
  for (const ImageEntry& e : imageTable()) {
    std::string file = root + "/" + resourceFile(e.path);
    if (!seen.insert(file).second) continue;
    if (!readResourceFile((root + "/" + e.path).c_str(), data, err)) {
      problems.push_back(file + ": missing");
      continue;
    }
    SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(data.data(), (int)data.size()), 1);
    if (!s) {
      problems.push_back(file + ": not a readable image (" + IMG_GetError() + ")");
      continue;
    }
    int needW = e.perRow * e.tw, needH = e.rows * e.th;
    // Larger images pass; only the area the strip is cut from has to exist.
    if (s->w < needW || s->h < needH)
      problems.push_back(file + ": " + std::to_string(s->w) + " x " + std::to_string(s->h) + ", needs at least " +
                         std::to_string(needW) + " x " + std::to_string(needH));
    SDL_FreeSurface(s);
  }
  for (const SoundEntry& e : soundTable()) {
    std::string file = root + "/" + resourceFile(e.path);
    if (!seen.insert(file).second) continue;
    if (!readResourceFile((root + "/" + e.path).c_str(), data, err)) {
      problems.push_back(file + ": missing");
      continue;
    }
    checkSound(file, data, e.kind, mixerOpen, problems);
  }
  checkLandTables(root, problems);
  checkStory(root, problems);

  if (mixerOpen) Mix_CloseAudio();
  Mix_Quit();
  IMG_Quit();
  SDL_Quit();
  return (int)(problems.size() - before);
}
