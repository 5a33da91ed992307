// The actions every screen reads: this frame's InputBits through the key
// bindings.
#pragma once

#include "save/key_bindings.h"

// 1 when the action's (KeyAction) mask is held in inputBits.
int actionHeld(int action);
// 1 when the action's mask is held now and none of it was held at the read
// before: a key held over many frames is one press.
int actionPressed(int action);
// The same for any mask of InputBits.
int bitsPressed(int32_t mask);

// The frame's one input read: the pad into inputBits, and into inputPressed
// the bits held now that inputBits did not hold before the read (kept in
// inputBitsBefore). The main loop and each modal wait call it once a frame.
void readFrameInput();
