// Every image and sound the game loads: the path the game passes and, for an
// image, the geometry of the file as strips of equal tiles (a single image is
// one tile). The loaders cut their strips with this geometry and the content
// generator draws every file to it, so a size lives only here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ImageAsset {
  std::string path;                    // as the game writes it, e.g. "resource//d_blo_01.png"
  int32_t tiles, perRow, rows, tw, th; // the file is perRow * tw x rows * th pixels
};

struct SoundAsset {
  std::string path; // as the game writes it
  int32_t music;    // 1 for a tune, 0 for an effect
};

// The name of every listed image, in the order of the list. A numbered family
// (t_qua_piece_01_01.png ...) is one name for its first file; familyImage
// reaches the others.
enum ImageId : int32_t {
  IMAGE_NONE = -1,
  // Front-end set.
  IMG_HELP_STRIP,
  IMG_TITLE_LOGO,
  IMG_TITLE_MENU,
  IMG_BACKGROUND,
  IMG_PROLOGUE_LOGO,
  IMG_LOADING,
  IMG_CURSOR,
  IMG_CHECK_WINDOWS,
  IMG_CHECK_RESULT,
  IMG_TITLE_CHECK,
  IMG_EVENT_WINDOWS,
  IMG_HELP_LINE,
  IMG_VERSION,
  IMG_STAFF_BACKGROUND,
  IMG_STAFF_SCROLL,
  IMG_STAFF_CREDITS, // the roll after the ending: the cast as well
  // Shared strips.
  IMG_SKILL_ICONS,
  IMG_SKILL_WINDOWS,
  IMG_SKILL_NAMES,
  IMG_CHARACTER_BANNERS,
  IMG_PARTY_NAMES,
  IMG_PARTY_LIST_NAMES,
  IMG_MENU_NAMES,
  IMG_LIFE_ICONS,
  IMG_DIGITS_03,
  IMG_DIGITS_04,
  IMG_KEY_DIGITS,
  // Town, progress map, party column, dungeon list, options.
  IMG_TOWN_COMMAND,
  IMG_DUNGEON_LIST,
  IMG_DUNGEON_ROW_COVERS,
  IMG_DUNGEON_CLEARED,
  IMG_PROGRESS_MAP,
  IMG_PLACE_PIECES, // place p (0..8) open at 2p, closed at 2p + 1
  IMG_MY_PARTY = IMG_PLACE_PIECES + 18,
  IMG_OPTION_WINDOW,
  IMG_TUTORIAL_LIST,
  IMG_TUTORIAL_COVERS,
  IMG_TUTORIAL_WINDOWS, // 12, window n at n
  IMG_KEY_WINDOW = IMG_TUTORIAL_WINDOWS + 12,
  IMG_PARTY_CHECK,
  IMG_PARTY_COMMAND,
  IMG_PARTY_WINDOW,
  IMG_PARTY_COMPANION_PANEL,
  IMG_PARTY_LEADER_PANEL,
  IMG_TOWN_MONEY,
  IMG_PARTY_FULL_LINE,
  // Character screen and conversations.
  IMG_ROSTER_PANEL,
  IMG_TOP_BELT,
  IMG_NAME_BELTS,
  IMG_CHARACTER_WINDOWS,
  IMG_DETAIL_FRAME,
  IMG_DETAILS,
  IMG_TALK_MENU,
  IMG_EPISODE_COVERS,
  IMG_NEW_MARK,
  IMG_HELP_BELT,
  IMG_TALK_WINDOW,
  IMG_TALK_NAME,
  IMG_BUSTUPS, // character c (0..12), expression e (1..25) at c * 25 + e - 1
  // Dungeon tiles and gimmicks.
  IMG_BLOCK_TILES_A = IMG_BUSTUPS + 13 * 25,
  IMG_BLOCK_TILES_B,
  IMG_BLOCK_TILES_C,
  IMG_TRAPPED_PLAYER,
  IMG_LIGHT_SWITCH,
  IMG_SPEED_PANELS,
  IMG_SWITCHES,
  IMG_JUMP_PADS,
  IMG_SCISSORS,
  IMG_GEARS,
  IMG_CATAPULTS,
  IMG_SWITCH_DOORS,
  IMG_SCISSORS_TRAP,
  IMG_TREASURE,
  IMG_DAMAGE,
  IMG_LAMPS,
  IMG_BREAKABLE_WALL,
  IMG_ELECTRIC_DOORS,
  IMG_ENEMY,
  IMG_BLOCK_CRUMBLE,
  // Player and skill poses.
  IMG_PLAYER,
  IMG_PLAYER_SKILL,
  IMG_POSE_BLOCK_BREAK,
  IMG_POSE_NEEDLE_RELEASE,
  IMG_POSE_THROW,
  IMG_POSE_DASH,
  IMG_POSE_FIRE_BULLET,
  IMG_POSE_LIFE_HEAL,
  IMG_POSE_LIFE_HEAL_MAX,
  IMG_POSE_SUPER_ARMOR,
  IMG_POSE_FLOAT_EVASION,
  IMG_POSE_TIME_BOMB_SET,
  IMG_POSE_TIME_MAGIC,
  IMG_POSE_SPEED_UP,
  IMG_POSE_MARK_1,
  IMG_POSE_MARK_2,
  // Skill effects.
  IMG_HIT_EFFECTS,
  IMG_DARK_FLOOR,
  IMG_DARK_LAMP_OUT,
  IMG_DARK_LAMP_LIT,
  IMG_PERVERSENESS,
  IMG_ROSE,
  IMG_BULLETS,     // fire then ice, each up, right, down, left
  IMG_BULLET_HITS = IMG_BULLETS + 8, // the same order
  IMG_COMPASS = IMG_BULLET_HITS + 8,
  IMG_CHAIN_LINK,
  IMG_CHAIN_HEAD,
  IMG_TIME_BOMB,
  IMG_STATUS_ICONS,
  IMG_STRONG_BLADE,
  IMG_TREASURE_SEARCH,
  IMG_HEAL_EFFECT,
  IMG_SECRET,
  IMG_SHINE,
  IMG_TIME_MAGIC_EFFECT,
  // HUD, dungeon menu, summary, finale.
  IMG_DIGITS_05,
  IMG_DIGITS_06,
  IMG_DIGITS_07,
  IMG_INFO_FLOOR,
  IMG_INFO_MONEY,
  IMG_INFO_SKILL,
  IMG_MENU_CURSOR,
  IMG_ITEM_ICONS,
  IMG_ITEM_WINDOWS,
  IMG_ITEM_NAMES,
  IMG_MENU_WINDOW,
  IMG_SYMBOLS,
  IMG_RESULT_LABELS,
  IMG_RESULT_WINDOW,
  IMG_GAUGE_1,
  IMG_GAUGE_2,
  IMG_GAUGE_3,
  IMG_GAUGE_4,
  IMG_GAUGE_VALUE,
  IMG_SHINE_WINDOW,
  IMG_FADE,
  IMG_EXIT_NOTICE,
  IMG_DUNGEON_CARDS,
  IMG_FINALE_EVENT,
  IMG_FINALE_WHITE,
  IMG_ENDING_TEXTS, // 5, text n at n
  // Land development.
  IMG_LAND_BLOCKS = IMG_ENDING_TEXTS + 5,
  IMG_LAND_CURSOR,
  IMG_LAND_GUIDE,
  IMG_LAND_BALLOONS,
  IMG_LAND_MONEY,
  IMG_LAND_KIND_ICONS,
  IMG_BUY_CONFIRMATION,
  IMAGE_COUNT
};

