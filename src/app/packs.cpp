/*
 * Content packs go through two stages that share foundPacks. findPacks walks packFolders, checks
 * each pack as it is found and keeps refused ones in the list with their reason, so they can still
 * be reported and shown. turnOnPacks then works through packsAsked, tries each usable match alone
 * on the content stack, and at the end installs the packs that passed as the real stack. It
 * searches only foundPacks, so findPacks has to run first.
 */
#include "app/packs.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "app/launch.h"
#include "archive/pack_archive.h"
#include "dungeon/floor/map_check.h"
#include "dungeon/floor/map_files.h"
#include "files/file_read.h"
#include "files/pack_ini.h"
#include "land/land_tables.h"
#include "platform/platform.h"
#include "save/save_packs.h"
#include "ui/player_settings.h"

std::vector<FoundPack> foundPacks;
std::vector<std::string> packFolders = {"packs"};
std::vector<std::string> packsAsked;

namespace {

// How many problems of one pack a window shows; stderr has them all.
constexpr size_t SHOWN_PROBLEMS = 3;

// The separator goes in front of a line, so {"a", "b"} gives "a\nb" with no line end after it. The
// loops that split a reason again count on that: a trailing line end would give them one more,
// empty line.
std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += (out.empty() ? "" : "\n") + l;
  return out;
}

// This overwrites any earlier reason, so callers gather their problems first and refuse a pack
// that is not refused yet.
void refuse(FoundPack& f, const std::vector<std::string>& problems) {
  f.refused = true;
  f.reason = joined(problems);
}

// pack.ini of a folder pack, or the entry of an archive pack.
bool readInfo(FoundPack& f, std::vector<std::string>& problems) {
  const ContentPack& p = f.pack;
  const std::string iniName = p.kind == PACK_FOLDER ? p.path + "/pack.ini" : p.path + ":pack.ini";
  // Messages are gathered apart from problems so that each gets the name of its pack.ini in front.
  // They count as problems even when the read succeeds, and checkPack refuses a pack that has any.
  std::vector<std::string> why;
  bool ok;
  if (p.kind == PACK_FOLDER) {
    ok = readPackIni((p.path + "/pack.ini").c_str(), f.pack.info, why);
  } else {
    auto at = p.files.find("pack.ini");
    std::vector<uint8_t> bytes;
    std::string err;
    if (at == p.files.end()) {
      why.push_back("does not exist");
      ok = false;
    } else if (!readPackArchiveEntry(p.path, at->second, 64 * 1024, bytes, err)) {
      // The archive reader's error is matched by its exact text here; any other error is passed on
      // as it came.
      why.push_back(err == "too large" ? "is larger than 64 KiB" : err);
      ok = false;
    } else {
      ok = parsePackIni(std::string(bytes.begin(), bytes.end()), f.pack.info, why);
    }
  }
  for (const std::string& w : why) problems.push_back(iniName + ": " + w);
  return ok;
}

void checkPack(FoundPack& f, const std::string& stem, const std::string& game) {
  ContentPack& p = f.pack;
  std::vector<std::string> problems;
  const bool listed = p.kind == PACK_FOLDER ? listFolderPack(p.path, p.files, problems)
                                            : listPackArchive(p.path, p.files, problems);
  // pack.ini is read even from a pack refused for its files, so the list
  // can show its name.
  if (p.kind == PACK_FOLDER || listed) {
    // A folder's pack.ini is opened by its path, so it is tried even when the listing failed. An
    // archive's is looked up in p.files, which needs a listing that succeeded.
    if (readInfo(f, problems)) {
      f.shownName = p.info.name;
      std::string why;
      // The game version is looked at only when the id matches the name, so at most one of these
      // two problems is reported.
      if (p.info.id != stem)
        problems.push_back(p.path + "/pack.ini: id=" + p.info.id + ", but the pack is named " + stem +
                           "; a pack's folder or archive is named by its id");
      else if (!packFitsGame(p.info.game, game, why))
        problems.push_back(p.path + "/pack.ini: " + why);
    }
  }
  if (!problems.empty()) refuse(f, problems);
}

