// The skill bar and the skill sprites drawn from generated strips: each cell
// of a strip has its own colour, so a pixel tells which frame was drawn where.
// Each test leaves its screenshot in the build folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dungeon/dungeon_assets.h"
#include "dungeon/dungeon_fixture.h"
#include "dungeon/skills/skills.h"
#include "dungeon/records/screen_effects.h"
#include "dungeon/skills/floor_skills.h"
#include "dungeon/records/passive_skills.h"
#include "dungeon/hud/dungeon_draw.h"
#include "support/kit_fixture.h"
#include "ui/actions.h"

namespace fs = std::filesystem;

namespace {

// A sheet of n cells, each w by h pixels, laid out perRow to a row: the skill icons are 30 cells
// at 10 a row, so three rows.
struct Strip {
  const char* path;
  int n, perRow, w, h;
};
// Image numbers for tileColour, by strip.
enum { ICONS, CURSOR, STATUS, COMPASS, CHESTS, HEAL, HEAL_MAX, SPARKLE, ARMOR, FLOAT, TIME, TIME_FX, SPEED, MARK1,
       MARK2, BREAK, CRUMBLE, SECRET, SHINE, NEEDLE, THROWS, DASH, CAST, BOMB_SET, RING, ROSE, LINK, HEAD, BOMB, BLADE,
       // The order has to match the rows of STRIP, and STRIPS stays last because it serves as
       // their count.
       FIRE_U, FIRE_R, FIRE_D, FIRE_L, ICE_U, ICE_R, ICE_D, ICE_L, FIRE_FX_U, FIRE_FX_R, FIRE_FX_D, FIRE_FX_L,
       ICE_FX_U, ICE_FX_R, ICE_FX_D, ICE_FX_L, NAMES, STRIPS };
// Indexed by the enum above. SetUp passes the same index to writeTilePng as the image number,
// which is how tileColour(HEAL, 7) names cell 7 of the heal strip. A row out of order would give a
// strip another one's colours, and a row too few would leave a null path at the end.
const Strip STRIP[STRIPS] = {
    {"resource//c_skill.png", 30, 10, 24, 24},        {"resource//d_menu_cursor.png", 1, 1, 30, 30},
    {"resource//d_status_icon.png", 5, 5, 16, 16},    {"resource//compass.png", 4, 4, 64, 64},
    {"resource//d_treasureSearch.png", 10, 1, 58, 51}, {"resource//d_lifeHeal.png", 18, 6, 36, 48},
    {"resource//d_lifeHealMax.png", 12, 4, 36, 48},   {"resource//d_HealEfect.png", 8, 4, 36, 48},
    {"resource//d_superArmor.png", 12, 4, 36, 48},    {"resource//d_floatEvasion.png", 7, 7, 36, 48},
    {"resource//d_timeMagic.png", 21, 7, 40, 48},     {"resource//d_timeMagicEffect.png", 9, 9, 53, 85},
    {"resource//d_speedUp.png", 18, 6, 48, 70},       {"resource//d_mark_1.png", 15, 5, 36, 48},
    {"resource//d_mark_2.png", 15, 5, 36, 48},        {"resource//d_blockBreak.png", 20, 5, 36, 48},
    {"resource//d_blockbreak_block.png", 20, 4, 96, 96}, {"resource//d_secret.png", 8, 8, 48, 41},
    {"resource//d_shine.png", 3, 3, 53, 44},          {"resource//d_hariRelease.png", 20, 5, 36, 48},
    {"resource//d_throws.png", 28, 7, 45, 48},        {"resource//d_dash.png", 28, 7, 36, 48},
    {"resource//d_charFireBulett.png", 40, 10, 45, 42}, {"resource//d_timeBombSet.png", 5, 5, 36, 48},
    {"resource//d_perverseness.png", 6, 6, 91, 91},   {"resource//Rose.png", 4, 4, 19, 19},
    {"resource//fuck.png", 1, 1, 10, 10},             {"resource//fuckAhead.png", 8, 4, 25, 25},
    {"resource//g_timeBomb.png", 8, 4, 96, 96},       {"resource//d_strBlade.png", 4, 4, 50, 50},
    {"resource//d_FireBulett_u.png", 4, 4, 48, 48},   {"resource//d_FireBulett_r.png", 4, 4, 48, 48},
    {"resource//d_FireBulett_d.png", 4, 4, 48, 48},   {"resource//d_FireBulett_l.png", 4, 4, 48, 48},
    {"resource//d_IceBulett_u.png", 4, 4, 48, 48},    {"resource//d_IceBulett_r.png", 4, 4, 48, 48},
    {"resource//d_IceBulett_d.png", 4, 4, 48, 48},    {"resource//d_IceBulett_l.png", 4, 4, 48, 48},
    {"resource//d_FireBulettEffect_u.png", 6, 6, 48, 75}, {"resource//d_FireBulettEffect_r.png", 6, 6, 76, 48},
    {"resource//d_FireBulettEffect_d.png", 6, 6, 48, 75}, {"resource//d_FireBulettEffect_l.png", 6, 6, 76, 48},
    {"resource//d_IceBulettEffect_u.png", 6, 6, 48, 75},  {"resource//d_IceBulettEffect_r.png", 6, 6, 76, 48},
    {"resource//d_IceBulettEffect_d.png", 6, 6, 48, 75},  {"resource//d_IceBulettEffect_l.png", 6, 6, 76, 48},
    {"resource//t_cha_skill_00.png", 29, 1, 126, 24}, // one name a row
};

// Writes the coloured strips, loads them and puts the skill records into a known state with the
// player at (200, 200). A test then sets the fields it needs and calls draw(), which shows them as
// they are without running any skill update.
class SkillBar : public KitTest {
protected:
  void SetUp() override {
    KitTest::SetUp();
    for (int i = 0; i < STRIPS; i++)
      writeTilePng(STRIP[i].path, i, STRIP[i].n, STRIP[i].perRow, STRIP[i].w, STRIP[i].h);
    // Has to follow the loop above, which writes the files it loads.
    loadSkillImages();
    expedition = ExpeditionState{};
    resetPassiveSkills();
    skillState = SkillState{};
    clearSkillEffects();
    // Set after the assignment of SkillState{}, which replaces the whole struct and the cursor
    // with it.
    skillState.skillCursorX = 361;
    skillState.skillCursorY = 2;
    // Empty slots need NO_SKILL and not zero, because 0 is a skill id of its own; the parties
    // below begin with it.
    std::fill(std::begin(skillList.ids), std::end(skillList.ids), NO_SKILL);
    player = PlayerState{};
    // The expected positions of the poses below are worked out from this point.
    player.x = 200;
    player.y = 200;
  }
  // The passive skills are globals and would otherwise stay on for whichever test runs next.
  void TearDown() override {
    resetPassiveSkills();
    KitTest::TearDown();
  }
  // Only the skill layer is drawn on a cleared screen, so a pixel that reads 0 was covered by
  // nothing.
  void draw() {
    clearScreen();
    drawSkillLayer();
  }
};

} // namespace

