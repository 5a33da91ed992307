// Archive codec throughput and size, with zlib (level 6) on the same bytes as
// the yardstick. Uses the built content's resource files when they exist,
// otherwise a fixed mix of generated PNG, WAV and incompressible files.
#include "archive/archive.h"
#include "archive/archive_format.h"
#include "platform/platform.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace {

// One corpus entry, held fully in memory so that the timed loops touch no disk for it. Names found
// by loadTree start with a slash, generated ones do not.
struct File {
  std::string name;
  std::vector<uint8_t> data;
};

// Xorshift generator that advances the caller's state in place, so equal seeds give equal bytes on
// every run. A state of zero would stay zero for good, which is why the seeds in use start above
// it.
uint32_t nextRandom(uint32_t& s) {
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return s;
}

// Most significant byte first, as PNG stores its integers: 0x01020304 is appended as 01 02 03 04.
void be32(std::vector<uint8_t>& v, uint32_t x) {
  for (int i = 3; i >= 0; --i) v.push_back(uint8_t(x >> (8 * i)));
}

// The length counts the body alone, while the CRC covers type and body but not the length; start
// marks where that range begins. The type must hold at least four characters. An empty body is
// valid and gives a 12-byte chunk, as for IEND.
void chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& body) {
  be32(png, uint32_t(body.size()));
  size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), body.begin(), body.end());
  be32(png, uint32_t(crc32(0, png.data() + start, uInt(png.size() - start))));
}

// A sprite sheet as a game draws them: flat fills, outlines, gradients and a
// little dithering, RGBA, rows filtered with "sub" like common encoders.
std::vector<uint8_t> spritePng(int w, int h, uint32_t seed) {
  std::vector<uint8_t> raw;
  for (int y = 0; y < h; ++y) {
    // Each row opens with its filter type, 1 for "sub", so a row takes 1 + 4 * w bytes.
    raw.push_back(1);
    // Reset for every row, because "sub" takes the pixel left of the first one as zero.
    uint8_t prev[4] = {0, 0, 0, 0};
    for (int x = 0; x < w; ++x) {
      int cell = (x / 32 + y / 32 * 7 + int(seed)) % 5;
      int cx = x % 32 - 16, cy = y % 32 - 16;
      uint8_t px[4] = {0, 0, 0, 0};
      // The squared distance from the centre of the 32-pixel square picks the zone: (11, 4) gives
      // 137 and is filled, (12, 0) gives 144 and is outline, (12, 4) gives 160 and stays
      // transparent.
      if (cx * cx + cy * cy < 140) {
        px[0] = uint8_t(40 * cell + cx * 3);
        px[1] = uint8_t(90 + cy * 4);
        px[2] = uint8_t(200 - 30 * cell);
        px[3] = 255;
        if ((nextRandom(seed) & 15) == 0) px[1] = uint8_t(px[1] + 9);
      } else if (cx * cx + cy * cy < 160) {
        px[0] = px[1] = px[2] = 20;
        px[3] = 255;
      }
      for (int c = 0; c < 4; ++c) {
        // The difference wraps modulo 256, which a PNG decoder undoes by adding the same way: 20
        // after 200 is stored as 76.
        raw.push_back(uint8_t(px[c] - prev[c]));
        prev[c] = px[c];
      }
    }
  }
  // compressBound gives the worst case, so the output always fits. zn goes in as the capacity and
  // comes back as the length written, to which z is then cut.
  std::vector<uint8_t> z(compressBound(uLong(raw.size())));
  uLongf zn = uLongf(z.size());
  compress2(z.data(), &zn, raw.data(), uLong(raw.size()), 6);
  z.resize(zn);
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  be32(ihdr, uint32_t(w));
  be32(ihdr, uint32_t(h));
  // Eight bits per channel, colour type 6 (RGBA), then the standard compression and filter methods
  // and no interlacing.
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
  chunk(png, "IHDR", ihdr);
  chunk(png, "IDAT", z);
  chunk(png, "IEND", {});
  return png;
}

