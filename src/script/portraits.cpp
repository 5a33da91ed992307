// Portrait slots of a conversation: the commands that set them and the
// passes that move them in, out and across.
#include "common/translation.h"
#include "script/portraits.h"

#include <cstring>

#include "common/game_state.h"
#include "platform/platform.h"
#include "script/conversation_images.h"
#include "script/conversation_player.h"
#include "script/dungeon_backdrop.h"
#include "ui/key_names.h"
#include "ui/key_hint.h"

PortraitSlot portraitSlots[3];
bool speakerOnRight = false;

namespace {

constexpr int REST_X[3] = {-50, 353, 203}; // LEFT, RIGHT, CENTRE
constexpr int MOVE_FRAMES = 9;
constexpr int FADE_FRAMES = 32;
constexpr int ENTER_OFFSET[MOVE_FRAMES] = {135, 112, 91, 72, 55, 40, 27, 16, 7};
constexpr int LEAVE_OFFSET[MOVE_FRAMES] = {2, 6, 12, 20, 30, 42, 56, 72, 90};
constexpr int DRAW_ORDER[3] = {CENTRE, LEFT, RIGHT};
// The name plate of the talk window's picture spans x 92 to 316; the name
// starts at 110.
constexpr int PLATE_LEFT = 92, PLATE_RIGHT = 316, NAME_X = 110, NAME_Y = 346;

enum Motion { STILL, ENTER, LEAVE, FADE };

// Decimal digits from p on, stopping at the first non-digit; kept small so a
// long run of digits cannot overflow.
int32_t parseDecimal(const char* p) {
  int32_t v = 0;
  for (; *p >= '0' && *p <= '9'; ++p)
    if (v < 1000000) v = v * 10 + (*p - '0');
  return v;
}

bool moving(const PortraitSlot& s) { return s.phase == PORTRAIT_APPEAR || s.phase == PORTRAIT_REPLACE; }

// Offset towards the slot's side: the left slot leaves to the left, the
// others to the right.
int sideX(int slot, int offset) { return REST_X[slot] + (slot == LEFT ? -offset : offset); }

void drawPortrait(int slot, int character, int expression, int x, int alpha) {
  int image = bustUpImage(character, expression);
  if (image == -1) return;
  setBlendMode(BLEND_ALPHA, alpha);
  if (slot == LEFT)
    drawImageMirrored(x, 0, image, 1);
  else
    drawImage(x, 0, image, 1);
  setBlendMode(BLEND_NONE, 0);
}

// The portrait a slot has on screen while it is not moving: its current one
// once settled, the old one while a change waits, none while an entry waits.
bool portraitOnScreen(int slot, int* character, int* expression) {
  const PortraitSlot& s = portraitSlots[slot];
  if (s.phase == PORTRAIT_SHOWN) {
    *character = s.character;
    *expression = s.expression;
    return true;
  }
  if (s.phase == PORTRAIT_REPLACE || s.phase == PORTRAIT_CHANGE) {
    *character = s.oldCharacter;
    *expression = s.oldExpression;
    return true;
  }
  // An empty slot or a waiting entry leaves both outputs unset, so callers must test the result
  // before using them.
  return false;
}

void drawStill(int slot) {
  int c, e;
  if (portraitOnScreen(slot, &c, &e)) drawPortrait(slot, c, e, REST_X[slot], 255);
}

void drawBelts() {
  drawImage(0, 0, helpBeltImage, 0);
  drawImage(0, 450, helpBeltImage, 0);
}

// Where the name starts on its plate, mirrored for the right.
int speakerNameX() { return speakerOnRight ? SCREEN_W - PLATE_RIGHT + (NAME_X - PLATE_LEFT) : NAME_X; }

void drawWindowOverlay(int mode) {
  drawImage(0, 331, talkWindowImages[0], 1);
  // The page mark's key, left of its arrow.
  drawKeyHint(601, 426, "{decide}");
  // The plate is drawn for the left; mirrored across the whole width it sits
  // over the right-hand portrait.
  if (speakerOnRight)
    drawImageMirrored(0, 331, talkWindowImages[1], 1);
  else
    drawImage(0, 331, talkWindowImages[1], 1);
  // The name stands on its plate while the portraits move too, so the plate
  // is never shown empty.
  drawFormattedText(speakerNameX(), NAME_Y, colorOf(255, 255, 255), defaultFont, "%s", speakerName);
  if (mode != 1) drawBelts();
  drawHelpStrip(450, mode == 1 ? N_("{decide}: next") : N_("{decide}: next page    Hold {cancel}: skip"));
}

void drawPassFrame(int mode, const Motion motion[3], int f) {
  clearScreen();
  drawConversationBackdrop(mode);
  for (int slot : DRAW_ORDER) {
    const PortraitSlot& s = portraitSlots[slot];
    switch (motion[slot]) {
    case STILL:
      drawStill(slot);
      break;
    case ENTER:
      drawPortrait(slot, s.character, s.expression, sideX(slot, ENTER_OFFSET[f]), 30 * f);
      break;
    case LEAVE:
      drawPortrait(slot, s.oldCharacter, s.oldExpression, sideX(slot, LEAVE_OFFSET[f]), 255 - 30 * f);
      break;
    case FADE:
      // The old face stays solid under the new one fading in: two faces at
      // half strength each would let the backdrop through the whole figure.
      drawPortrait(slot, s.oldCharacter, s.oldExpression, REST_X[slot], 255);
      drawPortrait(slot, s.character, s.expression, REST_X[slot], 8 * f);
      break;
    }
  }
  drawWindowOverlay(mode);
}

void finishMotion(int slot, Motion m) {
  PortraitSlot& s = portraitSlots[slot];
  if (m == ENTER || m == FADE) {
    s.phase = PORTRAIT_SHOWN;
    s.empty = false;
  } else if (m == LEAVE) {
    s.empty = true;
    // A removal also forgets the character; otherwise the slot is only halfway through a
    // replacement and the new portrait still has to enter.
    if (s.removal) {
      s.phase = PORTRAIT_EMPTY;
      s.removal = false;
      s.character = NO_CHARACTER;
    } else {
      s.phase = PORTRAIT_APPEAR;
    }
  }
}

void runPass(int mode, Motion left, Motion right, Motion centre) {
  const Motion motion[3] = {left, right, centre};
  // One fading slot stretches the pass to 32 frames, so a fade may only be combined with fades and
  // still slots; a movement would run past its nine offsets.
  bool fade = left == FADE || right == FADE || centre == FADE;
  int frames = fade ? FADE_FRAMES : MOVE_FRAMES;
  for (int f = 0; f < frames; ++f) {
    pumpMessages();
    drawPassFrame(mode, motion, f);
    presentFrame();
  }
  for (int slot = 0; slot < 3; ++slot) finishMotion(slot, motion[slot]);
}

Motion movementOf(const PortraitSlot& s) { return s.phase == PORTRAIT_APPEAR ? ENTER : LEAVE; }

} // namespace

