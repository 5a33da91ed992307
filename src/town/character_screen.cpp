// The character screen: panels sliding in and out, the roster, the bust-up
// passes, the skill window, and the hand-over to the talk menu.
#include "town/character_screen.h"

#include <algorithm>

#include "audio/sound_bank.h"
#include "common/game_state.h"
#include "platform/platform.h"
#include "save/key_bindings.h"
#include "save/save_data.h"
#include "save/save_game.h"
#include "script/conversation.h"
#include "town/progress_rules.h"
#include "ui/actions.h"

// Drives the character screen one step per call of runCharacterScreen, from the panels sliding in
// to the return to the town. rosterKeys moves talkCharacter and sets bustPhase, which decides
// whether a bust-up pass with its own nine-frame loop runs before the normal drawing; screenPhase
// then steps the panels, and the skill window and the talk menu come last. Everything works on
// characterScreen, where slideSpeed is shared by the panels and the skill window, so a change to
// one slide touches the other. resetCharacterScreen has to run first to put the panels off-screen.
CharacterScreen characterScreen;

namespace {

// Off-screen and resting positions of the panels.
constexpr int ROSTER_OFF = -164, CURSOR_OFF = -73, BELT_OFF = -41, BELT_REST = 484;
constexpr int WINDOW_OFF = -234, DETAIL_OFF = -371, SKILL_NAME_OFF = -180, SKILL_ICON_OFF = -146;
constexpr int LEVEL_UNITS_X = 308, LEVEL_OFF = -147;
constexpr int SKILL_WINDOW_OFF = -253, SKILL_WINDOW_REST = 347;
constexpr int TALK_WINDOW_OFF = -331, COVER_OFF = -265, NEW_MARK_OFF = -332, TALK_CURSOR_OFF = -344;
constexpr int BUST_X = 353;
constexpr int PASS_FRAMES = 9;
// The steps between frames grow by 2 (2, 4, 6 up to 18), so the bust-up speeds up on its way from
// x 355 to 443.
constexpr int LEAVE_OFFSET[PASS_FRAMES] = {2, 6, 12, 20, 30, 42, 56, 72, 90};

bool joined(int c) { return c >= 0 && c < CHARACTER_COUNT && saveData.characters[c].joined == 1; }

// The next joined character in direction dir (-1 up, +1 down), wrapping; the
// leader is always there, so the walk ends.
int nextJoined(int from, int dir) {
  for (int i = 1; i <= CHARACTER_COUNT; ++i) {
    // The second modulo lifts a negative remainder: going up from 0 gives -1 and then
    // CHARACTER_COUNT - 1.
    int c = ((from + dir * i) % CHARACTER_COUNT + CHARACTER_COUNT) % CHARACTER_COUNT;
    if (joined(c)) return c;
  }
  return 0;
}

void moveRoster(int dir) {
  talkCharacter = nextJoined(talkCharacter, dir);
  playUiSound(seCursor);
}

void closeTalkAndSkillWindows() {
  characterScreen.talkOpen = 0;
  characterScreen.talkPhase = 0;
  characterScreen.talkSpeed = 0;
  characterScreen.topicUpRepeat = characterScreen.topicDownRepeat = 0;
  characterScreen.talkWindowX = TALK_WINDOW_OFF;
  characterScreen.coverX = COVER_OFF;
  characterScreen.newMarkX = NEW_MARK_OFF;
  characterScreen.talkCursorX = TALK_CURSOR_OFF;
  characterScreen.skillWindowOpen = 0;
  characterScreen.skillKey = 0;
  characterScreen.skillMotion = SKILL_MOTION_SLIDING_IN;
  characterScreen.skillWindowX = SKILL_WINDOW_OFF;
}

// The steps shrink by 5 a call down to zero, so a panel rests where its sum ends: the roster gains
// 40 + 35 + ... + 5 = 180 and goes from -164 to 16. The resting places therefore depend on the
// off-screen constants and on slideFrame starting at 0.
void slideInStep() {
  int k = characterScreen.slideFrame++;
  characterScreen.rosterX += std::max(0, 40 - 5 * k);
  characterScreen.cursorX += std::max(0, 25 - 5 * k);
  characterScreen.characterWindowX += std::max(0, 60 - 5 * k);
  characterScreen.detailX += std::max(0, 60 - 5 * k);
  characterScreen.skillNameX += std::max(0, 60 - 5 * k);
  characterScreen.skillIconX += std::max(0, 55 - 5 * k);
  // The belt step has no floor at zero: 14 steps from 70 down to 5 add up to 525, which takes the
  // belt from -41 to exactly 484 and ends the slide. The other panels have settled by then.
  characterScreen.beltB += 70 - 5 * k;
  characterScreen.slideSpeed -= 5;
  if (characterScreen.beltB >= BELT_REST) {
    characterScreen.beltB = BELT_REST;
    characterScreen.screenPhase = CHAR_SLID_IN;
  }
}

void slideOutStep() {
  characterScreen.slideSpeed += 5;
  auto out = [](int32_t& x, int off) { x = std::max(off, x - characterScreen.slideSpeed); };
  out(characterScreen.rosterX, ROSTER_OFF);
  out(characterScreen.cursorX, CURSOR_OFF);
  out(characterScreen.characterWindowX, WINDOW_OFF);
  out(characterScreen.detailX, DETAIL_OFF);
  out(characterScreen.skillNameX, SKILL_NAME_OFF);
  out(characterScreen.skillIconX, SKILL_ICON_OFF);
  out(characterScreen.levelUnitsX, LEVEL_OFF);
  characterScreen.beltB -= characterScreen.slideSpeed;
  if (characterScreen.beltB < BELT_OFF) {
    characterScreen.beltB = BELT_OFF;
    characterScreen.screenPhase = CHAR_DONE;
  }
}

void drawSkillWindowIfOpen() {
  if (characterScreen.skillWindowOpen) drawSkillWindows();
}

// The bust-up glides in from the right; an up or down press picks the next
// character and starts the glide again. Returns false when the window closed.
bool runBustEnterPass() {
  for (int f = 0, glide = 0; f < PASS_FRAMES; ++f) {
    if (pumpMessages() != 0) return false;
    readFrameInput();
    if ((inputPressed & (INPUT_UP | INPUT_DOWN)) && !((inputBits & INPUT_UP) && (inputBits & INPUT_DOWN))) {
      moveRoster((inputPressed & INPUT_UP) ? -1 : 1);
      // The loop's ++f turns -1 into 0. Only the glide restarts; the panels carry on from
      // slideFrame.
      f = -1;
      glide = 0;
      continue;
    }
    clearScreen();
    if (characterScreen.screenPhase == CHAR_SLIDE_IN) slideInStep();
    // glide runs 33, 64, 93, 120, 145 and then stays at 147, which puts x at 353, the BUST_X of
    // the settled drawing.
    glide = std::min(147, glide + 33 - 2 * f);
    drawCharacterScreen(true, talkCharacter, 500 - glide, 30 * f);
    drawSkillWindowIfOpen();
    presentFrame();
  }
  characterScreen.bustState = 1;
  characterScreen.bustPhase = BUST_SHOWN;
  return true;
}

// The bust-up leaves to the right; when the screen is closing the panels
// and the skill window leave with it, faster.
bool runBustLeavePass() {
  bool closing = characterScreen.bustPhase == BUST_LEAVE;
  // In a swap talkCharacter is already the new choice, so the one leaving is taken from
  // previousCharacter.
  int who = closing ? talkCharacter : characterScreen.previousCharacter;
  bool shown = characterScreen.bustState == 1;
  for (int f = 0; f < PASS_FRAMES; ++f) {
    if (pumpMessages() != 0) return false;
    clearScreen();
    if (closing) {
      slideOutStep();
      characterScreen.slideSpeed += 5;
      characterScreen.skillWindowX -= characterScreen.slideSpeed;
      if (characterScreen.skillWindowX < SKILL_WINDOW_OFF) {
        characterScreen.skillWindowX = SKILL_WINDOW_OFF;
        characterScreen.skillMotion = SKILL_MOTION_PUSHED_OUT;
      }
    }
    drawCharacterScreen(shown, who, BUST_X + LEAVE_OFFSET[f], 255 - 30 * f);
    drawSkillWindowIfOpen();
    presentFrame();
  }
  // State 3 lets rosterKeys ask for the next enter pass, and it keeps further moves with the key
  // held from starting another leave pass.
  characterScreen.bustState = 3;
  characterScreen.bustPhase = BUST_GONE;
  return true;
}

void rosterKeys() {
  bool up = inputBits & INPUT_UP, down = inputBits & INPUT_DOWN;
  if (up || down) characterScreen.previousCharacter = talkCharacter;
  if (!(up && down) && characterScreen.bustPhase != BUST_ENTER) {
    ++characterScreen.repeatTimer;
    // The first press moves at once because moveLatch is 0. With the key held, the second move
    // comes when repeatTimer reaches 18, and from upCount 2 on a move comes every 6 calls.
    if (up && (characterScreen.repeatTimer >= 18 || (characterScreen.repeatTimer >= 6 && characterScreen.upCount >= 2) || characterScreen.moveLatch == 0)) {
      ++characterScreen.upCount;
      characterScreen.moveLatch = 1;
      characterScreen.repeatTimer = 0;
      ++characterScreen.moveCount;
      moveRoster(-1);
    }
    if (!up) {
      characterScreen.upCount = 0;
      // The latch opens only with both keys up, so rolling from up straight to down waits for the
      // repeat delay.
      if (!down) characterScreen.moveLatch = 0;
    }
    if (down && (characterScreen.repeatTimer >= 18 || (characterScreen.repeatTimer >= 6 && characterScreen.downCount >= 2) || characterScreen.moveLatch == 0)) {
      ++characterScreen.downCount;
      characterScreen.moveLatch = 1;
      characterScreen.repeatTimer = 0;
      ++characterScreen.moveCount;
      moveRoster(1);
    }
    if (!down) {
      characterScreen.downCount = 0;
      if (!up) characterScreen.moveLatch = 0;
    }
  }
  if (!up && !down) characterScreen.moveCount = 0;
  // The bust-up leaves at the first move and the new one enters once the
  // keys are released; not while the screen is closing.
  bool closing = characterScreen.screenPhase == CHAR_SLIDE_OUT || characterScreen.screenPhase == CHAR_DONE;
  if (characterScreen.moveCount == 0 && (characterScreen.bustState == 0 || characterScreen.bustState == 3) && !closing) characterScreen.bustPhase = BUST_ENTER;
  if (characterScreen.moveCount > 0 && characterScreen.bustState == 1 && talkCharacter != characterScreen.previousCharacter) characterScreen.bustPhase = BUST_SWAP;
  if (!joined(talkCharacter)) {
    int c = talkCharacter;
    while (c > 0 && !joined(c)) --c;
    talkCharacter = c < 0 ? 0 : c;
  }
  if (actionHeld(KEY_DECIDE)) {
    if (!advanceLatch) {
      // Character 0 can be selected but not talked to. For the others, a press while the bust-up
      // is away or the screen is closing is used up without a sound.
      if (talkCharacter == 0) {
        playUiSound(seFailure);
      } else if (characterScreen.bustPhase == BUST_SHOWN && !closing) {
        playUiSound(seDecide);
        characterScreen.talkOpen = 1;
      }
      advanceLatch = 1;
    }
  } else {
    advanceLatch = 0;
  }
  scriptBlock = 0;
}

bool anySkillSlotOpen() {
  const CharacterRecord& c = saveData.characters[talkCharacter];
  return c.skillSlotOpen[0] || c.skillSlotOpen[1] || c.skillSlotOpen[2];
}

void skillKeyStep() {
  bool held = actionHeld(KEY_USE_SKILL);
  bool pressed = held && !characterScreen.skillHeldBefore;
  characterScreen.skillHeldBefore = held;
  // skillKey follows the key through its presses: 0 waits, 1 is the opening press still held, 2 is
  // released with the window open, 3 is the window gone and 4 a refused press. From 3 and 4 the
  // key has to be let go before 0 comes back, so one long press cannot open the window, close it
  // and open it again.
  if (!characterScreen.talkOpen && !characterScreen.skillWindowOpen && characterScreen.skillKey == 0 && pressed) {
    if (!anySkillSlotOpen()) {
      playUiSound(seFailure);
      characterScreen.skillKey = 4;
    } else {
      characterScreen.skillWindowOpen = 1;
      characterScreen.skillKey = 1;
      characterScreen.skillMotion = SKILL_MOTION_SLIDING_IN;
      playUiSound(seDecide);
    }
  }
  if (!characterScreen.talkOpen && characterScreen.skillKey == 4 && !held) characterScreen.skillKey = 0;
}

void skillWindowStep() {
  bool held = actionHeld(KEY_USE_SKILL);
  if (characterScreen.skillWindowOpen) {
    if (characterScreen.skillMotion == SKILL_MOTION_SLIDING_IN) {
      // With slideSpeed starting at 0 the steps are 75, 70 and so on down to 5, 600 in all, and
      // bring the window from -253 to exactly 347 in 15 calls.
      characterScreen.skillWindowX += characterScreen.slideSpeed + 75;
      characterScreen.slideSpeed -= 5;
      if (characterScreen.skillWindowX > SKILL_WINDOW_REST - 1) {
        characterScreen.skillWindowX = SKILL_WINDOW_REST;
        characterScreen.skillMotion = SKILL_MOTION_ARRIVED;
      }
    }
    if ((characterScreen.skillKey == 1 || characterScreen.skillKey == 4) && !held)
      characterScreen.skillKey = 2;
    else if (characterScreen.skillKey == 2 && held)
      characterScreen.skillMotion = SKILL_MOTION_SLIDING_OUT;
    if (characterScreen.skillMotion == SKILL_MOTION_ARRIVED) {
      // The way in leaves slideSpeed at -75. The way out counts up from 0, so without this the
      // window would first move further right.
      characterScreen.slideSpeed = 0;
      characterScreen.skillMotion = SKILL_MOTION_RESTING;
    } else if (characterScreen.skillMotion == SKILL_MOTION_SLIDING_OUT) {
      characterScreen.slideSpeed += 5;
      characterScreen.skillWindowX -= characterScreen.slideSpeed;
      if (characterScreen.skillWindowX < SKILL_WINDOW_OFF) {
        characterScreen.skillWindowX = SKILL_WINDOW_OFF;
        characterScreen.skillWindowOpen = 0;
        characterScreen.skillKey = 3;
        characterScreen.skillMotion = SKILL_MOTION_SLIDING_IN;
        characterScreen.slideSpeed = 0;
      }
    } else if (characterScreen.skillMotion == SKILL_MOTION_PUSHED_OUT) {
      // The leave pass has already moved the window off-screen, so only its state is closed here.
      characterScreen.skillWindowOpen = 0;
      characterScreen.skillKey = 3;
      characterScreen.skillMotion = SKILL_MOTION_SLIDING_IN;
      characterScreen.slideSpeed = 0;
    }
    drawSkillWindows();
  }
  if (characterScreen.skillKey == 3 && !held) {
    characterScreen.skillKey = 0;
    playUiSound(seCancel);
  }
}

void leaveScreen() {
  talkCharacter = 0;
  advanceLatch = 1;
  // bustState is left alone: rosterKeys treats the 3 from the leave pass like 0, so the bust-up
  // can enter again.
  characterScreen.bustPhase = BUST_ENTER;
  characterScreen.screenPhase = CHAR_SLIDE_IN;
  characterScreen.slideFrame = 0;
  characterScreen.slideSpeed = 0;
  closeTalkAndSkillWindows();
  scene = SCENE_TOWN;
}

} // namespace

