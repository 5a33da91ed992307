/*
 * Finds the words and pad buttons that stand for input bits and actions, and writes them into help
 * texts. A bit leads to its keymap row, the row to one control on the device last used, and the
 * control to a translated name. keyRuns puts those names in place of the marks in a text; its runs
 * are then joined to a plain string, or measured and drawn with glyphs for the pad's buttons.
 */
#include "ui/key_names.h"

#include <cstring>

#include "common/game_state.h"
#include "common/translation.h"
#include "platform/platform.h"
#include "save/key_bindings.h"
#include "ui/pad_glyphs.h"

namespace {

constexpr int KEYMAP_DOWN_ROW = 0, KEYMAP_LEFT_ROW = 1, KEYMAP_RIGHT_ROW = 2, KEYMAP_UP_ROW = 3;

int rowOfBit(int32_t bit) {
  for (int row = 0; row < KEYMAP_ROWS; ++row)
    if (keymapRowBit(row) == bit) return row;
  return -1;
}

// The first control of the row on the device last used; the keyboard's when
// the pad has none there.
int shownControl(int row) {
  const bool pad = lastInputFromPad() != 0;
  int key = -1;
  // The first control of the matching device wins. The keyboard control remembered in key matters
  // only after pad input; after keyboard input a row with pad controls alone gives -1.
  for (int c : keymapControls(row)) {
    if ((c >= PAD_CONTROL) == pad) return c;
    if (key < 0 && c < PAD_CONTROL) key = c;
  }
  return key;
}

std::string shownName(int control) {
  return control < 0 ? "" : trc("key", controlShownName(control, lastPadKind()).c_str());
}

} // namespace

int bitKeyControl(int32_t bit) {
  const int row = rowOfBit(bit);
  return row < 0 ? -1 : shownControl(row);
}

std::string bitKeyName(int32_t bit) { return shownName(bitKeyControl(bit)); }

namespace {

// The control whose name stands for the action: the first bound bit's
// that has one; -1 when none does.
int actionControl(int action) {
  if (action < 0 || action > 5) return -1;
  // Bits are tried from the lowest up, so a mask of 48 tries 16 before 32. A bit without a row, a
  // control or a name is passed over.
  for (int32_t bit = 1; bit <= 2048; bit <<= 1) {
    if (!(keyBindings[action] & bit)) continue;
    const int row = rowOfBit(bit);
    const int c = row < 0 ? -1 : shownControl(row);
    if (c >= 0 && !shownName(c).empty()) return c;
  }
  return -1;
}

} // namespace

std::string actionKeyName(int action) {
  const int c = actionControl(action);
  return c < 0 ? "?" : shownName(c);
}

std::string directionsName() {
  const int rows[4] = {KEYMAP_UP_ROW, KEYMAP_LEFT_ROW, KEYMAP_DOWN_ROW, KEYMAP_RIGHT_ROW};
  int c[4];
  for (int i = 0; i < 4; ++i) c[i] = shownControl(rows[i]);
  // The up row alone decides whether the pad's word is used for all four.
  if (c[0] >= PAD_CONTROL) return trc("key", "D-pad");
  std::string names[4];
  bool single = true, arrows = true;
  const char* const ARROWS[4] = {"Up", "Left", "Down", "Right"};
  for (int i = 0; i < 4; ++i) {
    // The comparison uses the name before translation, as the translated one need not match these
    // English words.
    arrows = arrows && c[i] >= 0 && controlShownName(c[i], lastPadKind()) == ARROWS[i];
    names[i] = shownName(c[i]);
    // The size counts bytes, so a single letter outside ASCII takes the form with slashes. W, A,
    // S, D give "WASD"; I, J, K, Space give "I/J/K/Space".
    single = single && names[i].size() == 1;
  }
  if (arrows) return trc("key", "Arrows");
  if (single) return names[0] + names[1] + names[2] + names[3];
  return names[0] + "/" + names[1] + "/" + names[2] + "/" + names[3];
}

std::string upDownName() {
  const int up = shownControl(KEYMAP_UP_ROW), down = shownControl(KEYMAP_DOWN_ROW);
  if (up >= PAD_CONTROL) return trc("key", "Up/Down");
  return shownName(up) + "/" + shownName(down);
}

