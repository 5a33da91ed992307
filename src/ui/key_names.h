// The keys as the player knows them: every text that names a key names the
// one bound now, or the pad's button when the last input came from a pad.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The name of the key (or pad button) that raises the action (KeyAction):
// the first control bound to any bit of its mask. "?" when none is.
std::string actionKeyName(int action);
// The same for one input bit (a direction or a button).
std::string bitKeyName(int32_t bit);
// The control that name is of (a key's scan code or a pad control); -1 for
// none.
int bitKeyControl(int32_t bit);
// The four directions in a word: "Arrows", "WASD", "D-pad" or the four keys.
std::string directionsName();
// The two vertical directions: "Up/Down", "W/S", ...
std::string upDownName();
// A help text with its keys put in: {decide} {cancel} {skill} {menu} {prev}
// {next} stand for the actions' keys, {arrows} and {updown} for the
// directions.
std::string withKeyNames(const char* text);
// The same text cut into runs for drawing: plain text (control -1) and the
// pad's buttons (a pad control, or PAD_GLYPH_DPAD for the directions), each
// run's text the words withKeyNames puts there. Only the pad's buttons are
// runs of their own; keys stay in the text.
struct KeyRun {
  std::string text;
  int control;
};
std::vector<KeyRun> keyRuns(const char* text);
// Draws runs along a line from (x, y), a pad button as its glyph in the
// family of padKind (a name where it has none); returns the x after them.
int drawKeyRuns(int x, int y, uint32_t colour, const std::vector<KeyRun>& runs, int padKind);
int keyRunsWidth(const std::vector<KeyRun>& runs, int padKind);
// A help strip (640 x 30) at y in the look of the pictured strips, its text
// drawn now from withKeyNames(text); when the last input came from a pad its
// buttons are drawn as glyphs among the words.
// With rightAligned the text ends at the strip's right (the title's, whose
// left holds the version).
void drawHelpStrip(int y, const char* text, int rightAligned = 0);
