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
  SCENE_RESULTS = 6, // the land development screen (land/), after every expedition; not the summary
  SCENE_OPTIONS = 7,
  SCENE_KEY_CONFIG = 8,
  SCENE_TUTORIAL_LIST = 9,
  SCENE_SETTINGS = 10,
  SCENE_QUIT = 99,
};

// InputBits
constexpr int32_t INPUT_DOWN = 1;
constexpr int32_t INPUT_LEFT = 2;
constexpr int32_t INPUT_RIGHT = 4;
constexpr int32_t INPUT_UP = 8;
// Escape: never bound to an action; it ends or asks to end the game.
constexpr int32_t INPUT_ESCAPE = 4096;

// The current scene (SceneId); a scene switches by writing it.
extern int32_t scene;
// InputBits read once at the top of every frame (and of every modal loop).
extern int32_t inputBits;
// The bits of inputBits that went down with this frame's read (held now, not
// held by the read before), and inputBits as the read before left it; set by
// readFrameInput with inputBits.
extern int32_t inputPressed;
extern int32_t inputBitsBefore;
// The land screen opened from the town, without an expedition.
enum LandLoad : int32_t {
  LAND_LOAD_NONE = 0,      // not asked for, or left again
  LAND_LOAD_REQUESTED = 1, // the town asked for it
  LAND_LOAD_DONE = 2,      // its resources are loaded
};
extern LandLoad landLoadPending;
// Set when the last dungeon's finale is reached; the ending follows the land screen.
extern uint8_t endingRequested;
// The reset of progress to new-game defaults, which the title asks for.
enum GameInit : int32_t {
  GAME_INIT_DUE = 0,     // the title must reset progress (set again on the town's first frame)
  GAME_INIT_DONE = 1,    // reset, the town not reached yet
  GAME_INIT_RUNNING = 2, // the reset runs
};
extern GameInit gameInitState;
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
