/*
 * Runs the Settings scene as a list of rows over a dimmed picture of the scene it came from. Each
 * frame handles input, draws, then moves the cursor. Value changes go through changeRow, which
 * edits playerSettings and reports whether anything changed; only then are the settings applied
 * and a sound played. The Packs list shares this scene: while packsList.open is set, input,
 * drawing and cursor all go to it. openSettingsScreen sets the return scene and makes the screen
 * wait for held keys to be released.
 */
#include "town/settings_screen.h"

#include <algorithm>
#include <string>

#include "audio/sound_bank.h"
#include "common/game_state.h"
#include "common/translation.h"
#include "platform/platform.h"
#include "script/conversation_images.h"
#include "town/keymap_screen.h"
#include "town/options_menu.h"
#include "town/packs_list.h"
#include "ui/actions.h"
#include "ui/menu_images.h"
#include "ui/motion.h"
#include "ui/language_choice.h"
#include "ui/player_settings.h"
#include "ui/widgets.h"
#include "ui/key_names.h"

SettingsScreen settingsScreen;

namespace {

// The panel, in the colours of the game's windows.
constexpr int PANEL_X = 150, PANEL_Y = 96, PANEL_W = 340;
// With 11 rows the panel ends at 140 + 26 * 11 + 8 = 434, just above the help strip at 450. One
// more row at this step would reach 460 and overlap it.
constexpr int FIRST_ROW_Y = 140, ROW_STEP = 26;
constexpr int LABEL_X = PANEL_X + 34, VALUE_X = PANEL_X + 230;
constexpr int VOLUME_STEP = 10;
constexpr int MAX_WINDOW_SCALE = 8;

// TRANSLATORS: text speed of the conversations, on the Settings screen.
const char* const SPEED_NAMES[4] = {N_("Slow"), N_("Normal"), N_("Fast"), N_("Instant")};

uint32_t ink() { return colorOf(250, 246, 232); }

// One step left (-1) or right (+1) on the cursor's row; decide counts as a
// step right on rows that only turn on and off.
bool changeRow(int32_t row, int step) {
  // True means the value really changed. At the end of a range the clamp gives the old value back
  // and the answer is false, so the caller stays silent: volume 95 goes up to 100, and a further
  // step right does nothing.
  PlayerSettings& p = playerSettings;
  // Ignores the direction, so Left and Right both switch the row over.
  auto flip = [](int32_t& v) { v = v ? 0 : 1; };
  switch (row) {
  case SETTINGS_MUSIC: {
    int32_t v = std::clamp(p.musicVolume + step * VOLUME_STEP, 0, 100);
    if (v == p.musicVolume) return false;
    p.musicVolume = v;
    return true;
  }
  case SETTINGS_EFFECTS: {
    int32_t v = std::clamp(p.effectVolume + step * VOLUME_STEP, 0, 100);
    if (v == p.effectVolume) return false;
    p.effectVolume = v;
    return true;
  }
  case SETTINGS_FULLSCREEN: flip(p.fullscreen); return true;
  case SETTINGS_WINDOW_SIZE: {
    int32_t v = std::clamp(p.scale + step, 1, MAX_WINDOW_SCALE);
    if (v == p.scale) return false;
    p.scale = v;
    return true;
  }
  case SETTINGS_INTEGER_SCALE: flip(p.integerScale); return true;
  case SETTINGS_TEXT_SPEED: {
    // The casts give std::clamp three arguments of one type, which it needs.
    int32_t v = std::clamp(p.textSpeed + step, static_cast<int32_t>(TEXT_SLOW), static_cast<int32_t>(TEXT_INSTANT));
    if (v == p.textSpeed) return false;
    p.textSpeed = v;
    return true;
  }
  case SETTINGS_PAUSE: flip(p.pauseOnFocusLoss); return true;
  case SETTINGS_LANGUAGE: return stepLanguage(step);
  // Packs, the keymap and Back hold no value to step, so Left and Right do nothing there.
  default: return false;
  }
}

// The cursor row is left as it is, so the next visit opens on the same row.
void leave() {
  SettingsScreen& s = settingsScreen;
  playUiSound(seCancel);
  scene = s.returnScene;
}

void settingsInput() {
  SettingsScreen& s = settingsScreen;
  // Whatever opened the screen is let go first.
  if (!s.armed) {
    // Waits until no input at all is held, then arms both keys together.
    if (inputBits == 0) s.armed = s.decideArmed = s.cancelArmed = 1;
    return;
  }
  if (packsList.open) {
    packsListInput();
    // Its cancel must not also close this screen.
    if (!packsList.open) s.cancelArmed = s.decideArmed = 0;
    return;
  }
  const bool decide = actionHeld(KEY_DECIDE) != 0;
  // Cancel is looked at before decide, so it wins when both are pressed in one frame.
  if (pressedOnce(s.cancelArmed, actionHeld(KEY_CANCEL))) {
    leave();
    return;
  }
  if (pressedOnce(s.decideArmed, decide)) {
    if (s.row == SETTINGS_BACK) {
      leave();
      return;
    }
    if (s.row == SETTINGS_PACKS) {
      playUiSound(seDecide);
      openPacksList();
      return;
    }
    if (s.row == SETTINGS_KEYMAP) {
      playUiSound(seDecide);
      openKeymapScreen();
      return;
    }
    // Decide also steps the language forward, but does nothing on the volume, window size and text
    // speed rows, which change only with Left and Right.
    const bool toggles = s.row == SETTINGS_FULLSCREEN || s.row == SETTINGS_INTEGER_SCALE || s.row == SETTINGS_PAUSE ||
                         s.row == SETTINGS_LANGUAGE;
    if (toggles && changeRow(s.row, 1)) {
      applyPlayerSettings();
      playUiSound(seDecide);
    }
    return;
  }
  const int32_t sides = inputBits & (INPUT_LEFT | INPUT_RIGHT);
  // Past this line exactly one side is held, so a test for Left alone is enough to choose the
  // direction.
  if (sides == 0 || sides == (INPUT_LEFT | INPUT_RIGHT) || !bitsPressed(INPUT_LEFT | INPUT_RIGHT)) return;
  if (!changeRow(s.row, sides == INPUT_LEFT ? -1 : 1)) return;
  applyPlayerSettings();
  // The effect volume is heard as it moves: the cursor sound plays at it.
  playUiSound(s.row == SETTINGS_EFFECTS ? seDecide : seCursor);
}

} // namespace

