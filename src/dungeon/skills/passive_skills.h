// Flags of the party's passive skills for the current expedition. Only the
// ones the floor model already resets are here so far.
#pragma once

#include <cstdint>

extern uint8_t breakAbility; // passive skill 28: break walls with decide
