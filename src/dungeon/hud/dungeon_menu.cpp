// The in-dungeon menu. The cursor lives in two areas: the party's skill slots
// (three columns at x 216, 244, 272; member rows at y 130, 180, 230, 280) and
// the treasure grid (six columns from x 364, six rows from y 160, 28 pixels
// apart). Positions are kept in pixels, as the drawing uses them.
#include "dungeon/hud/dungeon_menu.h"

#include "audio/sound_bank.h"
#include "common/game_state.h"
#include "dungeon/records/dungeon_images.h"
#include "dungeon/records/expedition_state.h"
#include "dungeon/hud/dungeon_draw.h"
#include "dungeon/records/player_state.h"
#include "dungeon/records/screen_effects.h"
#include "platform/platform.h"
#include "save/save_data.h"
#include "ui/actions.h"
#include "ui/menu_images.h"
#include "ui/key_hint.h"
#include "common/translation.h"

// The cursor fields outlive closing the menu: openMenuPanel resets only the slide, so the menu
// reopens with the cursor where it was.
DungeonMenu dungeonMenu;
MenuToggle menuToggle;

// Maps a grid position to a chest number, so itemIndex 0 stands for chest 21. Each number from 0
// to 35 occurs once; a duplicate would hide another chest.
const int32_t TREASURE_ORDER[MENU_TREASURES] = {21, 11, 31, 24, 13, 20, 9,  29, 28, 17, 18, 3,
                                                8,  27, 7,  22, 19, 6,  34, 25, 5,  26, 15, 23,
                                                12, 10, 32, 33, 4,  35, 0,  16, 30, 14, 2,  1};

