// Sounds through SDL2_mixer. Effects (WAV) are decoded whole into chunks.
// MP3s keep their file bytes and are decoded while they sound, by the kit's
// own streams mixed in through the mixer's music hook, so that tunes of
// minutes cost their file size rather than their samples. On virtual time a
// sound "plays" for exactly its decoded length on the virtual clock and
// nothing reaches the mixer, which keeps replays deterministic and silent; an
// MP3's length is worked out by a background thread from its load on, and
// waited for only if it is asked before that thread got to it.
#include <SDL.h>
#include <SDL_mixer.h>
#include <mpg123.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

#include <pthread.h>
#include <unistd.h>

#include "archive/archive.h"
#include "platform/kit_internal.h"

namespace {

// An MP3 being decoded for the mixer.
struct Stream {
  mpg123_handle* decoder = nullptr;
  std::shared_ptr<const std::vector<uint8_t>> file;
  size_t pos = 0;                     // the decoder's read position in file
  SDL_AudioStream* convert = nullptr; // the file's format to the mixer's
  bool loop = false;
  bool music = false;                 // mixed at the music volume
  bool ended = false;                 // set by the mixer when a single play ran out
  bool flushed = false;               // the decoder is done; the converter gives its tail
  bool paused = false;                // held where it is; mixes nothing
  Stream* after = nullptr;            // starts the sample this stream ends
  int endedHere = -1;                 // byte in the mixer's current buffer where it ended
};

// The decoded length of an MP3, measured off the game's thread.
struct PendingLength {
  std::shared_ptr<const std::vector<uint8_t>> file;
  bool done = false;
  double ms = 0;
};

struct Sound {
  Mix_Chunk* chunk = nullptr;
  std::shared_ptr<PendingLength> pending; // an MP3 whose length is still being measured
  std::shared_ptr<const std::vector<uint8_t>> mp3; // an MP3 sound's file
  Stream* stream = nullptr;                         // real time: while it sounds
  double lengthMs = 0;
  int channel = -1;      // mixer channel while playing (real time)
  int playing = 0;       // virtual time: started and not stopped
  int looping = 0;
  double startedMs = 0;  // virtual time of the start
  std::string name;      // the file name it was loaded from, for replay reports
  bool music = false;    // loaded by loadMusic: plays at the music volume
  int32_t after = -1;    // virtual time: the sound it follows (started at its end)
  int paused = 0;        // virtual time: held, at pausedPosMs into the sound
  double pausedPosMs = 0;
  std::shared_ptr<const std::vector<int16_t>> pcm; // the whole sound as captured (virtual time)
};

std::unordered_map<int32_t, Sound> sounds;
int32_t nextSoundHandle = 0x20000;
int audioOpen = 0;
int mixFrequency = 44100;
Uint16 mixFormat = AUDIO_S16SYS;
int mixChannels = 2;

// Enough channels that every slot of the sound bank can sound at once.
constexpr int KIT_MIX_CHANNELS = 96;

// Volumes on the mixer's scale (0..MIX_MAX_VOLUME); the mixer's thread reads
// them for the streams.
std::atomic<int> musicVolume{MIX_MAX_VOLUME};
std::atomic<int> effectVolume{MIX_MAX_VOLUME};

int volumeOf(bool music) { return music ? musicVolume.load() : effectVolume.load(); }

Sound* findSound(int h) {
  if (h < 0) return nullptr;
  auto it = sounds.find(h);
  return it == sounds.end() ? nullptr : &it->second;
}

bool channelHolds(const Sound& s) {
  return s.channel >= 0 && Mix_Playing(s.channel) && Mix_GetChunk(s.channel) == s.chunk;
}

// ---- MP3 decoding from memory

ssize_t readFromFile(void* handle, void* buf, size_t n) {
  Stream* st = static_cast<Stream*>(handle);
  size_t left = st->file->size() - st->pos;
  n = std::min(n, left);
  std::memcpy(buf, st->file->data() + st->pos, n);
  st->pos += n;
  return static_cast<ssize_t>(n);
}

off_t seekInFile(void* handle, off_t offset, int whence) {
  Stream* st = static_cast<Stream*>(handle);
  off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? off_t(st->pos) : off_t(st->file->size());
  off_t to = base + offset;
  if (to < 0 || to > off_t(st->file->size())) return -1;
  st->pos = size_t(to);
  return to;
}

bool looksLikeMp3(const std::vector<uint8_t>& b) {
  if (b.size() >= 3 && std::memcmp(b.data(), "ID3", 3) == 0) return true;
  return b.size() >= 2 && b[0] == 0xFF && (b[1] & 0xE0) == 0xE0;
}

// Opens a decoder on st->file that gives 16-bit samples at the file's own
// rate and channels, as the mixer's decoder does. Returns false with a reason.
bool openDecoder(Stream& st, long& rate, int& channels, std::string& why) {
  int err = MPG123_OK;
  st.decoder = mpg123_new(nullptr, &err);
  if (!st.decoder) {
    why = mpg123_plain_strerror(err);
    return false;
  }
  const long* rates = nullptr;
  size_t nRates = 0;
  mpg123_rates(&rates, &nRates);
  mpg123_format_none(st.decoder);
  // The encoder's delay and padding are cut off (as the file's header gives
  // them), so that a loop meets its own start sample for sample.
  mpg123_param(st.decoder, MPG123_ADD_FLAGS, MPG123_GAPLESS, 0);
  for (size_t i = 0; i < nRates; ++i)
    mpg123_format(st.decoder, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  int encoding = 0;
  st.pos = 0;
  if (mpg123_replace_reader_handle(st.decoder, readFromFile, seekInFile, nullptr) != MPG123_OK ||
      mpg123_open_handle(st.decoder, &st) != MPG123_OK ||
      mpg123_getformat(st.decoder, &rate, &channels, &encoding) != MPG123_OK) {
    why = mpg123_strerror(st.decoder);
    return false;
  }
  return true;
}

void closeStream(Stream* st) {
  if (!st) return;
  if (st->decoder) {
    mpg123_close(st->decoder);
    mpg123_delete(st->decoder);
  }
  if (st->convert) SDL_FreeAudioStream(st->convert);
  delete st;
}

// Streams sounding through the music hook; the mixer's thread reads them.
std::mutex streamsLock;
std::vector<Stream*> liveStreams;

// Fills `out` with up to n bytes of st's samples in the mixer's format.
int pullStream(Stream& st, uint8_t* out, int n) {
  int got = 0;
  uint8_t pcm[8192];
  while (got < n && !st.ended) {
    int have = SDL_AudioStreamGet(st.convert, out + got, n - got);
    if (have > 0) {
      got += have;
      continue;
    }
    if (st.flushed) {
      st.ended = true; // the converter has given out its last samples
      break;
    }
    size_t done = 0;
    int r = mpg123_read(st.decoder, pcm, sizeof pcm, &done);
    if (done > 0) SDL_AudioStreamPut(st.convert, pcm, static_cast<int>(done));
    if (r == MPG123_DONE || (r != MPG123_OK && r != MPG123_NEW_FORMAT && done == 0)) {
      if (st.loop && r == MPG123_DONE && mpg123_seek(st.decoder, 0, SEEK_SET) >= 0) continue;
      // The converter still holds the tail; it is drained before the end.
      SDL_AudioStreamFlush(st.convert);
      st.flushed = true;
    }
  }
  return got;
}

void SDLCALL mixStreams(void*, Uint8* stream, int len) {
  std::memset(stream, 0, static_cast<size_t>(len));
  std::lock_guard<std::mutex> hold(streamsLock);
  static std::vector<uint8_t> part;
  part.resize(static_cast<size_t>(len));
  for (Stream* st : liveStreams) st->endedHere = -1;
  // A stream that follows another is later in the list, so it starts in the
  // same buffer, at the byte where the one before it ran out.
  for (Stream* st : liveStreams) {
    if (st->paused || st->ended) continue;
    int from = 0;
    if (st->after) {
      if (!st->after->ended) continue;
      from = std::max(st->after->endedHere, 0);
      st->after = nullptr;
    }
    int n = pullStream(*st, part.data(), len - from);
    if (st->ended) st->endedHere = from + n;
    if (n > 0)
      SDL_MixAudioFormat(stream + from, part.data(), mixFormat, static_cast<Uint32>(n), volumeOf(st->music));
  }
}

// Stops an MP3 sound's stream (real time).
void endStream(Sound& s) {
  if (!s.stream) return;
  {
    std::lock_guard<std::mutex> hold(streamsLock);
    liveStreams.erase(std::remove(liveStreams.begin(), liveStreams.end(), s.stream), liveStreams.end());
    // One waiting for this stream starts now if this one had run out, and
    // never if it was cut short.
    for (Stream* o : liveStreams)
      if (o->after == s.stream) {
        if (!s.stream->ended) o->ended = true;
        o->after = nullptr;
      }
  }
  closeStream(s.stream);
  s.stream = nullptr;
}

bool streamSounding(const Sound& s) {
  if (!s.stream) return false;
  std::lock_guard<std::mutex> hold(streamsLock);
  return !s.stream->ended;
}

// Starts an MP3 sound's stream from the beginning (real time).
bool startStream(Sound& s, bool loop, Stream* after = nullptr) {
  endStream(s);
  Stream* st = new Stream;
  st->file = s.mp3;
  st->loop = loop;
  st->after = after;
  st->music = s.music;
  long rate = 0;
  int channels = 0;
  std::string why;
  if (!openDecoder(*st, rate, channels, why) ||
      !(st->convert = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(channels), static_cast<int>(rate), mixFormat,
                                         static_cast<Uint8>(mixChannels), mixFrequency))) {
    closeStream(st);
    return false;
  }
  s.stream = st;
  std::lock_guard<std::mutex> hold(streamsLock);
  liveStreams.push_back(st);
  return true;
}

// Decodes a whole MP3 as a stream would play it, into 16-bit samples of the
// given rate and channels.
bool decodeWhole(const std::vector<uint8_t>& bytes, int rate, int channels, std::vector<int16_t>& out) {
  Stream st;
  st.file = std::make_shared<const std::vector<uint8_t>>(bytes);
  long fileRate = 0;
  int fileChannels = 0;
  std::string why;
  bool ok = openDecoder(st, fileRate, fileChannels, why) &&
            (st.convert = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(fileChannels), static_cast<int>(fileRate),
                                             AUDIO_S16SYS, static_cast<Uint8>(channels), rate));
  if (ok) {
    std::vector<uint8_t> chunk(16384);
    for (;;) {
      int n = pullStream(st, chunk.data(), static_cast<int>(chunk.size()));
      if (n > 0) {
        const int16_t* p = reinterpret_cast<const int16_t*>(chunk.data());
        out.insert(out.end(), p, p + n / 2);
      }
      if (st.ended && n <= 0) break;
    }
  }
  if (st.decoder) {
    mpg123_close(st.decoder);
    mpg123_delete(st.decoder);
  }
  if (st.convert) SDL_FreeAudioStream(st.convert);
  return ok;
}

