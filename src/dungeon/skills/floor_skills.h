// The skills that act on the floor and its moving objects: the fire burst,
// the fire, ice and rose shots, the chain hook, the dash, the blade rush and
// the time bomb. Their running flags live in SkillState, where the use rules,
// the dungeon loop and the tile rules read them; their positions, timelines
// and the freeze and paralysis lists are here. Positions are floor pixels,
// like the cells'.
#pragma once

#include <cstdint>

#include "dungeon/floor/floor_objects.h"

// ---- Moving objects -------------------------------------------------------

// Which table of the current floor an object is in.
enum ObjectTable : int32_t {
  TABLE_GEAR_0 = 0,
  TABLE_GEAR_1 = 1,
  TABLE_WALKER_0 = 2, // 2..4: walker kinds 0..2
  TABLE_GEAR_2 = 5,
  TABLE_GEAR_3 = 6,
  TABLE_WATCHER = 7, // with the watcher kind 0..6
  OBJECT_TABLES = 8,
};

// The fields the skills touch, of any gear, walker or watcher.
struct ObjectRef {
  int32_t* x;
  int32_t* y;
  int32_t width;
  int32_t height;
  int32_t* speed;
  int32_t* timer;
  uint8_t* alive;
  uint8_t* active;
  uint8_t* spawnAlive; // its entry in the floor's spawn table
  int32_t table;
  int32_t watcherKind;
  int32_t index;
};

// Number of objects in a table of the current floor.
int32_t objectCount(int32_t table, int32_t watcherKind);
// The object at an index of a table; false when there is none.
bool objectOf(int32_t table, int32_t watcherKind, int32_t index, ObjectRef* out);

// Every alive object of the current floor, in table order.
template <typename F> void forEachAliveObject(F&& f) {
  for (int32_t table = 0; table < OBJECT_TABLES; table++) {
    const int32_t kinds = table == TABLE_WATCHER ? WATCHER_KINDS : 1;
    for (int32_t kind = 0; kind < kinds; kind++)
      for (int32_t i = 0; i < objectCount(table, kind); i++) {
        ObjectRef o;
        if (objectOf(table, kind, i, &o) && *o.alive == 1) f(o);
      }
  }
}

// Box test: the object overlaps the box (bx, by, w, h).
bool overlaps(const ObjectRef& o, int32_t bx, int32_t by, int32_t w, int32_t h);
// Gone for the rest of the expedition, also when the floor is entered again.
void destroyObject(const ObjectRef& o);
// Destroys every alive object overlapping the box.
void destroyObjectsIn(int32_t bx, int32_t by, int32_t w, int32_t h);

// ---- Freeze and paralysis lists ---------------------------------------------

constexpr int HOLD_LIST_SIZE = 20;
// Aging steps an object stands still; it shakes over the last 180.
constexpr int32_t HOLD_SHAKE_FROM = 301;
constexpr int32_t HOLD_END = 480;

struct HeldObject {
  int32_t objectTable;
  int32_t objectIndex; // -1 once released
  int32_t watcherKind;
  int32_t age;        // aging steps since it was held
  int32_t floorVisit; // the floor visit its object belongs to
};

// Twenty entries per expedition; a full list holds nothing more.
struct HoldList {
  HeldObject entries[HOLD_LIST_SIZE];
  int32_t count;
};

extern HoldList freezeList;    // ice shot
extern HoldList paralysisList; // rose shot

// Stops every alive object overlapping the box and lists it; returns how
// many were stopped.
int holdObjectsIn(HoldList& list, int32_t bx, int32_t by, int32_t w, int32_t h);
// One aging step of every listed object: it shakes, then moves again.
void ageHeldObjects(HoldList& list);

// ---- Shots ----------------------------------------------------------------

constexpr int32_t SKILL_BOX_W = 36;
constexpr int32_t SKILL_BOX_H = 48;

// Where the fire and ice shots (and their muzzle flashes) start, by facing,
// from the player's corner.
constexpr int32_t SHOT_START_X[4] = {-8, 11, -8, -55};
constexpr int32_t SHOT_START_Y[4] = {-39, 14, 21, 14};

struct ShotRecord {
  int32_t x; // top-left of its 36 x 48 box
  int32_t y;
  int32_t travelX; // pixels flown on each axis
  int32_t travelY;
  int32_t frame; // 0..3 of the shot strip
};

// The fire and ice shots share one wind-up; the rose is thrown with a pose
// of its own.
struct ShotState {
  ShotRecord fire, ice, rose;
  uint8_t shotWindup;
  uint8_t launched;
  int32_t index; // wind-up step; stays past 10 from a launch to the next shot
  int32_t tick;
  int32_t poseImage; // of the casting strip
  int32_t muzzleIndex;
  int32_t muzzleTick;
  int32_t rosePoseImage; // of the throwing strip
  int32_t rosePoseTick;
  uint8_t roseThrown;
  uint8_t roseFlying; // set from the rose's release to the next rose
};
extern ShotState shots;

// ---- Chain hook -------------------------------------------------------------

constexpr int CHAIN_LINKS = 5; // entries 0..4 are links, 5 is the head
constexpr int CHAIN_HEAD = 5;

struct ChainHook {
  int32_t chainX[CHAIN_LINKS + 1];
  int32_t chainY[CHAIN_LINKS + 1];
  int32_t anchorX; // where the head started
  int32_t anchorY;
  uint8_t chainThrown;
  uint8_t chainPoseDone;
  uint8_t chainReturning;
  uint8_t chainCarrying;
  int32_t chainMoney;
  int32_t pullSteps;
  int32_t linkStep[CHAIN_LINKS];
  int32_t postRow; // the hook post pulled to
  int32_t postColumn;
  int32_t poseImage; // of the throwing strip
  int32_t poseTick;
};
extern ChainHook chain;

// ---- Time bomb --------------------------------------------------------------

struct TimeBomb {
  uint8_t bombArmed;
  int32_t bombRow; // the cell it lies on
  int32_t bombColumn;
  int32_t bombX; // top-left of the 3 x 3 cells around it
  int32_t bombY;
  int32_t index;
  int32_t tick;
  int32_t image;
};
extern TimeBomb bomb;

// ---- Fire burst and dash ----------------------------------------------------

struct FireBurst {
  int32_t burstIndex; // 0..5, also the fire ring image
  int32_t burstTick;
  int32_t burstPhase; // 0 charging, 1 burning
};
extern FireBurst burst;

struct DashState {
  uint8_t dashing; // past the run-up
  int32_t index;
  int32_t tick;
  int32_t dashImage;
};
extern DashState dash;

// ---- Starts (the use is already taken) -----------------------------------

void startFireBurst();
void startShot(int32_t id);
void startRoseShot();
void startChainHook();
void startDash();
void startBladeRush();
void setTimeBomb();

// ---- Steps of the skill frame, in the order they run ----------------------

// From updateSkills.
void stepDash();
void stepRoseFlight();
void stepShotWindup();
void stepIceShotFlight();
void stepFireShotFlight();
void stepBladeRush();
void stepChainHook();
void stepTimeBomb();

// From updateSkillEffects.
void chainContact();
void stepFireBurst();
void iceShotStep();
void fireShotStep();
void roseShotStep();
void roseWallTest();
void dashEndTest();
void bladeRushHits();

// True when the player, dashing or rushing, has run into a wall (it is put
// back flush against it) or onto a cell that stops a run.
bool runBlocked();
