// Keyboard, every game pad plugged in, and mouse buttons.
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "platform/kit_internal.h"

namespace {

// The keymap: for each of its rows (an input bit), the keys and pad buttons
// that raise it. Escape and the pad's Start and stick are fixed.
struct Keymap {
  std::vector<int> controls[KEYMAP_ROWS];
};

constexpr int ROW_BITS[KEYMAP_ROWS] = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048};
const char* const ROW_NAMES[KEYMAP_ROWS] = {"down",    "left",    "right",   "up",      "button1", "button2",
                                            "button3", "button4", "button5", "button6", "button7", "button8"};

int padControl(SDL_GameControllerButton b) { return PAD_CONTROL + static_cast<int>(b); }
bool isPadControl(int c) { return c >= PAD_CONTROL; }

// The keyboard of the first key configuration (arrows and numpad, Z X C A S
// D Q W), with Return, keypad Enter and Space for the first button too; the
// pad's A decide, B cancel, Y menu, X skill, shoulders the skill choice.
Keymap defaultKeymap() {
  Keymap m;
  auto put = [&m](int row, std::initializer_list<int> cs) { m.controls[row].assign(cs); };
  put(0, {SDL_SCANCODE_DOWN, SDL_SCANCODE_KP_2, padControl(SDL_CONTROLLER_BUTTON_DPAD_DOWN)});
  put(1, {SDL_SCANCODE_LEFT, SDL_SCANCODE_KP_4, padControl(SDL_CONTROLLER_BUTTON_DPAD_LEFT)});
  put(2, {SDL_SCANCODE_RIGHT, SDL_SCANCODE_KP_6, padControl(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)});
  put(3, {SDL_SCANCODE_UP, SDL_SCANCODE_KP_8, padControl(SDL_CONTROLLER_BUTTON_DPAD_UP)});
  put(4, {SDL_SCANCODE_Z, SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER, SDL_SCANCODE_SPACE,
          padControl(SDL_CONTROLLER_BUTTON_A)});
  put(5, {SDL_SCANCODE_X, padControl(SDL_CONTROLLER_BUTTON_B)});
  put(6, {SDL_SCANCODE_C});
  put(7, {SDL_SCANCODE_A, padControl(SDL_CONTROLLER_BUTTON_Y)});
  put(8, {SDL_SCANCODE_S, padControl(SDL_CONTROLLER_BUTTON_X)});
  put(9, {SDL_SCANCODE_D});
  put(10, {SDL_SCANCODE_Q, padControl(SDL_CONTROLLER_BUTTON_LEFTSHOULDER)});
  put(11, {SDL_SCANCODE_W, padControl(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)});
  return m;
}

// WASD moves; the buttons that sat on A, S, D and W move to R, F, G and E
// (Q stays), so that no key both moves and acts.
Keymap wasdKeymap() {
  Keymap m = defaultKeymap();
  auto keys = [&m](int row, std::initializer_list<int> cs) {
    std::vector<int> pads;
    for (int c : m.controls[row])
      if (isPadControl(c)) pads.push_back(c);
    m.controls[row].assign(cs);
    m.controls[row].insert(m.controls[row].end(), pads.begin(), pads.end());
  };
  keys(0, {SDL_SCANCODE_S, SDL_SCANCODE_DOWN, SDL_SCANCODE_KP_2});
  keys(1, {SDL_SCANCODE_A, SDL_SCANCODE_LEFT, SDL_SCANCODE_KP_4});
  keys(2, {SDL_SCANCODE_D, SDL_SCANCODE_RIGHT, SDL_SCANCODE_KP_6});
  keys(3, {SDL_SCANCODE_W, SDL_SCANCODE_UP, SDL_SCANCODE_KP_8});
  keys(7, {SDL_SCANCODE_R});
  keys(8, {SDL_SCANCODE_F});
  keys(9, {SDL_SCANCODE_G});
  keys(11, {SDL_SCANCODE_E});
  return m;
}

Keymap keymap = defaultKeymap();

// Controls held at the last read and the one that went down with it; whether
// the last control pressed was a pad's, and which pad's kind.
std::vector<int> heldBefore;
int stickBefore = 0;
int pressedAtRead = -1;
int lastFromPad = 0;
int padKindUsed = PAD_KIND_XBOX;
// Controls a replay script holds (its "key:" and "pad:" names).
std::vector<int> replayControls;

