// The dungeon's frame loop: set-up, play, summary and finale phases. The play
// frame is one list of steps in their order; each step lives in the folder
// of its concern.
#include "dungeon/dungeon_loop.h"

#include <algorithm>
#include <string>

#include "common/game_state.h"
#include "audio/sound_bank.h"
#include "dungeon/screens/dungeon_wait.h"
#include "dungeon/records/expedition_state.h"
#include "dungeon/enemies/enemies.h"
#include "dungeon/enemies/gimmick_animation.h"
#include "dungeon/floor/camera.h"
#include "dungeon/floor/floor_objects.h"
#include "dungeon/floor/floor_state.h"
#include "dungeon/floor/map_files.h"
#include "dungeon/hud/dungeon_draw.h"
#include "dungeon/hud/dungeon_menu.h"
#include "dungeon/player/flights.h"
#include "dungeon/player/hits.h"
#include "dungeon/player/player_movement.h"
#include "dungeon/records/player_state.h"
#include "dungeon/records/screen_effects.h"
#include "dungeon/screens/expedition_summary.h"
#include "dungeon/screens/finale.h"
#include "dungeon/records/skill_state.h"
#include "dungeon/tiles/dungeon_gauge.h"
#include "dungeon/tiles/scissors.h"
#include "dungeon/records/switch_state.h"
#include "dungeon/tiles/tile_interactions.h"
#include "dungeon/records/tile_state.h"
#include "platform/platform.h"
#include "dungeon/dungeon_assets.h"
#include "dungeon/skills/skills.h"
#include "ui/actions.h"
#include "save/save_data.h"
#include "script/dungeon_backdrop.h"
#include "ui/widgets.h"
#include "ui/quit_window.h"

