// fennrow-content OUTDIR [--sheet FILE]: writes the default content root
// (resource/ images and sounds, map/ land tables and dungeon floors, conv/ and
// danjonConv/ conversation scripts) into OUTDIR. The same
// sources give the same bytes on every run.
// fennrow-content --icons DIR: writes only the program's icons into DIR.
// fennrow-content --tiled DIR: writes only the Tiled project of the floors.
// fennrow-content --words-template FILE: writes the translation template of
// words.cpp (the build joins it with the game's run-time texts).
// fennrow-content OUTDIR --language LANG --catalog FILE.mo [--base ROOT]
// [--shipped]: writes a language's own content into OUTDIR (its pack): every
// picture drawn with the catalog's words (only those that differ from the
// base's when --base names the English root) and the scripts of story/LANG/.
// It fails on a text problem of a picture and on a character of the
// catalog or the story that the run-time font lacks; with --shipped also on a
// text without translation or a script the language lacks.
#include "app_icon.h"
#include "lang.h"
#include "content.h"
#include "sheet.h"
#include "sound.h"
#include "story.h"
#include "words.h"

#include "common/translation.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace {

struct Timer {
  std::chrono::steady_clock::time_point t0 = std::chrono::steady_clock::now();
  double seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
};

int fail(const std::string& msg) {
  std::fprintf(stderr, "fennrow-content: %s\n", msg.c_str());
  return 1;
}

bool sameBytes(const std::string& a, const std::string& b) {
  std::error_code ec;
  if (!fs::exists(b, ec) || fs::file_size(a, ec) != fs::file_size(b, ec)) return false;
  std::FILE* fa = std::fopen(a.c_str(), "rb");
  std::FILE* fb = std::fopen(b.c_str(), "rb");
  bool same = fa && fb;
  char x[65536], y[65536];
  while (same) {
    size_t n = std::fread(x, 1, sizeof x, fa);
    if (std::fread(y, 1, sizeof y, fb) != n || std::memcmp(x, y, n) != 0) same = false;
    if (n == 0) break;
  }
  if (fa) std::fclose(fa);
  if (fb) std::fclose(fb);
  return same;
}

// A language's pack content: its pictures and its scripts.
int writeLanguage(const std::string& out, const std::string& language, const std::string& catalog,
                  const std::string& base, bool shipped) {
  std::string err;
  if (!loadTranslationCatalog(catalog, &err)) return fail(err);
  std::vector<std::string> untranslated = translateWords();
  std::vector<std::string> problems;
  // The language check lists them all; here the first few say where to look.
  for (size_t i = 0; i < untranslated.size() && i < 10; ++i)
    std::fprintf(stderr, "fennrow-content: %s: %s is not translated (English is drawn)\n", language.c_str(),
                 untranslated[i].c_str());
  if (shipped && !untranslated.empty())
    problems.push_back(std::to_string(untranslated.size()) + " text(s) of words.cpp without a " + language + " translation");
  const std::vector<std::string> noStory = storyFilesMissing(language);
  for (std::string f : noStory) {
    f.replace(f.size() - 4, 4, ".txt");
    if (shipped) problems.push_back("story/" + language + "/" + f + " is missing");
  }
  if (!noStory.empty())
    std::fprintf(stderr, "fennrow-content: %s: %d of the story's scripts have no %s source (the English ones play)\n",
                 language.c_str(), static_cast<int>(noStory.size()), language.c_str());
  std::error_code ec;
  fs::create_directories(out + "/resource", ec);
  if (ec) return fail("cannot create " + out + ": " + ec.message());
  if (SDL_Init(0) != 0 || !openFont(err)) return fail(err.empty() ? SDL_GetError() : err);
  IMG_Init(IMG_INIT_PNG);
  int written = 0;
  bool ok = true;
  for (const ImageEntry& e : imageTable()) {
    Canvas c = makeCanvas(e.perRow * e.tw, e.rows * e.th);
    const bool drawnGlyphs = e.path.find("c_num_") != std::string::npos || e.path.find("imeMagic") != std::string::npos;
    setTextOwner(language + "/" + resourceFile(e.path), !drawnGlyphs);
    e.draw(c, e);
    if (!e.transparent)
      for (uint32_t& p : c.px) p |= 0xFF000000u;
    const std::string file = out + "/" + resourceFile(e.path);
    if (!savePng(c, file, err)) {
      ok = false;
      break;
    }
    // A picture without words is the base's: the pack leaves it out.
    if (!base.empty() && sameBytes(file, base + "/" + resourceFile(e.path))) fs::remove(file, ec);
    else ++written;
  }
  // A language not shipped yet keeps what builds; a script that does not
  // is told and left to the English one.
  std::vector<std::string> storySkipped;
  if (ok && !writeStory(out, err, language, shipped ? nullptr : &storySkipped)) ok = false;
  for (const std::string& p : storySkipped)
    std::fprintf(stderr, "fennrow-content: %s: %s (left out: %s is not shipped)\n", language.c_str(), p.c_str(),
                 language.c_str());
  if (ok) {
    checkRuntimeGlyphs(language, problems);
    for (const std::string& p : textProblems()) problems.push_back(p);
  }
  closeFont();
  IMG_Quit();
  SDL_Quit();
  if (!ok) return fail(err);
  if (!problems.empty()) {
    for (const std::string& p : problems) std::fprintf(stderr, "fennrow-content: %s\n", p.c_str());
    return fail(std::to_string(problems.size()) + " problem(s) in the " + language + " content (listed above)");
  }
  std::printf("fennrow-content: %s: %d pictures, %d of %d texts translated\n", language.c_str(), written,
              static_cast<int>(wordEntries().size() - untranslated.size()), static_cast<int>(wordEntries().size()));
  return 0;
}

