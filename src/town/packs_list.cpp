/*
 * Runs the list in which packs are switched on or off and put in order. Rows count from 1, with
 * Back after the last listed pack. The packs that are on stand ahead of the rest: togglePackRow
 * places a pack by that rule, and movePackRow relies on it. packsListInput turns presses into
 * these two calls, while drawing and stepping the cursor are separate calls. Both changes go
 * straight into packChoices and set its changed flag, and packsList holds the cursor and the key
 * latches.
 */
#include "town/packs_list.h"
#include "town/settings_screen.h"

#include <algorithm>
#include <string>
#include <utility>

#include "audio/sound_bank.h"
#include "common/game_state.h"
#include "common/translation.h"
#include "platform/platform.h"
#include "ui/actions.h"
#include "ui/motion.h"
#include "ui/player_settings.h"
#include "ui/widgets.h"

PacksList packsList;

namespace {

constexpr int PANEL_X = 70, PANEL_Y = 60, PANEL_W = 500;
constexpr int FIRST_ROW_Y = 100, ROW_STEP = 24, VISIBLE_ROWS = 10;
constexpr int LABEL_X = PANEL_X + 34, VALUE_X = PANEL_X + 400;

uint32_t ink() { return colorOf(250, 246, 232); }

// pack.ini is UTF-8 and the kit draws Shift-JIS: a name is converted, cut to
// at most `bytes` bytes at a character's edge; one that does not convert is
// shown with its other characters as '?'.
std::string shown(const std::string& utf8, size_t bytes) {
  std::string text = utf8;
  if (text.size() > bytes) {
    // Three bytes are kept for the dots, so the limit must be at least 3. With 44 the cut starts
    // at 41 and steps back while it stands on a continuation byte; from the second byte of a
    // character it goes to 40, giving 43 bytes.
    size_t cut = bytes - 3;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text = text.substr(0, cut) + "...";
  }
  std::string out;
  if (convertText("CP932", "UTF-8", text, &out)) return out;
  out.clear();
  for (char c : text) {
    // A two-byte character such as C3 A9 gives a single '?': C3 starts it and A9, a continuation
    // byte, is skipped.
    const unsigned char b = static_cast<unsigned char>(c);
    if (b < 0x80) out += c;
    else if ((b & 0xC0) != 0x80) out += '?'; // one for each character, not each byte
  }
  return out;
}

// The list shows at most this many packs (more are kept in settings.ini as
// they are).
constexpr int32_t LISTED_MAX = VISIBLE_ROWS - 1;
// Capped at 9, which leaves the tenth visible row for Back.
int32_t listed() { return std::min(static_cast<int32_t>(packChoices.rows.size()), LISTED_MAX); }
int32_t rowCount() { return listed() + 1; }
// With three packs Back is row 4; with none it is row 1, so the cursor has a row to stand on even
// then.
bool onBack(int32_t row) { return row == rowCount(); }

int32_t onCount() {
  int32_t n = 0;
  for (const PackRow& r : packChoices.rows) n += r.on ? 1 : 0;
  return n;
}


} // namespace

void openPacksList() {
  packsList.open = 1;
  packsList.row = 1;
  // Clearing the latches makes keys still held from opening the list wait for their release.
  packsList.armed = packsList.decideArmed = packsList.cancelArmed = 0;
}

bool togglePackRow(int32_t row) {
  std::vector<PackRow>& rows = packChoices.rows;
  // Back, a row outside the list and a refused pack change nothing; the caller answers false with
  // the failure sound.
  if (row < 1 || row > listed() || !rows[row - 1].refusal.empty()) return false;
  PackRow taken = rows[row - 1];
  // Removed before the count, so the pack does not count itself. With A and B on, C and D off,
  // switching D on gives A, B, D, C and cursor row 3; switching A off instead gives B, A, C, D and
  // row 2.
  rows.erase(rows.begin() + (row - 1));
  taken.on = taken.on ? 0 : 1;
  // On: above the packs on. Off: first of the rest. Either way right after
  // the packs on.
  const int32_t at = onCount();
  rows.insert(rows.begin() + at, taken);
  packsList.row = at + 1;
  packChoices.changed = 1;
  return true;
}

bool movePackRow(int32_t row, int step) {
  std::vector<PackRow>& rows = packChoices.rows;
  const int32_t to = row + step;
  // Both places must be among the packs that are on: with two on, row 2 cannot move down to 3, and
  // a pack that is off does not move.
  if (row < 1 || row > onCount() || to < 1 || to > onCount()) return false;
  std::swap(rows[row - 1], rows[to - 1]);
  // The cursor follows the pack, so further presses keep moving the same one.
  packsList.row = to;
  packChoices.changed = 1;
  return true;
}