TEST_F(SkillBar, FullPartyShowsEveryIconTheCursorStatusCompassAndCounter) {
  // An id's icon is cell id + 1 of the strip: id 0 shows cell 1 and id 18 shows cell 19.
  const int32_t party[SKILL_LIST_SIZE] = {0, 2, 3, 4, 9, 10, 12, 13, 14, 15, 16, 18};
  // Slot i has its 24-pixel icon at x = 364 + 28 * i. Slot 9 covers 616 to 639, the last column of
  // the screen, and slot 10 would start at 644.
  for (int i = 0; i < SKILL_LIST_SIZE; i++) skillList.ids[i] = party[i];
  skillList.lastActiveIndex = 11;
  skillState.selectedSkill = 3;
  // Placed by hand to match selectedSkill, since draw() does not move the cursor.
  skillState.skillCursorX = 361 + 28 * 3;
  skillState.speedUp.running = skillState.stealth.running = 1;
  // This index and the three below equal their strips' cell counts (18, 8, 12 and 21), one past
  // the last cell. The skills are therefore beyond their poses but still on, which is when the
  // status icons are wanted.
  skillState.speedUp.index = 18;
  skillState.stealth.index = 8;
  skillState.armorRunning = 1;
  skillState.armor.index = 12;
  skillState.timeStopped = 1;
  skillState.timeStop.index = 21;
  passive.compassOn = passive.treasureSearchOn = 1;
  compass.direction = DIR_LEFT;
  // 14 chests less 2 found leaves 12, while the strip's ten cells stop at 9.
  treasureSearch.chestCount = 14; // more than the strip counts
  treasureSearch.chestsFound = 2;
  draw();
  screenshot("skill_bar_full_party.png");
  // Ten icons fit on the screen; the eleventh and twelfth fall past its edge.
  for (int i = 0; i < 10; i++)
    if (i != 3) EXPECT_EQ(pixel(364 + 28 * i + 2, 7), tileColour(ICONS, party[i] + 1)) << i;
  // The cursor's 30-pixel cell covers x 445 to 474 and so the whole of slot 3's icon, 448 to 471.
  // That is why the loop above skips slot 3.
  EXPECT_EQ(pixel(361 + 28 * 3 + 1, 3), tileColour(CURSOR, 0));
  // Listed one by one because the spacing is uneven: 19 pixels to the second icon, then 16 each.
  const int statusX[4] = {360, 379, 395, 411};
  for (int k = 0; k < 4; k++) EXPECT_EQ(pixel(statusX[k] + 8, 43), tileColour(STATUS, k)) << k;
  EXPECT_EQ(pixel(569 + 30, 38 + 30), tileColour(COMPASS, DIR_LEFT));
  EXPECT_EQ(pixel(569 + 30, 110 + 25), tileColour(CHESTS, 9)) << "twelve closed chests show as nine";
  // Now 14 - 10 = 4, under the cap, so the count itself picks the cell.
  treasureSearch.chestsFound = 10;
  draw();
  EXPECT_EQ(pixel(569 + 30, 110 + 25), tileColour(CHESTS, 4));

  // Without active skills only the cursor stands at its start.
  std::fill(std::begin(skillList.ids), std::end(skillList.ids), NO_SKILL);
  skillList.ids[0] = 20;
  skillList.lastActiveIndex = 0;
  // Clears the selection and the running skills in one go, but the cursor too, which has to be put
  // back afterwards.
  skillState = SkillState{};
  skillState.skillCursorX = 361;
  skillState.skillCursorY = 2;
  passive.compassOn = passive.treasureSearchOn = 0;
  draw();
  // x = 390 is the last column of the cursor's cell (361 to 390) and lies beyond the icon's 364 to
  // 387, so the cursor shows there whatever the icon does.
  EXPECT_EQ(pixel(364 + 2 + 24, 7), tileColour(CURSOR, 0));
  // The middle of slot 1's icon place, 392 to 415, which has to stay blank.
  EXPECT_EQ(pixel(392 + 12, 7), 0u);
}