void drawSettingsScreen() {
  const SettingsScreen& s = settingsScreen;
  drawSettingsBackdrop();
  if (packsList.open) {
    drawPacksList();
    return;
  }
  const int bottom = FIRST_ROW_Y + ROW_STEP * SETTINGS_ROWS + 8;
  drawSettingsPanel(PANEL_X, PANEL_Y, PANEL_W, bottom);
  drawFormattedText(PANEL_X + 18, PANEL_Y + 12, colorOf(255, 212, 96), defaultFont, "%s", fontText(tr("Settings")).c_str());
  for (int32_t row = 1; row <= SETTINGS_ROWS; ++row) {
    const int y = FIRST_ROW_Y + ROW_STEP * (row - 1);
    drawFormattedText(LABEL_X, y, ink(), defaultFont, "%s", fontText(tr(settingsRowLabel(row))).c_str());
    const std::string value = settingsRowValue(row);
    // The keymap and Back rows have no value, only a label.
    if (value.empty()) continue;
    // The arrows mark rows that step through values, such as "< 80 % >"; on/off rows and the pack
    // count are shown plain.
    const bool sides = row != SETTINGS_FULLSCREEN && row != SETTINGS_INTEGER_SCALE && row != SETTINGS_PAUSE &&
                       row != SETTINGS_PACKS;
    const std::string shown = sides ? "< " + value + " >" : value;
    drawFormattedText(VALUE_X, y, row == s.row ? colorOf(255, 212, 96) : ink(), defaultFont, "%s", fontText(shown).c_str());
  }
  // The help strip, drawn from text in the strips' colours.
  const bool opens = s.row == SETTINGS_PACKS || s.row == SETTINGS_KEYMAP;
  drawHelpStrip(450, opens ? N_("{updown}: choose    {decide}: open    {cancel}: back")
                           : N_("{updown}: choose    Left/Right: change    {decide}: turn on or off    {cancel}: back"));
  drawMenuCursor(LABEL_X - 22, s.row, FIRST_ROW_Y - 2, ROW_STEP);
}

