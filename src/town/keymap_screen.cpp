/*
 * Lets the player give a direction or button a new key or pad button, or apply a preset to the
 * whole keymap. openKeymapScreen clears the latches and sets the scene; after that runKeymapScreen
 * handles the input, draws, and steps the cursor last. Decide on a keymap row starts a wait,
 * during which input goes to waitForKey until a control is pressed or time runs out. The control
 * then goes to bindKeymapRow, which tries the change on a copy of the keymap and writes it only if
 * no direction or action loses its last control of that kind. The steps share their state through
 * keymapScreen.
 */
#include "common/translation.h"
#include "town/keymap_screen.h"

#include <algorithm>

#include "audio/sound_bank.h"
#include "common/game_state.h"
#include "platform/platform.h"
#include "save/key_bindings.h"
#include "town/settings_screen.h"
#include "ui/actions.h"
#include "ui/key_names.h"
#include "ui/motion.h"
#include "ui/widgets.h"

KeymapScreen keymapScreen;

namespace {

constexpr int PANEL_X = 40, PANEL_Y = 38, PANEL_W = 560;
constexpr int FIRST_ROW_Y = 70, ROW_STEP = 22;
constexpr int LABEL_X = PANEL_X + 34, VALUE_X = PANEL_X + 210;

const char* const DIRECTION_NAMES[4] = {N_("Down"), N_("Left"), N_("Right"), N_("Up")};
const char* const ACTION_NAMES[6] = {N_("Decide"), N_("Cancel"), N_("Use skill"), N_("Menu"), N_("Previous skill"),
                                     N_("Next skill")};

uint32_t ink() { return colorOf(250, 246, 232); }
uint32_t gold() { return colorOf(255, 212, 96); }

bool isPad(int c) { return c >= PAD_CONTROL; }

// How many controls of a kind raise any bit of mask in the keymap given.
int controlsFor(const std::vector<std::vector<int>>& map, int32_t mask, bool pad) {
  // A control found on two matching rows counts twice, which does no harm, as the callers only ask
  // whether the count is zero.
  int n = 0;
  for (int row = 0; row < KEYMAP_ROWS; ++row)
    if (keymapRowBit(row) & mask)
      for (int c : map[row]) n += isPad(c) == pad ? 1 : 0;
  return n;
}

void leave() {
  playUiSound(seCancel);
  settingsScreen.armed = 0;
  scene = SCENE_SETTINGS;
}

// The notice stays on the screen until another replaces it, a new wait starts or the screen is
// opened again.
void say(const std::string& text, bool good) {
  keymapScreen.notice = text;
  playUiSound(good ? seDecide : seFailure);
}

void waitForKey() {
  KeymapScreen& k = keymapScreen;
  const int control = controlPressed();
  // The limit is tested before the control: frames 1 to 300 of a wait can bind, while on the 301st
  // the wait ends even if something was pressed.
  if (++k.waitFrames > KEYMAP_WAIT_FRAMES) {
    k.waiting = 0;
    say(formatText(tr("Nothing was pressed: %s keeps its keys."), {keymapRowLabel(k.row)}), false);
    return;
  }
  if (control < 0) return;
  k.waiting = 0;
  if (controlIsFixed(control)) {
    // Escape (after the quit question) and Start leave the row as it was.
    say(formatText(tr("%s keeps its keys."), {keymapRowLabel(k.row)}), false);
    return;
  }
  std::string why;
  if (bindKeymapRow(k.row, control, &why)) say(keymapRowLabel(k.row) + ": " + controlShownName(control, lastPadKind()) + ".", true);
  else say(why, false);
  // What was pressed to bind is not also a press on the screen.
  k.decideArmed = k.cancelArmed = 0;
}

void keymapInput() {
  KeymapScreen& k = keymapScreen;
  if (!k.armed) {
    // Nothing acts until a frame with no input at all, so the decide that opened this screen does
    // not also start a wait.
    if (inputBits == 0) k.armed = 1;
    return;
  }
  // Tested ahead of cancel and decide, so that during a wait their keys can be bound like others
  // instead of leaving the screen.
  if (k.waiting) {
    waitForKey();
    return;
  }
  if (pressedOnce(k.cancelArmed, actionHeld(KEY_CANCEL))) {
    leave();
    return;
  }
  // Taken from the cursor only outside a wait, so the row being bound cannot change under it.
  // Cursor row 5 becomes row 4, which is button 1.
  k.row = k.cursorRow - 1;
  if (!pressedOnce(k.decideArmed, actionHeld(KEY_DECIDE))) return;
  if (k.row == KEYMAP_SCREEN_BACK) {
    leave();
  } else if (k.row == KEYMAP_SCREEN_WASD || k.row == KEYMAP_SCREEN_DEFAULTS) {
    setKeymapPreset(k.row == KEYMAP_SCREEN_WASD ? KEYMAP_WASD : KEYMAP_DEFAULT);
    say(k.row == KEYMAP_SCREEN_WASD ? "WASD moves; the buttons of A, S, D and W are now R, F, G and E."
                                    : "The keys are back to their defaults.",
        true);
  } else {
    k.waiting = 1;
    k.waitFrames = 0;
    k.notice.clear();
    playUiSound(seDecide);
  }
}

// The row's value as drawn after a pad press: the same words, the pad's
// buttons as their glyphs.
std::vector<KeyRun> keymapRowRuns(int row) {
  // Keys are gathered into one text run, while each pad button gets a run of its own carrying its
  // control number; -1 marks plain text.
  std::string keys;
  std::vector<KeyRun> buttons;
  for (int c : keymapControls(row)) {
    if (!isPad(c)) keys += (keys.empty() ? "" : ", ") + controlShownName(c, lastPadKind());
    else {
      if (!buttons.empty()) buttons.push_back({" ", -1});
      buttons.push_back({controlShownName(c, lastPadKind()), c});
    }
  }
  // The first run holds the keys, or "-" without any. One key and two buttons give four runs: the
  // key with the "pad" separator, a button, a space, a button.
  std::vector<KeyRun> runs{{keys.empty() ? "-" : keys, -1}};
  if (buttons.empty()) return runs;
  runs[0].text += "  |  pad ";
  runs.insert(runs.end(), buttons.begin(), buttons.end());
  return runs;
}

} // namespace