// Each case switches on one skill with a chosen cell and looks for that cell's colour next to the
// player.
TEST_F(SkillBar, EachPoseAndEffectDrawsItsFrameWhereItBelongs) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas can capture nothing and set the global records
    // directly.
    void (*set)();
    // dx and dy are the strip's offset from the player; the time stop effect's -5, -10 puts its
    // corner at (195, 190).
    int strip, frame, dx, dy;
  } cases[] = {
      {"heal", [] { skillState.heal.running = 1, skillState.heal.image = 7; }, HEAL, 7, 0, 0},
      {"full_heal", [] { skillState.fullHeal.running = 1, skillState.fullHeal.image = 5; }, HEAL_MAX, 5, -2, 0},
      {"sparkle", [] { skillState.sparkle = 4; }, SPARKLE, 4, -2, 0},
      {"super_armor", [] { skillState.armorRunning = 1, skillState.armor.image = 9; }, ARMOR, 9, -2, 0},
      {"escape", [] { skillState.escapeActive = 1, skillState.escape.image = 6; }, FLOAT, 6, 0, 0},
      {"time_stop", [] { skillState.timeStopped = 1, skillState.timeStop.image = 13; }, TIME, 13, 2, 0},
      {"time_stop_effect",
       [] { skillState.timeStopped = 1, skillState.timeStop.index = 12, skillState.timeStopEffect.image = 3; },
       TIME_FX, 3, -5, -10},
      {"speed_up", [] { skillState.speedUp.running = 1, skillState.speedUp.image = 11; }, SPEED, 11, -8, -7},
      {"mark", [] { skillState.mark.running = 1, skillState.mark.image = 8; }, MARK1, 8, 0, 0},
      {"mark_2", [] { skillState.mark.running = 1, skillState.markVariant = 1, skillState.mark.image = 2; }, MARK2, 2,
       0, 0},
      {"wall_break", [] { skillState.wallBreak.running = 1, skillState.wallBreak.image = 13; }, BREAK, 13, 0, 0},
      {"crumble",
       [] {
         // The kind picks a row of four cells and the frame a cell in it: 3 * 4 + 2 = 14. Both
         // flags are set, as the crumbling belongs to a wall break under way.
         skillState.wallBreak.running = skillState.crumbling = 1;
         skillState.crumbleKind = 3, skillState.crumbleFrame = 2;
       },
       CRUMBLE, 14, -32, -32},
      {"stealth", [] { skillState.stealth.running = 1, skillState.stealth.image = 5; }, SECRET, 5, -13, 5},
      {"light", [] { skillState.light.running = 1, skillState.light.image = 2; }, SHINE, 2, 0, 0},
      {"needle_release", [] { skillState.needle.running = 1, skillState.needle.image = 17; }, NEEDLE, 17, 0, 0},
  };
  for (const Case& c : cases) {
    // Without this, the running flags of earlier cases would go on drawing over the later ones.
    skillState = SkillState{};
    c.set();
    draw();
    screenshot(std::string("skill_pose_") + c.name + ".png");
    // One pixel inside the expected corner. A sprite two or more pixels too far right or down
    // misses it, and a wrong cell has another colour, so one probe checks both place and frame.
    EXPECT_EQ(pixel(200 + c.dx + 1, 200 + c.dy + 1), tileColour(c.strip, c.frame)) << c.name;
  }
  // The light's pose goes once its flash has started.
  skillState = SkillState{};
  // Much the table's light case again, which does draw; the active flash is what has to hide the
  // pose.
  skillState.light.running = 1;
  whiteFlash.active = 1;
  draw();
  EXPECT_EQ(pixel(201, 201), 0u);
}

