#include "ui/message_window.h"

#include <cstdio>
#include <string>
#include <vector>

#include "audio/sound_bank.h"
#include "common/game_state.h"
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

// Length of the UTF-8 sequence starting with byte c.
size_t sequenceLength(unsigned char c) {
  if (c >= 0xF0) return 4;
  if (c >= 0xE0) return 3;
  if (c >= 0xC0) return 2;
  return 1;
}

// Breaks text at spaces to fit the panel; a word wider than a line (a long
// path, Japanese text) is broken between characters.
std::vector<std::string> wrapLines(const std::string& text, int width) {
  std::vector<std::string> lines;
  std::string line;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\n') {
      lines.push_back(line);
      line.clear();
      ++i;
      continue;
    }
    size_t end = text.find_first_of(" \n", i);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(i, end - i);
    std::string joined = line.empty() ? word : line + " " + word;
    if (widthOf(joined) <= width) {
      line = joined;
    } else {
      if (!line.empty()) lines.push_back(line);
      line.clear();
      for (size_t k = 0; k < word.size();) {
        size_t n = sequenceLength(static_cast<unsigned char>(word[k]));
        std::string more = line + word.substr(k, n);
        if (!line.empty() && widthOf(more) > width) {
          lines.push_back(line);
          line = word.substr(k, n);
        } else {
          line = more;
        }
        k += n;
      }
    }
    i = end < text.size() && text[end] == ' ' ? end + 1 : end;
  }
  if (!line.empty()) lines.push_back(line);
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
  static const char* const LABELS[2] = {"Yes", "No"};
  for (int c = 0; c < 2; ++c) {
    int cx = PANEL_X + PANEL_W / 2 - 110 + 130 * c;
    if (c == cursor) cutBox(cx, ty, cx + 90, ty + CHOICE_H - 4, 2, RIM);
    uint32_t colour = c == cursor ? FILL : INK;
    int tx = cx + (90 - widthOf(LABELS[c])) / 2;
    drawFormattedText(tx, ty + 4, colour, defaultFont, "%s", LABELS[c]);
  }
}

// How a window answers: a plain message, a question, or the quit question
// (No chosen first, Escape pressed again answers Yes).
enum WindowKind { WINDOW_MESSAGE, WINDOW_QUESTION, WINDOW_QUIT };

// The window's loop; returns the choice (0 Yes, 1 No; 0 for a plain message).
int runWindow(const char* text, WindowKind kind) {
  const int choices = kind == WINDOW_MESSAGE ? 0 : 2;
  // What the window says goes to stderr too, for a player without a screen
  // and for the record.
  std::fprintf(stderr, "fennrow: %s%s\n", text ? text : "", choices ? " [Yes/No]" : "");
  if (!playerCanAnswer()) return 1;
  std::vector<std::string> lines = wrapLines(text ? text : "", PANEL_W - 2 * PADDING);
  int cursor = kind == WINDOW_QUIT ? 1 : 0;
  // Keys go by presses made while the window is up: whatever is down on its
  // first frame waits for its release.
  bool firstFrame = true;
  restoreLastFrame();
  int backdrop = makeOffscreen(SCREEN_W, SCREEN_H);
  captureScreen(0, 0, SCREEN_W, SCREEN_H, backdrop);
  int choice = 1;
  bool closed = true;
  while (pumpMessages() == 0) {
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
    drawPanel(lines, choices, cursor);
    presentFrame();
  }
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

void showMessageWindow(const char* text) { runWindow(text, WINDOW_MESSAGE); }

bool askYesNo(const char* text) { return runWindow(text, WINDOW_QUESTION) == 0; }

bool askQuitQuestion(const char* text) { return runWindow(text, WINDOW_QUIT) == 0; }

void showSaveFailure() {
  std::string text = "The game could not be saved: " + lastSaveFailure.reason + ".";
  if (lastSaveFailure.previousKept) text += " Your previous save is kept.";
  showMessageWindow(text.c_str());
}

bool saveGameOrTell() {
  if (writeSaveGame()) return true;
  if (lastSaveFailure.backupNotKept) {
    std::string question = "Your save was not replaced: " + lastSaveFailure.reason +
                           ". Save anyway? Your last save would be replaced with no backup.";
    if (askYesNo(question.c_str())) {
      if (writeSaveGame(SAVE_WITHOUT_BACKUP)) return true;
    } else {
      showMessageWindow("The game was not saved. Your previous save is kept.");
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