void drawSettingsBackdrop() {
  const SettingsScreen& s = settingsScreen;
  // Over the screen it was opened from, without its animations.
  if (s.returnScene == SCENE_TITLE) {
    drawImage(0, 0, titleBackgroundImage, 0);
    drawImage(0, 0, titleLogoImage, 1);
    drawImage(0, 0, titleMenuImage, 1);
    // The title's top band is the plain belt; its key hints stand at the foot, under this screen's own.
    drawImage(0, 0, helpBeltImage, 0);
  } else {
    drawOptionsBackdrop();
    drawImage(0, 0, helpStripB[1], 0);
    drawPartyColumn(0);
  }
  // Half-strength black dims the whole backdrop. Blending is switched off again so that the panel
  // and text drawn next are not half transparent.
  setBlendMode(BLEND_ALPHA, 128);
  drawBox(0, 0, SCREEN_W, SCREEN_H, colorOf(0, 0, 0), 1);
  setBlendMode(BLEND_NONE, 255);
}

void drawSettingsPanel(int x, int y, int width, int bottom) {
  // The rim is a box 3 pixels larger on each side, drawn first so that the panel covers all but
  // its edge. bottom is a screen position, not a height.
  drawBox(x - 3, y - 3, x + width + 3, bottom + 3, colorOf(226, 196, 120), 1);
  drawBox(x, y, x + width, bottom, colorOf(22, 30, 62), 1);
}

// Returns the untranslated text; the caller passes it through tr. settingsRowValue, by contrast,
// returns words already translated.
const char* settingsRowLabel(int32_t row) {
  switch (row) {
  case SETTINGS_MUSIC: return N_("Music volume");
  case SETTINGS_EFFECTS: return N_("Effect volume");
  case SETTINGS_FULLSCREEN: return N_("Fullscreen");
  case SETTINGS_WINDOW_SIZE: return N_("Window size");
  case SETTINGS_INTEGER_SCALE: return N_("Whole-pixel scaling");
  case SETTINGS_TEXT_SPEED: return N_("Text speed");
  case SETTINGS_PAUSE: return N_("Pause when not in focus");
  case SETTINGS_LANGUAGE: return N_("Language");
  case SETTINGS_PACKS: return N_("Packs");
  case SETTINGS_KEYMAP: return N_("Keyboard and pad");
  case SETTINGS_BACK: return N_("Back");
  default: return "";
  }
}

std::string settingsRowValue(int32_t row) {
  const PlayerSettings& p = playerSettings;
  auto onOff = [](int32_t v) { return std::string(v ? tr("On") : tr("Off")); };
  switch (row) {
  case SETTINGS_MUSIC: return std::to_string(p.musicVolume) + " %";
  case SETTINGS_EFFECTS: return std::to_string(p.effectVolume) + " %";
  case SETTINGS_FULLSCREEN: return onOff(p.fullscreen);
  case SETTINGS_WINDOW_SIZE: return std::to_string(p.scale) + "x";
  case SETTINGS_INTEGER_SCALE: return onOff(p.integerScale);
  // The clamp keeps a stored speed outside 0..3 from reading past the four names.
  case SETTINGS_TEXT_SPEED: return tr(SPEED_NAMES[std::clamp(p.textSpeed, 0, 3)]);
  case SETTINGS_PAUSE: return onOff(p.pauseOnFocusLoss);
  case SETTINGS_LANGUAGE: {
    const LanguageChoices& l = languageChoices;
    // current is checked against the list before it is used as an index; with no match the row
    // reads English.
    const bool known = l.current >= 0 && l.current < static_cast<int32_t>(l.offered.size());
    return known ? l.offered[l.current].name : std::string("English");
  }
  case SETTINGS_PACKS: {
    int on = 0;
    for (const PackRow& r : packChoices.rows) on += r.on ? 1 : 0;
    // Packs that are found but all off read as 0 on, which differs from none found.
    return packChoices.rows.empty() ? tr("None found") : formatText(tr("%s on"), {std::to_string(on)});
  }
  default: return "";
  }
}

void openSettingsScreen(int32_t from) {
  SettingsScreen& s = settingsScreen;
  s.returnScene = from;
  s.armed = 0;
  s.decideArmed = s.cancelArmed = 0;
  packsList.open = 0;
  // Read from the window itself, so the row shows the real mode and the first flip goes the right
  // way.
  playerSettings.fullscreen = isFullscreen();
  scene = SCENE_SETTINGS;
}

void runSettingsScreen() {
  settingsInput();
  // Drawn after input, so a changed value shows at once, and before the cursor moves, so the
  // highlighted row is the one the keys acted on.
  drawSettingsScreen();
  if (packsList.open)
    movePacksListCursor();
  else
    moveMenuCursor(&settingsScreen.row, SETTINGS_ROWS);
}

// Only the cursor needs this; the other fields are set each time the screen opens.
void resetSettingsScreen() { settingsScreen.row = SETTINGS_MUSIC; }