// A sound effect: tones under an envelope, some noise, silence at the end.
std::vector<uint8_t> effectWav(int frames, uint32_t seed) {
  // Room for the header comes first; its two size fields stay zero until the samples have been
  // appended.
  std::vector<uint8_t> v(44);
  // The count is explicit because the literal holds zero bytes, where a string copy would stop.
  std::memcpy(v.data(), "RIFF\0\0\0\0WAVEfmt ", 16);
  // Little-endian format chunk: 16 bytes long, PCM, mono, 44100 frames per second, 88200 bytes per
  // second, 2 bytes per frame, 16 bits per sample.
  uint8_t fmt[] = {16, 0, 0, 0, 1, 0, 1, 0, 0x44, 0xAC, 0, 0, 0x88, 0x58, 1, 0, 2, 0, 16, 0};
  std::memcpy(v.data() + 16, fmt, sizeof fmt);
  std::memcpy(v.data() + 36, "data", 4);
  // The base tone runs from 200 to 740 Hz in steps of 90; seed 5 gives 650 Hz with a second tone
  // at 975 Hz.
  double f1 = 200 + seed % 7 * 90, f2 = f1 * 1.5;
  for (int i = 0; i < frames; ++i) {
    double t = i / 44100.0;
    // The last quarter is cut to silence: of 30000 frames, those from 22500 on.
    double env = i < frames * 3 / 4 ? std::exp(-4 * t) : 0;
    double x = env * (8000 * std::sin(2 * M_PI * f1 * t) + 3000 * std::sin(2 * M_PI * f2 * t));
    // Noise of -100 to 99 stops once the envelope has faded, so the tail is truly silent. With the
    // tones' 11000 the peak stays near 11100, well inside 16 bits.
    if (env > 0.01) x += int(nextRandom(seed) % 200) - 100;
    int16_t s = int16_t(std::lround(x));
    v.push_back(uint8_t(s));
    v.push_back(uint8_t(uint16_t(s) >> 8));
  }
  uint32_t n = uint32_t(v.size());
  // The RIFF size leaves out the first 8 bytes and the data size the whole 44-byte header: 30000
  // frames make 60044 bytes, so 60036 and 60000 are stored.
  for (int i = 0; i < 4; ++i) v[4 + i] = uint8_t((n - 8) >> (8 * i)), v[40 + i] = uint8_t((n - 44) >> (8 * i));
  return v;
}