void packsListInput() {
  PacksList& l = packsList;
  if (!l.armed) {
    if (inputBits == 0) l.armed = l.decideArmed = l.cancelArmed = 1;
    return;
  }
  if (pressedOnce(l.cancelArmed, actionHeld(KEY_CANCEL))) {
    playUiSound(seCancel);
    l.open = 0;
    return;
  }
  if (pressedOnce(l.decideArmed, actionHeld(KEY_DECIDE) != 0)) {
    if (onBack(l.row)) {
      playUiSound(seCancel);
      l.open = 0;
    } else {
      playUiSound(togglePackRow(l.row) ? seDecide : seFailure);
    }
    return;
  }
  const int32_t sides = inputBits & (INPUT_LEFT | INPUT_RIGHT);
  // Left and right held together cancel out, and a side must be newly pressed, so holding it does
  // not carry the pack on.
  if (sides == 0 || sides == (INPUT_LEFT | INPUT_RIGHT) || !bitsPressed(INPUT_LEFT | INPUT_RIGHT)) return;
  // Left moves the pack up the list (under the packs below it), right down.
  if (movePackRow(l.row, sides == INPUT_LEFT ? -1 : 1)) playUiSound(seCursor);
}

void drawPacksList() {
  PacksList& l = packsList;
  const int bottom = FIRST_ROW_Y + ROW_STEP * VISIBLE_ROWS + 84;
  drawSettingsPanel(PANEL_X, PANEL_Y, PANEL_W, bottom);
  drawFormattedText(PANEL_X + 18, PANEL_Y + 12, colorOf(255, 212, 96), defaultFont, "%s",
                    fontText(tr("Packs (one lower in the list wins over those above)")).c_str());
  for (int32_t row = 1; row <= rowCount(); ++row) {
    const int y = FIRST_ROW_Y + ROW_STEP * (row - 1);
    const bool here = row == l.row;
    if (onBack(row)) {
      drawFormattedText(LABEL_X, y, ink(), defaultFont, "%s", fontText(tr("Back")).c_str());
      continue;
    }
    const PackRow& r = packChoices.rows[row - 1];
    // Name and version share the 44 bytes, so a long name pushes the version out.
    const std::string label = shown(r.name + (r.version.empty() ? "" : " " + r.version), 44);
    const bool refused = !r.refusal.empty();
    drawFormattedText(LABEL_X, y, refused ? colorOf(150, 150, 160) : ink(), defaultFont, "%s", label.c_str());
    drawFormattedText(VALUE_X, y, here ? colorOf(255, 212, 96) : ink(), defaultFont, "%s",
                      fontText(refused ? tr("Refused") : r.on ? tr("On") : tr("Off")).c_str());
  }
  if (packChoices.rows.empty())
    drawFormattedText(LABEL_X, FIRST_ROW_Y + ROW_STEP, ink(), defaultFont, "%s",
                      fontText(tr("No packs found in packs/ of the content or of your data folder.")).c_str());
  // What the highlighted pack is, or why it is refused (its first line).
  std::string about;
  // Back has no pack behind it; without this test an empty list, where the cursor is on row 1,
  // would read past the end of rows.
  if (!onBack(l.row)) {
    const PackRow& r = packChoices.rows[l.row - 1];
    const std::string& text = r.refusal.empty() ? r.description : r.refusal;
    if (!text.empty()) about = text.substr(0, text.find('\n'));
  }
  // This notice takes the place of the highlighted pack's text: with 12 packs it reports 3 more.
  if (static_cast<int32_t>(packChoices.rows.size()) > LISTED_MAX)
    about = formatText(tr("%s more packs are not listed; settings.ini names them."),
                       {std::to_string(packChoices.rows.size() - LISTED_MAX)});
  drawFormattedText(PANEL_X + 18, bottom - 54, colorOf(210, 214, 230), defaultFont, "%s", shown(about, 70).c_str());
  drawFormattedText(PANEL_X + 18, bottom - 30, colorOf(210, 214, 230), defaultFont, "%s",
                    fontText(tr("Changes take effect at the next start.")).c_str());
  drawBox(0, 450, SCREEN_W, SCREEN_H, colorOf(27, 36, 72), 1);
  drawFormattedText(14, 457, ink(), defaultFont, "%s",
                    fontText(tr("Up/Down: choose  Decide: on or off  Left/Right: move up or down  Cancel: back")).c_str());
  drawMenuCursor(LABEL_X - 22, l.row, FIRST_ROW_Y - 2, ROW_STEP);
}

// The count includes Back, so the cursor can reach it.
void movePacksListCursor() { moveMenuCursor(&packsList.row, rowCount()); }
