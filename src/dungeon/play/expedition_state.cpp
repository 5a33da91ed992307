/*
 * Holds the expedition record; a reset zeroes it, returning to PHASE_SETUP.
 */
#include "dungeon/play/expedition_state.h"

ExpeditionState expedition;

void resetExpeditionStart() {
  int32_t previousDungeon = expedition.dungeon;
  expedition = ExpeditionState{};
  expedition.dungeon = previousDungeon;
}
