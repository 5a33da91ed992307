// The keys as the player knows them: every text that names a key names the
// one bound now, or the pad's button when the last input came from a pad.
#pragma once

#include <cstdint>
#include <string>

// The name of the key (or pad button) that raises the action (KeyAction):
// the first control bound to any bit of its mask. "?" when none is.
std::string actionKeyName(int action);
// The same for one input bit (a direction or a button).
std::string bitKeyName(int32_t bit);
// The four directions in a word: "Arrows", "WASD", "D-pad" or the four keys.
std::string directionsName();
// The two vertical directions: "Up/Down", "W/S", ...
std::string upDownName();
// A help text with its keys put in: {decide} {cancel} {skill} {menu} {prev}
// {next} stand for the actions' keys, {arrows} and {updown} for the
// directions.
std::string withKeyNames(const char* text);
// A help strip (640 x 30) at y in the look of the pictured strips, its text
// drawn now from withKeyNames(text).
// With rightAligned the text ends at the strip's right (the title's, whose
// left holds the version).
void drawHelpStrip(int y, const char* text, int rightAligned = 0);