namespace {

constexpr int FRAME_MS = 16;
constexpr int TITLE_CARD_HOLD_MS = 1000;

// Fades step by 20 a frame, by 3 once life is gone.
int fadeStep() { return life <= 0 ? 3 : 20; }
int flashStep() { return life <= 0 ? 1 : 3; }

void setupExpedition() {
  const int32_t d = expedition.dungeon;
  lifeMax = 3;
  fillGaugeAtSetup(d);
  resetDungeonState();
  loadMaps(d);
  loadBackMaps(d);
  resetPlayer();
  resetSkills();
  createFloorObjects();
  centreCameraX();
  centreCameraY();
  player.floorEvent = EVENT_NORMAL;
  resetFloorGimmicks();
  // Added, not set: the party's life skills already changed lifeMax.
  lifeMax += saveData.town.lifeBonus;
  life = lifeMax;
  expedition.dungeonPhase = PHASE_PLAY;
}

// The player, the enemies, the tiles and the skills.
void updateWorld() {
  if (titleCard.state != CARD_DONE || catapultFlying()) return;
  if (!player.hit && !scissorsHold.scissorsHeld && !skillState.skillPose && !skillState.escapeActive && life > 0)
    movePlayer();
  if (skillState.timeStopped || skillState.escapeActive) {
    // Time stands still: only the skill that stopped it may carry on.
    if (skillState.hookPulling || skillState.escapeActive) {
      updateSkills();
      updateSkillEffects();
      return;
    }
  } else if (skillState.hookPulling) {
    updateSkills();
    updateSkillEffects();
    return;
  } else {
    updateEnemies();
  }
  checkHazardContact();
  updateTileInteractions(expedition.dungeon);
  updateSkills();
  updateSkillEffects();
}

// The menu key, then the play steps, while no floor change is under way.
void updateMotion() {
  updateMenuKey();
  if (menuToggle.open) {
    if (!menuToggle.ready) slideMenuIn();
    else updateMenu();
    return;
  }
  bool skipWorld = false;
  if (catapultFlying()) {
    updateCatapultFlight();
    skipWorld = true;
  } else if (player.floorEvent == EVENT_JUMP || player.floorEvent == EVENT_FALL || player.floorEvent == EVENT_TREASURE) {
    skipWorld = true;
  } else if (!skillState.escapeActive) {
    launchCatapult();
  }
  if (!skipWorld) {
    updateWorld();
    updateSlideFloor();
  }
  animateCatapults();
  if (player.floorEvent == EVENT_JUMP) updateJump();
  if (player.floorEvent == EVENT_FALL) updateFall();
  animateJumpPads();
  resolveHit();
  if (scissorsHold.scissorsTrapped) runScissorsEscape();
  if (player.invulnerable) updateInvulnerability();
}

void shakeScreen() {
  if (!musicFlags.finalEscape) return;
  screenShake.x = randomUpTo(9999) % 3 - 1;
  screenShake.y = randomUpTo(9999) % 3 - 1;
}

// The dungeon's name card (drawn just before) fades in, holds
// a second, fades out. Returns 0 when the window was closed during the hold.
int updateTitleCard() {
  if (titleCard.state == CARD_DONE) return 1;
  switch (titleCard.state) {
  case CARD_FADING_IN:
    titleCard.alpha += 2;
    if (titleCard.alpha > 254) {
      titleCard.alpha = 255;
      titleCard.state = CARD_HOLDING;
      presentFrame();
    }
    break;
  case CARD_HOLDING:
    if (!holdFrame(TITLE_CARD_HOLD_MS)) return 0;
    titleCard.state = CARD_FADING_OUT;
    break;
  default:
    titleCard.alpha -= 3;
    if (titleCard.alpha < 1) {
      titleCard.alpha = 0;
      titleCard.state = CARD_DONE;
    }
    break;
  }
  return 1;
}

// Returns true: the fade overlay shows this frame.
bool fadeIn() {
  screenFade.level -= fadeStep();
  if (screenFade.level < 0) {
    screenFade.level = 0;
    screenFade.done = 1;
  }
  return true;
}

// Leave the floor and enter the next one in a single frame.
void changeFloor(int32_t kind) {
  const int32_t next = expedition.currentFloor + (kind == EXIT_UP ? -1 : 1);
  if (next < 0 || next >= FLOOR_COUNT) return;
  releaseFloorObjects();
  expedition.currentFloor = next;
  placePlayerAtArrival();
  createFloorObjects();
  resetFloorGimmicks();
  resetCamera();
  centreCameraX();
  centreCameraY();
}

// Fade out, change floor (or end the expedition), fade in.
// Returns true when the fade overlay shows this frame.
bool updateFloorTransition() {
  if (!expedition.floorExitRequested) return false;
  if (!screenFade.done) {
    screenFade.level += fadeStep();
    if (screenFade.level >= 256) {
      screenFade.level = 255;
        screenFade.done = 1;
      if (skillState.escapeActive) expedition.dungeonPhase = PHASE_SUMMARY;
    }
    return true;
  }
  if (life <= 0) return false;
  bool overlay = false;
  switch (expedition.floorExitKind) {
  case EXIT_UP:
  case EXIT_DOWN:
    changeFloor(expedition.floorExitKind);
    expedition.floorExitKind = EXIT_NONE;
    overlay = fadeIn();
    break;
  case EXIT_NONE:
    overlay = fadeIn();
    break;
  case EXIT_WAY_OUT:
    expedition.dungeonPhase = PHASE_SUMMARY;
    grantPartyLevels();
    screenFade.level = 0;
    break;
  case EXIT_FINALE:
    expedition.dungeonPhase = PHASE_FINALE;
    expedition.finaleStep = FINALE_WHITE_CLEARS;
    grantPartyLevels();
    screenFade.level = 255;
    break;
  default:
    break;
  }
  if (screenFade.level == 0) {
    expedition.floorExitRequested = 0;
    screenFade.done = 0;
  }
  return overlay;
}

// Rises to white (the flash shows this frame); returns true on the frame it
// peaks.
bool raiseFlash() {
  whiteFlash.level += flashStep();
  bool peaked = false;
  if (whiteFlash.level > 255) {
    whiteFlash.level = 255;
    whiteFlash.rising = 0;
    peaked = true;
  }
  return peaked;
}

// A skill's white flash. Returns true when it shows this frame.
bool updateWhiteFlash() {
  if (!whiteFlash.active) return false;
  if (whiteFlash.rising) {
    if (raiseFlash()) whiteFlash.peaked = 1;
    return true;
  }
  whiteFlash.level -= flashStep();
  if (whiteFlash.level < 0) {
    whiteFlash.level = 0;
    whiteFlash.rising = 1;
  }
  if (whiteFlash.rising) {
    whiteFlash.peaked = 1;
    whiteFlash.active = 0;
  }
  return true;
}

// The last dungeon's way out whites the screen out, then the
// finale begins. Returns true when the flash shows this frame.
bool updateFinalExit() {
  if (!expedition.finalExitTaken) return false;
  const bool flash = whiteFlash.rising != 0;
  if (flash) raiseFlash();
  if (!whiteFlash.rising && expedition.floorExitKind == EXIT_FINALE &&
      expedition.dungeonPhase == PHASE_PLAY) {
    expedition.dungeonPhase = PHASE_FINALE;
    expedition.finaleStep = FINALE_WHITE_CLEARS;
    grantPartyLevels();
  }
  return flash;
}

// Once life is gone the count to the game-over tune runs and the player
// lies still, with the dungeon's music stopped every frame.
void countGameOver() {
  if (life > 0) return;
  expedition.gameOverTimer++;
  player.blinkOn = 0;
  player.moving = 0;
  stopDungeonMusic();
}

// The treasure window (drawn over the player just before) closes after 240
// frames. The music held for the jingle goes on as soon as the jingle has
// ended, from where it was.
void updateTreasureWindow() {
  if (anyMusicHeld() && !seSounding(SE_TREASURE)) resumeHeldMusic();
  if (!treasureWindowTimeUp()) return;
  resumeHeldMusic();
  runDungeonMusicRule();
  player.floorEvent = EVENT_NORMAL;
}

// The play clock stands still while the menu or a treasure window is open.
void countPlayFrame() {
  if (!menuToggle.open && !treasureWindow.open) expedition.frameCount++;
}

void showFirstVisitWindows() {
  if (titleCard.state != CARD_DONE) return;
  tutorialPopup(expedition.dungeon == 0 ? 3 : 7);
  tutorialPopup(2);
}

void recordDeepestFloor() {
  const int d = expedition.dungeon;
  if (d < 0 || d >= DUNGEON_COUNT) return;
  const int reached = expedition.currentFloor + 1;
  if (saveData.deepestFloor[d] >= reached) return;
  if (d == 0 && expedition.currentFloor >= 1 && expedition.currentFloor <= 3) tutorialPopup(expedition.currentFloor + 3);
  saveData.deepestFloor[d] = reached;
}

// The way out before floor 4 is too early: say so once per visit to the
// cell, and wait until decide is pressed and released.
void runExitNotice() {
  if (!(expedition.leftStartCell && !wayOutOpen() && exitLatches.noticePending &&
        exitLatches.wayOut && exitLatches.noticeArmed))
    return;
  drawExitNotice();
  presentFrame();
  disarmExitNotice();
  bool pressed = false;
  while (pumpMessages() == 0) {
    readFrameInput();
    const bool decide = actionHeld(KEY_DECIDE) != 0;
    if (decide) pressed = true;
    else if (pressed) break;
    presentFrame();
  }
  playUiSound(seDecide);
}

void showClearTutorial() {
  if (takeClearTutorial()) tutorialPopup(10);
}

// 60 frames after life ran out the game-over music starts and
// the screen fades; at 380 the summary follows with the floor money lost.
void runGameOver() {
  if (expedition.gameOverTimer == GAME_OVER_FADE_FRAME) {
    playMusicLoop(MUSIC_GAME_OVER);
    expedition.floorExitRequested = 1;
    screenFade.level = 0;
  }
  if (expedition.gameOverTimer >= 380 && expedition.gameOverTimer % 380 == 0) {
    stopMusic(MUSIC_GAME_OVER);
    expedition.dungeonPhase = PHASE_SUMMARY;
    expedition.coinsLost = expedition.expeditionMoney;
    expedition.expeditionMoney = 0;
    screenFade.done = 0;
    expedition.floorExitRequested = 0;
    grantPartyLevels();
  }
}

// Returns 0 when the loop must end at once (window closed).
int playFrame() {
  if (!expedition.finalExitTaken && !expedition.floorExitRequested) updateMotion();
  clampSkillUses();
  if (expedition.floorExitRequested && life <= 0) setBlendMode(BLEND_ALPHA, 255 - screenFade.level);
  shakeScreen();
  // Both rules step on frameCount, which stands still while the menu is open:
  // run then, they would step on every frame instead of not at all.
  if (!menuToggle.open) updateElectricDoors();
  pushOutOfClosedDoor();
  releaseRestLatch();
  if (!skillState.timeStopped && titleCard.state == CARD_DONE && !menuToggle.open)
    updateDungeonGauge(expedition.dungeon);
  countGameOver();
  updatePlayerPose();
  drawDungeonWorld();
  updateTreasureWindow();
  drawDungeonHud();
  countPlayFrame();
  showFirstVisitWindows();
  recordDeepestFloor();
  runExitNotice();
  showClearTutorial();
  endDungeonDrawing();
  drawTitleCard();
  if (!updateTitleCard()) return 0;
  if (updateFloorTransition()) drawFadeOverlay();
  if (updateWhiteFlash()) drawFlash();
  if (updateFinalExit()) drawFlash();
  runGameOver();
  drawGameOverWords();
  expedition.deepestFloorThisRun = std::max(expedition.deepestFloorThisRun, expedition.currentFloor + 1);
  return 1;
}

void runSummaryPhase() {
  const int32_t d = expedition.dungeon;
  stopDungeonMusic();
  setBlendMode(BLEND_NONE, 0);
  runExpeditionSummary();
  // The dungeon list shows how deep each dungeon was explored.
  if (d >= 0 && d < DUNGEON_COUNT)
    saveData.deepestFloor[d] = std::max(saveData.deepestFloor[d], expedition.deepestFloorThisRun);
  lifeMax = 3;
  life = 3;
  saveData.money = std::min(saveData.money, MONEY_MAX);
  expedition.dungeonPhase = PHASE_SETUP;
  scene = SCENE_RESULTS;
}

} // namespace

