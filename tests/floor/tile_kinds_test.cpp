// The tile kinds: each property names exactly its codes, with the first and
// last code of every family among them, so a row that slips by one code
// fails here before it fails on a floor.
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>

#include "dungeon/floor/dungeon_map.h"
#include "dungeon/floor/map_files.h"
#include "dungeon/floor/tile_kinds.h"

namespace {

// Both ends belong to the span, so a single code is written as {47, 47}.
struct Span {
  int32_t first, last;
};

// Joins the spans into one set, which the tests then ask about every number; a code named twice
// counts once.
std::set<int32_t> codesOf(std::initializer_list<Span> spans) {
  std::set<int32_t> codes;
  for (const Span& s : spans)
    for (int32_t c = s.first; c <= s.last; c++) codes.insert(c);
  return codes;
}

// Piece p of every tile set: 10 + p and 160 + p to 190 + p, with the extra
// codes given.
std::set<int32_t> pieceOfEverySet(int32_t p, std::initializer_list<int32_t> extra = {}) {
  // The first set starts at 10 and the other four at 160, so piece 3 gives 13, 163, 173, 183 and
  // 193.
  std::set<int32_t> codes{10 + p, 160 + p, 170 + p, 180 + p, 190 + p};
  codes.insert(extra.begin(), extra.end());
  return codes;
}

} // namespace

TEST(TileKinds, EachPropertyHoldsForExactlyItsCodes) {
  // A plain function pointer, so the lambdas in the table may not capture anything.
  struct Property {
    const char* what;
    bool (*holds)(int32_t);
    std::set<int32_t> codes;
  } properties[] = {
      {"a trap", isTrap, codesOf({{47, 47}, {60, 62}})},
      {"hurts without holding", hurtsPlayer, codesOf({{47, 47}, {60, 60}, {62, 62}})},
      {"holds", [](int32_t c) { return tileKindOf(c).hurts == HOLDS_NEAR_CORNER; }, codesOf({{61, 61}})},
      {"slides straight", [](int32_t c) { return tileKindOf(c).slides == SLIDES_STRAIGHT; }, codesOf({{97, 97}})},
      {"slides and steers", [](int32_t c) { return tileKindOf(c).slides == SLIDES_STEERABLE; },
       codesOf({{98, 98}})},
      {"broken by the passive", [](int32_t c) { return breaksBy(c, BREAKS_BY_PASSIVE); }, pieceOfEverySet(7)},
      // The cracked pieces 3 and 7 of every set and the last dungeon's cracked face.
      {"broken by the skill", [](int32_t c) { return breaksBy(c, BREAKS_BY_SKILL); },
       [] {
         // Built in a lambda called on the spot, because two sets have to be merged: piece 3 of
         // each wall set with 243, then piece 7, eleven codes in all. Piece 7 thus breaks by the
         // passive and by the skill, piece 3 by the skill alone.
         std::set<int32_t> s = pieceOfEverySet(3, {243});
         for (int32_t c : pieceOfEverySet(7)) s.insert(c);
         return s;
       }()},
      {"see-through", [](int32_t c) { return tileKindOf(c).seeThrough != 0; }, pieceOfEverySet(4, {244})},
      {"stops a run", [](int32_t c) { return tileKindOf(c).stopsRun != 0; },
       codesOf({{1, 4}, {50, 59}, {61, 61}, {73, 73}, {80, 83}})},
      {"refuses a mark", [](int32_t c) { return !tileKindOf(c).mayBeMarked; },
       codesOf({{1, 4}, {23, 23}, {50, 59}, {73, 73}, {80, 83}, {97, 97}, {130, 139}, {246, 246}})},
      {"opens in play", [](int32_t c) { return tileKindOf(c).opensInPlay != 0; },
       codesOf({{23, 24}, {130, 139}, {246, 246}})},
  };
  for (const Property& p : properties) {
    SCOPED_TRACE(p.what);
    // Compares both ways for each number: a listed code must have the property, and any other,
    // including those below zero and those far above 246, must not. A row that slips by one code
    // therefore fails twice, at the code it lost and at the one it gained.
    for (int32_t v = -10; v < 1000; v++) EXPECT_EQ(p.holds(v), p.codes.count(v) == 1) << v;
  }
}

TEST(TileKinds, TheWallSetsRepeatTheirPiecesEightFramesApart) {
  for (int s = 0; s < 5; s++)
    for (int p = 0; p < 10; p++) {
      // The codes are not evenly spaced: set 0 begins at 10, while sets 1 to 4 begin at 160, 170,
      // 180 and 190, which is 150 + 10 * s.
      const int32_t code = s == 0 ? 10 + p : 150 + 10 * s + p;
      SCOPED_TRACE(code);
      const TileKind& k = tileKindOf(code);
      // A set has ten codes but only eight pieces. The last two, such as 18 and 19, have to stay
      // unknown, or they would draw the first frames of the next set.
      if (p > 7) {
        EXPECT_EQ(k.family, FAMILY_UNKNOWN);
        EXPECT_FALSE(k.listed);
        continue;
      }
      EXPECT_EQ(k.family, FAMILY_WALL_SET);
      EXPECT_EQ(k.wallSet, s);
      EXPECT_EQ(k.wallPiece, p);
      EXPECT_EQ(k.strip, IMG_BLOCK_TILES_B);
      // Codes step by ten from set to set but frames by eight, as the strip has no gap for the two
      // unused codes. Code 197 is set 4, piece 7, so its frame is 8 * 4 + 7 = 39.
      EXPECT_EQ(tileFrameOf(code), 8 * s + p);
      EXPECT_EQ(k.walkable, p == 2 || p == 4 || p == 6);
      // For a piece that breaks, crumble holds the number of its set; -1 marks a piece that does
      // not.
      EXPECT_EQ(k.crumble, p == 3 || p == 7 ? s : -1) << "a break crumbles in its own set's look";
    }
  // This face lies outside the five sets and has no set number of its own to follow; it crumbles
  // in the look of set 0.
  EXPECT_EQ(tileKindOf(TILE_LAST_CRACKED_FACE).crumble, 0);
}