std::vector<KeyRun> keyRuns(const char* text) {
  struct Mark {
    const char* mark;
    int action; // -1 arrows, -2 up/down
  };
  static const Mark MARKS[] = {{"{decide}", KEY_DECIDE},  {"{cancel}", KEY_CANCEL},      {"{skill}", KEY_USE_SKILL},
                               {"{menu}", KEY_MENU},      {"{prev}", KEY_PREVIOUS_SKILL}, {"{next}", KEY_NEXT_SKILL},
                               {"{arrows}", -1},          {"{updown}", -2}};
  std::vector<KeyRun> runs;
  // Text joins the run before it unless that run is a button. "{decide} or {cancel}" is thus one
  // run with keys, but three with pad buttons: button, " or ", button.
  auto addText = [&](const std::string& t) {
    if (runs.empty() || runs.back().control != -1) runs.push_back({"", -1});
    runs.back().text += t;
  };
  // The text is English with its marks; the catalog may hold it whole.
  for (const char* p = text ? tr(text) : ""; *p;) {
    bool marked = false;
    for (const Mark& m : MARKS) {
      const size_t n = std::strlen(m.mark);
      if (std::strncmp(p, m.mark, n) != 0) continue;
      p += n;
      marked = true;
      if (m.action < 0) {
        const std::string name = m.action == -1 ? directionsName() : upDownName();
        // Directions on the pad are the D-pad whichever word names them.
        if (shownControl(KEYMAP_UP_ROW) >= PAD_CONTROL) runs.push_back({name, PAD_GLYPH_DPAD});
        else addText(name);
      } else {
        const int c = actionControl(m.action);
        if (c >= PAD_CONTROL) runs.push_back({shownName(c), c});
        else addText(c < 0 ? "?" : shownName(c));
      }
      break;
    }
    // Copying byte by byte keeps an unknown mark as written, and a character of several bytes
    // comes together again because its bytes land in the same run.
    if (!marked) addText(std::string(1, *p++));
  }
  return runs;
}

std::string withKeyNames(const char* text) {
  std::string out;
  for (const KeyRun& r : keyRuns(text)) out += r.text;
  return out;
}

namespace {

// Key names are plain ASCII; the text goes to the kit as Shift-JIS.
std::string kitText(const std::string& utf8) {
  std::string shown;
  return convertText("CP932", "UTF-8", utf8, &shown) ? shown : utf8;
}

} // namespace

// The width must follow the same choice of glyph or name as drawKeyRuns, or right-aligned text
// would miss its margin.
int keyRunsWidth(const std::vector<KeyRun>& runs, int padKind) {
  int w = 0;
  for (const KeyRun& r : runs) {
    const int g = r.control == -1 ? 0 : padGlyphAdvance(r.control, padKind);
    w += g ? g : textWidth(defaultFont, kitText(r.text).c_str());
  }
  return w;
}

int drawKeyRuns(int x, int y, uint32_t colour, const std::vector<KeyRun>& runs, int padKind) {
  for (const KeyRun& r : runs) {
    // A glyph sits on the text's line, the font's 16 pixels high.
    const int g = r.control == -1 ? 0 : drawPadGlyph(x, y, r.control, padKind);
    // An advance of 0 means there is no glyph, and the button's name is drawn instead.
    if (g) {
      x += g;
      continue;
    }
    const std::string shown = kitText(r.text);
    drawFormattedText(x, y, colour, defaultFont, "%s", shown.c_str());
    x += textWidth(defaultFont, shown.c_str());
  }
  return x;
}

void drawHelpStrip(int y, const char* text, int rightAligned) {
  // The pictured strips' band: a blue that darkens downwards.
  for (int row = 0; row < 30; ++row) {
    // Multiplying before dividing keeps the whole-number steps fine: red is 36 at row 0, 30 at row
    // 10 and 18 at row 29.
    const int r = 36 + (18 - 36) * row / 29, g = 48 + (24 - 48) * row / 29, b = 92 + (52 - 92) * row / 29;
    drawBox(0, y + row, SCREEN_W, y + row + 1, colorOf(r, g, b), 1);
  }
  if (lastInputFromPad()) {
    const std::vector<KeyRun> runs = keyRuns(text);
    const int kind = lastPadKind();
    const int x = rightAligned ? SCREEN_W - 14 - keyRunsWidth(runs, kind) : 14;
    drawKeyRuns(x, y + 7, colorOf(250, 246, 232), runs, kind);
    return;
  }
  const std::string shown = kitText(withKeyNames(text));
  const int x = rightAligned ? SCREEN_W - 14 - textWidth(defaultFont, shown.c_str()) : 14;
  drawFormattedText(x, y + 7, colorOf(250, 246, 232), defaultFont, "%s", shown.c_str());
}
