// The conversation player: plays one block of the loaded script with
// portraits, a speaker name and text pages typed out byte by byte.
#include <cstring>

#include "audio/sound_bank.h"
#include "common/game_state.h"
#include "platform/platform.h"
#include "save/key_bindings.h"
#include "script/conversation.h"
#include "script/conversation_player.h"
#include "script/dungeon_backdrop.h"
#include "script/page_text.h"
#include "script/portraits.h"
#include "script/script_file.h"
#include "ui/actions.h"
#include "ui/player_settings.h"
#include "ui/quit_window.h"

int32_t advanceLatch = 0;
int32_t cancelLatch = 0;
char speakerName[SCRIPT_ROW_SIZE] = "";

namespace {

constexpr int TYPE_MILLIS = 20;
constexpr int CANCEL_SHOW_MILLIS = 100;
constexpr int ROW_X = 76, ROW_Y = 370, ROW_STEP = 22;

PageRows page;

bool advanceHeld() { return actionHeld(KEY_DECIDE) || actionHeld(KEY_PREVIOUS_SKILL) || actionHeld(KEY_NEXT_SKILL); }
bool cancelHeld() { return actionHeld(KEY_CANCEL) != 0; }

// The settled frame with rows 0..lastRow, presented.
void presentPage(int mode, int lastRow) {
  clearScreen();
  drawSettledConversation(mode); // the name on its plate with the window
  drawPageRows(lastRow, &page);
  presentFrame();
}

int lastRowOf(const PageTyping& t) { return t.row < PAGE_ROWS ? t.row : PAGE_ROWS - 1; }

// Waits for a key without drawing; the last presented frame stays on screen.
void waitForAdvance() {
  escapeQuitsWindow = 1;
  for (;;) {
    if (endingRequested)
      pollMusic(MUSIC_ENDING);
    else
      runDungeonBackdropMusic();
    readFrameInput();
    if (pumpMessages() == -1 || escapeEnds()) endProcess(1);
    if ((advanceHeld() && !advanceLatch) || cancelHeld()) break;
    // Any of the advance keys still held keeps the latch, so a press that
    // completed the page never also turns it.
    if (!advanceHeld()) advanceLatch = 0;
    sleepMillis(1);
  }
  escapeQuitsWindow = 0;
  if (advanceHeld()) advanceLatch = 1;
  if (cancelHeld()) cancelLatch = 1;
  rememberPortraits();
}

} // namespace

void drawPageRows(int lastRow, const PageRows* rows) {
  for (int i = 0; i <= lastRow && i < PAGE_ROWS; ++i)
    drawFormattedText(ROW_X, ROW_Y + ROW_STEP * i, colorOf(255, 255, 255), defaultFont, "%s", rows->rows[i]);
}

void showPage(const char* text, int mode) {
  if (!advanceHeld()) advanceLatch = 0;
  PageTyping t;
  clearPage(&page, &t);
  int undrawn = 0;
  bool drawn = false;
  bool typing = text[0] != '\n' && text[0] != '\0';
  int slowReads = 0;
  while (typing && t.row < PAGE_ROWS && pumpMessages() == 0) {
    readFrameInput();
    if (!advanceHeld()) advanceLatch = 0;
    if ((advanceHeld() && !advanceLatch) || cancelHeld()) {
      advanceLatch = 1;
      cancelLatch = 1;
      while (typeNextByte(&page, &t, text) != PAGE_DONE) {
      }
      presentPage(mode, lastRowOf(t));
      if (cancelHeld()) waitMillis(CANCEL_SHOW_MILLIS);
      drawn = true;
      undrawn = 0;
      break;
    }
    cancelLatch = 0;
    if (playerSettings.textSpeed == TEXT_INSTANT) {
      while (typeNextByte(&page, &t, text) != PAGE_DONE) {
      }
      presentPage(mode, lastRowOf(t));
      drawn = true;
      undrawn = 0;
      break;
    }
    // Slow types on every second read only; the reads between still see the
    // advance keys.
    if (textReadsPerByte() > 1 && ++slowReads % textReadsPerByte() != 0) {
      waitMillis(TYPE_MILLIS);
      continue;
    }
    PageStep step = PAGE_BYTE_STORED;
    bool pageEnds = false;
    for (int b = 0; b < textBytesPerRead() && t.row < PAGE_ROWS && !pageEnds; ++b) {
      step = typeNextByte(&page, &t, text);
      if (step == PAGE_DONE) break;
      if (step == PAGE_ROW_ENDED) continue;
      ++undrawn;
      // Two bytes per redraw, and never half a double-byte character; the
      // page's last byte is always shown.
      const char* next = text + t.pos;
      pageEnds = *next == '\n' || *next == '\0';
      if (rowEndsWhole(&page, &t) && (undrawn >= 2 || pageEnds)) {
        presentPage(mode, lastRowOf(t));
        drawn = true;
        undrawn = 0;
      }
    }
    if (step == PAGE_DONE) break;
    if (step == PAGE_ROW_ENDED && !pageEnds) continue;
    waitMillis(TYPE_MILLIS);
    if (pageEnds) break;
  }
  // A page whose text shows nothing still shows its portraits and name.
  if (!drawn || undrawn > 0) presentPage(mode, lastRowOf(t));
  waitForAdvance();
}

void playBlock(int mode) {
  resetPortraits();
  int start = blockStartLine(scriptBlock);
  for (int i = start; start >= 0 && i < scriptBuffer.lineCount; ++i) {
    const char* line = scriptLine(i);
    if (isEmptyScriptLine(line)) break;
    switch (line[0]) {
    case '\0':
      break; // nothing to show
    case '&':
    case '!':
    case '#':
      applyPortraitCommand(line);
      break;
    case '$': {
      // "$>Name": the speaker is the right-hand character.
      speakerOnRight = line[1] == '>';
      const char* name = line + 1 + (speakerOnRight ? 1 : 0);
      size_t n = std::strcspn(name, "\n");
      std::memcpy(speakerName, name, n);
      speakerName[n] = '\0';
      break;
    }
    default:
      showPage(line, mode);
      break;
    }
  }
  runClosingPasses(mode);
  scriptLoaded = 0;
}
