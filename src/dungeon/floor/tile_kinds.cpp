// The rows of the front-layer codes. Rows name their first and last code;
// the wall set rows are written once for tile set 0 (10-17) and repeat for
// the tile sets 1-4 at 160-167 to 190-197, eight frames further along the
// wall strip each.
#include "dungeon/floor/tile_kinds.h"

#include <array>

#include "dungeon/floor/dungeon_map.h"

namespace {

// Size of the lookup table and the bound tileKindOf checks against. A row with a code at or above
// it would index past the array during constant evaluation and so fail to compile.
constexpr int32_t CODE_LIMIT = 256; // every front code lies below it
constexpr int32_t WALL_SETS = 5;

// Builds the set 0 row of one wall piece; buildIndex derives the other sets from it. The crumble
// value is the tile set number for a piece that breaks and -1 for one that does not, which is why
// it starts at 0 here.
constexpr TileKind wallPieceRow(int8_t piece, uint8_t walkable, uint8_t breaks, uint8_t seeThrough) {
  return {.first = TILE_WALL_SET_0 + piece, .last = TILE_WALL_SET_0 + piece, .family = FAMILY_WALL_SET,
          .walkable = walkable, .breaks = breaks, .seeThrough = seeThrough, .strip = IMG_BLOCK_TILES_B,
          .frame = piece, .wallSet = 0, .wallPiece = piece, .crumble = static_cast<int8_t>(breaks ? 0 : -1)};
}

// The break rules are bits, so a piece can fall to more than one of them; breaksBy tests them with
// a mask.
constexpr uint8_t BY_BOTH = BREAKS_BY_PASSIVE | BREAKS_BY_SKILL;

// Designated initializers must keep the member order of TileKind, and a member left out takes its
// default there. Where a row spans several codes, frame and slot belong to the first code:
// tileFrameOf adds frameStep for each code after it, and tileSlotOf adds one.
constexpr TileKind ROWS[] = {
    {.first = TILE_FLOOR, .last = TILE_FLOOR, .family = FAMILY_FLOOR, .walkable = 1, .strip = IMG_BLOCK_TILES_A},
    // The way out, the stairs and the event tile lead away: a run stops on
    // them and no mark is left there.
    {.first = TILE_WAY_OUT, .last = TILE_WAY_OUT, .family = FAMILY_WAY_OUT, .walkable = 1, .stopsRun = 1,
     .mayBeMarked = 0, .strip = IMG_BLOCK_TILES_A, .frame = TILE_WAY_OUT},
    {.first = TILE_STAIRS_UP, .last = TILE_STAIRS_UP, .family = FAMILY_STAIRS_UP, .walkable = 1, .stopsRun = 1,
     .mayBeMarked = 0, .strip = IMG_BLOCK_TILES_A, .frame = TILE_STAIRS_UP},
    {.first = TILE_STAIRS_DOWN, .last = TILE_STAIRS_DOWN, .family = FAMILY_STAIRS_DOWN, .walkable = 1,
     .stopsRun = 1, .mayBeMarked = 0, .strip = IMG_BLOCK_TILES_A, .frame = TILE_STAIRS_DOWN},
    {.first = TILE_EVENT, .last = TILE_EVENT, .family = FAMILY_EVENT, .walkable = 1, .stopsRun = 1,
     .mayBeMarked = 0, .strip = IMG_BLOCK_TILES_A, .frame = TILE_EVENT},
    {.first = TILE_FOOTSTEP, .last = TILE_FOOTSTEP, .family = FAMILY_FOOTSTEP, .walkable = 1,
     .strip = IMG_BLOCK_TILES_B, .frame = 42},
    // Wall pieces: the even 2, 4, 6 are walked on, 4 is seen through; the
    // cracked 3 falls to the wall break skill, the cracked top 7 to the
    // skill and the leader's passive too.
    wallPieceRow(0, 0, BREAKS_NEVER, 0),
    wallPieceRow(1, 0, BREAKS_NEVER, 0),
    wallPieceRow(2, 1, BREAKS_NEVER, 0),
    wallPieceRow(3, 0, BREAKS_BY_SKILL, 0),
    wallPieceRow(4, 1, BREAKS_NEVER, 1),
    wallPieceRow(5, 0, BREAKS_NEVER, 0),
    wallPieceRow(6, 1, BREAKS_NEVER, 0),
    wallPieceRow(7, 0, BY_BOTH, 0),
    {.first = TILE_REST_GAUGE_2, .last = TILE_REST_GAUGE_3, .family = FAMILY_REST_POINT,
     .strip = IMG_BLOCK_TILES_A, .frame = TILE_REST_GAUGE_2, .frameStep = 1},
    {.first = TILE_ELECTRIC_DOOR, .last = TILE_ELECTRIC_DOOR, .family = FAMILY_ELECTRIC_DOOR, .opensInPlay = 1,
     .mayBeMarked = 0,
     .strip = IMG_ELECTRIC_DOORS, .animation = ANIM_ELECTRIC_DOOR},
    {.first = TILE_BARRIER, .last = TILE_BARRIER, .family = FAMILY_BARRIER, .opensInPlay = 1,
     .strip = IMG_BLOCK_TILES_A, .frame = TILE_BARRIER},
    {.first = TILE_INSCRIPTION, .last = TILE_INSCRIPTION, .family = FAMILY_INSCRIPTION,
     .strip = IMG_BLOCK_TILES_A, .frame = TILE_INSCRIPTION, .slot = 0},
    {.first = TILE_SWITCH_FIRST, .last = TILE_SWITCH_FIRST + SWITCH_COUNT - 2, .family = FAMILY_SWITCH,
     .strip = IMG_SWITCHES, .animation = ANIM_SWITCH, .slot = 1},
    {.first = TILE_WATCHER_FIRST, .last = TILE_WATCHER_FIRST + WATCHER_KINDS - 1, .family = FAMILY_WATCHER,
     .walkable = 1},
    {.first = TILE_SPIKES_B, .last = TILE_SPIKES_B, .family = FAMILY_SPIKES, .walkable = 1,
     .hurts = HURTS_WHEN_RAISED_B, .strip = IMG_DAMAGE, .animation = ANIM_SPIKES_B},
    {.first = TILE_JUMP_PAD_FIRST, .last = TILE_JUMP_PAD_FIRST + MARKER_COUNT - 1, .family = FAMILY_JUMP_PAD,
     .walkable = 1, .stopsRun = 1, .mayBeMarked = 0, .strip = IMG_JUMP_PADS, .animation = ANIM_JUMP_PAD},
    {.first = TILE_NEEDLES, .last = TILE_NEEDLES, .family = FAMILY_NEEDLES, .walkable = 1,
     .hurts = HURTS_NEAR_CORNER, .strip = IMG_GEARS, .animation = ANIM_NEEDLES},
    {.first = TILE_SCISSORS, .last = TILE_SCISSORS, .family = FAMILY_SCISSORS, .walkable = 1,
     .hurts = HOLDS_NEAR_CORNER, .stopsRun = 1, .strip = IMG_SCISSORS, .animation = ANIM_SCISSORS},
    {.first = TILE_SPIKES_A, .last = TILE_SPIKES_A, .family = FAMILY_SPIKES, .walkable = 1,
     .hurts = HURTS_WHEN_RAISED_A, .strip = IMG_DAMAGE, .animation = ANIM_SPIKES_A},
    {.first = TILE_GEAR_0, .last = TILE_GEAR_1, .family = FAMILY_GEAR, .walkable = 1},
    {.first = TILE_WALKER_FIRST, .last = TILE_WALKER_FIRST + WALKER_KINDS - 1, .family = FAMILY_WALKER,
     .walkable = 1},
    // The vertical slow gear's cell reads as the fast one's.
    {.first = TILE_GEAR_2, .last = TILE_GEAR_2, .family = FAMILY_GEAR, .loadsAs = TILE_GEAR_3, .walkable = 1},
    {.first = TILE_GEAR_3, .last = TILE_GEAR_3, .family = FAMILY_GEAR, .walkable = 1},
    {.first = TILE_SPEED_SLOW, .last = TILE_SPEED_NORMAL, .family = FAMILY_SPEED_PANEL, .walkable = 1,
     .strip = IMG_SPEED_PANELS, .frameStep = 1},
    {.first = TILE_LAUNCH_PAD, .last = TILE_LAUNCH_PAD, .family = FAMILY_LAUNCH_PAD, .walkable = 1, .stopsRun = 1,
     .mayBeMarked = 0, .strip = IMG_JUMP_PADS, .animation = ANIM_JUMP_PAD},
    {.first = TILE_LANDING, .last = TILE_LANDING, .family = FAMILY_LANDING, .walkable = 1},
    {.first = TILE_HOLE, .last = TILE_HOLE, .family = FAMILY_HOLE, .walkable = 1, .strip = IMG_BLOCK_TILES_A,
     .frame = TILE_HOLE},
    {.first = TILE_LIGHT_SWITCH, .last = TILE_LIGHT_SWITCH, .family = FAMILY_LIGHT_SWITCH, .walkable = 1,
     .strip = IMG_LIGHT_SWITCH, .animation = ANIM_LIGHT_SWITCH},
    {.first = TILE_SWITCH_SPECIAL, .last = TILE_SWITCH_SPECIAL, .family = FAMILY_SPECIAL_SWITCH,
     .strip = IMG_SWITCHES, .animation = ANIM_SWITCH, .slot = 0},
    {.first = TILE_COIN_5, .last = TILE_COIN_5, .family = FAMILY_COIN, .walkable = 1, .worth = 5,
     .strip = IMG_BLOCK_TILES_A, .frame = TILE_COIN_5},
    {.first = TILE_CATAPULT_FIRST, .last = TILE_CATAPULT_FIRST + CATAPULT_DIRECTIONS - 1,
     .family = FAMILY_CATAPULT, .walkable = 1, .stopsRun = 1, .mayBeMarked = 0, .strip = IMG_CATAPULTS,
     .frame = catapultFrameBase(0), .frameStep = catapultFrameBase(1), .animation = ANIM_CATAPULT},
    {.first = TILE_COIN_10, .last = TILE_COIN_10, .family = FAMILY_COIN, .walkable = 1, .worth = 10,
     .strip = IMG_BLOCK_TILES_A, .frame = TILE_COIN_10},
    {.first = TILE_COIN_50, .last = TILE_COIN_50, .family = FAMILY_COIN, .walkable = 1, .worth = 50,
     .strip = IMG_BLOCK_TILES_A, .frame = TILE_COIN_50},
    {.first = TILE_COIN_100, .last = TILE_COIN_100, .family = FAMILY_COIN, .walkable = 1, .worth = 100,
     .strip = IMG_BLOCK_TILES_A, .frame = TILE_COIN_100},
    {.first = TILE_COIN_500, .last = TILE_COIN_500, .family = FAMILY_COIN, .walkable = 1, .worth = 500,
     .strip = IMG_BLOCK_TILES_A, .frame = TILE_COIN_500},
    {.first = TILE_LAMP, .last = TILE_LAMP, .family = FAMILY_LAMP, .strip = IMG_LAMPS, .animation = ANIM_LAMP},
    // Laid on a wall by the mark skill in play; no map holds it.
    {.first = TILE_WALL_MARK, .last = TILE_WALL_MARK, .family = FAMILY_WALL_MARK, .listed = 0,
     .strip = IMG_BREAKABLE_WALL, .animation = ANIM_WALL_MARK},
    {.first = TILE_HOOK_POST, .last = TILE_HOOK_POST, .family = FAMILY_HOOK_POST, .strip = IMG_BLOCK_TILES_A,
     .frame = TILE_HOOK_POST},
    {.first = TILE_SLIDE_STRAIGHT, .last = TILE_SLIDE_STRAIGHT, .family = FAMILY_SLIDE, .walkable = 1,
     .slides = SLIDES_STRAIGHT, .mayBeMarked = 0, .strip = IMG_BLOCK_TILES_A, .frame = TILE_SLIDE_STRAIGHT},
    {.first = TILE_SLIDE_STEERABLE, .last = TILE_SLIDE_STEERABLE, .family = FAMILY_SLIDE, .walkable = 1,
     .slides = SLIDES_STEERABLE, .strip = IMG_BLOCK_TILES_A, .frame = TILE_SLIDE_STEERABLE},
    {.first = TILE_UNKNOWN, .last = TILE_UNKNOWN, .family = FAMILY_UNKNOWN, .listed = 0, .walkable = 1,
     .strip = IMG_BLOCK_TILES_A},
    // Inscriptions 100-125 look like the plain one, 126-129 like the event tablet.
    // They show telops 1-30.
    {.first = TILE_INSCRIPTION_FIRST, .last = TILE_INSCRIPTION_PLAIN_LAST, .family = FAMILY_INSCRIPTION,
     .strip = IMG_BLOCK_TILES_A, .frame = TILE_INSCRIPTION, .slot = 1},
    {.first = TILE_INSCRIPTION_PLAIN_LAST + 1, .last = TILE_INSCRIPTION_LAST, .family = FAMILY_INSCRIPTION,
     .strip = IMG_BLOCK_TILES_A, .frame = TILE_EVENT, .slot = TILE_INSCRIPTION_PLAIN_LAST + 1 - TILE_INSCRIPTION_FIRST + 1},
    {.first = TILE_DOOR_CLOSED_FIRST, .last = TILE_DOOR_CLOSED_FIRST + 9, .family = FAMILY_DOOR_CLOSED,
     .opensInPlay = 1, .mayBeMarked = 0, .strip = IMG_SWITCH_DOORS, .animation = ANIM_DOOR, .slot = 1},
    {.first = TILE_DOOR_OPEN_FIRST, .last = TILE_DOOR_OPEN_FIRST + 9, .family = FAMILY_DOOR_OPEN, .walkable = 1,
     .strip = IMG_SWITCH_DOORS, .frame = 3, .animation = ANIM_DOOR_OPEN, .slot = 1},
    {.first = TILE_MARKER_FIRST, .last = TILE_MARKER_FIRST + MARKER_COUNT - 1, .family = FAMILY_MARKER,
     .walkable = 1},
    {.first = TILE_CHEST_FIRST, .last = TILE_CHEST_LAST, .family = FAMILY_CHEST, .strip = IMG_TREASURE,
     .animation = ANIM_CHEST},
    // The last dungeon's walls draw the wall strip's last five frames, a
    // sixth tile set: top, face, cracked face, arch, pillar.
    {.first = TILE_LAST_TOP, .last = TILE_LAST_FACE, .family = FAMILY_LAST_SET, .strip = IMG_BLOCK_TILES_B,
     .frame = 43, .frameStep = 1},
    {.first = TILE_CLEARED, .last = TILE_CLEARED, .family = FAMILY_CLEARED, .walkable = 1},
    {.first = TILE_LAST_CRACKED_FACE, .last = TILE_LAST_CRACKED_FACE, .family = FAMILY_LAST_SET,
     .breaks = BREAKS_BY_SKILL, .strip = IMG_BLOCK_TILES_B, .frame = 45, .crumble = 0},
    {.first = TILE_LAST_ARCH, .last = TILE_LAST_ARCH, .family = FAMILY_LAST_SET, .walkable = 1, .seeThrough = 1,
     .strip = IMG_BLOCK_TILES_B, .frame = 46},
    {.first = TILE_LAST_PILLAR, .last = TILE_LAST_PILLAR, .family = FAMILY_LAST_SET, .strip = IMG_BLOCK_TILES_B,
     .frame = 47},
    {.first = TILE_SPECIAL_DOOR, .last = TILE_SPECIAL_DOOR, .family = FAMILY_SPECIAL_DOOR, .opensInPlay = 1,
     .mayBeMarked = 0,
     .strip = IMG_SWITCH_DOORS, .animation = ANIM_DOOR, .slot = 0},
};

// Every other value: loaded as 99, drawn as nothing.
constexpr TileKind UNLISTED = {.family = FAMILY_UNKNOWN, .listed = 0, .walkable = 1};

// One entry per code: the row itself, or for the tile sets 1-4 a copy of the
// set 0 piece moved to its set.
struct CodeIndex {
  // Indexed by the code itself, so a lookup needs no search through the rows.
  std::array<TileKind, CODE_LIMIT> kinds;
};

// Runs at compile time. If two rows named the same code, the later one would silently replace the
// earlier, so ranges must not overlap each other or the codes derived for the wall sets.
constexpr CodeIndex buildIndex() {
  CodeIndex index{};
  // Filled first, so that codes no row names answer as UNLISTED instead of as a zeroed entry.
  for (TileKind& k : index.kinds) k = UNLISTED;
  for (const TileKind& row : ROWS) {
    if (row.family != FAMILY_WALL_SET) {
      // Each code of a range gets the whole row, with first still naming the start of the range;
      // the frame and slot lookups need that to work out the offset.
      for (int32_t code = row.first; code <= row.last; code++) index.kinds[static_cast<size_t>(code)] = row;
      continue;
    }
    // Wall rows are written for set 0 only, so each one is expanded into five entries here.
    for (int32_t set = 0; set < WALL_SETS; set++) {
      TileKind k = row;
      // Set 0 keeps its own codes, while the others start at 160 and lie ten apart: set 3, piece 5
      // becomes 160 + 20 + 5 = 185. Moving first along with last keeps the offset in tileFrameOf
      // and tileSlotOf at zero for the copy.
      k.first = k.last = set == 0 ? row.first : TILE_WALL_SET_1 + 10 * (set - 1) + row.wallPiece;
      k.wallSet = static_cast<int8_t>(set);
      // Each set takes eight frames of the strip, although its codes are spaced by ten: code 185
      // draws frame 8 * 3 + 5 = 29.
      k.frame = static_cast<int16_t>(8 * set + row.wallPiece);
      // Only breakable pieces take the set number; the others keep the -1 from wallPieceRow.
      if (row.breaks) k.crumble = static_cast<int8_t>(set);
      index.kinds[static_cast<size_t>(k.first)] = k;
    }
  }
  return index;
}

// Being constexpr, the table is complete before any code runs, so lookups are valid even while
// other static objects are being initialized.
constexpr CodeIndex INDEX = buildIndex();

} // namespace