void grantPartyLevels() {
  const int32_t gain = expedition.levelBonus + 1;
  saveData.characters[0].level += gain;
  for (int32_t member : saveData.partySlots)
    if (member > 0 && member < CHARACTER_COUNT) saveData.characters[member].level += gain;
}

void runDungeonMusicRule() {
  if (!soundBank.musicHandles) return;
  // The player drawing stops the dungeon music every frame once life is
  // gone; starting it again here would restart it under the game-over tune.
  if (life <= 0) return;
  const int32_t d = expedition.dungeon;
  if (d != LAST_DUNGEON) {
    if (player.floorEvent == EVENT_TREASURE) return;
    if (introOf(dungeonMusic(d)) >= 0) pollMusic(dungeonMusic(d));
    else playMusicLoop(dungeonMusic(d));
    return;
  }
  if (musicFlags.panic) {
    if (musicFlags.finalEscape) playMusicLoop(MUSIC_PANIC);
  } else if (musicFlags.alternate) {
    playMusicLoop(MUSIC_ALTERNATE);
  } else if (player.floorEvent != EVENT_TREASURE) {
    playMusicLoop(MUSIC_LAST_DUNGEON);
  }
}

namespace {

std::string expeditionLoss() {
  return "This expedition is lost: its " + std::to_string(expedition.expeditionMoney) +
         " coins and any treasure found on it. The save stays as it was.";
}

} // namespace

