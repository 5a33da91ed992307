// Windows that tell the player what went wrong (a save that failed, a file
// the game cannot use) and wait to be read. Each runs its own loop over the
// last shown picture: pump, read input, draw, present. Texts are UTF-8; a
// plain text is English and shown translated when the catalog has it whole,
// a Telling carries both (common/translation.h).
#pragma once

#include "common/translation.h"

// Each window's text also goes to stderr as one line ("fennrow: ...").
// Waits for decide or cancel, pressed after the window opened.
void showMessageWindow(const char* text);
void showMessageWindow(const Telling& text);
// A question with Yes and No; true for Yes. Cancel answers No.
bool askYesNo(const char* text);
bool askYesNo(const Telling& text);
// A question that answers No by itself after `seconds` (the seconds left
// shown under it): ANSWER_YES, ANSWER_NO (cancel, or the time ran out), or
// ANSWER_NONE when the window closed or Escape ended the game first.
enum Answer { ANSWER_YES = 0, ANSWER_NO = 1, ANSWER_NONE = 2 };
int askYesNoWithin(const Telling& text, int seconds);
// The quit question: No is chosen first, Escape pressed again answers Yes,
// and so does the window manager's close. After No it returns once every key
// is let go, with no key held. True for Yes.
bool askQuitQuestion(const Telling& text);
// "The game could not be saved: <reason>." for the last failed write, with
// "Your previous save is kept." when a good save is still on disk.
void showSaveFailure();
// Saves the game, and when that fails tells the player why; when only the
// backup of a good save could not be kept, asks first whether to save
// without it. True when the game was saved.
bool saveGameOrTell();
// The text on stderr and in a window, then the game ends with status 1.
[[noreturn]] void stopWithMessage(const char* text);
[[noreturn]] void stopWithMessage(const Telling& text);
