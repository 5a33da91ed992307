// Application state shared by every scene; it lives for the whole process.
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

extern int32_t scene;
extern int32_t inputBits;
extern int32_t dungeonLoaded;
extern int32_t landLoadPending;
extern uint8_t endingRequested;
extern int32_t gameInitState;
extern int32_t life;
extern int32_t lifeMax;
extern int32_t defaultFont;
extern int32_t loadingImage;
extern int32_t keyNumImages[10];
extern int32_t keyConfigImage;
// The dungeon of the next expedition (0..5), written by the town.
extern int32_t selectedDungeon;
