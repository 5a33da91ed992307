/*
 * Runs the party formation scene frame by frame: two panels slide in, a cursor walks the roster,
 * and the decide key puts companions into saveData.partySlots or takes them out. runPartyScreen
 * steps the slide, draws the upper part, handles the keys, then draws the lower part, so the help
 * line and detail already show what the keys did. The slots are read through partyMemberAt, which
 * treats an unusable value as empty. partyScreen keeps the phase, cursor and panel positions
 * between frames and visits.
 */
#include "town/party_screen.h"

#include <algorithm>

#include "audio/sound_bank.h"
#include "common/game_state.h"
#include "platform/platform.h"
#include "save/key_bindings.h"
#include "save/save_data.h"
#include "ui/actions.h"
#include "ui/menu_images.h"
#include "ui/motion.h"
#include "ui/widgets.h"

PartyScreen partyScreen = PARTY_SCREEN_START;

namespace {

constexpr int LIST_REST_X = 16;
constexpr int LIST_OFF_X = -282;
constexpr int WINDOW_REST_X = 172;
constexpr int WINDOW_OFF_X = 650;
constexpr int LIST_IN_SPEED = 55;
constexpr int WINDOW_IN_SPEED = 70;

constexpr int SKILL_EXTRA_LIFE = 20;
constexpr int SKILL_LOST_LIFE = 27;
constexpr int LAST_SKILL = 28;
constexpr int LAST_ACTIVE_SKILL = 18;

// The range test comes first because c may be a raw value from the save; it also keeps the leader,
// character 0, from counting as a companion.
bool companionJoined(int c) { return c >= 1 && c < CHARACTER_COUNT && saveData.characters[c].joined == 1; }

// The character shown by a list entry: 0 for the leader, 1..11 for companions.
int characterOfEntry(int entry) { return entry - 2; }

// Entry 5 stands for character 3, so it can be reached only once that companion has joined.
bool entryReachable(int entry) {
  if (entry == PARTY_CLOSE_ENTRY || entry == PARTY_LEADER_ENTRY) return true;
  return entry > PARTY_LEADER_ENTRY && entry <= PARTY_ENTRIES && companionJoined(characterOfEntry(entry));
}

// Guards the picture tables, which are indexed with s and s + 1 by the drawing code.
bool validSkill(int32_t s) { return s >= 0 && s <= LAST_SKILL; }

// The leader, then the filled slots in slot order; returns how many.
int partyMembers(int out[4]) {
  int n = 0;
  out[n++] = 0;
  for (int i = 0; i < 3; ++i) {
    int c = partyMemberAt(i);
    if (c >= 0) out[n++] = c;
  }
  return n;
}

void slideParty(PartyScreen& p) {
  if (p.partyPhase == PARTY_SLIDE_IN) {
    // Both results are stored before they are tested. Calling the two inside the && would skip the
    // list's step until the window had arrived.
    int32_t windowIn = slideIn(p.partyWindowX, p.partyWindowSpeed, WINDOW_REST_X);
    int32_t listIn = slideIn(p.rosterListX, p.rosterListSpeed, LIST_REST_X);
    if (windowIn && listIn) {
      p.partyPhase = PARTY_IDLE;
      // Back to the starting speeds, 70 and 55, for the next slide in.
      p.partyWindowSpeed = WINDOW_IN_SPEED;
      p.rosterListSpeed = LIST_IN_SPEED;
    }
  } else if (p.partyPhase == PARTY_SLIDE_OUT) {
    int32_t windowOff = slideOut(p.partyWindowX, p.partyOutSpeed, WINDOW_OFF_X);
    int32_t listOff = moveToward(p.rosterListX, p.partyOutSpeed, LIST_OFF_X);
    if (windowOff && listOff) {
      // Set before the scene changes, so the next visit starts by sliding in from the off-screen
      // positions reached here.
      p.partyPhase = PARTY_SLIDE_IN;
      scene = SCENE_TOWN;
      p.partyOutSpeed = 0;
    }
  }
}

void drawRosterList(const PartyScreen& p) {
  drawImage(p.rosterListX, 42, partyCommandImage, 1);
  for (int entry = 1; entry <= PARTY_ENTRIES; ++entry) {
    // Entries 1 and 2 use tiles 0 and 1, companion entries 3..13 use tiles 2..12, and tile 13
    // stands in for a companion who has not joined.
    int tile;
    if (entry == PARTY_CLOSE_ENTRY)
      tile = 0;
    else if (entry == PARTY_LEADER_ENTRY)
      tile = 1;
    else
      tile = entryReachable(entry) ? entry - 1 : 13;
    drawImage(p.rosterListX + 7, 45 + 24 * (entry - 1), partyListNameImages[tile], 1);
  }
}

// Moves with the shared key-repeat rule and steps on over companions who
// have not joined; entries 1 and 2 are always there, so this ends.
void moveEntryCursor(PartyScreen& p) {
  int32_t before = p.partyEntry;
  moveMenuCursor(&p.partyEntry, PARTY_ENTRIES);
  if (p.partyEntry == before) return;
  // The direction is worked out from where the cursor landed; a jump from 1 to 13 counts as up.
  // Going up from 5 with entries 4 and 3 not joined passes both and stops at 2.
  bool up = p.partyEntry == before - 1 || (before == 1 && p.partyEntry == PARTY_ENTRIES);
  while (!entryReachable(p.partyEntry)) {
    p.partyEntry += up ? -1 : 1;
    if (p.partyEntry < 1) p.partyEntry = PARTY_ENTRIES;
    if (p.partyEntry > PARTY_ENTRIES) p.partyEntry = 1;
  }
}

void drawPartyMarks() {
  int members[4];
  int n = partyMembers(members);
  // The row follows the character number: the leader's mark is at y 75, companion 3's at 147. x is
  // fixed, so the marks fit only a list at rest.
  for (int i = 0; i < n; ++i) drawImage(26, 75 + 24 * members[i], partyCheckImage, 1);
}

// Only starts the slide out; slideParty changes the scene once both panels are off.
void leaveParty(PartyScreen& p) {
  playUiSound(seDecide);
  p.partyPhase = PARTY_SLIDE_OUT;
  // Keys held while leaving must not act on the next visit.
  p.partyDecideArmed = 0;
  p.partyCancelArmed = 0;
}

// Clears every slot holding c, so a companion stored twice goes out in one press. Otherwise c
// takes the first empty slot. Slots do not close up: with 4, 6, 7, taking out 6 leaves a gap in
// the middle, which the next companion added fills.
void toggleCompanion(int c) {
  bool removed = false;
  for (int i = 0; i < 3; ++i) {
    if (partyMemberAt(i) == c) {
      saveData.partySlots[i] = EMPTY_SLOT;
      removed = true;
    }
  }
  if (removed) {
    playUiSound(seDecide);
    return;
  }
  for (int i = 0; i < 3; ++i) {
    if (partyMemberAt(i) < 0) {
      saveData.partySlots[i] = c;
      playUiSound(seDecide);
      return;
    }
  }
  playUiSound(seFailure);
}

void partyInput(PartyScreen& p) {
  if (pressedOnce(p.partyDecideArmed, actionHeld(KEY_DECIDE))) {
    if (p.partyEntry == PARTY_CLOSE_ENTRY) {
      leaveParty(p);
      return;
    }
    if (p.partyEntry == PARTY_LEADER_ENTRY)
      playUiSound(seFailure); // the leader always goes
    else
      toggleCompanion(characterOfEntry(p.partyEntry));
  }
  // Cancel takes two presses from a companion's row: the first moves the cursor to the close
  // entry, the second leaves.
  if (pressedOnce(p.partyCancelArmed, actionHeld(KEY_CANCEL))) {
    if (p.partyEntry == PARTY_CLOSE_ENTRY) {
      leaveParty(p);
    } else {
      p.partyEntry = PARTY_CLOSE_ENTRY;
      playUiSound(seCancel);
    }
  }
}

// On a companion who is not in the full party the line says why Z is
// refused, rather than offering to add them.
int32_t bottomLine(const PartyScreen& p) {
  // Answered first because entry 1 maps to character -1, the same value partyMemberAt gives for an
  // empty slot.
  if (p.partyEntry == PARTY_CLOSE_ENTRY) return helpStripB[19];
  int c = characterOfEntry(p.partyEntry);
  bool inParty = false, full = true;
  for (int i = 0; i < 3; ++i) {
    inParty = inParty || partyMemberAt(i) == c;
    full = full && partyMemberAt(i) >= 0;
  }
  return p.partyEntry != PARTY_LEADER_ENTRY && full && !inParty ? partyFullLineImage : helpStripB[20];
}

void drawPartySkillIcons() {
  int members[4];
  int n = partyMembers(members);
  // The two rows fill separately, without gaps for closed slots. Skills 3, 20 and 5 put 3 and 5 in
  // the upper row at x 289 and 317, and 20 in the lower at 289.
  int upperX = 289, lowerX = 289;
  for (int m = 0; m < n; ++m) {
    const CharacterRecord& r = saveData.characters[members[m]];
    for (int l = 0; l < 3; ++l) {
      int32_t s = r.skills[l];
      if (!r.skillSlotOpen[l] || !validSkill(s)) continue;
      if (s <= LAST_ACTIVE_SKILL) {
        drawImage(upperX, 383, skillIconImages[s + 1], 1);
        upperX += 28;
      } else {
        drawImage(lowerX, 414, skillIconImages[s + 1], 1);
        lowerX += 28;
      }
    }
  }
}

void drawPartyWindowContents(const PartyScreen& p) {
  drawImage(182, 292, characterBannerImages[0], 1);
  drawImage(175, 338, partyNameImages[0], 1);
  for (int i = 0; i < 3; ++i) {
    int c = partyMemberAt(i);
    // An empty slot leaves its column blank; later members keep their own place.
    if (c < 0) continue;
    drawImage(292 + 110 * i, 292, characterBannerImages[c], 1);
    drawImage(285 + 110 * i, 338, partyNameImages[c], 1);
  }
  drawPartySkillIcons();
  // Only as many icons as reach the screen, whatever a damaged save holds.
  for (int i = 0; i < p.shownLives; ++i) {
    int x = p.partyWindowX + 46 + 23 * i;
    if (x >= SCREEN_W) break;
    drawImage(x, 360, menuLifeIcons[0], 1);
  }
}

void drawLevel(int32_t level) {
  // Keeps the level to two digits. 12 is drawn at x 250 and 265, while 7 stands alone at 250.
  level = std::clamp(level, 0, 99);
  int x = 250;
  if (level >= 10) {
    drawImage(x, 140, smallDigitImages[level / 10], 1);
    x += 15;
  }
  drawImage(x, 140, smallDigitImages[level % 10], 1);
}

void drawDetail(const PartyScreen& p) {
  // The close entry has no character: its index would be -1, before the start of the records.
  if (p.partyEntry < PARTY_LEADER_ENTRY || p.partyEntry > PARTY_ENTRIES) return;
  int c = characterOfEntry(p.partyEntry);
  const CharacterRecord& r = saveData.characters[c];
  drawImage(172, 34, c == 0 ? partyLeaderPanelImage : partyCompanionPanelImage, 1);
  drawImage(183, 67, characterBannerImages[c], 1);
  drawImage(175, 112, partyNameImages[c], 1);
  if (c != 0) drawLevel(r.level);
  for (int l = 0; l < 3; ++l) {
    int32_t s = r.skills[l];
    if (!r.skillSlotOpen[l] || !validSkill(s)) continue;
    drawImage(200, 163 + 24 * l, skillIconImages[s + 1], 1);
    drawImage(224, 163 + 24 * l, skillNameImages[s], 1);
    drawImage(352, 34 + 67 * l, skillWindowImages[s], 1);
  }
}

void drawPartyBackdrop(const PartyScreen& p) {
  drawImage(0, 0, titleBackgroundImage, 0);
  drawTownProgressMap();
  drawImage(p.partyWindowX, 258, partyWindowImage, 1);
  drawRosterList(p);
}

void drawPartyCursorAndMarks(const PartyScreen& p) {
  drawMenuCursor(2, p.partyEntry, 54, 24);
  drawPartyMarks();
}

void drawPartyFooter(const PartyScreen& p) {
  drawImage(0, 0, helpStripB[3], 0);
  drawImage(0, 450, bottomLine(p), 0);
  drawDetail(p);
}

} // namespace

