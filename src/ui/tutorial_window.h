// The tutorial windows: the pictured frame and title, with the text written
// at run time so that every key it names is the one bound now.
#pragma once

#include <string>
#include <vector>

constexpr int TUTORIAL_WINDOWS = 12;
// Window n's text as shown now: translated, its keys put in (withKeyNames),
// broken into the lines drawn; "" stands between paragraphs.
std::vector<std::string> tutorialWindowLines(int n);
// The close line under the text ("Z: close"); "" for the small windows,
// which have none.
std::string tutorialCloseLine(int n);
// Window n (0..11) with its top left at (x, y): the picture, then its text.
void drawTutorialWindow(int n, int x, int y);
