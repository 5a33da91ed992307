/*
 * Runs the result screen as one blocking sequence: fade in, pay newly found treasures one at a
 * time, step through four money pages, wait for decide, fade out. The steps share one Summary
 * record and redraw the whole screen from it on each frame or page, so a change to the record
 * shows up at the next draw. The record has to be reset and the fade level set to 255 before the
 * first step. A step that returns 0 ends the sequence there, and the later ones do not run.
 */
#include "dungeon/screens/expedition_summary.h"

#include <cstdio>

#include "common/game_state.h"
#include "common/translation.h"
#include "audio/sound_bank.h"
#include "dungeon/screens/dungeon_wait.h"
#include "dungeon/records/expedition_state.h"
#include "dungeon/floor/treasure_worth.h"
#include "dungeon/hud/dungeon_draw.h"
#include "dungeon/records/screen_effects.h"
#include "dungeon/records/skill_state.h"
#include "platform/platform.h"
#include "dungeon/records/dungeon_images.h"
#include "ui/actions.h"
#include "save/save_data.h"
#include "ui/menu_images.h"
#include "ui/widgets.h"
#include "ui/quit_window.h"
#include "ui/key_hint.h"

namespace {

constexpr int LIST_SLOTS = 3;
// Marks an empty list row. drawTreasureList skips indices outside 0..TREASURE_KINDS - 1, so this
// works only while TREASURE_KINDS is at most 99.
constexpr int32_t NO_ENTRY = 99;
constexpr int SYMBOL_PLUS = 0;
constexpr int SYMBOL_MARK = 1;
constexpr int DIGITS_LEVEL = 0; // c_num_03
constexpr int DIGITS_SUM = 1;   // c_num_04, 10 x 18
constexpr int SUM_DIGIT_STEP = 10;
constexpr int FADE_STEP = 3;
// A page holds for a second, half a second while decide is held.
constexpr int PAGE_MS = 1000;
constexpr int PAGE_MS_HURRIED = 500;

struct Summary {
  int32_t listed[LIST_SLOTS];
  // Worth of the treasures paid in this run, including those already cleared from the list.
  int32_t treasureTotal;
  int32_t money;     // floor money at the price rate
  int page;          // money pages shown so far (0..4)
};
Summary summary;

void drawNumber(int32_t value, int32_t endX, int32_t y) {
  drawNumberRight(value, endX, y, digitStrips[DIGITS_SUM], SUM_DIGIT_STEP);
}

void drawScreen() {
  drawImage(0, 0, titleBackgroundImage, 0);
  drawImage(66, 81, resultWindowImage, 1);
  drawKeyHint(556, 371, N_("{decide}: next"));
  drawImage(366, 267, resultLabelImages[0], 1);
  drawImage(366, 323, resultLabelImages[1], 1);
  drawImage(81, 147, characterBannerImages[0], 1);
  // The leader gains the levels too (grantPartyLevels), so the mark stands
  // beside every banner, the leader's included.
  const int gain = expedition.levelBonus + 1;
  auto drawGain = [&](int y) {
    if (skillState.escapeActive) return;
    drawImage(212, y, symbolImages[SYMBOL_PLUS], 1);
    drawImage(234, y, handleAt(digitStrips[DIGITS_LEVEL], gain, 10), 1);
  };
  drawGain(147);
  for (int k = 0; k < 3; k++) {
    const int32_t member = saveData.partySlots[k];
    // The row position comes from k, so an empty slot leaves a gap instead of moving the next
    // member up.
    if (member < 0 || member >= CHARACTER_COUNT) continue;
    drawImage(81, 197 + 50 * k, characterBannerImages[member], 1);
    drawGain(197 + 50 * k);
  }
  drawImage(0, 0, handleAt(summaryHelpFrames, 4, 22), 0);
  drawImage(0, 450, handleAt(summaryHelpFrames, 18, 22), 0);
}

void drawTreasureList() {
  for (int w = 0; w < LIST_SLOTS; w++) {
    const int32_t t = summary.listed[w];
    if (t < 0 || t >= TREASURE_KINDS) continue;
    drawImage(270, 145 + 30 * w, handleAt(itemIcons, t, 40), 1);
    drawImage(310, 145 + 30 * w, handleAt(itemNames, t, TREASURE_KINDS), 1);
    drawNumber(treasureWorth[t], 535, 150 + 30 * w);
    drawImage(546, 150 + 30 * w, symbolImages[SYMBOL_MARK], 1);
  }
}

// The money pages build on each other: floor money and rate, then the
// converted money, then the treasures beside it, then the total.
void drawMoneyPages() {
  if (summary.page >= 1) {
    drawNumber(expedition.expeditionMoney, 333, 267);
    drawImage(344, 267, symbolImages[SYMBOL_MARK], 1);
    // The rate is drawn as two digits: 1.5 gives 15, then 1 and 5. The small addition guards the
    // truncation: a rate stored just below 0.8 gives 7.99... and would show as 0.7 without it.
    const int32_t tenths = static_cast<int32_t>(saveData.priceRate * 10.0 + 1e-6);
    drawImage(425, 267, handleAt(digitStrips[DIGITS_SUM], tenths / 10 % 10, 10), 1);
    drawImage(445, 267, handleAt(digitStrips[DIGITS_SUM], tenths % 10, 10), 1);
  }
  if (summary.page >= 2) {
    drawNumber(summary.money, 535, 267);
    drawImage(546, 267, symbolImages[SYMBOL_MARK], 1);
  }
  if (summary.page >= 3) {
    drawNumber(summary.money, 429, 323);
    drawNumber(summary.treasureTotal, 333, 323);
    drawImage(344, 323, symbolImages[SYMBOL_MARK], 1);
    drawImage(440, 323, symbolImages[SYMBOL_MARK], 1);
  }
  // With 250 floor money at rate 1.5 and 200 in treasures, page 2 shows 375, page 3 sets 200 and
  // 375 side by side, and this page adds their sum, 575.
  if (summary.page >= 4) {
    drawNumber(summary.money + summary.treasureTotal, 535, 323);
    drawImage(546, 323, symbolImages[SYMBOL_MARK], 1);
  }
}

// After a game over, under the party: the coins the lost lives took, which
// the coins row shows as 0.
void drawCoinsLost() {
  if (summary.page < 1 || expedition.coinsLost <= 0) return;
  const std::string line = formatText(tr("Lost with your lives: %s in coins. Chests found are paid."),
                                      {std::to_string(expedition.coinsLost)});
  // The text is passed as an argument, not as the format, so a percent sign in a translation is
  // not read as a placeholder.
  drawFormattedText(81, 352, colorOf(255, 176, 128), defaultFont, "%s", fontText(line).c_str());
}

void drawAll() {
  drawScreen();
  drawTreasureList();
  drawMoneyPages();
  drawCoinsLost();
}

// One page: its sound, shown, then held (shorter while decide is held).
int holdPage() {
  restartSe(SE_COIN);
  presentFrame();
  // Input is read just before the length is chosen. The length is then fixed, so pressing decide
  // during a hold shortens only the pages after it.
  readFrameInput();
  return holdFrame(actionHeld(KEY_DECIDE) ? PAGE_MS_HURRIED : PAGE_MS);
}

int fadeInScreen() {
  for (;;) {
    if (pumpMessages() != 0) return 0;
    clearScreen();
    drawAll();
    screenFade.level -= FADE_STEP;
    bool done = false;
    // The test is for below zero, so from 255 the level reaches 0 on the 85th frame and the loop
    // ends on the 86th, which is still presented.
    if (screenFade.level < 0) {
      screenFade.level = 0;
      screenFade.done = 1;
      done = true;
    }
    drawFadeOverlay();
    if (endingRequested) tutorialPopup(9);
    presentFrame();
    if (done) return 1;
  }
}

// Gives each found but unpaid treasure a page of its own while the list fills up. With five of
// them the list shows 1, 2, 3, then is cleared and shows 1, 2 again; the last group stays visible
// beside the money pages. The total keeps counting across groups.
int payTreasures() {
  int next = 0;
  for (int i = 0; i < TREASURE_KINDS; i++) {
    if (saveData.treasureFound[i] != 1 || saveData.treasurePaid[i] != 0) continue;
    if (next == LIST_SLOTS) {
      for (int32_t& t : summary.listed) t = NO_ENTRY;
      next = 0;
    }
    summary.treasureTotal += treasureWorth[i];
    summary.listed[next++] = i;
    saveData.treasurePaid[i] = 1;
    if (pumpMessages() != 0) return 0;
    clearScreen();
    drawAll();
    if (!holdPage()) return 0;
  }
  return 1;
}

int showMoneyPages() {
  summary.money = moneyAtPriceRate(expedition.expeditionMoney, saveData.priceRate);
  for (int page = 1; page <= 4; page++) {
    summary.page = page;
    // The money is credited once, on the last page and before the window is asked, so closing the
    // window during this page keeps it.
    if (page == 4) saveData.money += summary.money + summary.treasureTotal;
    if (pumpMessages() != 0) return 0;
    clearScreen();
    drawAll();
    if (!holdPage()) return 0;
  }
  return 1;
}

// Waits for decide to be pressed and released, keeping the result music.
int waitForConfirmation() {
  bool pressed = false;
  for (;;) {
    if (pumpMessages() != 0) return 0;
    readFrameInput();
    // Leaves the same way as a closed window: the caller skips the fade out and the bonus points.
    if (escapeEnds()) return 0;
    pollMusic(MUSIC_LAND);
    const bool decide = actionHeld(KEY_DECIDE) != 0;
    // Decide still held from hurrying the pages counts as the press, so letting it go ends the
    // wait.
    if (decide) pressed = true;
    else if (pressed) return 1;
    clearScreen();
    drawAll();
    presentFrame();
  }
}

int fadeOutScreen() {
  // Relies on the level 0 that fadeInScreen leaves behind; from there 85 steps of 3 reach 255.
  while (screenFade.level < 255) {
    if (pumpMessages() != 0) return 0;
    clearScreen();
    drawAll();
    screenFade.level += FADE_STEP;
    if (screenFade.level > 255) {
      screenFade.level = 255;
      screenFade.done = 1;
    }
    drawFadeOverlay();
    presentFrame();
  }
  return 1;
}

} // namespace

