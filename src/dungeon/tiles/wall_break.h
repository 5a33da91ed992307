// Walls broken by the party's wall-breaking ability (a passive skill).
#pragma once

void updateWallBreakAbility();