void drawKeymapScreen() {
  const KeymapScreen& k = keymapScreen;
  drawSettingsBackdrop();
  // With 15 rows this comes to 430, clear of the help strip at 450; the notice stands at 406,
  // under the last row at 378.
  const int bottom = FIRST_ROW_Y + ROW_STEP * KEYMAP_SCREEN_ROWS + 30;
  drawSettingsPanel(PANEL_X, PANEL_Y, PANEL_W, bottom);
  drawFormattedText(PANEL_X + 18, PANEL_Y + 8, gold(), defaultFont, "%s", fontText(tr("Keyboard and pad")).c_str());
  for (int row = 0; row < KEYMAP_SCREEN_ROWS; ++row) {
    const int y = FIRST_ROW_Y + ROW_STEP * row;
    const bool here = row == k.row;
    drawFormattedText(LABEL_X, y, ink(), defaultFont, "%s", fontText(keymapRowLabel(row)).c_str());
    const std::string value = here && k.waiting ? tr("Press a key or pad button...") : keymapRowValue(row);
    const uint32_t colour = here ? gold() : colorOf(190, 198, 222);
    // The presets and Back lie past KEYMAP_ROWS and have no controls to look up, so they take the
    // plain text path, as does the prompt of a waiting row.
    if (lastInputFromPad() && !(here && k.waiting) && row < KEYMAP_ROWS)
      drawKeyRuns(VALUE_X, y, colour, keymapRowRuns(row), lastPadKind());
    else drawFormattedText(VALUE_X, y, colour, defaultFont, "%s", fontText(value).c_str());
  }
  if (!k.notice.empty())
    drawFormattedText(LABEL_X, FIRST_ROW_Y + ROW_STEP * KEYMAP_SCREEN_ROWS + 6, gold(), defaultFont, "%s",
                      fontText(k.notice).c_str());
  if (k.waiting) drawHelpStrip(450, N_("Press the new key or pad button (Escape: keep the keys as they are)"));
  else drawHelpStrip(450, N_("{updown}: choose    {decide}: change    {cancel}: back"));
  if (!k.waiting) drawMenuCursor(LABEL_X - 22, k.cursorRow, FIRST_ROW_Y - 2, ROW_STEP);
}