int openMixer() {
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) return -1;
  Mix_QuerySpec(&mixFrequency, &mixFormat, &mixChannels);
  Mix_AllocateChannels(KIT_MIX_CHANNELS);
  return 0;
}

bool virtualSound() { return kit.virtualTime || kit.headless; }

// Checks at load that an MP3 has a readable stream of audio frames.
bool mp3Decodes(const std::shared_ptr<const std::vector<uint8_t>>& file, std::string& why) {
  Stream st;
  st.file = file;
  long rate = 0;
  int channels = 0;
  bool ok = openDecoder(st, rate, channels, why);
  if (ok && (mpg123_scan(st.decoder) != MPG123_OK || mpg123_length(st.decoder) <= 0)) {
    why = "no audio frames";
    ok = false;
  }
  if (st.decoder) {
    mpg123_close(st.decoder);
    mpg123_delete(st.decoder);
  }
  return ok;
}

double lengthOfBytes(Uint32 alen) {
  int bytesPerFrame = (SDL_AUDIO_BITSIZE(mixFormat) / 8) * mixChannels;
  return bytesPerFrame > 0 ? 1000.0 * alen / bytesPerFrame / mixFrequency : 0;
}

// The length of a sound as the mixer decodes it whole (resampling included),
// so that a tune hands over on the same frame however it is played.
double measureLength(const std::vector<uint8_t>& file) {
  if (looksLikeMp3(file)) {
    // An MP3 as its stream decodes it, which is what the player hears.
    std::vector<int16_t> pcm;
    if (!decodeWhole(file, mixFrequency, mixChannels, pcm)) return 0;
    return mixFrequency > 0 && mixChannels > 0 ? 1000.0 * double(pcm.size() / size_t(mixChannels)) / mixFrequency : 0;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) return 0;
  double ms = lengthOfBytes(chunk->alen);
  Mix_FreeChunk(chunk);
  return ms;
}