// 333 at rate 1.5 is 499.5 and gives 499. The product must fit an int32_t, as the conversion is
// undefined beyond that.
int32_t moneyAtPriceRate(int32_t money, double rate) { return static_cast<int32_t>(money * rate); }

int runExpeditionSummary() {
  pollMusic(MUSIC_LAND);
  // At zero life the shared fades move by 3 a frame, the summary's pace.
  life = 0;
  summary = Summary{};
  // Summary{} sets the slots to 0, which is a valid treasure index; without this the list would
  // open with treasure 0 in all three rows.
  for (int32_t& t : summary.listed) t = NO_ENTRY;
  screenFade.level = 255;
  if (!fadeInScreen()) return 0;
  restartSe(SE_COIN);
  if (!payTreasures()) return 0;
  if (!showMoneyPages()) return 0;
  if (!waitForConfirmation()) return 0;
  playUiSound(seDecide);
  if (!fadeOutScreen()) return 0;
  // Reached only when the screen ran to its end. Index 0, whose banner heads the party, gets no
  // points here.
  for (int c = 1; c < CHARACTER_COUNT; c++) saveData.characters[c].bonusPoints += randomUpTo(1);
  return 1;
}

// Leaves the list slots at 0, not NO_ENTRY; runExpeditionSummary fills them before it draws.
void resetExpeditionSummary() { summary = Summary{}; }
