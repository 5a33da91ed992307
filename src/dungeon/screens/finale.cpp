// Placeholder until the finale is built: it goes straight to the summary.
#include "dungeon/screens/finale.h"

#include "dungeon/expedition_state.h"

int runFinale() {
  expedition.dungeonPhase = PHASE_SUMMARY;
  return 1;
}

void drawFinaleBackground() {}