// The dungeons whose floors the pack holds ("map/map0-3.csv" -> 0).
std::set<int> dungeonsHeld(const ContentPack& p) {
  std::set<int> out;
  for (const auto& [key, name] : p.files) {
    int d = -1, f = -1;
    char tail = 0;
    // The final %c makes sscanf return 3 only if the text up to ".cs" matched too:
    // "map/map0-3.csv" gives d=0, f=3 and tail='v'. With the two numbers alone, a file with
    // another ending would count as well.
    if ((std::sscanf(key.c_str(), "map/map%d-%d.cs%c", &d, &f, &tail) == 3 ||
         std::sscanf(key.c_str(), "map/backmap%d-%d.cs%c", &d, &f, &tail) == 3) &&
        d >= 0 && d < 6)
      out.insert(d);
  }
  return out;
}

// What the pack replaces must play: its dungeons' floors through the floor
// check (with the base's other floors) and its land tables. Run with the
// pack alone on the stack.
void checkWhatItReplaces(FoundPack& f) {
  std::vector<std::string> problems;
  // The checks read through the content stack, so the pack must be on it before they start. Each
  // path through this function reaches the reset below, which leaves the stack empty for the next
  // pack's turn.
  setContentStack({f.pack});
  for (int d : dungeonsHeld(f.pack)) {
    std::vector<MapProblem> found;
    checkDungeonMaps(nullptr, d, found);
    // Problems that are not fatal do not refuse a pack. The loop takes a copy because the file
    // name is changed for the message.
    for (MapProblem m : found) {
      if (!m.fatal) continue;
      // A problem the floor links raise names the floor by its content name.
      m.file = contentFileShownAs(m.file.c_str());
      problems.push_back(formatMapProblem(m));
    }
  }
  // Either file alone calls for the check, since both paths go to readLandTables in one call.
  if (f.pack.files.count("map/result.csv") || f.pack.files.count("map/result2.csv")) {
    std::string why;
    if (!readLandTables(LAND_KIND_PATH, LAND_PRICE_PATH, &why)) problems.push_back(why);
  }
  setContentStack({});
  if (!problems.empty()) refuse(f, problems);
}

void tellRefusal(const FoundPack& f) {
  std::fprintf(stderr, "fennrow: the pack %s (%s) is refused:\n", f.shownName.c_str(), f.pack.path.c_str());
  size_t at = 0;
  // The last line has no line end, so end becomes size() and at becomes size() + 1, which stops
  // the loop. For "a\nb" at goes 0, 2, 4. An empty reason still prints one blank line.
  while (at <= f.reason.size()) {
    size_t end = f.reason.find('\n', at);
    if (end == std::string::npos) end = f.reason.size();
    std::fprintf(stderr, "fennrow:   %s\n", f.reason.substr(at, end - at).c_str());
    at = end + 1;
  }
}

} // namespace

// Counting goes on after the shown lines are full: a reason of five lines gives the first three
// and "(2 more on the terminal)".
std::string packRefusalShown(const FoundPack& f) {
  std::vector<std::string> lines;
  size_t at = 0, count = 0;
  while (at <= f.reason.size()) {
    size_t end = f.reason.find('\n', at);
    if (end == std::string::npos) end = f.reason.size();
    if (count < SHOWN_PROBLEMS) lines.push_back(f.reason.substr(at, end - at));
    ++count;
    at = end + 1;
  }
  if (count > SHOWN_PROBLEMS) lines.push_back("(" + std::to_string(count - SHOWN_PROBLEMS) + " more on the terminal)");
  return joined(lines);
}

void findPacks() {
  foundPacks.clear();
  for (const std::string& folder : packFolders) {
    for (const PackPlace& place : packsInFolder(folder)) {
      FoundPack f;
      f.pack.kind = place.kind;
      f.pack.path = place.path;
      // Both names are set before checkPack, which replaces shownName only if pack.ini can be
      // read.
      f.stem = f.shownName = place.stem;
      checkPack(f, place.stem, FENNROW_VERSION);
      // A pack found earlier holds its id even if it was refused itself. Once f is refused the
      // remaining passes do nothing, so the reason names the first holder. Packs without an id
      // never clash.
      for (const FoundPack& before : foundPacks) {
        if (f.refused || before.pack.info.id.empty() || before.pack.info.id != f.pack.info.id) continue;
        refuse(f, {place.path + ": the id " + f.pack.info.id + " is taken by " + before.pack.path +
                   ", found first; rename one of them"});
      }
      foundPacks.push_back(std::move(f));
    }
  }
}

