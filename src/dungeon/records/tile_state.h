// State of the tile interactions that lives across frames.
#pragma once

#include <cstdint>

struct ScissorsHold {
  uint8_t scissorsHeld;    // the player is clamped
  uint8_t scissorsTrapped; // caught and not yet re-armed
  int32_t pressCount;
  int32_t releaseTicks;
  int32_t step;
  int32_t tick;
  int32_t frame;
};

struct WallBreakAnim {
  uint8_t active;
  int32_t kind;
  int32_t tick;
  int32_t frame;
  int32_t image;
};

extern ScissorsHold scissorsHold;
extern WallBreakAnim wallBreak;

// The way out's notice and the stairs' one-press latches.
struct ExitLatches {
  uint8_t noticePending = 0;
  // Set when an expedition starts (startExpedition): it starts on the
  // way-out cell of floor 0, which must not act until the player steps off it.
  uint8_t wayOut = 0;
  uint8_t noticeArmed = 0;
  uint8_t clearTutorialPending = 0;
  // One-press latches of the stairs: the player must leave every stairs cell
  // of a kind before those stairs act again (arriving on stairs does not take
  // them).
  uint8_t downStairs = 0;
  uint8_t upStairs = 0;
};
extern ExitLatches exitLatches;

// The last dungeon's music and shake, set by its gauge and its event tile.
struct MusicFlags {
  uint8_t alternate = 0;   // the last dungeon's gauge ran out: MUSIC_ALTERNATE
  uint8_t finalEscape = 0; // the last dungeon's event played: the screen shakes
  uint8_t panic = 0;       // ... and its music changed to MUSIC_PANIC
};
extern MusicFlags musicFlags;

// Stops whichever of the dungeon's tunes the flags say is playing (the
// game over, the finale and the summary all end it this way).
void stopDungeonMusic();

// The clocks of the spike floors and the gears, one set for all floors; they
// start at 0 when the program starts and are never reset, so spike floors
// keep their phase across floors and expeditions.
struct HazardClocks {
  uint32_t clockA; // spike floor A (code 62); 0 at each of its state changes
  uint32_t clockB; // spike floor B (code 47)
  uint32_t clockC; // free-running
  int32_t spikeStateA; // 0 retracted, 1 tips, 2 half out, 3 fully out
  int32_t spikeStateB;
  int32_t spikePhaseA; // which transition comes next
  int32_t spikePhaseB;
  int32_t gearFrame; // 0..3, shared by every gear
};
extern HazardClocks hazardClocks;