// Walks the tree depth first, keeping names relative to root: rel "/img" and entry "a.png" give
// "/img/a.png". A directory that cannot be opened adds nothing, which lets corpus() try its next
// choice.
void loadTree(const std::string& root, const std::string& rel, std::vector<File>& out) {
  DIR* d = opendir((root + rel).c_str());
  if (!d) return;
  while (dirent* e = readdir(d)) {
    // Skips hidden entries and, above all, "." and "..", which would make the recursion endless.
    if (e->d_name[0] == '.') continue;
    std::string r = rel + "/" + e->d_name;
    struct stat st;
    if (stat((root + r).c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      loadTree(root, r, out);
    } else if (FILE* f = std::fopen((root + r).c_str(), "rb")) {
      File file{r, std::vector<uint8_t>(size_t(st.st_size))};
      size_t got = std::fread(file.data.data(), 1, file.data.size(), f);
      // Keeps what was really read if the file turned out shorter than stat reported.
      file.data.resize(got);
      std::fclose(f);
      out.push_back(std::move(file));
    }
  }
  closedir(d);
}

const std::vector<File>& corpus() {
  // Built once, on the first call, and not changed afterwards, so the benchmarks share the same
  // bytes and the pointers handed out by kindOf stay valid.
  static std::vector<File> files = [] {
    std::vector<File> f;
    // The build keeps the unpacked content beside the packed root.
    for (const char* dir : {"/content-plain/resource", "/content/resource"}) {
      loadTree(std::string(FENNROW_BINARY_DIR) + dir, "", f);
      if (!f.empty()) {
        std::fprintf(stderr, "corpus: build%s, %zu files\n", dir, f.size());
        return f;
      }
    }
    // Widths cycle through 256, 288, 320 and 352; i + 1 keeps the generator's seed off zero.
    for (uint32_t i = 0; i < 24; ++i) f.push_back({"sprite" + std::to_string(i) + ".png", spritePng(256 + 32 * int(i % 4), 192, i + 1)});
    for (uint32_t i = 0; i < 10; ++i) f.push_back({"effect" + std::to_string(i) + ".wav", effectWav(30000 + 9000 * int(i), i + 5)});
    for (uint32_t i = 0; i < 3; ++i) {
      // Stands in for MP3 music: no redundancy left to find.
      File m{"music" + std::to_string(i) + ".mp3", std::vector<uint8_t>(400000)};
      uint32_t s = 77 + i;
      for (auto& b : m.data) b = uint8_t(nextRandom(s) >> 11);
      f.push_back(std::move(m));
    }
    std::fprintf(stderr, "corpus: generated, %zu files\n", f.size());
    return f;
  }();
  return files;
}

// Benchmark argument: 0 every file, 1 the PNGs, 2 the WAVs, 3 the rest.
std::vector<const File*> kindOf(int kind) {
  std::vector<const File*> out;
  for (const File& f : corpus()) {
    // A name of four characters or fewer has no extension here and counts as kind 3. The
    // comparison is case-sensitive, so ".PNG" lands there too.
    std::string ext = f.name.size() > 4 ? f.name.substr(f.name.size() - 4) : "";
    int k = ext == ".png" ? 1 : ext == ".wav" ? 2 : 3;
    if (kind == 0 || kind == k) out.push_back(&f);
  }
  return out;
}

size_t bytesOf(const std::vector<const File*>& files) {
  size_t n = 0;
  for (const File* f : files) n += f->data.size();
  return n;
}

const char* kindName(int kind) { return kind == 0 ? "all" : kind == 1 ? "png" : kind == 2 ? "wav" : "other"; }

void BM_PackBlocks(benchmark::State& state) {
  std::vector<const File*> files = kindOf(int(state.range(0)));
  std::vector<uint8_t> block;
  size_t packed = 0;
  for (auto _ : state) {
    // Starts over in every pass, so that after the loop it holds the total of one pass, not the
    // sum of all.
    packed = 0;
    for (const File* f : files) {
      encodeArchiveBlock(f->data.data(), f->data.size(), block);
      // Counts the raw size where compression does not pay, though the time spent encoding is
      // still measured.
      packed += archiveCompressionPays(f->data.size(), block.size()) ? block.size() : f->data.size();
    }
    benchmark::DoNotOptimize(packed);
  }
  state.SetLabel(kindName(int(state.range(0))));
  // Throughput is in uncompressed bytes here and in the decoders, so the figures compare directly
  // with zlib's.
  state.SetBytesProcessed(int64_t(state.iterations() * bytesOf(files)));
  state.counters["size_ratio"] = double(packed) / double(bytesOf(files));
}
BENCHMARK(BM_PackBlocks)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_ZlibDeflate6(benchmark::State& state) {
  std::vector<const File*> files = kindOf(int(state.range(0)));
  std::vector<uint8_t> z;
  size_t packed = 0;
  for (auto _ : state) {
    packed = 0;
    for (const File* f : files) {
      z.resize(compressBound(uLong(f->data.size())));
      uLongf zn = uLongf(z.size());
      compress2(z.data(), &zn, f->data.data(), uLong(f->data.size()), 6);
      // Unlike BM_PackBlocks this takes zlib's size even when it exceeds the input.
      packed += zn;
    }
    benchmark::DoNotOptimize(packed);
  }
  state.SetLabel(kindName(int(state.range(0))));
  state.SetBytesProcessed(int64_t(state.iterations() * bytesOf(files)));
  state.counters["size_ratio"] = double(packed) / double(bytesOf(files));
}
BENCHMARK(BM_ZlibDeflate6)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Every file in compressed form, compressing or not, so the decoder sees all bytes.
void BM_DecodeBlocks(benchmark::State& state) {
  std::vector<const File*> files = kindOf(int(state.range(0)));
  std::vector<std::vector<uint8_t>> blocks;
  for (const File* f : files) {
    blocks.emplace_back();
    encodeArchiveBlock(f->data.data(), f->data.size(), blocks.back());
  }
  std::vector<uint8_t> out;
  std::string err;
  for (auto _ : state) {
    for (const auto& b : blocks) {
      if (!decodeArchiveBlock(b.data(), b.size(), out, err)) state.SkipWithError(err.c_str());
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.SetLabel(kindName(int(state.range(0))));
  state.SetBytesProcessed(int64_t(state.iterations() * bytesOf(files)));
}
BENCHMARK(BM_DecodeBlocks)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_ZlibInflate(benchmark::State& state) {
  std::vector<const File*> files = kindOf(int(state.range(0)));
  std::vector<std::vector<uint8_t>> streams;
  for (const File* f : files) {
    std::vector<uint8_t> z(compressBound(uLong(f->data.size())));
    uLongf zn = uLongf(z.size());
    compress2(z.data(), &zn, f->data.data(), uLong(f->data.size()), 6);
    z.resize(zn);
    // Streams keep the order of files, since the timed loop pairs them by index.
    streams.push_back(std::move(z));
  }
  std::vector<uint8_t> out;
  for (auto _ : state) {
    for (size_t i = 0; i < streams.size(); ++i) {
      // A zlib stream does not carry its unpacked size, so it comes from the original file.
      out.resize(files[i]->data.size());
      uLongf n = uLongf(out.size());
      if (uncompress(out.data(), &n, streams[i].data(), uLong(streams[i].size())) != Z_OK) state.SkipWithError("inflate");
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.SetLabel(kindName(int(state.range(0))));
  state.SetBytesProcessed(int64_t(state.iterations() * bytesOf(files)));
}
BENCHMARK(BM_ZlibInflate)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// What the game does: a built, scrambled archive read entry by entry
// (descrambling, and decoding where the entry was compressed).
void BM_ReadArchiveEntries(benchmark::State& state) {
  std::vector<ArchiveBuildItem> items;
  // The comparison yields 1 or 0, dropping the leading slash of a loaded name and leaving
  // generated names whole.
  for (const File& f : corpus()) items.push_back({f.name.substr(f.name[0] == '/'), false, f.data, 0});
  ArchiveBuildOptions opt;
  opt.key = archiveKeyFromString("benchy");
  std::vector<uint8_t> image;
  std::string err;
  buildArchive(items, opt, image, err);
  ArchiveIndex idx;
  openArchiveIndex(archiveSourceFromMemory(image.data(), image.size()), opt.key, idx, err);
  std::vector<ArchiveListing> list;
  listArchive(idx, list, err);
  std::vector<uint8_t> out;
  for (auto _ : state) {
    for (const ArchiveListing& l : list) {
      if (l.entry.directory) continue;
      if (!readArchiveEntry(idx, l.entry, out, err)) state.SkipWithError(err.c_str());
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations() * bytesOf(kindOf(0))));
  // Sets the whole image, not just the entries' data, against the raw bytes.
  state.counters["archive_ratio"] = double(image.size()) / double(bytesOf(kindOf(0)));
}
BENCHMARK(BM_ReadArchiveEntries)->Unit(benchmark::kMillisecond);

void BM_BuildArchive(benchmark::State& state) {
  std::vector<ArchiveBuildItem> items;
  for (const File& f : corpus()) items.push_back({f.name.substr(f.name[0] == '/'), false, f.data, 0});
  ArchiveBuildOptions opt;
  opt.key = archiveKeyFromString("benchy");
  std::vector<uint8_t> image;
  std::string err;
  for (auto _ : state) {
    if (!buildArchive(items, opt, image, err)) state.SkipWithError(err.c_str());
    benchmark::DoNotOptimize(image.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations() * bytesOf(kindOf(0))));
}
BENCHMARK(BM_BuildArchive)->Unit(benchmark::kMillisecond);

// The whole path of one kit load, mapping included: 200 small files read by
// the game's path, from plain files (arg 0) or from resource.qpk (arg 1).
void BM_ResourceLoads(benchmark::State& state) {
  // Must be a writable array: mkdtemp replaces the X's in place.
  char tmpl[] = "/tmp/fennrow-bench-XXXXXX";
  if (!mkdtemp(tmpl)) return state.SkipWithError("no temp dir");
  std::string root = tmpl;
  char cwd[4096];
  // The paths below are relative, so the working directory moves here and the old one is kept for
  // the way back.
  if (!getcwd(cwd, sizeof cwd) || chdir(root.c_str()) != 0) return state.SkipWithError("chdir");
  mkdir("resource", 0777);
  std::vector<ArchiveBuildItem> items;
  uint32_t seed = 5;
  for (int i = 0; i < 200; ++i) {
    ArchiveBuildItem it{"file" + std::to_string(i) + ".png", false, std::vector<uint8_t>(2000), 0};
    for (auto& b : it.data) b = uint8_t(nextRandom(seed));
    // The plain files are written for both arguments; argument 1 adds resource.qpk beside their
    // directory.
    if (FILE* f = std::fopen(("resource/" + it.path).c_str(), "wb")) {
      std::fwrite(it.data.data(), 1, it.data.size(), f);
      std::fclose(f);
    }
    items.push_back(std::move(it));
  }
  setArchiveExtension("qpk");
  // Must match the key the archive is built with below.
  setArchiveKey("benchy");
  if (state.range(0) == 1) {
    ArchiveBuildOptions opt;
    opt.key = archiveKeyFromString("benchy");
    std::vector<uint8_t> image;
    std::string err;
    buildArchive(items, opt, image, err);
    if (FILE* f = std::fopen("resource.qpk", "wb")) {
      std::fwrite(image.data(), 1, image.size(), f);
      std::fclose(f);
    }
  }
  std::vector<uint8_t> out;
  std::string err;
  for (auto _ : state) {
    for (const ArchiveBuildItem& it : items) {
      std::string path = "resource//" + it.path;
      if (!readResourceFile(path.c_str(), out, err)) state.SkipWithError(err.c_str());
    }
  }
  state.SetLabel(state.range(0) ? "archive" : "plain files");
  state.SetItemsProcessed(int64_t(state.iterations() * items.size()));
  closeUnusedArchives();
  // Leave before deleting: getcwd would fail in a removed directory when the benchmark is next
  // entered.
  if (chdir(cwd) != 0) state.SkipWithError("chdir back");
  std::string rm = "rm -rf '" + root + "'";
  if (std::system(rm.c_str()) != 0) state.SkipWithError("cleanup");
}
BENCHMARK(BM_ResourceLoads)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