namespace {

constexpr int32_t GRID_LEFT = 364, GRID_RIGHT = 504, GRID_TOP = 160, GRID_BOTTOM = 300;
constexpr int32_t GRID_STEP = 28, GRID_COLUMNS = 6;
constexpr int32_t SKILL_LEFT = 216, SKILL_RIGHT = 272, SKILL_STEP = 28;
constexpr int32_t MEMBER_TOP = 130, MEMBER_BOTTOM = 280, MEMBER_STEP = 50;
constexpr int32_t PARTY_ROWS = 4;
constexpr int32_t SLIDE_SPEED = 32;
// A held direction moves again when the counter reaches a multiple of this,
// and the counter then restarts 10 frames short of it.
constexpr int32_t REPEAT_FIRST = 120, REPEAT_NEXT = 110;
constexpr int32_t EXPLAIN_X = 104, EXPLAIN_Y = 371;

enum HeldDirection { UP, RIGHT, DOWN, LEFT, NONE };

// Only one direction counts at a time, and the first match wins: up with right moves up, right
// with down moves right.
HeldDirection heldDirection() {
  if (inputBits & INPUT_UP) return UP;
  if (inputBits & INPUT_RIGHT) return RIGHT;
  if (inputBits & INPUT_DOWN) return DOWN;
  if (inputBits & INPUT_LEFT) return LEFT;
  return NONE;
}

// Character in party row k (0 the leader, then the three party slots), or
// EMPTY_SLOT.
int32_t memberAt(int32_t k) {
  if (k == 0) return 0;
  if (k < 0 || k >= PARTY_ROWS) return EMPTY_SLOT;
  const int32_t c = saveData.partySlots[k - 1];
  // A stored number outside the character range is treated as an empty slot, so callers may index
  // the character tables once they have ruled out EMPTY_SLOT.
  return c >= 0 && c < CHARACTER_COUNT ? c : EMPTY_SLOT;
}

// Cursor and itemIndex must change together, so that itemIndex stays 6 * row + column. Up and down
// stop at the edges, right wraps to the next row, and left from the first column crosses to the
// party.
void moveInGrid(HeldDirection d) {
  DungeonMenu& m = dungeonMenu;
  switch (d) {
  case UP:
    if (m.cursorY != GRID_TOP) m.cursorY -= GRID_STEP, m.itemIndex -= GRID_COLUMNS;
    break;
  case RIGHT:
    if (m.cursorX != GRID_RIGHT) {
      m.cursorX += GRID_STEP, m.itemIndex += 1;
    } else if (m.cursorY != GRID_BOTTOM) {
      m.cursorY += GRID_STEP, m.itemIndex += 1, m.cursorX = GRID_LEFT;
    }
    break;
  case DOWN:
    if (m.cursorY != GRID_BOTTOM) m.cursorY += GRID_STEP, m.itemIndex += GRID_COLUMNS;
    break;
  case LEFT:
    if (m.cursorX == GRID_LEFT) {
      // Two grid rows face one member row; the leader's row is not reached.
      const int32_t row = (m.cursorY - GRID_TOP) / GRID_STEP;
      m.cursorX = SKILL_RIGHT;
      m.cursorInItems = 0;
      m.itemIndex = 0;
      // From grid row 3, at y = 244, this gives 1 + 3 / 2 = 2, the member row at y = 230.
      m.cursorY = MEMBER_TOP + MEMBER_STEP * (1 + row / 2);
    } else {
      m.cursorX -= GRID_STEP, m.itemIndex -= 1;
    }
    break;
  case NONE:
    break;
  }
}

void moveOnParty(HeldDirection d) {
  DungeonMenu& m = dungeonMenu;
  switch (d) {
  case UP:
    if (m.cursorY != MEMBER_TOP) m.cursorY -= MEMBER_STEP;
    break;
  case RIGHT:
    if (m.cursorX == SKILL_RIGHT) {
      // The first two members face grid row 0, the others rows 2 and 4.
      const int32_t member = (m.cursorY - MEMBER_TOP) / MEMBER_STEP;
      // The member row at y = 280 is member 3 and gives grid row 4, so the cursor goes to y = 272
      // and itemIndex to 24.
      const int32_t gridRow = member <= 1 ? 0 : 2 * (member - 1);
      m.cursorX = GRID_LEFT;
      m.cursorY = GRID_TOP + GRID_STEP * gridRow;
      m.itemIndex = GRID_COLUMNS * gridRow;
      m.cursorInItems = 1;
    } else {
      m.cursorX += SKILL_STEP;
    }
    break;
  case DOWN:
    if (m.cursorY != MEMBER_BOTTOM) m.cursorY += MEMBER_STEP;
    break;
  case LEFT:
    if (m.cursorX != SKILL_LEFT) m.cursorX -= SKILL_STEP;
    break;
  case NONE:
    break;
  }
}

// The skill under the cursor on the party, or -1 when the member is missing
// or the slot is closed.
int32_t skillUnderCursor() {
  const DungeonMenu& m = dungeonMenu;
  const int32_t member = memberAt((m.cursorY - MEMBER_TOP) / MEMBER_STEP);
  const int32_t slot = (m.cursorX - SKILL_LEFT) / SKILL_STEP;
  if (member == EMPTY_SLOT || slot < 0 || slot > 2) return -1;
  const CharacterRecord& c = saveData.characters[member];
  return c.skillSlotOpen[slot] ? c.skills[slot] : -1;
}

// Shows text for a treasure only once it has been found, and for a skill only if its slot is open.
void drawExplanation() {
  const DungeonMenu& m = dungeonMenu;
  if (m.cursorInItems) {
    if (m.itemIndex < 0 || m.itemIndex >= MENU_TREASURES) return;
    const int32_t t = TREASURE_ORDER[m.itemIndex];
    if (saveData.treasureFound[t] == 1) drawImage(EXPLAIN_X, EXPLAIN_Y, handleAt(itemWindows, t, ITEM_WINDOW_SLOTS), 1);
  } else {
    const int32_t skill = skillUnderCursor();
    if (skill >= 0) drawImage(EXPLAIN_X, EXPLAIN_Y, handleAt(skillWindows, skill, 29), 1);
  }
}

} // namespace

// Puts the cursor on the first treasure. The open, ready and latch flags live in menuToggle and
// are not touched.
void resetDungeonMenu() {
  dungeonMenu = DungeonMenu{};
  dungeonMenu.menuSlide = MENU_HIDDEN;
  dungeonMenu.cursorX = GRID_LEFT;
  dungeonMenu.cursorY = GRID_TOP;
  dungeonMenu.cursorInItems = 1;
  dungeonMenu.itemIndex = 0;
}

void openMenuPanel() {
  dungeonMenu.menuSlide = MENU_HIDDEN;
  dungeonMenu.menuSlideSpeed = SLIDE_SPEED;
}