// The single lookup behind the queries below. It accepts any value and returns a reference to
// static data, so the result can be kept and there is no failure to handle.
const TileKind& tileKindOf(int32_t code) {
  // Negative values must be caught before the cast, which would turn them into huge indexes.
  if (code < 0 || code >= CODE_LIMIT) return UNLISTED;
  return INDEX.kinds[static_cast<size_t>(code)];
}

// Gives the row's base frame moved along by the code's place in its range. TILE_LAST_TOP draws
// frame 43 and TILE_LAST_FACE, one code later, 44. The frame counts within the row's own strip, so
// it means nothing without that strip.
int32_t tileFrameOf(int32_t code) {
  const TileKind& k = tileKindOf(code);
  return k.frame + k.frameStep * (code - k.first);
}

// Numbers the codes of a family from the slot of the row's first code, or returns -1 for a row
// without slots. Inscriptions run on across two rows: code 125 gives 1 + 25 = 26, code 126 starts
// the next row at 27, and code 129 gives 30. The closed and open door rows both start at slot 1,
// so a door keeps its slot when its code changes between the two ranges at the same offset.
int32_t tileSlotOf(int32_t code) {
  const TileKind& k = tileKindOf(code);
  // The test has to come first, since adding the offset to a slot of -1 could produce a number
  // that looks valid.
  return k.slot < 0 ? -1 : k.slot + code - k.first;
}

