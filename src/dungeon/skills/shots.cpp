// The fire, ice and rose shots. Fire and ice share one wind-up: the player
// poses, the muzzle flashes and the shot leaves; it flies 128 pixels through
// anything. The ice freezes what it meets and ends there, the fire melts ice
// floors and lights lamps; the rose is thrown, paralyses what it meets and
// stops at walls.
#include "audio/sound_bank.h"
#include "dungeon/records/expedition_state.h"
#include "dungeon/floor/dungeon_map.h"
#include "dungeon/floor/tile_kinds.h"
#include "dungeon/records/player_state.h"
#include "dungeon/skills/floor_skills.h"
#include "dungeon/records/skill_state.h"
#include "dungeon/tiles/cells.h"
#include "dungeon/records/switch_state.h"

// Carries the three shots from the player's pose to their end. Fire and ice keep separate flight
// records but share one wind-up, whose launched flag lets stepFlight move them; the rose has its
// own pose counter and flags. Flight is stepped with the player's skills, while the contact tests
// are called later in the frame from updateSkillEffects, so they see the new positions. Ending a
// shot frees the player but leaves some progress values standing, and the contact steps rely on
// these to keep ageing the objects already held.
ShotState shots;

namespace {

constexpr int WINDUP_STEPS = 14;
// A step lasts one frame more than its entry, so the first 11 steps take 32 + 11 = 43 frames and
// the shot leaves on the 43rd.
constexpr int WINDUP_DURATIONS[WINDUP_STEPS] = {3, 2, 2, 4, 2, 3, 3, 4, 3, 3, 3, 3, 3, 3};
constexpr int WINDUP_IMAGES[WINDUP_STEPS] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 8, 9, 8, 9};
constexpr int MUZZLE_LAST = 5;
constexpr int MUZZLE_DURATIONS[MUZZLE_LAST + 1] = {3, 3, 4, 3, 3, 3};
constexpr int32_t MUZZLE_FROM = 5; // wind-up step the muzzle starts at
// updateSkillEffects begins its contact tests at index > 10, the same step as this launch; keep
// the two in agreement.
constexpr int32_t LAUNCH_AT = 11;
constexpr int32_t WINDUP_RANGE = 64;
constexpr int32_t SHOT_RANGE = 128;
constexpr int32_t SHOT_SPEED = 5;
constexpr int32_t POSE_FRAMES = 6; // a pose step lasts 7 frames
constexpr int32_t POSES_PER_FACING = 7;

constexpr int32_t ROSE_START_X[4] = {20, 35, 5, -3};
constexpr int32_t ROSE_START_Y[4] = {-9, 26, 44, 26};

constexpr int32_t BACK_MELTED = 52;

// The five points of a shot's box that it tests cells at.
constexpr int32_t SAMPLE_X[5] = {0, 0, 40, 24, 40};
constexpr int32_t SAMPLE_Y[5] = {0, 40, 40, 24, 0};

SkillState& s = skillState;

int facing() { return player.facing >= 0 && player.facing < 4 ? player.facing : DIR_DOWN; }

// One frame of flight in the player's facing; false once past its range.
bool fly(ShotRecord& shot) {
  if (expedition.frameCount % 4 == 0) shot.frame = (shot.frame + 1) % 4;
  // The facing is read anew each frame, so a shot in flight follows a change of facing. Travel
  // grows in whichever direction the shot moves.
  switch (facing()) {
  case DIR_UP: shot.y -= SHOT_SPEED; shot.travelY += SHOT_SPEED; break;
  case DIR_RIGHT: shot.x += SHOT_SPEED; shot.travelX += SHOT_SPEED; break;
  case DIR_DOWN: shot.y += SHOT_SPEED; shot.travelY += SHOT_SPEED; break;
  default: shot.x -= SHOT_SPEED; shot.travelX += SHOT_SPEED; break;
  }
  // At 5 pixels a frame, 25 frames give 125 and pass; the 26th gives 130 and ends the flight.
  return shot.travelX <= SHOT_RANGE && shot.travelY <= SHOT_RANGE;
}

void endShot(ShotRecord& shot, uint8_t& running) {
  running = 0;
  shot.travelX = shot.travelY = 0;
  // The wind-up belongs to both shots, so ending either one stops it. The index is left as it is.
  shots.shotWindup = 0;
  shots.launched = 0;
  freePlayer();
}
void endFireShot() { endShot(shots.fire, s.fireShotRunning); }
void endIceShot() { endShot(shots.ice, s.iceShotRunning); }

void endRose() {
  s.roseRunning = 0;
  shots.rose.travelX = shots.rose.travelY = 0;
  freePlayer();
}

void stepFlight(ShotRecord& shot, uint8_t running, void (*end)()) {
  if (!running || !shots.launched) return;
  if (player.hit || !fly(shot)) end();
}

} // namespace

void startShot(int32_t id) {
  const bool ice = id == SKILL_ICE_SHOT;
  ShotRecord& shot = ice ? shots.ice : shots.fire;
  const int f = facing();
  shot = ShotRecord{player.x + SHOT_START_X[f], player.y + SHOT_START_Y[f], 0, 0, 0};
  (ice ? s.iceShotRunning : s.fireShotRunning) = 1;
  shots.shotWindup = 1;
  shots.launched = 0;
  // Index 0 also holds back the contact tests until the new shot is launched.
  shots.index = shots.tick = shots.poseImage = shots.muzzleIndex = shots.muzzleTick = 0;
  s.skillInUse = 1;
  s.skillPose = 1;
}

