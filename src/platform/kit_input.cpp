// Keyboard, every game pad plugged in, and mouse buttons.
#include <SDL.h>

#include <cstring>

#include "platform/kit_internal.h"

namespace {

// The default keyboard: which scan codes raise which InputBits.
struct KeyBit {
  SDL_Scancode key;
  int bit;
};
constexpr KeyBit keyboardBits[] = {
    {SDL_SCANCODE_DOWN, 1},   {SDL_SCANCODE_KP_2, 1},  {SDL_SCANCODE_LEFT, 2}, {SDL_SCANCODE_KP_4, 2},
    {SDL_SCANCODE_RIGHT, 4},  {SDL_SCANCODE_KP_6, 4},  {SDL_SCANCODE_UP, 8},   {SDL_SCANCODE_KP_8, 8},
    {SDL_SCANCODE_Z, 16},     {SDL_SCANCODE_X, 32},    {SDL_SCANCODE_C, 64},   {SDL_SCANCODE_A, 128},
    {SDL_SCANCODE_S, 256},    {SDL_SCANCODE_D, 512},   {SDL_SCANCODE_Q, 1024}, {SDL_SCANCODE_W, 2048},
    {SDL_SCANCODE_ESCAPE, 4096}, {SDL_SCANCODE_SPACE, 8192},
};

// Key names of the replay scripts, in the order of the table above.
struct NamedBit {
  const char* name;
  int bit;
};
constexpr NamedBit namedBits[] = {
    {"down", 1}, {"left", 2}, {"right", 4}, {"up", 8},  {"z", 16},   {"x", 32},   {"c", 64},
    {"a", 128},  {"s", 256},  {"d", 512},   {"q", 1024}, {"w", 2048}, {"esc", 4096}, {"space", 8192},
};

// The game's scan codes (the classic PC keyboard set) mapped to SDL's.
struct ScanMap {
  int code;
  SDL_Scancode key;
};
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

// Pad buttons: A decide, B cancel, Y menu, X skill, shoulders select skills.
struct PadBit {
  SDL_GameControllerButton button;
  int bit;
};
constexpr PadBit padBits[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1}, {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 2},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 4}, {SDL_CONTROLLER_BUTTON_DPAD_UP, 8},
    {SDL_CONTROLLER_BUTTON_A, 16}, {SDL_CONTROLLER_BUTTON_B, 32},
    {SDL_CONTROLLER_BUTTON_Y, 128}, {SDL_CONTROLLER_BUTTON_X, 256},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 1024}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 2048},
};
constexpr int STICK_DEADZONE = 16000;

// Replay: the keys held for the current read, as InputBits.
int replayBitOfScanCode(int code) {
  for (const ScanMap& m : scanCodes)
    if (m.code == code)
      for (const KeyBit& k : keyboardBits)
        if (k.key == m.key) return k.bit;
  return 0;
}

// Every game pad plugged in plays; kit.pad is the first of them.
constexpr int MAX_PADS = 8;
SDL_GameController* pads[MAX_PADS] = {};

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

// Pad buttons under the names printed on the usual pads.
struct PadName {
  SDL_GameControllerButton button;
  const char* name;
};
constexpr PadName padNames[] = {
    {SDL_CONTROLLER_BUTTON_A, "A"}, {SDL_CONTROLLER_BUTTON_B, "B"}, {SDL_CONTROLLER_BUTTON_X, "X"},
    {SDL_CONTROLLER_BUTTON_Y, "Y"}, {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "LB"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "RB"},
};

int bitsOfPad(SDL_GameController* p) {
  int bits = 0;
  for (const PadBit& b : padBits)
    if (SDL_GameControllerGetButton(p, b.button)) bits |= b.bit;
  int lx = SDL_GameControllerGetAxis(p, SDL_CONTROLLER_AXIS_LEFTX);
  int ly = SDL_GameControllerGetAxis(p, SDL_CONTROLLER_AXIS_LEFTY);
  if (ly > STICK_DEADZONE) bits |= 1;
  if (lx < -STICK_DEADZONE) bits |= 2;
  if (lx > STICK_DEADZONE) bits |= 4;
  if (ly < -STICK_DEADZONE) bits |= 8;
  return bits;
}

int padBitsNow() {
  int bits = 0;
  for (SDL_GameController* p : pads)
    if (p) bits |= bitsOfPad(p);
  return bits;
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
  if (!kit.headless) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void kitInputEvent(const void* ev) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(ev);
  if (e.type == SDL_CONTROLLERDEVICEADDED) openPads();
  else if (e.type == SDL_CONTROLLERDEVICEREMOVED) closePad(e.cdevice.which);
}

int readPad(int type) {
  ++kit.reads;
  if (kit.hasHooks) {
    int bits = 0, escape = 0;
    if (!kit.hooks.nextInput || !kit.hooks.nextInput(&bits, &escape, kit.hooks.user)) {
      kit.closed = kit.closedByScript = 1;
      bits = 0;
    }
    kit.replayBits = bits | (escape ? 4096 : 0);
    return kit.replayBits;
  }
  if (kit.headless) return 0;
  SDL_PumpEvents();
  int bits = 0;
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  for (const KeyBit& k : keyboardBits)
    if (keys[k.key]) bits |= k.bit;
  bits |= padBitsNow();
#ifdef __EMSCRIPTEN__
  bits |= kitWebTouchBits();
#endif
  return bits;
}

int isKeyDown(int scanCode) {
  if (kit.hasHooks) {
    int bit = replayBitOfScanCode(scanCode);
    return bit && (kit.replayBits & bit) ? 1 : 0;
  }
  if (kit.headless) return 0;
  for (const ScanMap& m : scanCodes)
    if (m.code == scanCode) return SDL_GetKeyboardState(nullptr)[m.key] ? 1 : 0;
  return 0;
}

int anyKeyDown(int type) {
  if (kit.hasHooks) return kit.replayBits != 0;
  if (kit.headless) return 0;
  int numKeys = 0;
  const Uint8* keys = SDL_GetKeyboardState(&numKeys);
  for (int i = 0; i < numKeys; ++i)
    if (keys[i]) return 1;
  if (padBitsNow()) return 1;
#ifdef __EMSCRIPTEN__
  if (kitWebTouchBits()) return 1;
#endif
  for (SDL_GameController* p : pads)
    for (int b = 0; p && b < SDL_CONTROLLER_BUTTON_MAX; ++b)
      if (SDL_GameControllerGetButton(p, static_cast<SDL_GameControllerButton>(b))) return 1;
  return SDL_GetMouseState(nullptr, nullptr) != 0 ? 1 : 0;
}

int inputBitOfKeyName(const char* name) {
  if (!name) return 0;
  for (const NamedBit& n : namedBits)
    if (std::strcmp(n.name, name) == 0) return n.bit;
  return 0;
}

std::string keyNameOfBit(int bit) {
  for (const KeyBit& k : keyboardBits) {
    if (k.bit != bit) continue;
    // The key's name in the current layout; the scan code's own name when no
    // layout is known (headless runs).
    const char* name = SDL_GetKeyName(SDL_GetKeyFromScancode(k.key));
    if (!name || !*name) name = SDL_GetScancodeName(k.key);
    return name ? name : "";
  }
  return "";
}

std::string padButtonNameOfBit(int bit) {
  for (const PadBit& p : padBits) {
    if (p.bit != bit) continue;
    for (const PadName& n : padNames)
      if (n.button == p.button) return n.name;
  }
  return "";
}

int padConnected() { return pad() ? 1 : 0; }