void updateMenuKey() {
  // The pad's Start opens the menu as the menu key does.
  const bool held = actionHeld(KEY_MENU) != 0 || (inputBits & INPUT_START) != 0;
  // The cancel key closes the menu too, as it leaves every other window; a
  // press only counts once it has been seen released while the menu is open.
  const bool cancel = actionHeld(KEY_CANCEL) != 0;
  if (!cancel || !menuToggle.open) menuToggle.cancelLatch = cancel;
  if (menuToggle.open && cancel && !menuToggle.cancelLatch) {
    menuToggle.cancelLatch = 1;
    playUiSound(seCancel);
    menuToggle.open = 0;
    menuToggle.ready = 0;
    return;
  }
  if (held && !menuToggle.open && !menuToggle.keyLatch && player.floorEvent != EVENT_TREASURE) {
    if (titleCard.state == CARD_DONE) {
      menuToggle.keyLatch = 1;
      menuToggle.open = 1;
      openMenuPanel();
      restartSe(SE_MENU_OPEN);
    }
  } else if (!held) {
    menuToggle.keyLatch = 0;
  } else if (menuToggle.open && !menuToggle.keyLatch && player.floorEvent != EVENT_TREASURE) {
    menuToggle.keyLatch = 1;
    playUiSound(seCancel); // closing is no mistake: no buzz
    menuToggle.open = 0;
    menuToggle.ready = 0;
  }
}

// Moves the panel by a speed that drops by one per call: 32, then 31, then 30, or 93 pixels after
// three calls. Reaching 0 or running out of speed snaps the panel into place and sets ready.
void slideMenuIn() {
  dungeonMenu.menuSlide += dungeonMenu.menuSlideSpeed;
  dungeonMenu.menuSlideSpeed -= 1;
  if (dungeonMenu.menuSlide >= 0 || dungeonMenu.menuSlideSpeed < 0) {
    dungeonMenu.menuSlide = 0;
    menuToggle.ready = 1;
  }
}

// Moves once on a new press, then repeats while a direction is held. The counter starts at 1, so
// the first repeat comes on the 119th held call and later ones every 10 calls. Changing direction
// without letting go does not clear the latch.
void updateMenu() {
  DungeonMenu& m = dungeonMenu;
  const HeldDirection d = heldDirection();
  if (d == NONE) {
    m.repeatLatch = 0;
    m.repeatCounter = 1;
    return;
  }
  m.repeatCounter += 1;
  if (m.repeatCounter % REPEAT_FIRST == 0) {
    m.repeatLatch = 0;
    m.repeatCounter = REPEAT_NEXT;
  }
  if (m.repeatLatch) return;
  m.repeatLatch = 1;
  const int32_t oldX = m.cursorX, oldY = m.cursorY;
  if (m.cursorInItems) moveInGrid(d);
  else moveOnParty(d);
  // A press against an edge changes nothing and stays silent.
  if (m.cursorX != oldX || m.cursorY != oldY) playUiSound(seCursor);
}

void drawMenu() {
  const DungeonMenu& m = dungeonMenu;
  const int32_t dy = m.menuSlide;
  drawImage(93, 96 + dy, handleAt(menuWindow, 0, 1), 1);
  drawKeyHint(533, 396 + dy, N_("{menu}: close"));
  for (int g = 0; g < MENU_TREASURES; ++g) {
    const int32_t t = TREASURE_ORDER[g];
    if (saveData.treasureFound[t] != 1) continue;
    drawImage(367 + GRID_STEP * (g % GRID_COLUMNS), 164 + GRID_STEP * (g / GRID_COLUMNS) + dy,
              handleAt(itemIcons, t, 40), 1);
  }
  for (int32_t k = 0; k < PARTY_ROWS; ++k) {
    const int32_t c = memberAt(k);
    if (c == EMPTY_SLOT) continue;
    // The banner names the member; a second name under the skills would
    // only say it again.
    drawImage(108, 131 + MEMBER_STEP * k + dy, handleAt(characterBannerImages, c, 12), 1);
    const CharacterRecord& r = saveData.characters[c];
    for (int s = 0; s < 3; ++s) {
      const int frame = r.skillSlotOpen[s] ? r.skills[s] + 1 : 0;
      drawImage(218 + SKILL_STEP * s, 134 + MEMBER_STEP * k + dy, handleAt(skillIcons, frame, 30), 1);
    }
  }
  if (!menuToggle.ready) return;
  drawExplanation();
  drawImage(m.cursorX, m.cursorY, handleAt(dungeonMenuCursor, 0, 1), 1);
}