// Key names of the replay scripts, in the order of the table above.
struct NamedBit {
  const char* name;
  int bit;
};
constexpr NamedBit namedBits[] = {
    {"down", 1}, {"left", 2}, {"right", 4}, {"up", 8},  {"z", 16},   {"x", 32},   {"c", 64},
    {"a", 128},  {"s", 256},  {"d", 512},   {"q", 1024}, {"w", 2048}, {"esc", 4096}, {"space", 16},
    {"start", 8192},
};

// The game's scan codes (the classic PC keyboard set) mapped to SDL's.
struct ScanMap {
  int code;
  SDL_Scancode key;
};
// Arrow keys and keypad keys have separate codes, 0x80 apart: 0xC8 is the up arrow and 0x48 is
// keypad 8. A code without an entry reads as not held in isKeyDown.
constexpr ScanMap scanCodes[] = {
    {0x01, SDL_SCANCODE_ESCAPE}, {0x02, SDL_SCANCODE_1}, {0x03, SDL_SCANCODE_2}, {0x04, SDL_SCANCODE_3},
    {0x05, SDL_SCANCODE_4}, {0x06, SDL_SCANCODE_5}, {0x07, SDL_SCANCODE_6}, {0x08, SDL_SCANCODE_7},
    {0x09, SDL_SCANCODE_8}, {0x0A, SDL_SCANCODE_9}, {0x0B, SDL_SCANCODE_0}, {0x0E, SDL_SCANCODE_BACKSPACE},
    {0x0F, SDL_SCANCODE_TAB}, {0x10, SDL_SCANCODE_Q}, {0x11, SDL_SCANCODE_W}, {0x12, SDL_SCANCODE_E},
    {0x13, SDL_SCANCODE_R}, {0x14, SDL_SCANCODE_T}, {0x15, SDL_SCANCODE_Y}, {0x16, SDL_SCANCODE_U},
    {0x17, SDL_SCANCODE_I}, {0x18, SDL_SCANCODE_O}, {0x19, SDL_SCANCODE_P}, {0x1C, SDL_SCANCODE_RETURN},
    {0x1D, SDL_SCANCODE_LCTRL}, {0x1E, SDL_SCANCODE_A}, {0x1F, SDL_SCANCODE_S}, {0x20, SDL_SCANCODE_D},
    {0x21, SDL_SCANCODE_F}, {0x22, SDL_SCANCODE_G}, {0x23, SDL_SCANCODE_H}, {0x24, SDL_SCANCODE_J},
    {0x25, SDL_SCANCODE_K}, {0x26, SDL_SCANCODE_L}, {0x2A, SDL_SCANCODE_LSHIFT}, {0x2C, SDL_SCANCODE_Z},
    {0x2D, SDL_SCANCODE_X}, {0x2E, SDL_SCANCODE_C}, {0x2F, SDL_SCANCODE_V}, {0x30, SDL_SCANCODE_B},
    {0x31, SDL_SCANCODE_N}, {0x32, SDL_SCANCODE_M}, {0x36, SDL_SCANCODE_RSHIFT}, {0x38, SDL_SCANCODE_LALT},
    {0x39, SDL_SCANCODE_SPACE}, {0x3B, SDL_SCANCODE_F1}, {0x3C, SDL_SCANCODE_F2}, {0x3D, SDL_SCANCODE_F3},
    {0x3E, SDL_SCANCODE_F4}, {0x3F, SDL_SCANCODE_F5}, {0x40, SDL_SCANCODE_F6}, {0x41, SDL_SCANCODE_F7},
    {0x42, SDL_SCANCODE_F8}, {0x43, SDL_SCANCODE_F9}, {0x44, SDL_SCANCODE_F10}, {0x48, SDL_SCANCODE_KP_8},
    {0x4B, SDL_SCANCODE_KP_4}, {0x4D, SDL_SCANCODE_KP_6}, {0x50, SDL_SCANCODE_KP_2}, {0x57, SDL_SCANCODE_F11},
    {0x58, SDL_SCANCODE_F12}, {0x9C, SDL_SCANCODE_KP_ENTER}, {0x9D, SDL_SCANCODE_RCTRL},
    {0xB8, SDL_SCANCODE_RALT}, {0xC8, SDL_SCANCODE_UP}, {0xCB, SDL_SCANCODE_LEFT}, {0xCD, SDL_SCANCODE_RIGHT},
    {0xD0, SDL_SCANCODE_DOWN},
};

constexpr int STICK_DEADZONE = 16000;
constexpr int BIT_ESCAPE = 4096, BIT_START = 8192;

// Replay: the input bit a scan code of the game raises, through the keymap.
int scanCodeOf(int code) {
  for (const ScanMap& m : scanCodes)
    if (m.code == code) return m.key;
  return -1;
}