void startRoseShot() {
  const int f = facing();
  shots.rose = ShotRecord{player.x + ROSE_START_X[f], player.y + ROSE_START_Y[f], 0, 0, 0};
  s.roseRunning = 1;
  shots.rosePoseImage = POSES_PER_FACING * f;
  shots.rosePoseTick = 0;
  shots.roseThrown = 0;
  shots.roseFlying = 0;
  s.skillInUse = 1;
  s.skillPose = 1;
}

void stepShotWindup() {
  if (!shots.shotWindup || shots.index >= WINDUP_STEPS) return;
  if (++shots.tick > WINDUP_DURATIONS[shots.index]) {
    shots.tick = 0;
    // There are ten pose images per facing: image 8 with facing 2 is 28. The last six steps
    // alternate 8 and 9.
    shots.poseImage = WINDUP_IMAGES[shots.index] + 10 * facing();
    shots.index++;
  }
  // The muzzle starts counting on the frame the pose index reaches 5 and stops advancing at muzzle
  // index 5, before the launch step.
  if (shots.index >= MUZZLE_FROM && shots.muzzleIndex < MUZZLE_LAST &&
      ++shots.muzzleTick > MUZZLE_DURATIONS[shots.muzzleIndex]) {
    shots.muzzleTick = 0;
    shots.muzzleIndex++;
  }
  // updateSkills steps the flights after this function, so the shot makes its first move on the
  // launch frame itself.
  if (shots.index >= LAUNCH_AT) {
    shots.launched = 1;
    if (s.iceShotRunning) playSe(SE_ICE);
    else if (s.fireShotRunning) playSe(SE_FIRE);
  }
  const ShotRecord& shot = s.iceShotRunning ? shots.ice : shots.fire;
  const bool running = s.iceShotRunning || s.fireShotRunning;
  if (player.hit || (running && (shot.travelX > WINDUP_RANGE || shot.travelY > WINDUP_RANGE))) {
    // Both ends are called so that whichever shot owns the shared wind-up is stopped.
    endFireShot();
    endIceShot();
    return;
  }
  if (shots.index >= WINDUP_STEPS) shots.shotWindup = 0;
}

void stepIceShotFlight() { stepFlight(shots.ice, s.iceShotRunning, endIceShot); }
void stepFireShotFlight() { stepFlight(shots.fire, s.fireShotRunning, endFireShot); }

void stepRoseFlight() {
  if (!s.roseRunning) return;
  // A hit ends the throw during the pose as well as in flight.
  if (player.hit) endRose();
  else if (shots.roseFlying && !fly(shots.rose)) endRose();
}

void iceShotStep() {
  // Ageing stands before the running test because frozen objects outlast the shot; the index keeps
  // its last value after the end, so this step goes on being called.
  ageHeldObjects(freezeList);
  const ShotRecord& shot = shots.ice;
  if (s.iceShotRunning && holdObjectsIn(freezeList, shot.x, shot.y, SKILL_BOX_W, SKILL_BOX_H) > 0) endIceShot();
  // The flag is asked again because freezing something has just ended the shot, and an ended shot
  // must not put out a lamp.
  if (!s.iceShotRunning) return;
  for (int i = 0; i < 5; i++)
    if (cellAt(shot.x + SAMPLE_X[i], shot.y + SAMPLE_Y[i]).code == TILE_LAMP) putOutLamp();
}

void fireShotStep() {
  if (!s.fireShotRunning) return;
  const ShotRecord& shot = shots.fire;
  for (int i = 0; i < 5; i++) {
    const int32_t px = shot.x + SAMPLE_X[i], py = shot.y + SAMPLE_Y[i];
    // Several sample points can fall in one cell. The first clears its code, so the later ones
    // neither match nor repeat the crash sound.
    MapCell& front = cellAt(px, py);
    if (tileKindOf(front.code).slides == SLIDES_STEERABLE) {
      front.code = TILE_CLEARED;
      playSe(SE_ICE_CRASH);
    }
    BackCell& back = backCellAt(px, py);
    if (back.code == BACK_SLIDE_STEERABLE) back.code = BACK_MELTED;
    if (cellAt(px, py).code == TILE_LAMP) lightLamp();
  }
}

void roseShotStep() {
  if (s.roseRunning && !shots.roseThrown && ++shots.rosePoseTick > POSE_FRAMES) {
    shots.rosePoseTick = 0;
    shots.rosePoseImage++;
    if (shots.rosePoseImage % 4 == 0) {
      shots.roseFlying = 1;
      playSe(SE_ROSE);
    }
    // Each facing owns seven images, so the next multiple of 7 marks the end of the pose: facing 1
    // runs from 7 to 14.
    if (shots.rosePoseImage % POSES_PER_FACING == 0) shots.roseThrown = 1;
  }
  // endRose leaves roseFlying set, so paralysed objects go on ageing until startRoseShot clears
  // it.
  if (!shots.roseFlying) return;
  ageHeldObjects(paralysisList);
  const ShotRecord& rose = shots.rose;
  if (s.roseRunning && holdObjectsIn(paralysisList, rose.x, rose.y, SKILL_BOX_W, SKILL_BOX_H) > 0) endRose();
}

void roseWallTest() {
  // The pose is tested too, so a start point inside a wall ends the throw before the rose flies.
  if (s.roseRunning && !cellAt(shots.rose.x + 12, shots.rose.y + 12).walkable) endRose();
}