// Sounds: effects as WAV; the tunes and the one MP3 effect through lame.
bool writeSounds(const std::string& root, const std::string& only, std::string& err) {
  std::string tmp = root + "/.tmp-sound";
  std::error_code ec;
  fs::create_directories(tmp, ec);
  std::vector<Mp3Job> jobs;
  for (const SoundEntry& e : soundTable()) {
    if (!only.empty() && e.path.find(only) == std::string::npos) continue;
    std::string file = root + "/" + resourceFile(e.path);
    bool mp3 = file.size() > 4 && file.compare(file.size() - 4, 4, ".mp3") == 0;
    if (e.kind == SOUND_EFFECT && !mp3) {
      if (!writeWav(renderEffect(e.arg), file, err)) return false;
    } else if (e.kind == SOUND_EFFECT) {
      jobs.push_back(Mp3Job{file, renderEffect(e.arg), 64});
    } else {
      jobs.push_back(Mp3Job{file, renderTune(e.arg), 48});
    }
  }
  bool ok = encodeMp3s(jobs, tmp, 2, err);
  fs::remove_all(tmp, ec);
  return ok;
}

} // namespace

int main(int argc, char** argv) {
  std::string out, sheetFile, only, icons, tiled, wordsTemplate, language, catalog, base;
  bool shipped = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--sheet") && i + 1 < argc) sheetFile = argv[++i];
    else if (!std::strcmp(argv[i], "--icons") && i + 1 < argc) icons = argv[++i];
    else if (!std::strcmp(argv[i], "--only") && i + 1 < argc) only = argv[++i];
    else if (!std::strcmp(argv[i], "--tiled") && i + 1 < argc) tiled = argv[++i];
    else if (!std::strcmp(argv[i], "--words-template") && i + 1 < argc) wordsTemplate = argv[++i];
    else if (!std::strcmp(argv[i], "--language") && i + 1 < argc) language = argv[++i];
    else if (!std::strcmp(argv[i], "--catalog") && i + 1 < argc) catalog = argv[++i];
    else if (!std::strcmp(argv[i], "--base") && i + 1 < argc) base = argv[++i];
    else if (!std::strcmp(argv[i], "--shipped")) shipped = true;
    else if (out.empty()) out = argv[i];
    else return fail("usage: fennrow-content OUTDIR [--sheet FILE] [--only NAME]");
  }
  if (!wordsTemplate.empty() && out.empty()) {
    std::string err;
    return writeWordsTemplate(wordsTemplate, err) ? 0 : fail(err);
  }
  if (!language.empty()) {
    if (out.empty() || catalog.empty()) return fail("usage: fennrow-content OUTDIR --language LANG --catalog FILE.mo [--base ROOT] [--shipped]");
    return writeLanguage(out, language, catalog, base, shipped);
  }
  if (!icons.empty() && out.empty()) {
    std::string err;
    std::error_code ec;
    fs::create_directories(icons, ec);
    return writeAppIcons(icons, err) ? 0 : fail(err);
  }
  if (!tiled.empty() && out.empty()) {
    std::string err;
    bool ok = SDL_Init(0) == 0 && openFont(err);
    if (!ok && err.empty()) err = SDL_GetError();
    IMG_Init(IMG_INIT_PNG);
    ok = ok && writeTiledProject(tiled, err);
    closeFont();
    IMG_Quit();
    SDL_Quit();
    return ok ? 0 : fail(err);
  }
  if (out.empty()) return fail("usage: fennrow-content OUTDIR [--sheet FILE] [--only NAME] | --icons DIR | --tiled DIR");
  Timer total;
  std::error_code ec;
  fs::create_directories(out + "/resource", ec);
  fs::create_directories(out + "/map", ec);
  if (ec) return fail("cannot create " + out + ": " + ec.message());

  // The sounds are rendered and encoded on a second thread while the images
  // are drawn here.
  std::string soundErr;
  bool soundOk = true;
  double soundTime = 0;
  // --only NAME remakes just the files whose path contains NAME (for artists).
  std::thread sounds([&] {
    Timer t;
    soundOk = writeSounds(out, only, soundErr);
    soundTime = t.seconds();
  });

  std::string err;
  bool ok = true;
  if (SDL_Init(0) != 0 || !openFont(err)) {
    ok = false;
    if (err.empty()) err = SDL_GetError();
  }
  IMG_Init(IMG_INIT_PNG);
  Timer images;
  Sheet sheet;
  const auto& table = imageTable();
  if (!sheetFile.empty()) {
    for (const ImageEntry& e : table)
      sheet.items.push_back(SheetItem{resourceFile(e.path).substr(9), e.group, e.perRow * e.tw, e.rows * e.th});
    sheetLayout(sheet);
  }
  for (size_t i = 0; ok && i < table.size(); ++i) {
    const ImageEntry& e = table[i];
    if (!only.empty() && e.path.find(only) == std::string::npos) continue;
    Canvas c = makeCanvas(e.perRow * e.tw, e.rows * e.th);
    const bool drawnGlyphs = e.path.find("c_num_") != std::string::npos || e.path.find("TimeMagic") != std::string::npos ||
                             e.path.find("timeMagic") != std::string::npos;
    setTextOwner(resourceFile(e.path), !drawnGlyphs);
    e.draw(c, e);
    if (!e.transparent)
      for (uint32_t& p : c.px) p |= 0xFF000000u; // opaque images carry no see-through pixels
    if (!savePng(c, out + "/" + resourceFile(e.path), err)) ok = false;
    if (!sheetFile.empty()) sheetPaste(sheet, i, c);
  }
  double imageTime = images.seconds();
  // Every text must show whole, in glyphs the font has, at a readable size.
  if (ok && !textProblems().empty()) {
    for (const std::string& p : textProblems()) std::fprintf(stderr, "fennrow-content: %s\n", p.c_str());
    err = std::to_string(textProblems().size()) + " text problem(s) in the pictures (listed above)";
    ok = false;
  }
  if (ok && !sheetFile.empty() && !savePng(sheet.canvas, sheetFile, err)) ok = false;
  if (ok && only.empty() && !writeLandTables(out, err)) ok = false;
  // --only map remakes just the dungeon floors.
  if (ok && (only.empty() || only == "map") && !writeDungeonMaps(out, err)) ok = false;
  // --only story remakes just the conversation scripts.
  if (ok && (only.empty() || only == "story") && !writeStory(out, err)) ok = false;
  if (ok && !tiled.empty() && !writeTiledProject(tiled, err)) ok = false;
  sounds.join();
  closeFont();
  IMG_Quit();
  SDL_Quit();
  if (!ok) return fail(err);
  if (!soundOk) return fail(soundErr);
  std::printf("fennrow-content: images in %.1f s, sounds in %.1f s, total %.1f s\n", imageTime, soundTime,
              total.seconds());
  return 0;
}