// Every game pad plugged in plays; kit.pad is the first of them.
constexpr int MAX_PADS = 8;
SDL_GameController* pads[MAX_PADS] = {};

// The shared header only forward-declares the struct so that it needs no SDL include; the cast
// gives back SDL's own type.
SDL_GameController* pad() { return reinterpret_cast<SDL_GameController*>(kit.pad); }

void notePads() {
  kit.pad = nullptr;
  for (SDL_GameController* p : pads)
    if (p && !kit.pad) kit.pad = reinterpret_cast<_SDL_GameController*>(p);
}

bool padOpen(SDL_JoystickID id) {
  for (SDL_GameController* p : pads)
    if (p && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) == id) return true;
  return false;
}

// Opens every pad not open yet, into free places.
void openPads() {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i) || padOpen(SDL_JoystickGetDeviceInstanceID(i))) continue;
    for (SDL_GameController*& slot : pads) {
      if (slot) continue;
      slot = SDL_GameControllerOpen(i);
      break;
    }
  }
  notePads();
}

void closePad(SDL_JoystickID id) {
  for (SDL_GameController*& p : pads) {
    if (p && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) == id) {
      SDL_GameControllerClose(p);
      p = nullptr;
    }
  }
  notePads();
}

int padKindOf(SDL_GameController* p) {
  switch (SDL_GameControllerGetType(p)) {
  case SDL_CONTROLLER_TYPE_PS3:
  case SDL_CONTROLLER_TYPE_PS4:
  case SDL_CONTROLLER_TYPE_PS5: return PAD_KIND_PLAYSTATION;
  case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
  case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
  case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
  case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR: return PAD_KIND_NINTENDO;
  default: return PAD_KIND_XBOX;
  }
}

// Every control held now: keys, pad buttons (each pad's kind noted for the
// one that goes down), and what a replay script holds.
void heldControls(std::vector<int>& out, int* kindOfPad) {
  out.clear();
  if (kit.hasHooks) out = replayControls;
  if (kit.headless) return;
  int numKeys = 0;
  const Uint8* keys = SDL_GetKeyboardState(&numKeys);
  for (int i = 1; i < numKeys && i < PAD_CONTROL; ++i)
    if (keys[i]) out.push_back(i);
  for (SDL_GameController* p : pads) {
    if (!p) continue;
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
      if (!SDL_GameControllerGetButton(p, static_cast<SDL_GameControllerButton>(b))) continue;
      out.push_back(PAD_CONTROL + b);
      *kindOfPad = padKindOf(p);
    }
  }
}

int bitsOfControl(int c) {
  if (c == SDL_SCANCODE_ESCAPE) return BIT_ESCAPE;
  if (c == padControl(SDL_CONTROLLER_BUTTON_START)) return BIT_START;
  int bits = 0;
  for (int row = 0; row < KEYMAP_ROWS; ++row)
    for (int k : keymap.controls[row])
      if (k == c) bits |= ROW_BITS[row];
  return bits;
}

int stickBits() {
  int bits = 0;
  for (SDL_GameController* p : pads) {
    if (!p) continue;
    int lx = SDL_GameControllerGetAxis(p, SDL_CONTROLLER_AXIS_LEFTX);
    int ly = SDL_GameControllerGetAxis(p, SDL_CONTROLLER_AXIS_LEFTY);
    if (ly > STICK_DEADZONE) bits |= 1;
    if (lx < -STICK_DEADZONE) bits |= 2;
    if (lx > STICK_DEADZONE) bits |= 4;
    if (ly < -STICK_DEADZONE) bits |= 8;
  }
  return bits;
}

// Names of the pad buttons as each kind of pad prints them.
struct PadLabel {
  SDL_GameControllerButton button;
  const char* xbox;
  const char* playstation;
  const char* nintendo;
};
constexpr PadLabel padLabels[] = {
    {SDL_CONTROLLER_BUTTON_A, "A", "Cross", "B"},
    {SDL_CONTROLLER_BUTTON_B, "B", "Circle", "A"},
    {SDL_CONTROLLER_BUTTON_X, "X", "Square", "Y"},
    {SDL_CONTROLLER_BUTTON_Y, "Y", "Triangle", "X"},
    {SDL_CONTROLLER_BUTTON_BACK, "View", "Share", "-"},
    {SDL_CONTROLLER_BUTTON_GUIDE, "Guide", "PS", "Home"},
    {SDL_CONTROLLER_BUTTON_START, "Menu", "Options", "+"},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, "LS", "L3", "LS"},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "RS", "R3", "RS"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "LB", "L1", "L"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "RB", "R1", "R"},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "D-pad up", "D-pad up", "D-pad up"},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "D-pad down", "D-pad down", "D-pad down"},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "D-pad left", "D-pad left", "D-pad left"},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "D-pad right", "D-pad right", "D-pad right"},
};

