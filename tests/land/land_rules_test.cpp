/*
 * Checks the land rules directly on the global tables and the saved game, without input or
 * drawing. The fixture rebuilds that shared state before each test, and a test then changes a few
 * cells, counters or the money and looks at what follows. Purchases made through buyKind must
 * first be judged allowed, then buyLand takes the money and applies the block's effect. The tests
 * that walk through several kinds call SetUp again by hand, so that one purchase leaves nothing
 * behind for the next.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "land/land_rules.h"
#include "land/land_state.h"
#include "land/land_tables.h"
#include "save/save_data.h"

namespace {

// A grid of plain blocks priced 30, the top-left block owned, 100 money.
class LandRules : public testing::Test {
protected:
  // The rules work on globals that outlive a test, so whatever they read is set again here. The
  // wipe of saveData has to come before its single fields are filled in.
  void SetUp() override {
    std::memset(&saveData, 0, sizeof saveData);
    saveData.characters[0].joined = 1;
    saveData.priceRate = 1.0;
    saveData.money = 100;
    marks = NewMarks{};
    landScreen = LandScreen{};
    for (int r = 0; r < LAND_ROWS; r++)
      for (int c = 0; c < LAND_COLS; c++) {
        landKind[r][c] = LAND_PLAIN;
        landPrice[r][c] = 30;
        landOwned[r][c] = 0;
      }
    // With this single owned block, (0, 1) and (1, 0) are within reach, while (0, 2) comes within
    // reach once (0, 1) is bought.
    landOwned[0][0] = 1;
    // -1 stands for a map that has no such hidden block. Tests of the hidden blocks put a real
    // position here and set the cell to LAND_NONE themselves.
    ninthPlaceRow = ninthPlaceCol = finalGateRow = finalGateCol = -1;
  }
  void TearDown() override { newMarks = NewMarks{}; }
  // Buys block (0, 1) of the given kind.
  void buyKind(int32_t kind) {
    // Kind and ownership are both set again, so one test can buy this same cell several times. The
    // price is left alone: each call costs 30 unless the test changed landPrice[0][1].
    landKind[0][1] = kind;
    landOwned[0][1] = 0;
    ASSERT_EQ(judgeLandPurchase(0, 1), LAND_CAN_BUY);
    buyLand(0, 1);
  }
  // A reference to the global, so assigning to marks in SetUp resets what the rules themselves
  // write to.
  NewMarks& marks = newMarks;
};

// A level-up block gives two levels: 0 becomes 2 and 10 becomes 12. Character 5 has a level but
// has not joined, and so keeps its 7.
TEST_F(LandRules, LevelUpRaisesJoinedCharactersOnly) {
  saveData.characters[3].joined = 1;
  saveData.characters[3].level = 10;
  saveData.characters[5].level = 7; // not in the roster
  buyKind(LAND_LEVEL_UP);
  EXPECT_EQ(saveData.characters[0].level, 2);
  EXPECT_EQ(saveData.characters[3].level, 12);
  EXPECT_EQ(saveData.characters[5].level, 7);
  EXPECT_EQ(saveData.money, 70);
  EXPECT_EQ(landOwned[0][1], 1);
}

// The tenth is added to the rate and not multiplied in: two blocks give 1.0 + 0.1 + 0.1 = 1.2,
// where compounding would give 1.21.
TEST_F(LandRules, PriceUpAddsATenth) {
  buyKind(LAND_PRICE_UP);
  buyKind(LAND_PRICE_UP);
  EXPECT_DOUBLE_EQ(saveData.priceRate, 1.2);
}

TEST_F(LandRules, FourthLifePieceBecomesALife) {
  // Four purchases at 30 cost 120, more than the 100 the fixture hands out.
  saveData.money = 1000;
  for (int i = 1; i <= 3; i++) {
    buyKind(LAND_LIFE_PIECE);
    EXPECT_EQ(saveData.town.lifePieces, i);
    EXPECT_EQ(saveData.town.lifeBonus, 0);
  }
  buyKind(LAND_LIFE_PIECE);
  EXPECT_EQ(saveData.town.lifePieces, 0);
  EXPECT_EQ(saveData.town.lifeBonus, 1);
}

TEST_F(LandRules, PlacesOpenWithTheirEventAndCounter) {
  for (int32_t kind = LAND_PLACE_FIRST; kind <= LAND_PLACE_NINTH; kind++) {
    SetUp();
    // Starting from 2 shows that the counter is raised by one, not set to one or recounted from
    // the opened places.
    landScreen.placesCounter = 2;
    buyKind(kind);
    int place = kind - LAND_PLACE_FIRST;
    for (int p = 0; p < PLACE_COUNT; p++) {
      EXPECT_EQ(saveData.town.placeOpened[p], p == place ? 1 : 0) << kind;
      EXPECT_EQ(marks.eventPending[p], p == place ? 1 : 0) << kind;
    }
    // Slot 10 is the event that the gates raise, so a town place must leave it alone.
    EXPECT_EQ(marks.eventPending[10], 0);
    EXPECT_EQ(landScreen.placesCounter, 3);
    EXPECT_EQ(landScreen.dungeonsCounter, 0);
  }
}

TEST_F(LandRules, GatesOpenDungeonsWithTheirEventAndCounter) {
  for (int32_t kind = LAND_GATE_FIRST; kind <= LAND_GATE_FINAL; kind++) {
    SetUp();
    buyKind(kind);
    // Dungeons count from 1 but dungeonOpened counts from 0: kind 15 is dungeon 1 and sets slot 0,
    // kind 19 is dungeon 5 and sets slot 4.
    int dungeon = kind - 14; // 1..5
    for (int d = 1; d <= 5; d++) EXPECT_EQ(saveData.town.dungeonOpened[d - 1], d == dungeon ? 1 : 0) << kind;
    EXPECT_EQ(marks.eventPending[10], 1);
    for (int p = 0; p < PLACE_COUNT; p++) EXPECT_EQ(marks.eventPending[p], 0);
    EXPECT_EQ(landScreen.dungeonsCounter, 1);
    EXPECT_EQ(landScreen.placesCounter, 0);
  }
}

// gateBlock looks up the block for a dungeon and applyLandEffect opens a dungeon from a block's
// kind. The two mappings must agree, or the game would point to a gate that opens something else.
TEST_F(LandRules, TheGateBlockOfADungeonIsTheOneThatOpensIt) {
  // Gates "4" to "7" in the land map, the last gate hidden until revealed.
  const int rows[4] = {2, 5, 5, 9}, cols[4] = {3, 0, 15, 8};
  for (int g = 0; g < 4; g++) landKind[rows[g]][cols[g]] = landKindOfChar(static_cast<char>('4' + g));
  finalGateRow = 10;
  finalGateCol = 15;
  landKind[10][15] = LAND_NONE;
  int r = -1, c = -1;
  EXPECT_FALSE(gateBlock(5, &r, &c)) << "the last gate does not show yet";
  EXPECT_FALSE(gateBlock(0, &r, &c)) << "dungeon 0 is open from the start";
  landKind[10][15] = LAND_GATE_FINAL;
  for (int d = 1; d <= 5; d++) {
    ASSERT_TRUE(gateBlock(d, &r, &c)) << d;
    // Wiped in each round, so a gate that opened a second dungeon, or the wrong one, would show.
    std::memset(saveData.town.dungeonOpened, 0, sizeof saveData.town.dungeonOpened);
    applyLandEffect(landKind[r][c]);
    for (int o = 1; o <= 5; o++) EXPECT_EQ(saveData.town.dungeonOpened[o - 1], o == d ? 1 : 0) << d << " at " << r << "," << c;
  }
}

TEST_F(LandRules, PlainAndStartBlocksOnlyCostMoney) {
  for (int32_t kind : {LAND_PLAIN, LAND_START}) {
    SetUp();
    SaveData before = saveData;
    NewMarks marksBefore = marks;
    buyKind(kind);
    // The price is the one expected difference. With it entered in the copy, the byte comparison
    // catches a change to anything else in the saved game.
    before.money = 70;
    EXPECT_EQ(std::memcmp(&before, &saveData, sizeof before), 0) << kind;
    EXPECT_EQ(std::memcmp(&marksBefore, &marks, sizeof marks), 0) << kind;
  }
}

TEST_F(LandRules, PurchaseVerdicts) {
  saveData.money = 30;
  EXPECT_EQ(judgeLandPurchase(0, 1), LAND_CAN_BUY); // price equals the money
  buyLand(0, 1);
  EXPECT_EQ(saveData.money, 0);
  // Owning (0, 1) puts this block within reach, so the refusal comes from the empty purse and not
  // from adjacency.
  EXPECT_EQ(judgeLandPurchase(0, 2), LAND_REFUSED_NO_MONEY);
  saveData.money = 29;
  EXPECT_EQ(judgeLandPurchase(1, 0), LAND_REFUSED_NO_MONEY);
  saveData.money = 1000;
  EXPECT_EQ(judgeLandPurchase(0, 1), LAND_REFUSED_OWNED);
  EXPECT_EQ(judgeLandPurchase(0, 0), LAND_REFUSED_OWNED); // an owned corner touches itself
  EXPECT_EQ(judgeLandPurchase(3, 3), LAND_REFUSED_NOT_ADJACENT);
  saveData.money = 0;
  EXPECT_EQ(judgeLandPurchase(3, 3), LAND_REFUSED_NOT_ADJACENT); // adjacency is judged first
}

TEST_F(LandRules, MoneyStaysInRangeWhateverThePrice) {
  // A negative price pays the buyer: 999000 + 999999 = 1998999, which is cut to MONEY_MAX.
  landPrice[0][1] = -999999;
  saveData.money = 999000;
  buyKind(LAND_PLAIN);
  EXPECT_EQ(saveData.money, MONEY_MAX);
  // 5 minus this price is 2147483653, too large for 32 bits, so a verdict taken from a plain
  // 32-bit subtraction could come out wrong.
  landPrice[1][0] = INT32_MIN;
  saveData.money = 5;
  EXPECT_EQ(judgeLandPurchase(1, 0), LAND_CAN_BUY);
  landPrice[0][2] = INT32_MAX;
  saveData.money = MONEY_MAX;
  EXPECT_EQ(judgeLandPurchase(0, 2), LAND_REFUSED_NO_MONEY);
}

TEST_F(LandRules, AdjacencyAtTheGridEdges) {
  // Drops the fixture's owned corner, leaving two opposite corners. The cases show that diagonals
  // do not count, as with (1, 14), and that a row does not wrap round, as with (0, 0) and (0, 15).
  std::memset(landOwned, 0, sizeof landOwned);
  landOwned[0][15] = 1;
  landOwned[10][0] = 1;
  struct Case {
    int r, c, touches;
  } cases[] = {
      {0, 14, 1}, {1, 15, 1}, {1, 14, 0}, {0, 15, 1}, // a corner touches itself
      {9, 0, 1},  {10, 1, 1}, {9, 1, 0},  {10, 0, 1}, {0, 0, 0}, {10, 15, 0}, {5, 7, 0},
  };
  for (const Case& k : cases) EXPECT_EQ(touchesOwnedLand(k.r, k.c), k.touches) << k.r << "," << k.c;
}

TEST_F(LandRules, NinthPlaceAppearsWithTheEighthPlace) {
  // The position is known from the map while the cell itself stays LAND_NONE. revealHiddenLand
  // decides by the counter, and works both ways: 7 keeps the block hidden, 8 shows it.
  ninthPlaceRow = 2;
  ninthPlaceCol = 3;
  landKind[2][3] = LAND_NONE;
  landScreen.placesCounter = 7;
  revealHiddenLand();
  EXPECT_EQ(landKind[2][3], LAND_NONE);
  landScreen.placesCounter = 8;
  revealHiddenLand();
  EXPECT_EQ(landKind[2][3], LAND_PLACE_NINTH);
  // A new game in the same run hides it again.
  landScreen.placesCounter = 0;
  revealHiddenLand();
  EXPECT_EQ(landKind[2][3], LAND_NONE);
}

TEST_F(LandRules, LastGateNeedsFiveClearedDungeonsAndTheWholeRoster) {
  finalGateRow = 10;
  finalGateCol = 15;
  landKind[10][15] = LAND_NONE;
  // Both conditions must hold together. Each is tried with a single item missing, character 11
  // first and then the dungeon in slot 3, while the rest is complete.
  for (int d = 0; d < 5; d++) saveData.dungeonCleared[d] = 1;
  for (int i = 1; i <= 10; i++) saveData.characters[i].joined = 1;
  revealHiddenLand();
  EXPECT_EQ(landKind[10][15], LAND_NONE); // companion 11 missing
  saveData.characters[11].joined = 1;
  saveData.dungeonCleared[3] = 0;
  revealHiddenLand();
  EXPECT_EQ(landKind[10][15], LAND_NONE); // dungeon 3 not cleared
  saveData.dungeonCleared[3] = 1;
  revealHiddenLand();
  EXPECT_EQ(landKind[10][15], LAND_GATE_FINAL);
}

TEST_F(LandRules, HiddenBlocksNeedTheirMarksInTheMap) {
  // A map without "i" and "8" has nothing to reveal and nothing is touched.
  landScreen.placesCounter = 9;
  // Both conditions for revealing are met, so the positions left at -1 are what keeps the grid
  // unchanged.
  for (int d = 0; d < 5; d++) saveData.dungeonCleared[d] = 1;
  for (int i = 1; i <= 11; i++) saveData.characters[i].joined = 1;
  revealHiddenLand();
  for (int r = 0; r < LAND_ROWS; r++)
    for (int c = 0; c < LAND_COLS; c++) EXPECT_EQ(landKind[r][c], LAND_PLAIN);
}

TEST_F(LandRules, CursorMovesStayOnLandInsideTheGrid) {
  struct Case {
    int r, c, left, right, up, down;
  } cases[] = {
      {0, 0, 0, 1, 0, 1}, {10, 15, 1, 0, 1, 0}, {5, 7, 1, 1, 1, 1}, {0, 15, 1, 0, 0, 1}, {10, 0, 0, 1, 1, 0},
  };
  for (const Case& k : cases) {
    // The cursor is kept in pixels, so a block's row and column are turned into its corner on the
    // screen before the moves are worked out.
    landScreen.cursorX = LAND_ORIGIN_X + LAND_CELL * k.c;
    landScreen.cursorY = LAND_ORIGIN_Y + LAND_CELL * k.r;
    updateLandMoves();
    EXPECT_EQ(landScreen.canMoveLeft, k.left) << k.r << "," << k.c;
    EXPECT_EQ(landScreen.canMoveRight, k.right) << k.r << "," << k.c;
    EXPECT_EQ(landScreen.canMoveUp, k.up) << k.r << "," << k.c;
    EXPECT_EQ(landScreen.canMoveDown, k.down) << k.r << "," << k.c;
  }
  // Blocks that are not land stop the cursor.
  landKind[4][7] = landKind[6][7] = landKind[5][6] = landKind[5][8] = LAND_NONE;
  landScreen.cursorX = LAND_ORIGIN_X + LAND_CELL * 7;
  landScreen.cursorY = LAND_ORIGIN_Y + LAND_CELL * 5;
  updateLandMoves();
  // Each flag is 0 or 1, so a sum of 0 means that all four directions are closed.
  EXPECT_EQ(landScreen.canMoveLeft + landScreen.canMoveRight + landScreen.canMoveUp + landScreen.canMoveDown, 0);
}

} // namespace