// One thread measures the queued lengths in load order. Its state lives for
// the whole process (never destroyed), so that exiting while it waits is safe.
struct LengthWorkerState {
  std::mutex lock;
  std::condition_variable changed;
  std::deque<std::shared_ptr<PendingLength>> queue;
  std::thread thread;
  bool stop = false;
  pid_t threadProcess = 0; // the thread runs only in the process that made it
  bool forkHandlersSet = false;
};
LengthWorkerState& lengthState = *new LengthWorkerState;
std::mutex& lengthsLock = lengthState.lock;
std::condition_variable& lengthsChanged = lengthState.changed;
std::deque<std::shared_ptr<PendingLength>>& lengthQueue = lengthState.queue;
std::thread& lengthWorker = lengthState.thread;
bool& lengthWorkerStop = lengthState.stop;

[[maybe_unused]] void measureQueuedLengths() { // (no thread in the browser build)
  std::unique_lock<std::mutex> hold(lengthsLock);
  while (true) {
    lengthsChanged.wait(hold, [] { return lengthWorkerStop || !lengthQueue.empty(); });
    if (lengthWorkerStop) break;
    std::shared_ptr<PendingLength> job = lengthQueue.front();
    hold.unlock();
    double ms = measureLength(*job->file);
    hold.lock();
    job->ms = ms;
    job->done = true;
    job->file.reset();
    if (!lengthQueue.empty() && lengthQueue.front() == job) lengthQueue.pop_front();
    lengthsChanged.notify_all();
  }
  SDL_TLSCleanup(); // SDL frees a thread's error message only for its own threads
}