int rowOfBit(int bit) {
  for (int row = 0; row < KEYMAP_ROWS; ++row)
    if (ROW_BITS[row] == bit) return row;
  return -1;
}

} // namespace

void kitInitInput() {
  if (kit.headless) return;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) openPads();
}

void kitShutdownInput() {
  for (SDL_GameController*& p : pads) {
    if (p) SDL_GameControllerClose(p);
    p = nullptr;
  }
  kit.pad = nullptr;
  heldBefore.clear();
  if (!kit.headless) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void kitInputEvent(const void* ev) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(ev);
  if (e.type == SDL_CONTROLLERDEVICEADDED) openPads();
  else if (e.type == SDL_CONTROLLERDEVICEREMOVED) closePad(e.cdevice.which);
}

int readPad(int type) {
  ++kit.reads;
  int bits = 0;
  if (kit.hasHooks) {
    int escape = 0;
    if (!kit.hooks.nextInput || !kit.hooks.nextInput(&bits, &escape, kit.hooks.user)) {
      kit.closed = kit.closedByScript = 1;
      bits = 0;
      replayControls.clear();
    }
    bits |= escape ? BIT_ESCAPE : 0;
    if (!kit.hooks.readsDevices) {
      // The script's own key names stand for the keys: no device is read,
      // and a name going down is a key press.
      if (bits & ~kit.replayBits) lastFromPad = 0;
      kit.replayBits = bits;
      if (replayControls.empty()) {
        pressedAtRead = -1;
        heldBefore.clear();
        return bits;
      }
    }
  } else if (kit.headless) {
    return 0;
  }
  if (!kit.headless) SDL_PumpEvents();
  std::vector<int> held;
  int kind = padKindUsed;
  heldControls(held, &kind);
  pressedAtRead = -1;
  for (int c : held) {
    bits |= bitsOfControl(c);
    if (pressedAtRead < 0 && std::find(heldBefore.begin(), heldBefore.end(), c) == heldBefore.end()) {
      pressedAtRead = c;
      lastFromPad = isPadControl(c) ? 1 : 0;
      if (lastFromPad) padKindUsed = kind;
    }
  }
  heldBefore = held;
  if (!kit.headless) {
    // The stick moving counts as the pad being used, as its buttons do.
    const int stick = stickBits();
    if (stick & ~stickBefore) lastFromPad = 1;
    stickBefore = stick;
    bits |= stick;
  }
#ifdef __EMSCRIPTEN__
  bits |= kitWebTouchBits();
#endif
  if (kit.hasHooks) kit.replayBits = bits;
  return bits;
}

int isKeyDown(int scanCode) {
  const int key = scanCodeOf(scanCode);
  if (kit.hasHooks) {
    // A script's key names reach isKeyDown through the keys they stand for.
    if (key < 0) return 0;
    if (std::find(replayControls.begin(), replayControls.end(), key) != replayControls.end()) return 1;
    if (key == SDL_SCANCODE_ESCAPE) return kit.replayBits & BIT_ESCAPE ? 1 : 0;
    const int bits = bitsOfControl(key);
    return bits && (kit.replayBits & bits) ? 1 : 0;
  }
  if (kit.headless || key < 0) return 0;
  return SDL_GetKeyboardState(nullptr)[key] ? 1 : 0;
}

int anyKeyDown(int type) {
  if (kit.hasHooks) return kit.replayBits != 0 || !replayControls.empty();
  if (kit.headless) return 0;
  int numKeys = 0;
  const Uint8* keys = SDL_GetKeyboardState(&numKeys);
  for (int i = 0; i < numKeys; ++i)
    if (keys[i]) return 1;
  if (stickBits()) return 1;
#ifdef __EMSCRIPTEN__
  if (kitWebTouchBits()) return 1;
#endif
  for (SDL_GameController* p : pads)
    for (int b = 0; p && b < SDL_CONTROLLER_BUTTON_MAX; ++b)
      if (SDL_GameControllerGetButton(p, static_cast<SDL_GameControllerButton>(b))) return 1;
  return SDL_GetMouseState(nullptr, nullptr) != 0 ? 1 : 0;
}