void resetPortraits() {
  for (PortraitSlot& s : portraitSlots)
    s = {NO_CHARACTER, 1, NO_CHARACTER, 1, PORTRAIT_EMPTY, true, false};
}

void applyPortraitCommand(const char* line) {
  int slot = line[0] == '&' ? LEFT : line[0] == '!' ? RIGHT : line[0] == '#' ? CENTRE : -1;
  if (slot < 0) return;
  PortraitSlot& s = portraitSlots[slot];
  // The outgoing portrait has to be noted before the fields are overwritten, since the pass that
  // removes it draws from the old values.
  s.oldCharacter = s.character;
  s.oldExpression = s.expression;
  if (std::strncmp(line + 1, "del", 3) == 0) {
    s.phase = s.empty ? PORTRAIT_EMPTY : PORTRAIT_REPLACE;
    s.removal = !s.empty;
    return;
  }
  s.character = parseDecimal(line + 1);
  // The expression starts at the fifth byte ("&05 03"); a shorter line has none.
  s.expression = std::strlen(line) >= 4 ? parseDecimal(line + 4) : 0;
  // A new portrait cancels a removal that has not run yet.
  s.removal = false;
  // With character 5 on show, "&05 03" cross-fades to the new expression, while "&07 03" lets 5
  // leave before 7 enters.
  if (!s.empty && s.character == s.oldCharacter)
    s.phase = PORTRAIT_CHANGE;
  else
    s.phase = s.empty ? PORTRAIT_APPEAR : PORTRAIT_REPLACE;
}