void turnOnPacks() {
  std::vector<ContentPack> stack;
  // This runs parallel to foundPacks by index, so foundPacks must not grow or be reordered in this
  // function.
  std::vector<bool> on(foundPacks.size(), false);
  std::vector<std::string> order;
  for (const std::string& id : packsAsked) {
    if (std::find(order.begin(), order.end(), id) != order.end()) {
      std::fprintf(stderr, "fennrow: the pack %s is asked for twice; it is on once, where first asked\n", id.c_str());
      continue;
    }
    order.push_back(id);
    // Refused packs are passed over, so i stops at a usable pack with this id or at the end of the
    // list.
    size_t i = 0;
    while (i < foundPacks.size() && (foundPacks[i].refused || foundPacks[i].pack.info.id != id)) ++i;
    if (i == foundPacks.size()) {
      bool refusedThere = false;
      // The stem is compared too, because a pack whose pack.ini could not be read may have no id
      // to match.
      for (const FoundPack& f : foundPacks) refusedThere = refusedThere || f.pack.info.id == id || f.stem == id;
      if (refusedThere) continue; // told below with its reason
      std::string folders;
      for (const std::string& f : packFolders) folders += (folders.empty() ? "" : " or ") + f + "/";
      const Telling line = tell(N_("The pack %s is asked for but is not in %s; the game plays without it."), {id, folders});
      std::fprintf(stderr, "fennrow: %s\n", line.english.c_str());
      startupNotices.push_back(line);
      continue;
    }
    const ContentPack& pack = foundPacks[i].pack;
    // (In the browser a folder pack's files come now, when it is first on.)
    for (const auto& [key, name] : pack.files)
      if (pack.kind == PACK_FOLDER && key != "pack.ini") {
        awaitContentFile((pack.path + "/" + name).c_str());
        break;
      }
    checkWhatItReplaces(foundPacks[i]);
    if (foundPacks[i].refused) continue;
    on[i] = true;
    stack.push_back(foundPacks[i].pack);
  }
  // This covers each refused pack that was found, whether it was asked for or not.
  for (const FoundPack& f : foundPacks) {
    if (!f.refused) continue;
    tellRefusal(f);
    startupNotices.push_back(tell(N_("The pack %s (%s) is refused; the game plays without it:\n%s"),
                                  {f.shownName, f.pack.path, packRefusalShown(f)}));
  }
  packsInPlay.clear();
  for (const ContentPack& p : stack) packsInPlay += p.info.id + " " + p.info.version + "\n";
  if (!stack.empty()) {
    std::string list;
    for (const ContentPack& p : stack) list += (list.empty() ? "" : ", ") + p.info.id + " " + p.info.version;
    std::fprintf(stderr, "fennrow: packs on (bottom first): %s\n", list.c_str());
  }
  // The checks left the stack empty, so the real one is set after the last of them. The move comes
  // after the lines above have read the ids and versions out of it.
  setContentStack(std::move(stack));

  // The Settings screen's list: the ones on in their order, then the rest.
  packChoices = PackChoices{};
  for (const std::string& id : order)
    for (size_t i = 0; i < foundPacks.size(); ++i)
      if (on[i] && foundPacks[i].pack.info.id == id) {
        const PackInfo& p = foundPacks[i].pack.info;
        packChoices.rows.push_back(PackRow{p.id, p.name, p.version, p.description, "", 1});
      }
  for (size_t i = 0; i < foundPacks.size(); ++i) {
    if (on[i]) continue;
    const FoundPack& f = foundPacks[i];
    const PackInfo& p = f.pack.info;
    // A pack without an id is listed under its shown name, so its row still has something to
    // identify it.
    packChoices.rows.push_back(PackRow{p.id.empty() ? f.shownName : p.id, f.shownName, p.version, p.description,
                                       f.refused ? packRefusalShown(f) : "", 0});
  }
}