int inputBitOfKeyName(const char* name) {
  // Null and unknown names both give 0, which is no valid bit. The match is case-sensitive: "esc"
  // gives 4096, "Esc" gives 0.
  if (!name) return 0;
  for (const NamedBit& n : namedBits)
    if (std::strcmp(n.name, name) == 0) return n.bit;
  return 0;
}

int keymapRowBit(int row) { return row >= 0 && row < KEYMAP_ROWS ? ROW_BITS[row] : 0; }
const char* keymapRowName(int row) { return row >= 0 && row < KEYMAP_ROWS ? ROW_NAMES[row] : ""; }

std::vector<int> keymapControls(int row) {
  return row >= 0 && row < KEYMAP_ROWS ? keymap.controls[row] : std::vector<int>{};
}

void setKeymapControls(int row, const std::vector<int>& controls) {
  if (row < 0 || row >= KEYMAP_ROWS) return;
  std::vector<int>& to = keymap.controls[row];
  to.clear();
  for (int c : controls)
    if (controlFileName(c) != "" && std::find(to.begin(), to.end(), c) == to.end()) to.push_back(c);
}

void setKeymapPreset(int preset) { keymap = preset == KEYMAP_WASD ? wasdKeymap() : defaultKeymap(); }

int keymapIsPreset(int preset) {
  const Keymap m = preset == KEYMAP_WASD ? wasdKeymap() : defaultKeymap();
  for (int row = 0; row < KEYMAP_ROWS; ++row)
    if (m.controls[row] != keymap.controls[row]) return 0;
  return 1;
}

int controlIsFixed(int control) {
  return control == SDL_SCANCODE_ESCAPE || control == padControl(SDL_CONTROLLER_BUTTON_START) ||
         control == padControl(SDL_CONTROLLER_BUTTON_GUIDE);
}

std::string controlFileName(int control) {
  if (isPadControl(control)) {
    const char* s = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(control - PAD_CONTROL));
    return s ? s : "";
  }
  if (control <= 0 || control >= SDL_NUM_SCANCODES) return "";
  const char* s = SDL_GetScancodeName(static_cast<SDL_Scancode>(control));
  return s ? s : "";
}

int controlOfFileName(const char* name, int pad) {
  if (!name || !*name) return -1;
  if (pad) {
    SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name);
    return b == SDL_CONTROLLER_BUTTON_INVALID ? -1 : padControl(b);
  }
  SDL_Scancode s = SDL_GetScancodeFromName(name);
  return s == SDL_SCANCODE_UNKNOWN ? -1 : static_cast<int>(s);
}

int controlOfScriptName(const char* name) {
  if (!name) return -1;
  if (std::strncmp(name, "key:", 4) == 0) return controlOfFileName(name + 4, 0);
  if (std::strncmp(name, "pad:", 4) == 0) return controlOfFileName(name + 4, 1);
  return -1;
}

void holdReplayControls(const std::vector<int>& controls) { replayControls = controls; }

std::string controlShownName(int control, int padKind) {
  if (isPadControl(control)) {
    for (const PadLabel& l : padLabels)
      if (padControl(l.button) == control)
        return padKind == PAD_KIND_PLAYSTATION ? l.playstation : padKind == PAD_KIND_NINTENDO ? l.nintendo : l.xbox;
    return controlFileName(control);
  }
  if (control <= 0 || control >= SDL_NUM_SCANCODES) return "";
  // The key's name in the current layout (an AZERTY Z shows as W); the scan
  // code's own name when no layout is known (headless runs).
  const char* name = SDL_GetKeyName(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(control)));
  if (!name || !*name) name = SDL_GetScancodeName(static_cast<SDL_Scancode>(control));
  return name ? name : "";
}

int controlPressed() { return pressedAtRead; }
int lastInputFromPad() { return lastFromPad; }
int lastPadKind() { return padKindUsed; }
void setLastInputDevice(int fromPad, int padKind) {
  lastFromPad = fromPad ? 1 : 0;
  padKindUsed = padKind;
}

std::string keyNameOfBit(int bit) {
  const int row = rowOfBit(bit);
  if (row < 0) return "";
  for (int c : keymap.controls[row])
    if (!isPadControl(c)) return controlShownName(c, padKindUsed);
  return "";
}

std::string padButtonNameOfBit(int bit) {
  const int row = rowOfBit(bit);
  if (row < 0) return "";
  for (int c : keymap.controls[row])
    if (isPadControl(c)) return controlShownName(c, padKindUsed);
  return "";
}

int padConnected() { return pad() ? 1 : 0; }
