// Floor tiles and gimmick animations of the dungeon.
#include "dungeon/dungeon_assets.h"
#include "resources/image_tables.h"
#include "platform/platform.h"
#include "resources/asset_list.h"

// Fills the frame arrays that the dungeon's tiles and gimmicks are drawn from. Each strip call
// pairs an image id with the array that receives its frames, so the two must be changed together.
// The scissors trap is a single picture rather than a strip, so its result is assigned to one
// variable instead.
void loadDungeonTiles() {
  loadAssetStrip(IMG_TRAPPED_PLAYER, trappedPlayerFrames);
  loadAssetStrip(IMG_LIGHT_SWITCH, lightSwitchFrames);
  loadAssetStrip(IMG_SPEED_PANELS, speedPanelFrames);
  loadAssetStrip(IMG_SWITCHES, switchFrames);
  loadAssetStrip(IMG_JUMP_PADS, jumpPadFrames);
  loadAssetStrip(IMG_SCISSORS, scissorsFrames);
  loadAssetStrip(IMG_GEARS, gearFrames);
  loadAssetStrip(IMG_CATAPULTS, catapultFrames);
  loadAssetStrip(IMG_BLOCK_TILES_A, blockTilesA);
  loadAssetStrip(IMG_BLOCK_TILES_B, blockTilesB);
  loadAssetStrip(IMG_BLOCK_TILES_C, blockTilesC);
  loadAssetStrip(IMG_SWITCH_DOORS, switchDoorFrames);
  scissorsTrapImage = loadAssetImage(IMG_SCISSORS_TRAP);
  loadAssetStrip(IMG_TREASURE, treasureFrames);
  loadAssetStrip(IMG_DAMAGE, damageFrames);
  loadAssetStrip(IMG_LAMPS, lampFrames);
  loadAssetStrip(IMG_BREAKABLE_WALL, breakableWallFrames);
  loadAssetStrip(IMG_ELECTRIC_DOORS, electricDoorFrames);
}
