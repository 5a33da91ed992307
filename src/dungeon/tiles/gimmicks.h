// Jump pads, launch pads and holes; lamps and the light switch; switches and
// doors; treasure chests; and walls broken by the party's ability.
#pragma once

void updateWallBreakAbility();
void updateJumpTiles();
void updateLamps();
void updateSwitches();
void updateChests();