bool portraitsSettled() {
  for (const PortraitSlot& s : portraitSlots)
    if (s.phase != PORTRAIT_SHOWN && s.phase != PORTRAIT_EMPTY) return false;
  return true;
}

void runPortraitStep(int mode) {
  const PortraitSlot& l = portraitSlots[LEFT];
  const PortraitSlot& r = portraitSlots[RIGHT];
  const PortraitSlot& c = portraitSlots[CENTRE];
  // Sides that both move do so in one pass, and so do sides that both fade, but a mix is split
  // over separate steps. The centre waits until both sides are settled.
  if (moving(l)) {
    runPass(mode, movementOf(l), moving(r) ? movementOf(r) : STILL, STILL);
  } else if (l.phase == PORTRAIT_CHANGE) {
    runPass(mode, FADE, r.phase == PORTRAIT_CHANGE ? FADE : STILL, STILL);
  } else if (moving(r)) {
    runPass(mode, STILL, movementOf(r), STILL);
  } else if (r.phase == PORTRAIT_CHANGE) {
    runPass(mode, STILL, FADE, STILL);
  } else if (c.phase == PORTRAIT_REPLACE) {
    runPass(mode, STILL, STILL, LEAVE);
    // c refers to the live slot, so the phase that the leaving pass just set is seen here; a
    // removal ends as PORTRAIT_EMPTY and skips the entry.
    if (c.phase == PORTRAIT_APPEAR) runPass(mode, STILL, STILL, ENTER);
  } else if (c.phase == PORTRAIT_APPEAR) {
    runPass(mode, STILL, STILL, ENTER);
  } else if (c.phase == PORTRAIT_CHANGE) {
    runPass(mode, STILL, STILL, FADE);
  } else {
    const Motion still[3] = {STILL, STILL, STILL};
    drawPassFrame(mode, still, 0);
  }
}

void drawSettledConversation(int mode) {
  while (!portraitsSettled()) runPortraitStep(mode);
  // With all slots settled this takes the last branch, drawing one still frame that the caller has
  // to present.
  runPortraitStep(mode);
}

void runClosingPasses(int mode) {
  int character[3], expression[3];
  bool shown[3];
  // Taken once up front, so a portrait whose entry has not run stays hidden throughout.
  for (int slot = 0; slot < 3; ++slot) shown[slot] = portraitOnScreen(slot, &character[slot], &expression[slot]);
  for (int pass = 0; pass < 2; ++pass) {
    for (int f = 0; f < MOVE_FRAMES; ++f) {
      pumpMessages();
      clearScreen();
      drawConversationBackdrop(mode);
      for (int slot : DRAW_ORDER) {
        if (!shown[slot]) continue;
        // The first pass moves the sides out while the centre rests; the second moves the centre
        // out with the sides already gone.
        bool leaving = (slot == CENTRE) == (pass == 1);
        if (leaving)
          drawPortrait(slot, character[slot], expression[slot], sideX(slot, LEAVE_OFFSET[f]), 255 - 30 * f);
        else if (pass == 0)
          drawPortrait(slot, character[slot], expression[slot], REST_X[slot], 255);
      }
      if (mode != 1) drawBelts();
      presentFrame();
    }
  }
  for (int slot = 0; slot < 3; ++slot) {
    if (!shown[slot]) continue;
    portraitSlots[slot].phase = PORTRAIT_EMPTY;
    portraitSlots[slot].empty = true;
  }
}

void rememberPortraits() {
  for (PortraitSlot& s : portraitSlots) s.oldCharacter = s.character;
}

void drawConversationBackdrop(int mode) {
  if (mode == 1)
    drawDungeonBackdrop();
  else
    drawImage(0, 0, townBackdropImage, 0);
}
