// Placeholder until flights are built: catapults and jump pads keep their
// first frame.
#include "dungeon/enemies/gimmick_animation.h"

void animateCatapults() {}
void animateJumpPads() {}