void runDungeon() {
  quitWindow.dungeonLoss = expeditionLoss;
  // Conversations on a floor draw it behind them and keep its music.
  setDungeonBackdrop(DungeonBackdrop{drawDungeonFrame, runDungeonMusicRule});
  expedition.dungeon = std::clamp(selectedDungeon, 0, DUNGEON_COUNT - 1);
  expedition.expeditionMoney = 0;
  if (pumpMessages() != 0) return;
  int stamp = nowMillis();
  for (;;) {
    clearScreen();
    if (escapeEnds() || scene == SCENE_RESULTS) return;
    readFrameInput();
    if (!treasureWindow.open) runDungeonMusicRule();
    switch (expedition.dungeonPhase) {
    case PHASE_SETUP:
      setupExpedition();
      break;
    case PHASE_PLAY:
      if (!playFrame()) return;
      break;
    case PHASE_SUMMARY:
      runSummaryPhase();
      break;
    case PHASE_FINALE:
      if (!runFinale()) return;
      break;
    default:
      expedition.dungeonPhase = PHASE_SETUP;
      break;
    }
    // The town asked for a wipe in on leaving: it uncovers the first frames.
    const bool uncovered = stepScreenWipe(&arrivalWipe);
    drawScreenWipe();
    if (uncovered) showArrivalWindows(false);
    presentFrame();
    const int wait = FRAME_MS - (nowMillis() - stamp);
    if (wait > 0) sleepMillis(wait);
    stamp = nowMillis();
    if (pumpMessages() != 0) return;
  }
}
