// Floor tiles and gimmick animations of the dungeon.
#include "dungeon/tiles/tile_interactions.h"
#include "dungeon/dungeon_assets.h"
#include "resources/image_tables.h"
#include "platform/platform.h"
#include "resources/asset_list.h"

int32_t trappedPlayerFrames[3] = {-1, -1, -1};
int32_t lightSwitchFrames[2] = {-1, -1};
int32_t speedPanelFrames[3] = {-1, -1, -1};
int32_t switchFrames[3] = {-1, -1, -1};
int32_t jumpPadFrames[5] = {-1, -1, -1, -1, -1};
int32_t scissorsFrames[4] = {-1, -1, -1, -1};
int32_t gearFrames[4] = {-1, -1, -1, -1};
int32_t catapultFrames[16];
int32_t blockTilesA[100];
int32_t blockTilesB[48];
int32_t blockTilesC[48];
int32_t switchDoorFrames[4] = {-1, -1, -1, -1};
int32_t scissorsTrapImage = -1;
int32_t treasureFrames[2] = {-1, -1};
int32_t damageFrames[4] = {-1, -1, -1, -1};
int32_t aubeFrames[2] = {-1, -1};
int32_t breakableWallFrames[2] = {-1, -1};
int32_t electricDoorFrames[4] = {-1, -1, -1, -1};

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
  loadAssetStrip(IMG_LAMPS, aubeFrames);
  loadAssetStrip(IMG_BREAKABLE_WALL, breakableWallFrames);
  loadAssetStrip(IMG_ELECTRIC_DOORS, electricDoorFrames);
  // A new expedition starts on floor 0's way-out cell.
  startOnWayOut();
}
