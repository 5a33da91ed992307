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
  loadAssetStrip("resource//d_toraPlay.png", trappedPlayerFrames);
  loadAssetStrip("resource//d_gim_swith_02.png", lightSwitchFrames);
  loadAssetStrip("resource//d_gim_speed.png", speedPanelFrames);
  loadAssetStrip("resource//d_gim_switch_01.png", switchFrames);
  loadAssetStrip("resource//d_gim_jump.png", jumpPadFrames);
  loadAssetStrip("resource//d_gim_hasami.png", scissorsFrames);
  loadAssetStrip("resource//d_gim_gear.png", gearFrames);
  loadAssetStrip("resource//d_gim_cata.png", catapultFrames);
  loadAssetStrip("resource//d_blo_01.png", blockTilesA);
  loadAssetStrip("resource//d_blo_02.png", blockTilesB);
  loadAssetStrip("resource//d_blo_03.png", blockTilesC);
  loadAssetStrip("resource//d_gim_switch_door.png", switchDoorFrames);
  scissorsTrapImage = loadImage("resource//torabasami.png");
  loadAssetStrip("resource//d_gim_treasure.png", treasureFrames);
  loadAssetStrip("resource//d_damage.png", damageFrames);
  loadAssetStrip("resource//d_aube.png", aubeFrames);
  loadAssetStrip("resource//d_skill_aiji_01.png", breakableWallFrames);
  loadAssetStrip("resource//d_electric_door.png", electricDoorFrames);
  // A new expedition starts on floor 0's way-out cell.
  startOnWayOut();
}
