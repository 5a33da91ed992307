// The actions every screen reads: this frame's InputBits through the key
// bindings.
#pragma once

#include "save/key_bindings.h"

// 1 when the action's (KeyAction) mask is held in inputBits.
int actionHeld(int action);