int partyMemberAt(int slot) {
  if (slot < 0 || slot >= 3) return -1;
  int32_t c = saveData.partySlots[slot];
  return companionJoined(c) ? c : -1;
}

int partyStartLives() {
  int members[4];
  int n = partyMembers(members);
  // Each open slot counts by itself: with a lifeMax of 3, one skill 20 and two skills 27 give 2.
  int lives = lifeMax;
  for (int m = 0; m < n; ++m) {
    const CharacterRecord& r = saveData.characters[members[m]];
    for (int l = 0; l < 3; ++l) {
      if (!r.skillSlotOpen[l]) continue;
      if (r.skills[l] == SKILL_EXTRA_LIFE) ++lives;
      if (r.skills[l] == SKILL_LOST_LIFE) --lives;
    }
  }
  return lives;
}

void runPartyScreen() {
  PartyScreen& p = partyScreen;
  // A new game or another save may have left the highlight on a companion
  // who is not in the roster.
  if (!entryReachable(p.partyEntry)) p.partyEntry = PARTY_CLOSE_ENTRY;
  slideParty(p);
  // Counted before the keys are handled, so a companion added this frame changes the life icons on
  // the next one, though the skill icons change at once.
  p.shownLives = partyStartLives();
  // Taken after the slide and before the keys: the frame that ends the slide in already accepts
  // input.
  const bool idle = p.partyPhase == PARTY_IDLE;
  drawPartyScreenUpper();
  if (idle) {
    moveEntryCursor(p);
    partyInput(p);
  }
  drawPartyScreenLower(idle);
}

void drawPartyScreenUpper() {
  const PartyScreen& p = partyScreen;
  drawPartyBackdrop(p);
  if (p.partyPhase == PARTY_IDLE) drawPartyCursorAndMarks(p);
}

void drawPartyScreenLower(bool idle) {
  const PartyScreen& p = partyScreen;
  // Uses the caller's flag, not the phase, because leaving changes the phase during input and the
  // contents must still be drawn in that frame.
  if (idle) drawPartyWindowContents(p);
  drawPartyFooter(p);
}