void queueLength(const std::shared_ptr<PendingLength>& job) {
  std::lock_guard<std::mutex> hold(lengthsLock);
#ifndef __EMSCRIPTEN__
  // (The browser build has no threads: lengthOf measures when asked.)
  if (!lengthState.forkHandlersSet) {
    // A forked copy of the process (a test's death test) has no thread and
    // measures lengths itself when asked.
    pthread_atfork([] { lengthState.lock.lock(); }, [] { lengthState.lock.unlock(); },
                   [] { lengthState.lock.unlock(); });
    lengthState.forkHandlersSet = true;
  }
  if (!lengthWorker.joinable()) {
    lengthWorkerStop = false;
    lengthWorker = std::thread(measureQueuedLengths);
    lengthState.threadProcess = getpid();
  }
#endif
  lengthQueue.push_back(job);
  lengthsChanged.notify_all();
}

void stopLengthWorker() {
  {
    std::lock_guard<std::mutex> hold(lengthsLock);
    lengthWorkerStop = true;
    lengthQueue.clear();
    lengthsChanged.notify_all();
  }
  if (lengthWorker.joinable() && lengthState.threadProcess == getpid()) lengthWorker.join();
}

// A sound's length, waiting for its measurement when it is still queued.
double lengthOf(Sound& s) {
  if (!s.pending) return s.lengthMs;
  std::unique_lock<std::mutex> hold(lengthsLock);
  if (!s.pending->done) {
    // Unless the worker is on it, measure it here rather than wait its turn.
    auto it = std::find(lengthQueue.begin(), lengthQueue.end(), s.pending);
    bool workerOnIt = it == lengthQueue.begin() && it != lengthQueue.end() && lengthState.threadProcess == getpid();
    if (!workerOnIt) {
      if (it != lengthQueue.end()) lengthQueue.erase(it);
      std::shared_ptr<const std::vector<uint8_t>> file = s.pending->file;
      hold.unlock();
      s.pending->ms = measureLength(*file);
      hold.lock();
      s.pending->done = true;
    }
    lengthsChanged.wait(hold, [&] { return s.pending->done; });
  }
  s.lengthMs = s.pending->ms;
  s.pending.reset();
  return s.lengthMs;
}

} // namespace