// Wider than hurtsPlayer: scissors count as a trap although they hold the player instead of
// hurting.
bool isTrap(int32_t code) { return tileKindOf(code).hurts != HURTS_NEVER; }
bool hurtsPlayer(int32_t code) {
  const HurtRule h = tileKindOf(code).hurts;
  return h != HURTS_NEVER && h != HOLDS_NEAR_CORNER;
}
// A mask test, so the cracked top, piece 7, answers yes to the passive and to the skill, while the
// cracked piece 3 answers yes to the skill alone.
bool breaksBy(int32_t code, BreakRule who) { return (tileKindOf(code).breaks & who) != 0; }

// The families as the rules ask for them.
bool isSwitchCode(int32_t code) { return tileKindOf(code).family == FAMILY_SWITCH; }
// The special switch has a family of its own, so isSwitchCode alone leaves it out.
bool isAnySwitch(int32_t code) { return isSwitchCode(code) || tileKindOf(code).family == FAMILY_SPECIAL_SWITCH; }
// Entry 0 belongs to the special switch, entry k to the switch 29 + k.
int32_t switchSlotOf(int32_t code) { return isAnySwitch(code) ? tileSlotOf(code) : -1; }
// Numbered switch doors only; the electric door, the barrier and the special door belong to other
// families.
bool isDoorClosed(int32_t code) { return tileKindOf(code).family == FAMILY_DOOR_CLOSED; }
bool isDoorOpen(int32_t code) { return tileKindOf(code).family == FAMILY_DOOR_OPEN; }
bool isJumpPad(int32_t code) { return tileKindOf(code).family == FAMILY_JUMP_PAD; }
// Asks for the animation, not the family, so it also holds for the launch pad, which isJumpPad
// rejects. Use isJumpPad where the code is turned into a marker number.
bool usesJumpPadTable(int32_t code) { return tileKindOf(code).animation == ANIM_JUMP_PAD; }
bool isCatapult(int32_t code) { return tileKindOf(code).family == FAMILY_CATAPULT; }
bool isSpeedPanel(int32_t code) { return tileKindOf(code).family == FAMILY_SPEED_PANEL; }
bool isCoinCode(int32_t code) { return tileKindOf(code).family == FAMILY_COIN; }
// The worth comes from the row, not from the code's number, and the family is not tested;
// isCoinCode tells whether the code is a coin.
int32_t coinWorth(int32_t code) { return tileKindOf(code).worth; }
bool isChestCode(int32_t code) { return tileKindOf(code).family == FAMILY_CHEST; }
bool isMarker(int32_t code) { return tileKindOf(code).family == FAMILY_MARKER; }
bool isWatcher(int32_t code) { return tileKindOf(code).family == FAMILY_WATCHER; }
bool isWalker(int32_t code) { return tileKindOf(code).family == FAMILY_WALKER; }
// Takes in both horizontal and vertical gears; their axis and speed are in the MoverKind rows.
bool isGear(int32_t code) { return tileKindOf(code).family == FAMILY_GEAR; }
// Covers the plain inscription tile as well as codes 100-129. The event tile is not one, even
// though codes 126-129 share its picture.
bool isInscription(int32_t code) { return tileKindOf(code).family == FAMILY_INSCRIPTION; }