// What a floor just entered shows for the first and last code of each drawn
// family, and the switch, door and telop entry each one uses.
TEST(TileKinds, FirstAndLastCodesDrawTheirOwnFramesAndUseTheirOwnEntries) {
  // A slot of -1 means that the code uses no entry. Slots are numbered within each kind, so the
  // same number may come up several times: 30, 130 and 140 all expect entry 1.
  struct Case {
    int32_t code;
    ImageId strip;
    int32_t frame;
    int32_t slot;
  } cases[] = {
      {0, IMG_BLOCK_TILES_A, 0, -1},        {1, IMG_BLOCK_TILES_A, 1, -1},        {4, IMG_BLOCK_TILES_A, 4, -1},
      {5, IMG_BLOCK_TILES_B, 42, -1},       {20, IMG_BLOCK_TILES_A, 20, -1},      {22, IMG_BLOCK_TILES_A, 22, -1},
      {23, IMG_ELECTRIC_DOORS, 0, -1},      {24, IMG_BLOCK_TILES_A, 24, -1},      {25, IMG_BLOCK_TILES_A, 25, 0},
      {30, IMG_SWITCHES, 0, 1},             {39, IMG_SWITCHES, 0, 10},            {40, IMAGE_NONE, 0, -1},
      {46, IMAGE_NONE, 0, -1},              {47, IMG_DAMAGE, 0, -1},              {50, IMG_JUMP_PADS, 0, -1},
      {59, IMG_JUMP_PADS, 0, -1},           {60, IMG_GEARS, 0, -1},               {61, IMG_SCISSORS, 0, -1},
      {62, IMG_DAMAGE, 0, -1},              {69, IMAGE_NONE, 0, -1},              {70, IMG_SPEED_PANELS, 0, -1},
      {72, IMG_SPEED_PANELS, 2, -1},        {73, IMG_JUMP_PADS, 0, -1},           {74, IMAGE_NONE, 0, -1},
      {75, IMG_BLOCK_TILES_A, 75, -1},      {76, IMG_LIGHT_SWITCH, 0, -1},        {77, IMG_SWITCHES, 0, 0},
      {78, IMG_BLOCK_TILES_A, 78, -1},      {80, IMG_CATAPULTS, 0, -1},           {83, IMG_CATAPULTS, 12, -1},
      {84, IMG_BLOCK_TILES_A, 84, -1},      {87, IMG_BLOCK_TILES_A, 87, -1},      {88, IMG_LAMPS, 0, -1},
      {89, IMG_BREAKABLE_WALL, 0, -1},      {93, IMG_BLOCK_TILES_A, 93, -1},      {97, IMG_BLOCK_TILES_A, 97, -1},
      {98, IMG_BLOCK_TILES_A, 98, -1},      {99, IMG_BLOCK_TILES_A, 0, -1},       {100, IMG_BLOCK_TILES_A, 25, 1},
      {125, IMG_BLOCK_TILES_A, 25, 26},     {126, IMG_BLOCK_TILES_A, 4, 27},      {129, IMG_BLOCK_TILES_A, 4, 30},
      {130, IMG_SWITCH_DOORS, 0, 1},        {139, IMG_SWITCH_DOORS, 0, 10},       {140, IMG_SWITCH_DOORS, 3, 1},
      {149, IMG_SWITCH_DOORS, 3, 10},       {150, IMAGE_NONE, 0, -1},             {159, IMAGE_NONE, 0, -1},
      {200, IMG_TREASURE, 0, -1},           {235, IMG_TREASURE, 0, -1},           {240, IMG_BLOCK_TILES_B, 43, -1},
      {241, IMG_BLOCK_TILES_B, 44, -1},     {242, IMAGE_NONE, 0, -1},             {243, IMG_BLOCK_TILES_B, 45, -1},
      {244, IMG_BLOCK_TILES_B, 46, -1},     {245, IMG_BLOCK_TILES_B, 47, -1},     {246, IMG_SWITCH_DOORS, 0, 0},
      {6, IMAGE_NONE, 0, -1},               {236, IMAGE_NONE, 0, -1},             {247, IMAGE_NONE, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(tileKindOf(c.code).strip, c.strip);
    // A code without a strip draws nothing, so the 0 in its frame column is filler and is not
    // compared.
    if (c.strip != IMAGE_NONE) EXPECT_EQ(tileFrameOf(c.code), c.frame);
    EXPECT_EQ(tileSlotOf(c.code), c.slot);
  }
  // Every switch and door entry belongs to one code of each kind.
  for (int32_t v = 0; v < 1000; v++) {
    const int32_t slot = tileSlotOf(v);
    // The bound is for codes animated as a switch or a door, whose entries are limited by
    // SWITCH_COUNT; slots of codes with other animations are not held to it.
    if (tileKindOf(v).animation == ANIM_SWITCH || tileKindOf(v).animation == ANIM_DOOR ||
        tileKindOf(v).animation == ANIM_DOOR_OPEN)
      EXPECT_LT(slot, SWITCH_COUNT) << v;
  }
}
