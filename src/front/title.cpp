// The title scene: logo zoom, the five-item menu, the new-game confirmation,
// the staff roll and the wipe to the town or the load step.
#include "audio/sound_bank.h"
#include "common/game_state.h"
#include "common/translation.h"
#include "platform/platform.h"
#include "save/key_bindings.h"
#include "save/save_folder.h"
#include "save/save_game.h"
#include "save/save_packs.h"
#include "script/conversation_images.h"
#include "ui/actions.h"
#include "front/new_game.h"
#include "ui/menu_images.h"
#include "ui/message_window.h"
#include "ui/motion.h"
#include "front/title.h"
#include "town/settings_screen.h"
#include "ui/widgets.h"
#include "ui/key_names.h"
#include "ui/key_hint.h"

TitleState titleScreen = {TITLE_LOGO_GROWING, MENU_CONTINUE, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

namespace {

const char* const TITLE_HELP = N_("{arrows}: choose    {decide}: decide    {cancel}: back");

constexpr int STAFF_SCROLL_END = -8020;
// The menu picture's rows (the content generator draws them there).
constexpr int TITLE_FIRST_ROW_Y = 303, TITLE_ROW_STEP = 28;
// The dimmed band over Continue's row when there is nothing to continue.
constexpr int CONTINUE_GREY_X1 = 244, CONTINUE_GREY_X2 = 426, CONTINUE_GREY_ALPHA = 160;

// Both half sizes must pass their limit before the direction changes. From 1 by 1, eleven steps
// give 419 by 309, and three steps back give 305 by 225, which ends the zoom. From then on
// drawTitle draws the logo unstretched.
void zoomLogo(TitleState& t) {
  if (t.state == TITLE_LOGO_GROWING) {
    t.logoHalfW += 38;
    t.logoHalfH += 28;
    if (t.logoHalfW >= 384 && t.logoHalfH >= 288) t.state = TITLE_LOGO_SHRINKING;
  } else if (t.state == TITLE_LOGO_SHRINKING) {
    t.logoHalfW -= 38;
    t.logoHalfH -= 28;
    if (t.logoHalfW <= 320 && t.logoHalfH <= 240) {
      t.logoHalfW = t.logoHalfH = 1;
      t.state = TITLE_MENU;
    }
  }
}

// Continue was refused at start-up: says why, or offers the last good save
// when only the newest one is damaged or gone. True when the game goes on
// from the backup (or from a save that has become readable since).
bool continueAfterRefusal() {
  SaveFileCheck save = checkSaveFile(savePath());
  if (save.condition == SAVE_FILE_GOOD) return true;
  SaveFileCheck backup = checkSaveFile(saveBackupPath());
  if (backup.condition == SAVE_FILE_GOOD) {
    const char* question = save.condition == SAVE_FILE_MISSING    ? N_("The save is missing. Continue from the backup?")
                           : save.condition == SAVE_FILE_DAMAGED ? N_("The save is damaged. Continue from the backup?")
                                                                 : N_("The save cannot be read. Continue from the backup?");
    if (!askYesNo(question)) return false;
    continueFromBackup();
    return true;
  }
  playUiSound(seFailure);
  Telling backupNote;
  if (backup.condition == SAVE_FILE_DAMAGED)
    backupNote = tell(N_("Its backup %s is damaged too: %s."), {saveBackupPath(), backup.why});
  else if (backup.condition == SAVE_FILE_UNREADABLE)
    backupNote = tell(N_("Its backup %s %s."), {saveBackupPath(), backup.why});
  Telling text;
  if (save.condition == SAVE_FILE_DAMAGED)
    text = tell(N_("The save is damaged and cannot be continued: %s."), {save.why});
  else if (save.condition == SAVE_FILE_UNREADABLE)
    text = tell(N_("The save cannot be continued: %s %s. It is kept as it is; a new game will not replace it."),
                {savePath(), save.why});
  else if (backupNote.english.empty())
    text = tell(N_("There is no saved game to continue yet."));
  else
    text = tell(N_("There is no save to continue."));
  if (!backupNote.english.empty()) {
    text.english += " " + backupNote.english;
    // TRANSLATORS: what stands between two sentences (a space in English).
    text.shown += trc("between sentences", " ") + backupNote.shown;
  }
  showMessageWindow(text);
  return false;
}

// A save made with other packs on may not play as it did (a floor it was
// on may differ): say so and ask.
bool packsFitTheSave() {
  const std::string question = savePacksQuestion();
  return question.empty() || askYesNo(question.c_str());
}

// Only notes the target. The scene itself changes in runWipe, once the wipe has finished.
void startWipeOut(TitleState& t, int target) {
  t.state = TITLE_WIPE_OUT;
  t.targetScene = target;
}

void menuDecide(TitleState& t, bool decide) {
  if (t.state != TITLE_MENU) return;
  if (!pressedOnce(t.decideArmed, decide)) return;
  switch (t.cursor) {
  case MENU_NEW_GAME:
    playUiSound(seDecide);
    t.state = TITLE_CONFIRM;
    break;
  case MENU_CONTINUE:
    if (saveStatus == SAVE_STATUS_NONE && !continueAfterRefusal()) {
      // continueAfterRefusal has told the player why.
    } else if (!packsFitTheSave()) {
      // The player kept to the title rather than play with other packs.
    } else {
      playUiSound(seDecide);
      startWipeOut(t, SCENE_LOAD_GAME);
    }
    break;
  case MENU_STAFF:
    playUiSound(seDecide);
    t.state = TITLE_STAFF;
    break;
  case MENU_SETTINGS:
    playUiSound(seDecide);
    // The cancel that closes the Settings screen must not also act here.
    t.cancelArmed = 0;
    openSettingsScreen(SCENE_TITLE);
    break;
  case MENU_QUIT:
    scene = SCENE_QUIT;
    break;
  }
}

// Returns true when it acted, so that the confirmation does not act as well.
bool menuCancel(TitleState& t, bool cancel) {
  // Settings opened this frame: its keys are its own until it hands back.
  if (scene != SCENE_TITLE) return false;
  // Armed in the staff roll too: the credits after the ending, which a cancel
  // held through the last talk must not end, close on a fresh press.
  if (!cancel && (t.state == TITLE_MENU || t.state == TITLE_STAFF)) t.cancelArmed = 1;
  if (!cancel || t.cancelArmed != 1 || (t.state != TITLE_MENU && t.state != TITLE_STAFF)) return false;
  t.cancelArmed = 0;
  if (t.state == TITLE_MENU) {
    t.cursor = MENU_NEW_GAME;
    playUiSound(seCancel);
  } else {
    t.state = TITLE_STAFF_CLOSING;
  }
  return true;
}

void confirmNewGame(TitleState& t, bool decide, bool cancel) {
  // The window fades in over six frames, 5, 55, 105 and so on to 255, and takes no key before it
  // is fully opaque.
  if (t.confirmAlpha == 0) {
    t.confirmAlpha = 5;
    t.confirmArmed = 0;
  } else if (t.confirmAlpha < 255) {
    t.confirmAlpha += 50;
    if (t.confirmAlpha > 255) t.confirmAlpha = 255;
  }
  if (t.confirmAlpha < 255) return;
  // Keys count only after a frame with both released, so the decide press that opened the window
  // cannot also confirm it. If both are pressed together, cancel wins.
  if (t.confirmArmed == 1) {
    if (cancel) {
      t.state = TITLE_MENU;
      t.confirmAlpha = 0;
      playUiSound(seCancel);
      return;
    }
    if (decide) {
      playUiSound(seDecide);
      startWipeOut(t, SCENE_TOWN);
      t.confirmAlpha = 0;
      // A confirmed new game shows all tutorials again.
      for (int32_t& shown : saveData.tutorialShown) shown = 0;
      return;
    }
  }
  if (!decide && !cancel) t.confirmArmed = 1;
}

void drawTitle(const TitleState& t) {
  drawImage(0, 0, titleBackgroundImage, 0);
  if (t.state == TITLE_LOGO_GROWING || t.state == TITLE_LOGO_SHRINKING)
    drawImageStretched(320 - t.logoHalfW, 240 - t.logoHalfH, 320 + t.logoHalfW, 240 + t.logoHalfH, titleLogoImage, 1);
  else
    drawImage(0, 0, titleLogoImage, 1);
  drawImage(0, 0, titleMenuImage, 1);
  if (saveStatus == SAVE_STATUS_NONE && t.nothingToContinue) {
    // Continue greyed: no save and no backup to continue from.
    setBlendMode(BLEND_ALPHA, CONTINUE_GREY_ALPHA);
    int y = TITLE_FIRST_ROW_Y - 7 + TITLE_ROW_STEP * (MENU_CONTINUE - 1);
    drawBox(CONTINUE_GREY_X1, y, CONTINUE_GREY_X2, y + TITLE_ROW_STEP - 2, colorOf(10, 14, 34), 1);
    setBlendMode(BLEND_NONE, 0);
  }
  if (t.state == TITLE_MENU) drawMenuCursor(220, t.cursor, TITLE_FIRST_ROW_Y, TITLE_ROW_STEP);
  // The key hints once, at the foot; the top band is the plain belt.
  drawImage(0, 0, helpBeltImage, 0);
  drawHelpStrip(450, TITLE_HELP, 1);
  drawImage(3, 463, versionImage, 1);
  if (t.state == TITLE_CONFIRM) {
    setBlendMode(BLEND_ALPHA, t.confirmAlpha);
    // With a save on record the question says it will be replaced.
    drawImage(128, 192, titleCheckImages[saveStatus != SAVE_STATUS_NONE ? 1 : 0], 1);
    drawKeyHint(496, 272, N_("{decide}: yes   {cancel}: no"));
    setBlendMode(BLEND_NONE, 0);
  }
}

// True on the frame the title's wipe in completes.
bool stepTitleWipe(TitleState& t) {
  const bool uncovered = stepScreenWipe(&t.state);
  if (t.state == WIPE_COVERED) {
    t.state = TITLE_WIPE_IN;
    scene = t.targetScene;
    stopMusic(MUSIC_TITLE);
  }
  return uncovered;
}

bool staffRollShown(const TitleState& t) { return t.state == TITLE_STAFF || t.state == TITLE_STAFF_CLOSING; }

void stepStaffRoll(TitleState& t, bool decide) {
  if (!staffRollShown(t)) return;
  switch (t.staffState) {
  case 0:
    t.staffAlpha += 10;
    if (t.staffAlpha >= 255) {
      t.staffAlpha = 255;
      t.staffState = 1;
    }
    break;
  case 1:
    t.staffScroll -= decide ? 4 : 1;
    if (t.staffScroll <= STAFF_SCROLL_END) {
      t.staffScroll = STAFF_SCROLL_END;
      t.staffState = 2;
    }
    break;
  case 2:
    if (++t.staffCounter >= 60) t.staffState = 3;
    break;
  }
  if ((t.staffState == 1 || t.staffState == 2) && t.state == TITLE_STAFF_CLOSING) t.staffState = 3;
  if (t.staffState == 3) {
    t.staffAlpha -= 10;
    if (t.staffAlpha <= 0) {
      t.staffAlpha = 0;
      t.staffState = 9;
    }
  }
}

void drawStaffRoll(const TitleState& t) {
  if (!staffRollShown(t)) return;
  setBlendMode(BLEND_ALPHA, t.staffAlpha);
  drawImage(0, 0, staffBackgroundImage, 1);
  drawImage(0, t.staffScroll, t.endingCredits == 2 ? staffCreditsImage : staffScrollImage, 1);
  setBlendMode(BLEND_NONE, 0);
}

// The roll faded out: back to the menu, the roll at its start.
void closeStaffRoll(TitleState& t) {
  if (!staffRollShown(t) || t.staffState != 9) return;
  t.staffState = t.staffAlpha = t.staffScroll = t.staffCounter = 0;
  t.state = TITLE_MENU;
  t.endingCredits = 0;
}

} // namespace

void drawTitleScreen() { drawTitle(titleScreen); }
void drawTitleStaffRoll() { drawStaffRoll(titleScreen); }

void runTitle() {
  TitleState& t = titleScreen;
  if (gameInitState == GAME_INIT_DUE) resetToNewGame();
  if (!t.cursorInitialised) {
    t.cursorInitialised = 1;
    if (saveStatus == SAVE_STATUS_NONE) t.cursor = MENU_NEW_GAME;
    // Looked at once: while the title shows, no save appears by itself.
    t.nothingToContinue = saveStatus == SAVE_STATUS_NONE && checkSaveFile(savePath()).condition == SAVE_FILE_MISSING &&
                          checkSaveFile(saveBackupPath()).condition == SAVE_FILE_MISSING;
  }
  zoomLogo(t);
  if (t.endingCredits == 1 && t.state == TITLE_MENU) {
    // The ending hands over to the credits before the menu takes a key.
    t.endingCredits = 2;
    t.state = TITLE_STAFF;
    t.cancelArmed = 0;
  }
  // The pad's Start confirms as decide does.
  bool decide = actionHeld(KEY_DECIDE) != 0 || (inputBits & INPUT_START) != 0;
  bool cancel = actionHeld(KEY_CANCEL) != 0;
  menuDecide(t, decide);
  bool cancelled = menuCancel(t, cancel);
  if (t.state == TITLE_CONFIRM && !cancelled) confirmNewGame(t, decide, cancel);
  drawTitleScreen();
  if (t.state == TITLE_MENU) moveMenuCursor(&t.cursor, TITLE_MENU_ROWS);
  playMusicLoop(MUSIC_TITLE);
  const bool uncovered = stepTitleWipe(t);
  drawScreenWipe();
  if (uncovered) showArrivalWindows(false);
  stepStaffRoll(t, decide);
  drawTitleStaffRoll();
  closeStaffRoll(t);
}