// Unlike the poses above, these sprites can lie away from the player, so the cases give x and y on
// the screen rather than offsets.
TEST_F(SkillBar, EachFloorSkillSpriteDrawsItsFrameWhereItBelongs) {
  // The player stands at (200, 200).
  struct Case {
    const char* name;
    // Set before the case's own function runs. It picks the strip for the shots and muzzle
    // flashes, and the cell for the rose and the chain's head.
    int facing;
    void (*set)();
    int strip, frame, x, y;
  } cases[] = {
      {"fire_burst", DIR_DOWN, [] { skillState.fireBurstRunning = 1, burst.burstIndex = 3; }, RING, 3, 172, 184},
      {"blade_rush", DIR_DOWN, [] { skillState.rushRunning = 1; }, BLADE, 2, 192, 198},
      {"chain_pose", DIR_RIGHT, [] { skillState.chainRunning = 1, chain.poseImage = 9; }, THROWS, 9, 200, 200},
      {"chain_link",
       DIR_RIGHT,
       [] {
         // Places the chain's parts 12 pixels apart from x = 300. The link looked for is j = 1, at
         // 312.
         skillState.chainRunning = 1;
         for (int j = 0; j <= CHAIN_HEAD; j++) chain.chainX[j] = 300 + 12 * j, chain.chainY[j] = 220;
       },
       LINK, 0, 312, 220},
      {"chain_head",
       DIR_RIGHT,
       [] {
         // The same chain, now probed at its head: 300 + 12 * CHAIN_HEAD has to come to 360, so
         // CHAIN_HEAD is 5 here.
         skillState.chainRunning = 1;
         for (int j = 0; j <= CHAIN_HEAD; j++) chain.chainX[j] = 300 + 12 * j, chain.chainY[j] = 220;
       },
       HEAD, 1, 360, 220},
      {"chain_head_carrying",
       DIR_UP,
       [] {
         // A load moves the head to the strip's second row of four: cell 4 facing up, where the
         // empty head facing right above is cell 1.
         skillState.chainRunning = 1, chain.chainCarrying = 1;
         chain.chainX[CHAIN_HEAD] = 100, chain.chainY[CHAIN_HEAD] = 100;
       },
       HEAD, 4, 100, 100},
      {"rose_pose", DIR_DOWN, [] { skillState.roseRunning = 1, shots.rosePoseImage = 16; }, THROWS, 16, 200, 200},
      {"rose",
       DIR_LEFT,
       [] {
         // A rose in flight is drawn at its own position, not the player's, and the facing picks
         // its cell.
         skillState.roseRunning = 1, shots.roseThrown = shots.roseFlying = 1;
         shots.rose.x = 300, shots.rose.y = 100;
       },
       ROSE, 3, 300, 100},
      {"shot_pose",
       DIR_DOWN,
       [] { skillState.fireShotRunning = shots.shotWindup = 1, shots.index = 8, shots.poseImage = 23; },
       CAST, 23, 194, 206},
      {"fire_muzzle",
       DIR_RIGHT,
       [] { skillState.fireShotRunning = shots.shotWindup = 1, shots.index = 12, shots.muzzleIndex = 5; },
       FIRE_FX_R, 5, 211, 214},
      {"ice_muzzle",
       DIR_UP,
       [] { skillState.iceShotRunning = shots.shotWindup = 1, shots.index = 11, shots.muzzleIndex = 4; },
       ICE_FX_U, 4, 192, 161},
      {"ice_shot",
       DIR_LEFT,
       [] {
         // Once launched, the shot takes its place and cell from its own record, while the facing
         // still picks the strip.
         skillState.iceShotRunning = shots.launched = 1;
         shots.ice.x = 400, shots.ice.y = 300, shots.ice.frame = 2;
       },
       ICE_L, 2, 400, 300},
      {"fire_shot",
       DIR_DOWN,
       [] {
         skillState.fireShotRunning = shots.launched = 1;
         shots.fire.x = 100, shots.fire.y = 300, shots.fire.frame = 1;
       },
       FIRE_D, 1, 100, 300},
      {"bomb_setting", DIR_DOWN, [] { skillState.bombActive = 1, bomb.image = 3; }, BOMB_SET, 3, 200, 200},
      {"bomb",
       DIR_DOWN,
       [] { skillState.bombActive = bomb.bombArmed = 1, bomb.bombX = 300, bomb.bombY = 300, bomb.image = 6; },
       BOMB, 6, 300, 300},
      {"dash", DIR_RIGHT, [] { skillState.dashRunning = 1, dash.dashImage = 12; }, DASH, 12, 200, 200},
  };
  for (const Case& c : cases) {
    skillState = SkillState{};
    // The cases also write to burst, chain, shots, bomb and dash, which lie outside skillState, so
    // both resets are needed.
    clearSkillEffects();
    player.facing = c.facing;
    c.set();
    draw();
    screenshot(std::string("skill_sprite_") + c.name + ".png");
    EXPECT_EQ(pixel(c.x + 1, c.y + 1), tileColour(c.strip, c.frame)) << c.name;
  }
  // A wind-up past its end draws no pose; a muzzle only from step 11.
  skillState = SkillState{};
  clearSkillEffects();
  player.facing = DIR_RIGHT;
  skillState.fireShotRunning = 1;
  shots.shotWindup = 1;
  // One step short of the muzzle flash. The probe (212, 215) is where the table's fire_muzzle case
  // finds the flash, and it also lies inside the pose's cell, which starts at (194, 206). The
  // colour there tells which of the two is on top.
  shots.index = 10;
  draw();
  EXPECT_EQ(pixel(212, 215), tileColour(CAST, 0)) << "the pose, no muzzle over it";
  // The shot is still running, but with neither wind-up nor skillPose set nothing may be drawn.
  // The next check sets skillPose and expects the pose at the same pixel.
  shots.shotWindup = 0;
  draw();
  EXPECT_EQ(pixel(212, 215), 0u);
  // While the shot or the rose still holds the player, their last pose stays
  // (the player's own sprite is not drawn then).
  skillState.skillPose = 1;
  shots.poseImage = 17;
  draw();
  EXPECT_EQ(pixel(212, 215), tileColour(CAST, 17)) << "the shot flies, the shooter stands";
  skillState = SkillState{};
  clearSkillEffects();
  skillState.roseRunning = skillState.skillPose = 1;
  shots.roseThrown = shots.roseFlying = 1;
  shots.rosePoseImage = 10;
  // Far from the player, so the probe at (201, 201) can only meet the thrower's pose.
  shots.rose.x = 500, shots.rose.y = 100;
  draw();
  EXPECT_EQ(pixel(201, 201), tileColour(THROWS, 10)) << "the rose flies, the thrower stands";
}

