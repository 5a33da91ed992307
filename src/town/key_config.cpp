// The key configuration screen (scene 8): the next six buttons pressed
// become decide, cancel and the four dungeon actions, in that order.
#include "town/key_config.h"

#include <cstring>
#include <string>

#include "audio/sound_bank.h"
#include "common/game_state.h"
#include "common/translation.h"
#include "platform/platform.h"
#include "resources/asset_list.h"
#include "save/key_bindings.h"
#include "ui/menu_images.h"
#include "ui/key_names.h"
#include "ui/message_window.h"
#include "ui/widgets.h"

int32_t keyNumImages[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int32_t keyConfigImage = -1;
KeyPass keyPass;

namespace {

// The assignable buttons in the order they are looked for: 256 before 128.
const int32_t SEARCH_ORDER[8] = {16, 32, 64, 256, 128, 512, 1024, 2048};

struct KeyConfigState {
  int32_t step;
  uint8_t pressLatch[8]; // indexed by button digit - 1
  uint8_t failureShown;  // a failed save of the keys was told, once a run
  uint8_t assigned[8];
};
KeyConfigState keyConfig;

// 1 for 16, 2 for 32 ... 8 for 2048; 0 for anything else.
int buttonDigit(int32_t mask) {
  for (int d = 1; d <= 8; ++d)
    if (mask == (16 << (d - 1))) return d;
  return 0;
}

// The names the kit gives the game's keys that a language may say its own
// way (letters stay as they are), for the translation template.
[[maybe_unused]] const char* const KEY_NAMES[] = {
    NC_("key", "Down"),     NC_("key", "Left"),     NC_("key", "Right"),    NC_("key", "Up"),
    NC_("key", "Keypad 2"), NC_("key", "Keypad 4"), NC_("key", "Keypad 6"), NC_("key", "Keypad 8"),
    NC_("key", "Escape"),   NC_("key", "Space"),
};

// What a mask is bound to, as the player knows it: the key's name, and the
// pad button's while a pad is connected; several bits joined by "+".
std::string bindingName(int32_t mask) {
  std::string name;
  for (int bit = 1; bit <= 2048; bit <<= 1) {
    if (!(mask & bit)) continue;
    const std::string one = bitKeyName(bit);
    if (one.empty()) continue;
    name += (name.empty() ? "" : "+") + one;
  }
  return name.empty() ? "-" : name;
}

// The same as runs, the pad's buttons among them drawn as glyphs.
std::vector<KeyRun> bindingRuns(int32_t mask) {
  std::vector<KeyRun> runs;
  for (int bit = 1; bit <= 2048; bit <<= 1) {
    if (!(mask & bit)) continue;
    const std::string one = bitKeyName(bit);
    if (one.empty()) continue;
    if (!runs.empty()) runs.push_back({"+", -1});
    const int c = bitKeyControl(bit);
    runs.push_back({one, c >= PAD_CONTROL ? c : -1});
  }
  if (runs.empty()) runs.push_back({"-", -1});
  return runs;
}

// Key names stand in the window's key column, from x 254 (the column the
// digits of the first key configuration took).
constexpr int NAME_X = 256;

} // namespace

void loadKeyConfigImages() {
  loadAssetStrip(IMG_KEY_DIGITS, keyNumImages);
  keyConfigImage = loadAssetImage(IMG_KEY_WINDOW);
}

void runKeyConfig() {
  KeyConfigState& k = keyConfig;
  int32_t held = 0;
  for (int32_t mask : SEARCH_ORDER) {
    if (inputBits & mask) {
      held = mask;
      break;
    }
  }
  if (held != 0) {
    int b = buttonDigit(held) - 1;
    if (k.pressLatch[b] == 0) {
      k.pressLatch[b] = 1;
      if (k.assigned[b]) {
        playUiSound(seFailure);
      } else {
        playUiSound(seDecide);
        if (k.step == 0) {
          std::memcpy(keyPass.before, keyBindings, sizeof keyPass.before);
          keyPass.started = 1;
        }
        keyBindings[k.step] = held;
        k.assigned[b] = 1;
        ++k.step;
      }
    }
  } else {
    std::memset(k.pressLatch, 0, sizeof k.pressLatch);
  }

  drawKeyConfig();

  bool passDone = k.step > 5;
  if (passDone) {
    k.step = 0;
    std::memset(k.assigned, 0, sizeof k.assigned);
    scene = SCENE_OPTIONS;
    keyPass.ended = keyPass.started;
    keyPass.started = 0;
  }
  // Saved as each key is given; the player hears of a failure once, when the
  // pass is over, rather than in the middle of choosing keys.
  if (!saveKeyBindings() && passDone && !k.failureShown) {
    k.failureShown = 1;
    showMessageWindow(tell(N_("The keys could not be saved (%s). They hold until the game ends."), {keyWriteFailure}));
  }
}

void drawKeyConfig() {
  drawImage(0, 0, titleBackgroundImage, 0);
  drawTownProgressMap();
  drawImage(16, 42, townCommandImage, 1);
  drawImage(91, 123, optionWindowImage, 1);
  drawPartyColumn(0);
  drawImage(134, 153, keyConfigImage, 1);
  // Every action shows its binding: the new one in gold once assigned in
  // this pass, the one still in use in grey before; a frame marks the action
  // the next button goes to.
  for (int i = 0; i < 6; ++i) {
    const int y = 187 + 24 * i;
    const bool assigned = i < keyConfig.step;
    if (i == keyConfig.step) drawBox(250, y - 4, 496, y + 18, colorOf(255, 212, 96), 0);
    const uint32_t colour = assigned ? colorOf(255, 224, 120) : colorOf(150, 158, 182);
    if (lastInputFromPad()) drawKeyRuns(NAME_X, y - 1, colour, bindingRuns(keyBindings[i]), lastPadKind());
    else drawFormattedText(NAME_X, y - 1, colour, defaultFont, "%s", fontText(bindingName(keyBindings[i])).c_str());
  }
  drawImage(0, 0, helpStripB[1], 0);
  drawImage(0, 450, helpStripB[10], 0);
}

void askToKeepKeys() {
  if (!keyPass.ended) return;
  keyPass.ended = 0;
  const int answer =
      askYesNoWithin(tell(N_("Keep these keys? Decide is now %s, cancel %s."),
                          {actionKeyName(KEY_DECIDE), actionKeyName(KEY_CANCEL)}),
                     KEEP_KEYS_SECONDS);
  // Yes keeps them; so does Escape ending the game, the file holding them already.
  if (answer != ANSWER_NO) return;
  std::memcpy(keyBindings, keyPass.before, sizeof keyBindings);
  saveKeyBindings();
  showMessageWindow(tell(N_("The old keys are back: decide is %s, cancel %s."),
                         {actionKeyName(KEY_DECIDE), actionKeyName(KEY_CANCEL)}));
}
