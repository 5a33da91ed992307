// Jump pads, launch pads and holes; lamps and the light switch; switches and
// doors; treasure chests.
#pragma once

void updateJumpTiles();
void updateLamps();
void updateSwitches();
void updateChests();
