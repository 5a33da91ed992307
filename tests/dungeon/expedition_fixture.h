// Expeditions through the dungeon's own loop on hand-made dungeons: every test
// starts from a fresh expedition of a lone player in its own content root,
// with the scripted input cleared.
#pragma once

#include "common/game_state.h"
#include "dungeon/dungeon_fixture.h"
#include "dungeon/dungeon_records.h"
#include "ui/widgets.h"
#include "floor/map_fixture.h"
#include "support/kit_fixture.h"
#include "support/scripted_steps.h"

class ExpeditionTest : public KitTest {
protected:
  void SetUp() override {
    KitTest::SetUp();
    // Nothing of the test before reaches this one, as when each runs alone.
    resetVirtualClock();
    resetDungeonRecords();
    resetSharedWidgets();
    escapeQuitsWindow = 0;
    freshLoneExpedition();
    scripted::steps.clear();
    scripted::stepAt = 0;
  }

  // Writes d as the map files of `dungeon` and runs one expedition into it,
  // input and presents through `with`.
  void play(const DungeonFixture& d, int32_t dungeon, ReplayHooks with) {
    writeDungeon(d, dir, dungeon);
    hooks = with;
    runExpedition(dungeon, hooks);
  }
  // The same with the scripted steps as input; present sees every frame.
  void playScripted(const DungeonFixture& d, int32_t dungeon, void (*present)(int, void*)) {
    play(d, dungeon, {scripted::nextInput, present, nullptr});
  }
};
