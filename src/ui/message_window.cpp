#include "ui/message_window.h"

#include <cstdio>
#include <string>
#include <vector>

#include "audio/sound_bank.h"
#include "common/game_state.h"
#include "common/line_break.h"
#include "common/translation.h"
#include "platform/platform.h"
#include "save/save_game.h"
#include "ui/actions.h"
#include "ui/quit_window.h"

namespace {

// The panel: the frame of the game's own windows (the gold rim, the night
// blue, a shadow below right, corners cut round), wide enough for a path.
constexpr int PANEL_X = 60;
constexpr int PANEL_W = 520;
constexpr int PADDING = 18;
constexpr int LINE_H = 22;
constexpr int MAX_LINES = 12;
constexpr int CHOICE_H = 30;
const uint32_t RIM = colorOf(226, 196, 120), FILL = colorOf(22, 30, 62), INK = colorOf(250, 246, 232);

std::string toShiftJis(const std::string& utf8) {
  std::string out;
  // A character the font's encoding lacks would end the text there; show it
  // as it came rather than nothing.
  if (!convertText("CP932", "UTF-8", utf8, &out)) return utf8;
  return out;
}

int widthOf(const std::string& utf8) { return textWidth(defaultFont, toShiftJis(utf8).c_str()); }

// Breaks text to fit the panel: at spaces, between Japanese characters by
// the line-break rules, and a word wider than a line (a long path) between
// characters.
std::vector<std::string> wrapLines(const std::string& text, int width) {
  if (text.empty()) return {};
  std::vector<std::string> lines = breakIntoLines(text, width, widthOf);
  if (lines.size() > MAX_LINES) lines.resize(MAX_LINES);
  return lines;
}

// A filled box with its corners cut by `cut` pixels, as the windows' round
// corners read at this size.
void cutBox(int x1, int y1, int x2, int y2, int cut, uint32_t colour) {
  for (int k = 0; k <= cut; ++k) drawBox(x1 + cut - k, y1 + k, x2 - cut + k, y2 - k, colour, 1);
}

void drawPanel(const std::vector<std::string>& lines, int choices, int cursor) {
  int h = PADDING * 2 + LINE_H * static_cast<int>(lines.size()) + (choices ? CHOICE_H + 8 : 0);
  int y = (SCREEN_H - h) / 2;
  setBlendMode(BLEND_ALPHA, 128);
  drawBox(0, 0, SCREEN_W, SCREEN_H, colorOf(0, 0, 0), 1);
  setBlendMode(BLEND_ALPHA, 160);
  cutBox(PANEL_X - 1, y, PANEL_X + PANEL_W + 5, y + h + 6, 4, colorOf(0, 0, 0));
  setBlendMode(BLEND_NONE, 255);
  cutBox(PANEL_X - 3, y - 3, PANEL_X + PANEL_W + 3, y + h + 3, 4, RIM);
  cutBox(PANEL_X, y, PANEL_X + PANEL_W, y + h, 3, FILL);
  int ty = y + PADDING;
  for (const std::string& l : lines) {
    drawFormattedText(PANEL_X + PADDING, ty, INK, defaultFont, "%s", toShiftJis(l).c_str());
    ty += LINE_H;
  }
  if (!choices) return;
  ty += 8;
  const char* const LABELS[2] = {tr("Yes"), tr("No")};
  for (int c = 0; c < 2; ++c) {
    int cx = PANEL_X + PANEL_W / 2 - 110 + 130 * c;
    if (c == cursor) cutBox(cx, ty, cx + 90, ty + CHOICE_H - 4, 2, RIM);
    uint32_t colour = c == cursor ? FILL : INK;
    int tx = cx + (90 - widthOf(LABELS[c])) / 2;
    drawFormattedText(tx, ty + 4, colour, defaultFont, "%s", toShiftJis(LABELS[c]).c_str());
  }
}

// How a window answers: a plain message, a question, or the quit question
// (No chosen first, Escape pressed again answers Yes).
enum WindowKind { WINDOW_MESSAGE, WINDOW_QUESTION, WINDOW_QUIT };

// The window's loop; returns the choice (0 Yes, 1 No; 0 for a plain message).
int runWindow(const Telling& text, WindowKind kind, int timeoutFrames = 0, bool* ended = nullptr) {
  const int choices = kind == WINDOW_MESSAGE ? 0 : 2;
  // What the window says goes to stderr too, for a player without a screen
  // and for the record: in English there, whatever the player's language.
  std::fprintf(stderr, "fennrow: %s%s\n", text.english.c_str(), choices ? " [Yes/No]" : "");
  if (!playerCanAnswer()) return 1;
  std::vector<std::string> lines = wrapLines(text.shown, PANEL_W - 2 * PADDING);
  int cursor = kind == WINDOW_QUIT ? 1 : 0;
  // Keys go by presses made while the window is up: whatever is down on its
  // first frame waits for its release.
  bool firstFrame = true;
  restoreLastFrame();
  int backdrop = makeOffscreen(SCREEN_W, SCREEN_H);
  captureScreen(0, 0, SCREEN_W, SCREEN_H, backdrop);
  int choice = 1;
  bool closed = true;
  int framesLeft = timeoutFrames;
  std::vector<std::string> timedLines = lines;
  while (pumpMessages() == 0) {
    if (timeoutFrames > 0) {
      if (--framesLeft < 0) {
        // No answer: the window says No itself.
        closed = false;
        break;
      }
      const int seconds = (framesLeft + 59) / 60;
      timedLines = lines;
      timedLines.push_back(seconds == 1 ? std::string(tr("No in 1 second."))
                                         : formatText(tr("No in %s seconds."), {std::to_string(seconds)}));
    }
    readFrameInput();
    const bool fresh = !firstFrame;
    firstFrame = false;
    if (kind == WINDOW_QUIT) {
      if (fresh && bitsPressed(INPUT_ESCAPE)) {
        playUiSound(seDecide);
        choice = 0;
        closed = false;
        break;
      }
    } else if (escapeEnds()) {
      // Escape is left for the loop outside, which ends the game.
      if (ended) *ended = true;
      closed = false;
      break;
    }
    int side = inputBits & (INPUT_LEFT | INPUT_RIGHT);
    if (choices && fresh && bitsPressed(INPUT_LEFT | INPUT_RIGHT)) {
      cursor = (side & INPUT_LEFT) ? 0 : 1;
      playUiSound(seCursor);
    }
    if (fresh && actionPressed(KEY_DECIDE)) {
      playUiSound(seDecide);
      choice = cursor;
      closed = false;
      break;
    }
    if (fresh && actionPressed(KEY_CANCEL)) {
      playUiSound(seCancel);
      closed = false;
      break;
    }
    clearScreen();
    drawImage(0, 0, backdrop, 0);
    drawPanel(timeoutFrames > 0 ? timedLines : lines, choices, cursor);
    presentFrame();
  }
  if (closed && ended) *ended = true;
  // The window manager's close during the quit question ends the game as
  // it does everywhere.
  if (kind == WINDOW_QUIT && closed) choice = 0;
  if (kind == WINDOW_QUIT && choice == 1) {
    // No: the game goes on from a frame with no key held, so the key that
    // answered cannot also act on the screen below.
    clearScreen();
    drawImage(0, 0, backdrop, 0);
    presentFrame();
    while (inputBits != 0 && pumpMessages() == 0) {
      readFrameInput();
      clearScreen();
      drawImage(0, 0, backdrop, 0);
      presentFrame();
    }
    inputBits = inputBitsBefore = inputPressed = 0;
  }
  // What was on screen before goes back, for the frame that follows.
  clearScreen();
  drawImage(0, 0, backdrop, 0);
  deleteImage(backdrop);
  return choice;
}

} // namespace