// The four tiles whose rows both stop a run and refuse a mark because they lead away. Jump pads,
// launch pads and catapults have the same two settings but are not included.
bool isPassageOrEvent(int32_t code) {
  const TileFamily f = tileKindOf(code).family;
  return f == FAMILY_WAY_OUT || f == FAMILY_STAIRS_UP || f == FAMILY_STAIRS_DOWN || f == FAMILY_EVENT;
}

// True for the pieces of sets 0-4. The last dungeon's walls have their own family and need
// isLastDungeonSolid instead.
bool isWallSetPiece(int32_t code) { return tileKindOf(code).family == FAMILY_WALL_SET; }
// Together with wallPieceOf this undoes the code arithmetic of buildIndex: code 185 gives set 3
// and piece 5. Check isWallSetPiece first, as neither function tests the family.
int32_t wallSetOf(int32_t code) { return tileKindOf(code).wallSet; }
int32_t wallPieceOf(int32_t code) { return tileKindOf(code).wallPiece; }

// Accepts the last dungeon's top, face, cracked face and pillar. The arch is in the same family
// but is walked through, so the walkable test drops it; the cleared tile already fails on its
// family.
bool isLastDungeonSolid(int32_t code) {
  const TileKind& k = tileKindOf(code);
  return k.family == FAMILY_LAST_SET && !k.walkable;
}
