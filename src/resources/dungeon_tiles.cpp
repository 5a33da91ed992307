// Floor tiles and gimmick animations of the dungeon.
#include "dungeon/tiles/tile_state.h"
#include "resources/dungeon_images.h"
#include "resources/image_tables.h"
#include "platform/platform.h"

int32_t trappedPlayerFrames[3] = {-1, -1, -1};
int32_t lightSwitchFrames[2] = {-1, -1};
int32_t speedPanelFrames[3] = {-1, -1, -1};
int32_t switchFrames[3] = {-1, -1, -1};
int32_t jumpPadFrames[5] = {-1, -1, -1, -1, -1};
int32_t scissorsFrames[4] = {-1, -1, -1, -1};
int32_t gearFrames[4] = {-1, -1, -1, -1};
// With no initializer, this table and the three block tables hold 0 rather than -1 until
// loadDungeonTiles fills them.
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

// Each strip call gives the tile count, tiles per row, rows, tile width and height, then the array
// to fill. The array goes in as a bare pointer, so its declared size has to keep up with the
// count.
void loadDungeonTiles() {
  loadHandleStrip("resource//d_toraPlay.png", 3, 3, 1, 48, 48, trappedPlayerFrames);
  loadHandleStrip("resource//d_gim_swith_02.png", 2, 2, 1, 32, 32, lightSwitchFrames);
  loadHandleStrip("resource//d_gim_speed.png", 3, 3, 1, 32, 32, speedPanelFrames);
  loadHandleStrip("resource//d_gim_switch_01.png", 3, 3, 1, 32, 32, switchFrames);
  loadHandleStrip("resource//d_gim_jump.png", 5, 5, 1, 32, 32, jumpPadFrames);
  loadHandleStrip("resource//d_gim_hasami.png", 4, 4, 1, 32, 32, scissorsFrames);
  loadHandleStrip("resource//d_gim_gear.png", 4, 4, 1, 32, 32, gearFrames);
  loadHandleStrip("resource//d_gim_cata.png", 16, 4, 4, 32, 32, catapultFrames);
  // Ten rows of ten 32-pixel tiles make a 320 x 320 file; the other two block sets are 8 x 6
  // tiles, 256 x 192.
  loadHandleStrip("resource//d_blo_01.png", 100, 10, 10, 32, 32, blockTilesA);
  loadHandleStrip("resource//d_blo_02.png", 48, 8, 6, 32, 32, blockTilesB);
  loadHandleStrip("resource//d_blo_03.png", 48, 8, 6, 32, 32, blockTilesC);
  loadHandleStrip("resource//d_gim_switch_door.png", 4, 4, 1, 32, 32, switchDoorFrames);
  scissorsTrapImage = loadImage("resource//torabasami.png");
  // Frames here are 32 x 64, twice the height of a floor tile, so the file is 64 x 64.
  loadHandleStrip("resource//d_gim_treasure.png", 2, 2, 1, 32, 64, treasureFrames);
  loadHandleStrip("resource//d_damage.png", 4, 4, 1, 32, 32, damageFrames);
  loadHandleStrip("resource//d_aube.png", 2, 2, 1, 32, 32, aubeFrames);
  loadHandleStrip("resource//d_skill_aiji_01.png", 2, 2, 1, 32, 32, breakableWallFrames);
  loadHandleStrip("resource//d_electric_door.png", 4, 4, 1, 32, 32, electricDoorFrames);
  // A new expedition starts on floor 0's way-out cell.
  exitNoticeArmed = 0;
  clearTutorialPending = 0;
  // Set, unlike the two flags cleared above, because the expedition already begins on the way-out
  // cell.
  wayOutLatch = 1;
}
