// The animation of catapults and jump pads: the frames of their records.
#pragma once

void animateCatapults();
void animateJumpPads();