void resetCharacterScreen() {
  characterScreen = CharacterScreen{};
  characterScreen.rosterX = ROSTER_OFF;
  characterScreen.cursorX = CURSOR_OFF;
  characterScreen.beltB = BELT_OFF;
  characterScreen.characterWindowX = WINDOW_OFF;
  characterScreen.detailX = DETAIL_OFF;
  characterScreen.skillNameX = SKILL_NAME_OFF;
  characterScreen.skillIconX = SKILL_ICON_OFF;
  // The level units start at their resting place, as slideInStep does not move them.
  characterScreen.levelUnitsX = LEVEL_UNITS_X;
  closeTalkAndSkillWindows();
  characterScreen.screenPhase = CHAR_SLIDE_IN;
  characterScreen.bustPhase = BUST_ENTER;
  characterScreen.bustState = 0;
  talkCharacter = 0;
  scriptBlock = 0;
  // Keys held over from the town must be released before they act here.
  advanceLatch = 1;
  cancelLatch = 1;
  // Counts the skill key as already down, so only a press made after a release opens the window.
  characterScreen.skillHeldBefore = 1;
  scriptLoaded = 0;
  unlockEpisodes();
}

void runCharacterScreen() {
  refreshUnlocks();
  if (talkCharacter < 0 || talkCharacter >= CHARACTER_COUNT) talkCharacter = 0;
  if (!characterScreen.talkOpen) rosterKeys();

  // A pass returns false when pumpMessages gives nonzero; the call then ends with bustPhase
  // unchanged and nothing more drawn.
  if (characterScreen.bustPhase == BUST_ENTER && !runBustEnterPass()) return;
  if ((characterScreen.bustPhase == BUST_SWAP || characterScreen.bustPhase == BUST_LEAVE) && !runBustLeavePass()) return;
  clearScreen();
  drawCharacterScreen(characterScreen.bustPhase == BUST_SHOWN, talkCharacter, BUST_X, 255);

  bool cancel = actionHeld(KEY_CANCEL);
  if (!characterScreen.talkOpen) {
    bool closing = characterScreen.screenPhase == CHAR_SLIDE_OUT || characterScreen.screenPhase == CHAR_DONE;
    if (cancel && !cancelLatch && !closing) {
      characterScreen.screenPhase = CHAR_SLIDE_OUT;
      characterScreen.skillMotion = SKILL_MOTION_SLIDING_OUT;
      playUiSound(seCancel);
      // The passes have had their turn in this call, so the bust-up starts leaving on the next
      // one, while the switch below already takes the panels' first step out.
      characterScreen.bustPhase = BUST_LEAVE;
      cancelLatch = 1;
    } else if (!cancel) {
      // A cancel held on from a conversation must not stay latched here.
      cancelLatch = 0;
    }
  }
  skillKeyStep();

  switch (characterScreen.screenPhase) {
  case CHAR_SLIDE_IN:
    slideInStep();
    break;
  case CHAR_SLIDE_OUT:
    slideOutStep();
    break;
  case CHAR_SLID_IN:
    characterScreen.slideSpeed = 0;
    characterScreen.screenPhase = CHAR_IDLE;
    break;
  case CHAR_DONE:
    leaveScreen();
    return;
  default:
    break;
  }
  skillWindowStep();
  if (characterScreen.talkOpen) runTalkMenuStep();
}