int kitInitSound() {
  Mix_Init(MIX_INIT_MP3);
  mpg123_init();
  if (kit.headless) {
    // Headless still opens the mixer, so that sounds load and their lengths
    // (which drive the music hand-over) come out as the mixer decodes them,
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
  // SDL picks its sample converters on the first conversion it builds, with
  // no lock: the length worker and the main thread decoding their first
  // sounds at once could find them unset and fail to load ("No conversion
  // from source format to float available"). Build one here, before either.
  SDL_AudioCVT primer;
  SDL_BuildAudioCVT(&primer, AUDIO_S16SYS, 1, 22050, AUDIO_F32SYS, 2, 44100);
  if (kit.headless) Mix_Pause(-1);
  else Mix_HookMusic(mixStreams, nullptr);
  return 0;
}

void kitShutdownSound() {
  deleteAllSounds();
  stopLengthWorker();
  if (audioOpen) Mix_HookMusic(nullptr, nullptr);
  if (audioOpen) Mix_CloseAudio();
  audioOpen = 0;
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int loadSound(const char* path) {
  if (!audioOpen) return -1;
  std::vector<uint8_t> bytes;
  std::string err;
#ifdef __EMSCRIPTEN__
  kitWebFetchContentFor(path);
#endif
  if (!readResourceFile(path, bytes, err)) {
    std::fprintf(stderr, "fennrow: cannot load sound %s\n", err.c_str());
    return -1;
  }
  Sound s;
  if (looksLikeMp3(bytes)) {
    auto file = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    std::string why;
    if (!mp3Decodes(file, why)) {
      std::fprintf(stderr, "fennrow: cannot decode sound %s: %s\n", path, why.c_str());
      return -1;
    }
    s.mp3 = file;
    s.pending = std::make_shared<PendingLength>();
    s.pending->file = file;
    // Only the virtual clock needs the length; on real time the stream
    // itself says when it ends, and the length is measured only if asked.
    if (virtualSound()) queueLength(s.pending);
  } else {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
      std::fprintf(stderr, "fennrow: cannot decode sound %s: %s\n", path, Mix_GetError());
      return -1;
    }
    s.chunk = chunk;
    s.lengthMs = lengthOfBytes(chunk->alen);
  }
  const char* slash = std::strrchr(path, '/');
  const char* back = std::strrchr(path, '\\');
  if (back && (!slash || back > slash)) slash = back;
  s.name = slash ? slash + 1 : path;
  int32_t h = nextSoundHandle++;
  sounds.emplace(h, s);
  return h;
}

int isSoundPlaying(int sound) {
  Sound* s = findSound(sound);
  if (!s) return -1;
  if (virtualSound()) {
    if (!s->playing) return 0;
    if (s->looping || s->paused) return 1;
    if (kitVirtualMillis() - s->startedMs < lengthOf(*s)) return 1;
    s->playing = 0;
    return 0;
  }
  if (s->mp3) return streamSounding(*s) ? 1 : 0;
  return channelHolds(*s) ? 1 : 0;
}

int stopSound(int sound) {
  Sound* s = findSound(sound);
  if (!s) return -1;
  if (virtualSound()) {
    // A sound waiting for this one to end is not started any more.
    const double now = kitVirtualMillis();
    for (auto& e : sounds) {
      Sound& o = e.second;
      if (o.after != sound || !o.playing) continue;
      if (o.paused ? o.pausedPosMs < 0 : now < o.startedMs) o.playing = 0;
      o.after = -1;
    }
    s->playing = 0;
    s->paused = 0;
    s->after = -1;
    return 0;
  }
  if (s->mp3) {
    endStream(*s);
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
    s->paused = 0;
    s->after = -1;
    s->playing = 1;
    s->looping = loop;
    s->startedMs = kitVirtualMillis();
    if (type == PLAY_BLOCKING) {
      kitAdvanceTime(lengthOf(*s));
      s->playing = 0;
    }
    return 0;
  }
  if (s->mp3) {
    if (!startStream(*s, loop)) return -1;
    if (type == PLAY_BLOCKING) {
      while (streamSounding(*s)) SDL_Delay(5);
    }
    return 0;
  }
  if (channelHolds(*s)) Mix_HaltChannel(s->channel);
  s->channel = Mix_PlayChannel(-1, s->chunk, loop ? -1 : 0);
  if (s->channel < 0) return -1;
  Mix_Volume(s->channel, volumeOf(s->music));
  if (type == PLAY_BLOCKING) {
    while (channelHolds(*s)) SDL_Delay(5);
  }
  return 0;
}

int playSoundAfter(int sound, int after) {
  Sound* s = findSound(sound);
  Sound* a = findSound(after);
  if (!s || !a || sound == after || isSoundPlaying(after) != 1) return -1;
  if (virtualSound()) {
    if (a->looping) return -1;
    const double aStart = a->paused ? kitVirtualMillis() - a->pausedPosMs : a->startedMs;
    s->playing = 1;
    s->looping = 1;
    s->paused = 0;
    s->after = after;
    s->startedMs = aStart + lengthOf(*a);
    return 0;
  }
  // Chunks are the mixer's: only the kit's own streams can follow each other.
  if (!s->mp3 || !a->stream || a->stream->loop) return -1;
  return startStream(*s, true, a->stream) ? 0 : -1;
}

namespace {

int holdSound(int sound, bool hold) {
  Sound* s = findSound(sound);
  if (!s) return -1;
  if (virtualSound()) {
    if (!s->playing || s->paused == int(hold)) return 0;
    const double now = kitVirtualMillis();
    if (hold) s->pausedPosMs = now - s->startedMs;
    else s->startedMs = now - s->pausedPosMs;
    s->paused = hold;
    return 0;
  }
  if (s->mp3) {
    std::lock_guard<std::mutex> lock(streamsLock);
    if (s->stream) s->stream->paused = hold;
    return 0;
  }
  if (channelHolds(*s)) {
    if (hold) Mix_Pause(s->channel);
    else Mix_Resume(s->channel);
  }
  return 0;
}

} // namespace

int pauseSound(int sound) { return holdSound(sound, true); }
int resumeSound(int sound) { return holdSound(sound, false); }

// ---- The mixed output on virtual time, for tests of what the player hears

namespace {

struct SoundCapture {
  bool on = false;
  long long upTo = 0; // the next sample to mix
  std::vector<int16_t> out;
};
SoundCapture capture;

long long captureSampleAt(double ms) { return std::llround(ms * 60.0) * SOUND_CAPTURE_RATE / 60000; }

// The whole of a sound, stereo at the capture rate, decoded once.
const std::vector<int16_t>& capturedPcm(Sound& s) {
  if (s.pcm) return *s.pcm;
  auto pcm = std::make_shared<std::vector<int16_t>>();
  if (s.mp3) {
    decodeWhole(*s.mp3, SOUND_CAPTURE_RATE, 2, *pcm);
  } else if (s.chunk && mixFrequency == SOUND_CAPTURE_RATE && mixFormat == AUDIO_S16SYS && mixChannels == 2) {
    const int16_t* p = reinterpret_cast<const int16_t*>(s.chunk->abuf);
    pcm->assign(p, p + s.chunk->alen / 2);
  }
  s.pcm = pcm;
  return *s.pcm;
}

} // namespace

void kitMixCapture() {
  if (!capture.on) return;
  const long long now = captureSampleAt(kitVirtualMillis());
  if (now <= capture.upTo) {
    capture.upTo = now; // the clock was set back
    return;
  }
  const size_t n = static_cast<size_t>(now - capture.upTo);
  std::vector<int32_t> mix(2 * n, 0);
  for (auto& e : sounds) {
    Sound& s = e.second;
    if (!s.playing || s.paused) continue;
    const std::vector<int16_t>& pcm = capturedPcm(s);
    const long long frames = static_cast<long long>(pcm.size() / 2);
    if (frames == 0) continue;
    const long long start = captureSampleAt(s.startedMs);
    const int volume = volumeOf(s.music);
    for (size_t i = 0; i < n; ++i) {
      long long pos = capture.upTo + static_cast<long long>(i) - start;
      if (pos < 0) continue;
      if (s.looping) pos %= frames;
      else if (pos >= frames) break;
      mix[2 * i] += pcm[2 * pos] * volume / MIX_MAX_VOLUME;
      mix[2 * i + 1] += pcm[2 * pos + 1] * volume / MIX_MAX_VOLUME;
    }
  }
  for (int32_t v : mix) capture.out.push_back(static_cast<int16_t>(std::clamp(v, -32768, 32767)));
  capture.upTo = now;
}

void setSoundCapture(int enabled) {
  capture.on = enabled != 0;
  capture.out.clear();
  capture.upTo = captureSampleAt(kitVirtualMillis());
}

std::vector<int16_t> takeCapturedSound() {
  std::vector<int16_t> taken;
  taken.swap(capture.out);
  return taken;
}

void deleteAllSounds() {
  {
    // Lengths of freed sounds are not wanted any more (the one being measured runs out).
    std::lock_guard<std::mutex> hold(lengthsLock);
    if (lengthQueue.size() > 1) lengthQueue.resize(1);
  }
  if (audioOpen && !virtualSound()) Mix_HaltChannel(-1);
  for (auto& e : sounds) {
    endStream(e.second);
    if (e.second.chunk) Mix_FreeChunk(e.second.chunk);
  }
  sounds.clear();
}

std::string soundsPlaying() {
  std::vector<int32_t> handles;
  for (const auto& e : sounds) handles.push_back(e.first);
  std::sort(handles.begin(), handles.end());
  std::string out;
  for (int32_t h : handles)
    if (isSoundPlaying(h) == 1) out += sounds[h].name + "\n";
  return out;
}

// For tests of what is sounding.
int soundLengthMillis(int sound) {
  Sound* s = findSound(sound);
  return s ? static_cast<int>(lengthOf(*s)) : -1;
}

int loadMusic(const char* path) {
  int h = loadSound(path);
  if (Sound* s = findSound(h)) s->music = true;
  return h;
}

namespace {
// What setSoundVolumes was given, before scaling to the mixer.
int musicPercent = 100, effectPercent = 100;
} // namespace

void soundVolumes(int* music, int* effects) {
  if (music) *music = musicPercent;
  if (effects) *effects = effectPercent;
}

void kitPauseSound(int paused) {
  if (!audioOpen || virtualSound()) return;
  if (paused) Mix_Pause(-1);
  else Mix_Resume(-1);
}

void setSoundVolumes(int music, int effects) {
  musicPercent = std::clamp(music, 0, 100);
  effectPercent = std::clamp(effects, 0, 100);
  auto scaled = [](int percent) { return std::clamp(percent, 0, 100) * MIX_MAX_VOLUME / 100; };
  musicVolume = scaled(music);
  effectVolume = scaled(effects);
  if (!audioOpen || virtualSound()) return;
  // Chunks already sounding change at once; streams read the volume as they mix.
  for (auto& e : sounds)
    if (channelHolds(e.second)) Mix_Volume(e.second.channel, volumeOf(e.second.music));
}
