// The few values every scene shares: which scene runs, this frame's input,
// the new-game set-up and the lives. Everything here lives for the whole
// process; a value only one subsystem needs belongs in that subsystem.
#pragma once

#include <cstdint>

enum SceneId : int32_t {
  SCENE_TITLE = 0,
  SCENE_LOAD_GAME = 1,
  SCENE_TOWN = 2,
  SCENE_CHARACTERS = 3,
  SCENE_PARTY = 4,
  SCENE_DUNGEON = 5,
  SCENE_RESULTS = 6,
  SCENE_OPTIONS = 7,
  SCENE_KEY_CONFIG = 8,
  SCENE_TUTORIAL_LIST = 9,
  SCENE_QUIT = 99,
};

// InputBits
constexpr int32_t INPUT_DOWN = 1;
constexpr int32_t INPUT_LEFT = 2;
constexpr int32_t INPUT_RIGHT = 4;
constexpr int32_t INPUT_UP = 8;

// The current scene (SceneId); a scene switches by writing it.
extern int32_t scene;
// InputBits read once at the top of every frame (and of every modal loop).
extern int32_t inputBits;
// The bits of inputBits that went down with this frame's read (held now, not
// held by the read before), and inputBits as the read before left it; set by
// readFrameInput with inputBits.
extern int32_t inputPressed;
extern int32_t inputBitsBefore;
// 1 when the town opened the land screen without an expedition, 2 once the
// land screen has loaded its resources, 0 after it is left.
extern int32_t landLoadPending;
// Set when the last dungeon's finale is reached; the ending follows the land screen.
extern uint8_t endingRequested;
// 0: the title must reset progress to new-game defaults; 2 while the reset
// runs; 1 after it (the town's first frame sets it back to 0).
extern int32_t gameInitState;
// Lives in the dungeon.
extern int32_t life;
extern int32_t lifeMax;
// The font every plain text is drawn with, created once at start-up.
extern int32_t defaultFont;
// The dungeon of the next expedition (0..5), written by the town.
extern int32_t selectedDungeon;
// 1 while a window waits whose Escape ends the game at once (a tutorial
// window, a conversation page); elsewhere Escape ends the scene's loop.
extern uint8_t escapeQuitsWindow;