// Nothing is written to the keymap before the last check has passed, so a refusal needs no
// undoing. why may be null.
bool bindKeymapRow(int row, int control, std::string* why) {
  if (row < 0 || row >= KEYMAP_ROWS || controlIsFixed(control) || controlFileName(control).empty()) {
    if (why) *why = "That cannot be bound.";
    return false;
  }
  std::vector<std::vector<int>> before(KEYMAP_ROWS), after(KEYMAP_ROWS);
  for (int r = 0; r < KEYMAP_ROWS; ++r) {
    before[r] = keymapControls(r);
    // The control leaves whichever row had it, and the target row drops its other controls of the
    // same kind. Binding a new key to a row with one key and one pad button replaces the key and
    // keeps the button.
    for (int c : before[r])
      if (c != control && !(r == row && isPad(c) == isPad(control))) after[r].push_back(c);
  }
  after[row].insert(after[row].begin(), control);
  // Only the kind being bound is checked below, because the change takes no control of the other
  // kind away.
  const bool pad = isPad(control);
  const char* kind = pad ? tr("pad button") : tr("key");
  // Every direction and every action keeps a key of each kind it had.
  for (int r = 0; r < 4; ++r) {
    // A direction that had no control of this kind before does not block the change; only losing
    // the last one does.
    if (controlsFor(before, keymapRowBit(r), pad) > 0 && controlsFor(after, keymapRowBit(r), pad) == 0) {
      if (why) *why = formatText(tr("Refused: %s would have no %s."), {tr(DIRECTION_NAMES[r]), kind});
      return false;
    }
  }
  // Actions are checked through their binding masks, not by row: an action on two buttons may lose
  // one of them, and a button without an action may be emptied.
  for (int a = 0; a < 6; ++a) {
    if (controlsFor(before, keyBindings[a], pad) > 0 && controlsFor(after, keyBindings[a], pad) == 0) {
      if (why) *why = formatText(tr("Refused: %s would have no %s."), {tr(ACTION_NAMES[a]), kind});
      return false;
    }
  }
  // Every row is written back, since the control may have been taken from a row other than the
  // target.
  for (int r = 0; r < KEYMAP_ROWS; ++r) setKeymapControls(r, after[r]);
  return true;
}

std::string keymapRowLabel(int row) {
  if (row >= 0 && row < 4) return tr(DIRECTION_NAMES[row]);
  if (row >= 4 && row < KEYMAP_ROWS) {
    // Rows 4 to 11 are buttons 1 to 8.
    const std::string number = std::to_string(row - 3);
    std::string uses;
    // Several actions can share a button, which then reads like "Button 1: Decide, Menu".
    for (int a = 0; a < 6; ++a)
      if (keyBindings[a] & keymapRowBit(row)) uses += (uses.empty() ? "" : ", ") + std::string(tr(ACTION_NAMES[a]));
    // TRANSLATORS: a button of the game, its number and the actions on it.
    return formatText(tr("Button %s: %s"), {number, uses.empty() ? std::string(tr("unused")) : uses});
  }
  switch (row) {
  case KEYMAP_SCREEN_WASD: return tr("WASD to move");
  case KEYMAP_SCREEN_DEFAULTS: return tr("Back to defaults");
  case KEYMAP_SCREEN_BACK: return tr("Back");
  default: return "";
  }
}

std::string keymapRowValue(int row) {
  if (row < 0 || row >= KEYMAP_ROWS) return "";
  std::string keys, buttons;
  for (int c : keymapControls(row)) {
    // Sorting into two lists puts the keys before the pad buttons, whatever their order in the
    // keymap.
    std::string& to = isPad(c) ? buttons : keys;
    to += (to.empty() ? "" : ", ") + controlShownName(c, lastPadKind());
  }
  if (keys.empty()) keys = "-";
  return buttons.empty() ? keys : keys + "  |  pad " + buttons;
}

// The cursor is not reset, so the screen opens on the row where it was left.
void openKeymapScreen() {
  KeymapScreen& k = keymapScreen;
  k.armed = k.waiting = 0;
  k.decideArmed = k.cancelArmed = 0;
  k.notice.clear();
  scene = SCENE_KEYMAP;
}

void runKeymapScreen() {
  keymapInput();
  drawKeymapScreen();
  // While a row waits for its key the cursor stands still.
  if (!keymapScreen.waiting) moveMenuCursor(&keymapScreen.cursorRow, KEYMAP_SCREEN_ROWS);
}