// The name of every listed sound, in the order of the list: effects first,
// then the tunes.
enum SoundId : int32_t {
  SOUND_NONE = -1,
  SND_MISS,
  SND_SKILL_SELECT,
  SND_SHOES,
  SND_STEP_UP,
  SND_STEP_DOWN,
  SND_HIT,
  SND_MONEY,
  SND_BREAK,
  SND_TREASURE,
  SND_TREASURE_GET,
  SND_BEAR_TRAP,
  SND_MENU_OPEN,
  SND_JUMPED,
  SND_FALL,
  SND_SWITCH,
  SND_SPEED_UP,
  SND_SPEED_DOWN,
  SND_CATAPULT,
  SND_WARP,
  SND_CHAIN,
  SND_MUSCLE,
  SND_FLASH,
  SND_STEALTH,
  SND_OMAKE,
  SND_HEAL_3,
  SND_BOMB,
  SND_TIME_STOP,
  SND_ICE_ATTACK,
  SND_FIRE_13,
  SND_ICE_CRASH,
  SND_HEAL,
  SND_STRONG_BLADE,
  SND_FIRE_09,
  SND_ROSE_SHOT,
  SND_MARK,
  SND_RUN,
  SND_HEAL_G,
  SND_CHOICE,
  SND_OK,
  SND_CANCEL,
  SND_FAILURE,
  // Tunes.
  MUS_TOWN,
  MUS_DUNGEON_1_INTRO,
  MUS_DUNGEON_1,
  MUS_DUNGEON_2,
  MUS_DUNGEON_4_INTRO,
  MUS_DUNGEON_4,
  MUS_DUNGEON_3,
  MUS_DUNGEON_5,
  MUS_HEART,
  MUS_PANIC,
  MUS_RESULT_INTRO,
  MUS_RESULT,
  MUS_UNUSED_2,
  MUS_GAME_OVER,
  MUS_TITLE_INTRO,
  MUS_TITLE,
  MUS_UNUSED_3,
  SOUND_COUNT
};

// Indexed by ImageId and SoundId.
const std::vector<ImageAsset>& imageAssets();
const std::vector<SoundAsset>& soundAssets();

// Member index of a numbered family (see the enum for each family's order);
// IMAGE_NONE when the index lies outside it.
ImageId familyImage(ImageId family, int32_t index);

// The path of a listed image or sound; "" for a bad id.
const char* imagePath(ImageId id);
const char* soundPath(SoundId id);

// "resource//x", "resource/x" and "resource\\x" all name resource/x.
std::string resourceFile(const std::string& gamePath);
// The entry of the file a path names, whatever its separators; null if the
// list has none.
const ImageAsset* findImageAsset(const char* path);

// The whole listed image as one handle; -1 for a bad id or a failed load.
int32_t loadAssetImage(ImageId id);
// Cuts the first n tiles (all of them for n = 0) of the listed image into
// out[0..n-1]. A bad id, or an image that fails to load, leaves every tile
// at -1 and returns -1.
int32_t loadAssetStrip(ImageId id, int32_t* out, int32_t n = 0);
// A listed sound; -1 for a bad id or a failed load.
int32_t loadAssetSound(SoundId id);
