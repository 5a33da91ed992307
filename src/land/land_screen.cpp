// The land development screen: one frame of scene 6.
#include <algorithm>
#include <cstring>

#include "common/translation.h"
#include "audio/sound_bank.h"
#include "common/game_state.h"
#include "dungeon/records/expedition_state.h"
#include "land/land_images.h"
#include "land/land_rules.h"
#include "land/land_screen.h"
#include "land/land_state.h"
#include "land/land_tables.h"
#include "platform/platform.h"
#include "save/key_bindings.h"
#include "save/save_game.h"
#include "town/progress_rules.h"
#include "ui/actions.h"
#include "ui/message_window.h"
#include "ui/widgets.h"
#include "ui/key_names.h"
#include "ui/key_hint.h"

namespace {

constexpr int ARROWS = INPUT_DOWN | INPUT_LEFT | INPUT_RIGHT | INPUT_UP;
// A held arrow waits until the repeat counter passes this: one move in 16 frames.
constexpr int REPEAT_FRAMES = 15;
// Milliseconds from startTime to full fade-in; 250 ms gives a fadeIn of 0.5.
constexpr double FADE_IN_MILLIS = 500.0;
constexpr int BRIGHTNESS_NEAR = 112; // not owned, touching owned land
constexpr int BRIGHTNESS_FAR = 54;   // out of reach

// Copies the saved owned flags and opened counts into the working copies that purchases change.
// gridTaken keeps later frames and visits from copying again, which would undo purchases not yet
// written back; clearLandFirstFrame asks for a fresh copy.
void takeWorkingGrid() {
  LandScreen& s = landScreen;
  std::memcpy(landOwned, saveData.town.resultTable, sizeof landOwned);
  s.placesCounter = saveData.placesOpenedCount;
  s.dungeonsCounter = saveData.dungeonsOpenedCount;
  settleAfterExpedition();
  s.gridTaken = 1;
}

// Moves the screen one state on for a press of decide. Buying takes two presses: the first asks,
// the second sets LAND_BUY, which updateLandScreen carries out later in the same frame.
void onDecide() {
  LandScreen& s = landScreen;
  switch (s.landState) {
  case LAND_BROWSE: {
    int r = landRowAt(s.cursorY), c = landColAt(s.cursorX);
    switch (judgeLandPurchase(r, c)) {
    case LAND_REFUSED_NOT_ADJACENT:
      s.landState = LAND_NOT_ADJACENT;
      playUiSound(seFailure);
      break;
    // No state change here: the balloon for an owned block already says why.
    case LAND_REFUSED_OWNED:
      playUiSound(seFailure);
      break;
    case LAND_REFUSED_NO_MONEY:
      s.landState = LAND_NO_MONEY;
      playUiSound(seFailure);
      break;
    case LAND_CAN_BUY:
      s.landState = LAND_CONFIRM_BUY;
      playUiSound(seDecide);
      break;
    }
    break;
  }
  case LAND_CONFIRM_BUY:
    s.landState = LAND_BUY;
    playUiSound(seDecide);
    break;
  case LAND_NOT_ADJACENT:
  case LAND_NO_MONEY:
    s.landState = LAND_BROWSE;
    playUiSound(seCancel);
    break;
  case LAND_CONFIRM_LEAVE:
    playUiSound(seDecide);
    // runLandScreen notices the changed scene at the end of this frame and writes the land back.
    scene = SCENE_TOWN;
    break;
  default:
    break;
  }
}

// Cancel asks about leaving only while browsing; from any question or refusal it returns to
// browsing.
void onCancel() {
  LandScreen& s = landScreen;
  if (s.landState == LAND_BROWSE) {
    s.landState = LAND_CONFIRM_LEAVE;
    playUiSound(seDecide);
  } else {
    s.landState = LAND_BROWSE;
    playUiSound(seCancel);
  }
}

// Takes one step at most, with left first, then right, up and down, so two held arrows never move
// diagonally. The permissions come from updateLandMoves in an earlier frame, and a blocked move
// returns before the sound.
void moveCursor() {
  LandScreen& s = landScreen;
  if ((inputBits & INPUT_LEFT) && s.canMoveLeft) s.cursorX -= LAND_CELL;
  else if ((inputBits & INPUT_RIGHT) && s.canMoveRight) s.cursorX += LAND_CELL;
  else if ((inputBits & INPUT_UP) && s.canMoveUp) s.cursorY -= LAND_CELL;
  else if ((inputBits & INPUT_DOWN) && s.canMoveDown) s.cursorY += LAND_CELL;
  else return;
  playUiSound(seCursor);
}

void landInput() {
  LandScreen& s = landScreen;
  int decide = actionHeld(KEY_DECIDE);
  int cancel = actionHeld(KEY_CANCEL);
  // A press counts only on the frame the key goes down, so holding decide cannot ask and confirm
  // in one go.
  bool decidePressed = decide && !s.decideHeld;
  bool cancelPressed = cancel && !s.cancelHeld;
  s.decideHeld = decide ? 1 : 0;
  s.cancelHeld = cancel ? 1 : 0;

  if (decidePressed && s.inputReady) onDecide();
  // Runs after onDecide, so when both keys go down together on the buy question, cancel puts
  // LAND_BUY back to LAND_BROWSE and nothing is bought.
  if (cancelPressed && s.inputReady) onCancel();
  if (s.landState == LAND_BROWSE && s.inputReady) moveCursor();

  // The first frame of a held arrow moves and sets the counter to 1. On the 16th frame it passes
  // 15 and input is ready again, so the next move comes on frame 17. Letting go of the arrows
  // makes input ready at once.
  if (inputBits & ARROWS) {
    s.inputReady = 0;
    if (++s.repeatCounter > REPEAT_FRAMES) {
      s.repeatCounter = 0;
      s.inputReady = 1;
    }
  } else {
    s.repeatCounter = 0;
    s.inputReady = 1;
  }
}

void updateLandScreen() {
  LandScreen& s = landScreen;
  if (s.fadeIn < 1.0) {
    s.fadeIn = (nowMillis() - s.startTime) / FADE_IN_MILLIS;
    // Capped to exactly 1.0, because the input test below compares for equality.
    if (s.fadeIn > 1.0) s.fadeIn = 1.0;
  }
  // Must come before the lookup below, or a block just revealed or hidden would be shown with its
  // old kind.
  revealHiddenLand();
  int r = landRowAt(s.cursorY), c = landColAt(s.cursorX);
  s.cellKind = landKind[r][c];
  s.cellPrice = landPrice[r][c];
  s.cellOwned = landOwned[r][c];

  if (s.fadeIn == 1.0) landInput();

  if (s.landState == LAND_BUY) {
    // The row and column taken before input still fit: the cursor moves only in LAND_BROWSE, not
    // while a purchase is being confirmed.
    buyLand(r, c);
    s.landState = LAND_BROWSE;
    return;
  }
  // Worked out after input, so the permissions belong to the cursor's new position when the next
  // frame reads them.
  if (s.landState == LAND_BROWSE) updateLandMoves();
}

// Mark drawn on a block of this kind: a frame of the block strip, or -1.
int markFrame(int32_t kind) {
  if (kind == LAND_LEVEL_UP) return 4;
  if (kind == LAND_PRICE_UP) return 5;
  if (kind == LAND_LIFE_PIECE) return 6;
  if (kind >= LAND_PLACE_FIRST && kind <= LAND_PLACE_NINTH) return 3;
  if (kind >= LAND_GATE_FIRST && kind <= LAND_GATE_FINAL) return 7;
  return -1;
}

// The guide's words about a block of this kind: a frame of the balloon strip.
int balloonFrame(int32_t kind) {
  // Indexed by LandKind, so a new kind needs an entry in its place; LAND_LIFE_PIECE, 5, gives
  // frame 5 and LAND_PLACE_FIRST, 6, gives frame 9. Frames 3 and 4 are absent because
  // drawLandScreen uses them for the two refusals.
  static const int FRAMES[20] = {1, 2, 0, 0, 0, 5, 9, 7, 12, 10, 11, 8, 15, 6, 14, 13, 16, 17, 18, 19};
  return kind >= 0 && kind < 20 ? FRAMES[kind] : 1;
}

// An owned block: the balloon says so instead of what buying it would do.
constexpr int BALLOON_TOWN_START = 20;
constexpr int BALLOON_OWNED = 21;

int browseBalloonFrame(int32_t kind, int32_t owned) {
  if (!owned) return balloonFrame(kind);
  return kind == LAND_START ? BALLOON_TOWN_START : BALLOON_OWNED;
}

// Kind window of the block under the cursor, or -1; an owned block's says
// what it gave rather than what it would do.
int iconFrame(int32_t kind, int32_t owned) {
  int k = -1;
  if (kind >= LAND_PLACE_FIRST && kind <= LAND_PLACE_NINTH) k = 0;
  if (kind == LAND_LEVEL_UP) k = 1;
  if (kind == LAND_PRICE_UP) k = 2;
  if (kind == LAND_LIFE_PIECE) k = 3;
  if (kind >= LAND_GATE_FIRST && kind <= LAND_GATE_FINAL) k = 4;
  // The owned icons follow the five for sale: an owned LAND_PRICE_UP block gives 2 + 5 = 7.
  return k >= 0 && owned ? k + 5 : k;
}

// Turns a frame of -1, meaning nothing to show, into handle -1 instead of reading outside the
// table.
int32_t handleAt(const int32_t* table, int count, int frame) {
  return frame >= 0 && frame < count ? table[frame] : -1;
}

// Right-aligned, units digit at unitsX, no leading zeros.
void drawNumber(int unitsX, int y, int32_t value) {
  int64_t v = std::max<int64_t>(value, 0);
  int x = unitsX;
  // The body runs before the test, so 0 still draws one digit. For 305 the 5 lands at unitsX, the
  // 0 at unitsX - 20 and the 3 at unitsX - 40.
  do {
    drawImage(x, y, landImages.digits[v % 10], 1);
    v /= 10;
    x -= 20;
  } while (v > 0);
}

void drawBlocks() {
  for (int r = 0; r < LAND_ROWS; r++)
    for (int c = 0; c < LAND_COLS; c++) {
      int32_t kind = landKind[r][c];
      if (kind == LAND_NONE) continue;
      int x = LAND_ORIGIN_X + LAND_CELL * c, y = LAND_ORIGIN_Y + LAND_CELL * r;
      // Blocks side by side differ by one in r + c, so they get different tiles.
      int32_t tile = landImages.blocks[(r + c) % 2 == 0 ? 1 : 2];
      int32_t mark = handleAt(landImages.blocks, 8, markFrame(kind));
      if (landOwned[r][c]) {
        drawImage(x, y, tile, 1);
        drawImage(x, y, mark, 1);
      } else if (touchesOwnedLand(r, c)) {
        setDrawBrightness(BRIGHTNESS_NEAR, BRIGHTNESS_NEAR, BRIGHTNESS_NEAR);
        drawImage(x, y, tile, 1);
        // Brightness is restored before the mark, so what can be bought next stands out; blocks
        // out of reach have their mark dimmed too.
        setDrawBrightness(255, 255, 255);
        drawImage(x, y, mark, 1);
      } else {
        setDrawBrightness(BRIGHTNESS_FAR, BRIGHTNESS_FAR, BRIGHTNESS_FAR);
        drawImage(x, y, tile, 1);
        drawImage(x, y, mark, 1);
        setDrawBrightness(255, 255, 255);
      }
    }
}

// Draws from back to front, so the confirmation windows cover the grid and panels. The cell's
// details were read before input and purchase, so they follow a move or a purchase one frame
// later.
void drawLandScreen() {
  const LandScreen& s = landScreen;
  const LandImages& im = landImages;
  drawImage(0, 0, im.background, 0);
  drawBlocks();

  bool guideSliding = s.balloonSpeed > 0;
  // Stays -1 while leaving is being confirmed, so no balloon frame is chosen.
  int balloon = -1;
  if (s.landState == LAND_BROWSE || s.landState == LAND_CONFIRM_BUY) balloon = browseBalloonFrame(s.cellKind, s.cellOwned);
  else if (s.landState == LAND_NOT_ADJACENT) balloon = 3;
  else if (s.landState == LAND_NO_MONEY) balloon = 4;
  // The offset starts at 50 and ends at 275, and 695 - 275 = 420, so the balloon stops exactly at
  // its resting place. Changing the speeds or either position alone would make it jump.
  drawImage(guideSliding ? 695 - s.balloonOffset : 420, 38, handleAt(im.balloons, 24, balloon), 1);

  bool moneySliding = s.moneySpeed > 0;
  drawImage(8, moneySliding ? 504 - s.moneyOffset : 399, im.moneyWindow, 1);
  int digitsY = moneySliding ? 516 - s.moneyOffset : 411;
  drawNumber(351, digitsY, saveData.money);
  // An owned block has nothing left to pay.
  drawNumber(139, digitsY, s.cellOwned ? 0 : s.cellPrice);

  drawImage(s.cursorX, s.cursorY, im.cursor, 1);
  drawImage(guideSliding ? 679 - s.balloonOffset : 404, 214, im.guide, 1);
  drawImage(22, 34, handleAt(im.kindIcons, 10, iconFrame(s.cellKind, s.cellOwned)), 1);
  if (s.landState == LAND_CONFIRM_LEAVE) drawImage(128, 192, im.checkWindows[2], 1);
  drawImage(0, 0, im.help[4], 0);
  drawHelpStrip(450, N_("{arrows}: move    {decide}: buy the block    {cancel}: leave"));
  if (s.landState == LAND_CONFIRM_BUY) drawImage(128, 192, im.buyConfirmation, 0);
  // The windows' key hints, with the keys bound now.
  if (s.landState == LAND_CONFIRM_LEAVE || s.landState == LAND_CONFIRM_BUY) drawKeyHint(496, 272, N_("{decide}: yes   {cancel}: no"));
  tutorialPopup(8);
}

void slidePanels() {
  // A slide ends once its speed has run out; the panels then stay at rest.
  LandScreen& s = landScreen;
  // From 50 the steps are 45, 40, down to 0: 225 in ten frames, taking the offset from 50 to 275.
  // The money panel goes from 30 to 105 in six.
  if (s.balloonSpeed > 0) {
    s.balloonOffset += s.balloonSpeed - 5;
    s.balloonSpeed -= 5;
  }
  if (s.moneySpeed > 0) {
    s.moneyOffset += s.moneySpeed - 5;
    s.moneySpeed -= 5;
  }
}

// Writes the working grid and counts back to the saved game, then saves. Money and levels changed
// at the moment of purchase, but the owned flags reach the save only here, so the copying must
// come before saveGameOrTell.
void leaveLandScreen() {
  LandScreen& s = landScreen;
  CharacterRecord& leader = saveData.characters[0];
  // Opens the leader's first skill slot once; the mark is cleared only when the slot was still
  // closed.
  if (newMarks.inDungeon == 1 && !leader.skillSlotOpen[0]) {
    leader.skillSlotOpen[0] = 1;
    newMarks.inDungeon = 0;
  }
  std::memcpy(saveData.town.resultTable, landOwned, sizeof landOwned);
  saveData.placesOpenedCount = s.placesCounter;
  saveData.dungeonsOpenedCount = s.dungeonsCounter;
  applyPlaceRewards();
  saveGameOrTell();
}

} // namespace

// Runs one frame. The grid must be taken before the update reads it, and the panels slide after
// drawing, so the first frame shows their starting offsets. The scene is tested last, so the frame
// that leaves is still drawn.
void runLandScreen() {
  if (!landScreen.gridTaken) takeWorkingGrid();
  updateLandScreen();
  drawLandScreen();
  slidePanels();
  if (scene != SCENE_RESULTS) leaveLandScreen();
}