// Choosing another skill names it for a moment under the bar, below its
// icon, and the name goes again by itself.
TEST_F(SkillBar, ANewlySelectedSkillIsNamedBrieflyUnderItsIcon) {
  // Slots 0 to 2, with icons at x 364, 392 and 420.
  const int32_t party[3] = {0, 9, 14};
  for (int i = 0; i < 3; i++) skillList.ids[i] = party[i];
  skillList.lastActiveIndex = 2;
  // The steps below press keys through keyBindings, so the bindings have to be filled first.
  setDefaultKeyBindings();
  draw();
  // Relies on the compass being off, since its 64-pixel cell at (569, 38) would reach into this
  // area.
  for (int y = 56; y < 90; y++)
    for (int x = 356; x < 640; x++) ASSERT_EQ(pixel(x, y), 0u) << "a name shows before any choice, at " << x << ", " << y;
  // A key to press and the slot it should lead to, starting from slot 0: on to 1, on to 2, back to
  // 1.
  struct Step {
    KeyAction key;
    int32_t selected;
  } steps[] = {{KEY_NEXT_SKILL, 1}, {KEY_NEXT_SKILL, 2}, {KEY_PREVIOUS_SKILL, 1}};
  for (const Step& s : steps) {
    // Two steps in a row press the same key; without a released update between them the second
    // press would look like a key still held.
    inputBits = 0;
    updateSkills(); // the key seen released
    inputBits = keyBindings[s.key];
    updateSkills();
    // Stops the test on a wrong slot, as the checks below look up the name and the icon by the
    // expected one.
    ASSERT_EQ(skillState.selectedSkill, s.selected);
    draw();
    screenshot("skill_name_" + std::to_string(s.selected) + ".png");
    // The plate lies under the icon (364 + 28 i), inside the screen.
    const int iconCentre = 364 + 28 * s.selected + 12;
    // Searches the whole row first, so that a missing name and a misplaced one fail with different
    // messages. The names strip is indexed by the id itself, without the icons' + 1.
    bool named = false;
    for (int x = 358; x < 640 && !named; x++) named = pixel(x, 60) == tileColour(NAMES, party[s.selected]);
    EXPECT_TRUE(named) << "the name of skill " << party[s.selected] << " is not shown";
    // Only asks that the plate covers the icon's centre, x 404 for slot 1 and 432 for slot 2. The
    // plate is 126 pixels wide and need not be centred there.
    EXPECT_EQ(pixel(iconCentre, 60), tileColour(NAMES, party[s.selected])) << "the name is not under its icon";
  }
  inputBits = 0;
  // The name's time runs out through updateSkills, not through drawing; 90 updates with no key
  // held have to be enough.
  for (int frame = 0; frame < 90; frame++) updateSkills();
  draw();
  // The last step ended on slot 1, so party[1] is the name that was showing.
  for (int x = 356; x < 640; x++) EXPECT_NE(pixel(x, 60), tileColour(NAMES, party[1])) << "the name stays for good";
  inputBits = 0;
}