namespace {

Telling whole(const char* text) {
  const char* english = text ? text : "";
  return Telling{english, tr(english)};
}

} // namespace

void showMessageWindow(const char* text) { runWindow(whole(text), WINDOW_MESSAGE); }
void showMessageWindow(const Telling& text) { runWindow(text, WINDOW_MESSAGE); }

bool askYesNo(const char* text) { return runWindow(whole(text), WINDOW_QUESTION) == 0; }
bool askYesNo(const Telling& text) { return runWindow(text, WINDOW_QUESTION) == 0; }

bool askQuitQuestion(const Telling& text) { return runWindow(text, WINDOW_QUIT) == 0; }

int askYesNoWithin(const Telling& text, int seconds) {
  if (!playerCanAnswer()) return ANSWER_NONE;
  bool ended = false;
  const int choice = runWindow(text, WINDOW_QUESTION, seconds * 60, &ended);
  return ended ? ANSWER_NONE : choice == 0 ? ANSWER_YES : ANSWER_NO;
}

void showSaveFailure() {
  showMessageWindow(lastSaveFailure.previousKept
                        ? tell("The game could not be saved: %s. Your previous save is kept.", {lastSaveFailure.reason})
                        : tell("The game could not be saved: %s.", {lastSaveFailure.reason}));
}

bool saveGameOrTell() {
  if (writeSaveGame()) return true;
  if (lastSaveFailure.backupNotKept) {
    const Telling question =
        tell("Your save was not replaced: %s. Save anyway? Your last save would be replaced with no backup.",
             {lastSaveFailure.reason});
    if (askYesNo(question)) {
      if (writeSaveGame(SAVE_WITHOUT_BACKUP)) return true;
    } else {
      showMessageWindow(N_("The game was not saved. Your previous save is kept."));
      return false;
    }
  }
  showSaveFailure();
  return false;
}

void stopWithMessage(const char* text) {
  showMessageWindow(text);
  endProcess(1);
}

void stopWithMessage(const Telling& text) {
  showMessageWindow(text);
  endProcess(1);
}
