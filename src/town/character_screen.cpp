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
constexpr int LEAVE_OFFSET[PASS_FRAMES] = {2, 6, 12, 20, 30, 42, 56, 72, 90};

CharacterScreen& cs = characterScreen;

bool joined(int c) { return c >= 0 && c < CHARACTER_COUNT && saveData.characters[c].joined == 1; }

// The next joined character in direction dir (-1 up, +1 down), wrapping; the
// leader is always there, so the walk ends.
int nextJoined(int from, int dir) {
  for (int i = 1; i <= CHARACTER_COUNT; ++i) {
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
  cs.talkOpen = 0;
  cs.talkPhase = 0;
  cs.talkSpeed = 0;
  cs.topicUpRepeat = cs.topicDownRepeat = 0;
  cs.talkWindowX = TALK_WINDOW_OFF;
  cs.coverX = COVER_OFF;
  cs.newMarkX = NEW_MARK_OFF;
  cs.talkCursorX = TALK_CURSOR_OFF;
  cs.skillWindowOpen = 0;
  cs.skillKey = 0;
  cs.skillMotion = 0;
  cs.skillWindowX = SKILL_WINDOW_OFF;
}

void slideInStep() {
  int k = cs.slideFrame++;
  cs.rosterX += std::max(0, 40 - 5 * k);
  cs.cursorX += std::max(0, 25 - 5 * k);
  cs.characterWindowX += std::max(0, 60 - 5 * k);
  cs.detailX += std::max(0, 60 - 5 * k);
  cs.skillNameX += std::max(0, 60 - 5 * k);
  cs.skillIconX += std::max(0, 55 - 5 * k);
  cs.beltB += 70 - 5 * k;
  cs.slideSpeed -= 5;
  if (cs.beltB >= BELT_REST) {
    cs.beltB = BELT_REST;
    cs.screenPhase = CHAR_SLID_IN;
  }
}

void slideOutStep() {
  cs.slideSpeed += 5;
  auto out = [](int32_t& x, int off) { x = std::max(off, x - cs.slideSpeed); };
  out(cs.rosterX, ROSTER_OFF);
  out(cs.cursorX, CURSOR_OFF);
  out(cs.characterWindowX, WINDOW_OFF);
  out(cs.detailX, DETAIL_OFF);
  out(cs.skillNameX, SKILL_NAME_OFF);
  out(cs.skillIconX, SKILL_ICON_OFF);
  out(cs.levelUnitsX, LEVEL_OFF);
  cs.beltB -= cs.slideSpeed;
  if (cs.beltB < BELT_OFF) {
    cs.beltB = BELT_OFF;
    cs.screenPhase = CHAR_DONE;
  }
}

void drawSkillWindowIfOpen() {
  if (cs.skillWindowOpen) drawSkillWindows();
}

// The bust-up glides in from the right; an up or down press picks the next
// character and starts the glide again. Returns false when the window closed.
bool runBustEnterPass() {
  for (int f = 0, glide = 0; f < PASS_FRAMES; ++f) {
    if (pumpMessages() != 0) return false;
    readFrameInput();
    if ((inputPressed & (INPUT_UP | INPUT_DOWN)) && !((inputBits & INPUT_UP) && (inputBits & INPUT_DOWN))) {
      moveRoster((inputPressed & INPUT_UP) ? -1 : 1);
      f = -1;
      glide = 0;
      continue;
    }
    clearScreen();
    if (cs.screenPhase == CHAR_SLIDE_IN) slideInStep();
    glide = std::min(147, glide + 33 - 2 * f);
    drawCharacterScreen(true, talkCharacter, 500 - glide, 30 * f);
    drawSkillWindowIfOpen();
    presentFrame();
  }
  cs.bustState = 1;
  cs.bustPhase = BUST_SHOWN;
  return true;
}

// The bust-up leaves to the right; when the screen is closing the panels
// and the skill window leave with it, faster.
bool runBustLeavePass() {
  bool closing = cs.bustPhase == BUST_LEAVE;
  int who = closing ? talkCharacter : cs.previousCharacter;
  bool shown = cs.bustState == 1;
  for (int f = 0; f < PASS_FRAMES; ++f) {
    if (pumpMessages() != 0) return false;
    clearScreen();
    if (closing) {
      slideOutStep();
      cs.slideSpeed += 5;
      cs.skillWindowX -= cs.slideSpeed;
      if (cs.skillWindowX < SKILL_WINDOW_OFF) {
        cs.skillWindowX = SKILL_WINDOW_OFF;
        cs.skillMotion = 3;
      }
    }
    drawCharacterScreen(shown, who, BUST_X + LEAVE_OFFSET[f], 255 - 30 * f);
    drawSkillWindowIfOpen();
    presentFrame();
  }
  cs.bustState = 3;
  cs.bustPhase = BUST_GONE;
  return true;
}

void rosterKeys() {
  bool up = inputBits & INPUT_UP, down = inputBits & INPUT_DOWN;
  if (up || down) cs.previousCharacter = talkCharacter;
  if (!(up && down) && cs.bustPhase != BUST_ENTER) {
    ++cs.repeatTimer;
    if (up && (cs.repeatTimer >= 18 || (cs.repeatTimer >= 6 && cs.upCount >= 2) || cs.moveLatch == 0)) {
      ++cs.upCount;
      cs.moveLatch = 1;
      cs.repeatTimer = 0;
      ++cs.moveCount;
      moveRoster(-1);
    }
    if (!up) {
      cs.upCount = 0;
      if (!down) cs.moveLatch = 0;
    }
    if (down && (cs.repeatTimer >= 18 || (cs.repeatTimer >= 6 && cs.downCount >= 2) || cs.moveLatch == 0)) {
      ++cs.downCount;
      cs.moveLatch = 1;
      cs.repeatTimer = 0;
      ++cs.moveCount;
      moveRoster(1);
    }
    if (!down) {
      cs.downCount = 0;
      if (!up) cs.moveLatch = 0;
    }
  }
  if (!up && !down) cs.moveCount = 0;
  // The bust-up leaves at the first move and the new one enters once the
  // keys are released; not while the screen is closing.
  bool closing = cs.screenPhase == CHAR_SLIDE_OUT || cs.screenPhase == CHAR_DONE;
  if (cs.moveCount == 0 && (cs.bustState == 0 || cs.bustState == 3) && !closing) cs.bustPhase = BUST_ENTER;
  if (cs.moveCount > 0 && cs.bustState == 1 && talkCharacter != cs.previousCharacter) cs.bustPhase = BUST_SWAP;
  if (!joined(talkCharacter)) {
    int c = talkCharacter;
    while (c > 0 && !joined(c)) --c;
    talkCharacter = c < 0 ? 0 : c;
  }
  if (actionHeld(KEY_DECIDE)) {
    if (!advanceLatch) {
      if (talkCharacter == 0) {
        playUiSound(seFailure);
      } else if (cs.bustPhase == BUST_SHOWN && !closing) {
        playUiSound(seDecide);
        cs.talkOpen = 1;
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
  bool pressed = held && !cs.skillHeldBefore;
  cs.skillHeldBefore = held;
  if (!cs.talkOpen && !cs.skillWindowOpen && cs.skillKey == 0 && pressed) {
    if (!anySkillSlotOpen()) {
      playUiSound(seFailure);
      cs.skillKey = 4;
    } else {
      cs.skillWindowOpen = 1;
      cs.skillKey = 1;
      cs.skillMotion = 0;
      playUiSound(seDecide);
    }
  }
  if (!cs.talkOpen && cs.skillKey == 4 && !held) cs.skillKey = 0;
}

void skillWindowStep() {
  bool held = actionHeld(KEY_USE_SKILL);
  if (cs.skillWindowOpen) {
    if (cs.skillMotion == 0) {
      cs.skillWindowX += cs.slideSpeed + 75;
      cs.slideSpeed -= 5;
      if (cs.skillWindowX > SKILL_WINDOW_REST - 1) {
        cs.skillWindowX = SKILL_WINDOW_REST;
        cs.skillMotion = 1;
      }
    }
    if ((cs.skillKey == 1 || cs.skillKey == 4) && !held)
      cs.skillKey = 2;
    else if (cs.skillKey == 2 && held)
      cs.skillMotion = 2;
    if (cs.skillMotion == 1) {
      cs.slideSpeed = 0;
      cs.skillMotion = 4;
    } else if (cs.skillMotion == 2) {
      cs.slideSpeed += 5;
      cs.skillWindowX -= cs.slideSpeed;
      if (cs.skillWindowX < SKILL_WINDOW_OFF) {
        cs.skillWindowX = SKILL_WINDOW_OFF;
        cs.skillWindowOpen = 0;
        cs.skillKey = 3;
        cs.skillMotion = 0;
        cs.slideSpeed = 0;
      }
    } else if (cs.skillMotion == 3) {
      cs.skillWindowOpen = 0;
      cs.skillKey = 3;
      cs.skillMotion = 0;
      cs.slideSpeed = 0;
    }
    drawSkillWindows();
  }
  if (cs.skillKey == 3 && !held) {
    cs.skillKey = 0;
    playUiSound(seCancel);
  }
}

void leaveScreen() {
  talkCharacter = 0;
  advanceLatch = 1;
  cs.bustPhase = BUST_ENTER;
  cs.screenPhase = CHAR_SLIDE_IN;
  cs.slideFrame = 0;
  cs.slideSpeed = 0;
  closeTalkAndSkillWindows();
  scene = SCENE_TOWN;
}

} // namespace

void resetCharacterScreen() {
  cs = CharacterScreen{};
  cs.rosterX = ROSTER_OFF;
  cs.cursorX = CURSOR_OFF;
  cs.beltB = BELT_OFF;
  cs.characterWindowX = WINDOW_OFF;
  cs.detailX = DETAIL_OFF;
  cs.skillNameX = SKILL_NAME_OFF;
  cs.skillIconX = SKILL_ICON_OFF;
  cs.levelUnitsX = LEVEL_UNITS_X;
  closeTalkAndSkillWindows();
  cs.screenPhase = CHAR_SLIDE_IN;
  cs.bustPhase = BUST_ENTER;
  cs.bustState = 0;
  talkCharacter = 0;
  scriptBlock = 0;
  // Keys held over from the town must be released before they act here.
  advanceLatch = 1;
  cancelLatch = 1;
  cs.skillHeldBefore = 1;
  scriptLoaded = 0;
  unlockEpisodes();
}

void runCharacterScreen() {
  refreshUnlocks();
  if (talkCharacter < 0 || talkCharacter >= CHARACTER_COUNT) talkCharacter = 0;
  if (!cs.talkOpen) rosterKeys();

  if (cs.bustPhase == BUST_ENTER && !runBustEnterPass()) return;
  if ((cs.bustPhase == BUST_SWAP || cs.bustPhase == BUST_LEAVE) && !runBustLeavePass()) return;
  clearScreen();
  drawCharacterScreen(cs.bustPhase == BUST_SHOWN, talkCharacter, BUST_X, 255);

  bool cancel = actionHeld(KEY_CANCEL);
  if (!cs.talkOpen) {
    bool closing = cs.screenPhase == CHAR_SLIDE_OUT || cs.screenPhase == CHAR_DONE;
    if (cancel && !cancelLatch && !closing) {
      cs.screenPhase = CHAR_SLIDE_OUT;
      cs.skillMotion = 2;
      playUiSound(seCancel);
      cs.bustPhase = BUST_LEAVE;
      cancelLatch = 1;
    } else if (!cancel) {
      // A cancel held on from a conversation must not stay latched here.
      cancelLatch = 0;
    }
  }
  skillKeyStep();

  switch (cs.screenPhase) {
  case CHAR_SLIDE_IN:
    slideInStep();
    break;
  case CHAR_SLIDE_OUT:
    slideOutStep();
    break;
  case CHAR_SLID_IN:
    cs.slideSpeed = 0;
    cs.screenPhase = CHAR_IDLE;
    break;
  case CHAR_DONE:
    leaveScreen();
    return;
  default:
    break;
  }
  skillWindowStep();
  if (cs.talkOpen) runTalkMenuStep();
}
