// The dungeon loop's own state for one expedition. Only the fields that the
// floor model already needs are here; the loop adds the rest.
#pragma once

#include <cstdint>

enum DungeonPhase : int32_t {
  PHASE_SETUP = 0,
  PHASE_PLAY = 1,
  PHASE_SUMMARY = 3,
  PHASE_FINALE = 4,
};

struct ExpeditionState {
  int32_t dungeonPhase;
  int32_t dungeon;
  int32_t currentFloor;
  uint8_t titleCardState;
  int32_t titleCardAlpha;
  int32_t fadeLevel;
  uint8_t fadeDone;
  uint8_t floorExitRequested;
  int32_t floorExitKind; // 1 way out, 2 up, 3 down, 4 finale
  int32_t flashLevel;
};

extern ExpeditionState expedition;

// Puts the expedition back to its start values before a new expedition's
// images are loaded. `dungeon` keeps the previous expedition's dungeon until
// the loop takes the new one.
void resetExpeditionStart();
