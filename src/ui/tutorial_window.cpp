/*
 * Lays out and draws the tutorial windows: a picture with translated text over it. The window
 * number picks the text, the picture, the font and the layout, so these must stay in step. Key
 * marks are replaced by key names first, then the text is broken into lines by measured width, and
 * drawing walks those lines. An empty line among them stands for the space between paragraphs.
 */
#include "ui/tutorial_window.h"

#include "common/game_state.h"
#include "common/line_break.h"
#include "common/translation.h"
#include "platform/platform.h"
#include "ui/key_hint.h"
#include "ui/key_names.h"
#include "ui/menu_images.h"

namespace {

// English with the key marks of withKeyNames; the titles are in the pictures.
const char* const TEXTS[TUTORIAL_WINDOWS] = {
    N_("This crossing in the fens will become a town, and you will build it.\n"
       "{arrows} move the cursor, {decide} decides, {cancel} goes back.\n"
       "Characters: meet your companions. Party: choose who comes along.\n"
       "Build the town: spend money on land. Options: keys and tutorials.\n"
       "Save and quit: back to the title."),
    N_("Choose Go to a dungeon to set out. The game is saved before you leave.\n"
       "Bring back coins and treasure. After every expedition the money is counted, "
       "and you can buy land around the town.\n"
       "Land raises levels and prices, adds lives, opens town places and new dungeons."),
    N_("{arrows} walk. {decide} looks at, opens or works what you face.\n"
       "{menu} opens the menu with your party, skills and treasures.\n"
       "{prev} and {next} choose a skill, {skill} uses it.\n"
       "Find the stairs down to go deeper. The glowing way out on the first floor takes you home "
       "with everything you found."),
    N_("Coins show their worth: 5, 10, 50, 100 and 500.\n"
       "Coins are paid at the town's price rate. Chests hold treasures, paid at their full worth, "
       "and each is listed in the menu once found."),
    N_("Needle floors always hurt; spike floors hurt only while the spikes are out.\n"
       "Scissors traps catch you: press {decide} again and again to break free.\n"
       "Gears and enemies hurt on touch. Each hit costs a life; with none left, the coins are lost."),
    N_("Speed panels slow you down or speed you up. Jump pads throw you over walls.\n"
       "Catapults fling you the way they point. Slippery floors keep you sliding.\n"
       "Holes drop you to the floor below."),
    N_("Face a switch and press {decide}: it opens or shuts the doors that belong to it.\n"
       "Face a lamp and press {decide} to light it: the floor stays bright for a while.\n"
       "Some floors have a light switch on the ground."),
    N_("Deeper dungeons have a gauge at the left of the screen.\n"
       "It fills as time passes: heat, weariness or power.\n"
       "Face a rest point and press {decide} to empty it again."),
    N_("Move the cursor over the land and press {decide} to buy a block next to land you own.\n"
       "Marked blocks raise levels, raise the price rate, add life pieces, open town places "
       "and open new dungeons. Far blocks cost more.\n"
       "Press {cancel} to leave; the game is saved."),
    N_("The deepest heart of the fens is quiet now.\n"
       "Whatever you brought back is counted one last time.\n"
       "Then the town has one more story to tell."),
    N_("You reached the heart of this dungeon and came back. Well done!"),
    N_("{prev} and {next} choose a skill, {skill} uses it. Uses come back each expedition."),
};

// The pictures' sizes (resources/asset_list.cpp); 10 and 11 are the small
// windows of the dungeon.
bool isSmall(int n) { return n == 10 || n == 11; }
// Widths and heights must match the pictures, since the text width and the place of the close line
// are worked out from them.
int widthOf(int n) { return isSmall(n) ? 262 : 544; }
int heightOf(int n) { return isSmall(n) ? 102 : (n >= 3 && n <= 7) ? 262 : 334; }

// Where the text stands in the picture, as the frames leave room for it.
struct Layout {
  // x and y count from the picture's top-left corner; paragraphGap is the extra space between
  // paragraphs, in pixels.
  int x, y, width, lineHeight, paragraphGap;
};
Layout layoutOf(int n) {
  // The text keeps the same margin on the right as on the left: 262 - 24 = 238 pixels for a small
  // window, 544 - 36 = 508 for a large one.
  return isSmall(n) ? Layout{12, 30, widthOf(n) - 24, 16, 1} : Layout{18, 56, widthOf(n) - 36, 21, 4};
}

const uint32_t INK = colorOf(250, 246, 232);
const char* const CLOSE_LINE = N_("{decide}: close");

// The small windows' font, smaller than the default as in the pictures;
// made again when the kit's fonts were closed.
int smallFont() {
  // Without the game's own font (a run that draws nothing) none is made.
  if (defaultFont <= 0) return defaultFont;
  // Kept between calls, so the font is made once and not on every frame.
  static int font = -1;
  // A width of 0 for "M" shows that the handle no longer stands for an open font.
  if (font < 0 || textWidth(font, "M") == 0) font = createFont("MSゴシック", 12, 3, FONT_ANTIALIASED, 0, 0, 0);
  // When the font cannot be made, the default one stands in, and the next call tries again because
  // font is still negative.
  return font < 0 ? defaultFont : font;
}

std::string toShiftJis(const std::string& utf8) {
  std::string out;
  // Text that cannot be converted is passed on as it came, so a line is not lost altogether.
  if (!convertText("CP932", "UTF-8", utf8, &out)) return utf8;
  return out;
}

int fontOf(int n) { return isSmall(n) ? smallFont() : defaultFont; }

} // namespace

std::vector<std::string> tutorialWindowLines(int n) {
  if (n < 0 || n >= TUTORIAL_WINDOWS) return {};
  // Key names go in before the breaking, because a name can be longer or shorter than its mark and
  // would change where lines end.
  const std::string text = withKeyNames(TEXTS[n]);
  const int font = fontOf(n);
  // Measures the converted text in the font that will draw it, so that a line that fits here also
  // fits on screen.
  const auto width = [font](const std::string& s) { return textWidth(font, toShiftJis(s).c_str()); };
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find('\n', start);
    const std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // The empty line goes between paragraphs only, not before the first: a text of three
    // paragraphs gets two of them, and a text without a line break gets none.
    if (!lines.empty()) lines.push_back("");
    for (const std::string& l : breakIntoLines(paragraph, layoutOf(n).width, width)) lines.push_back(l);
    // No further line break was found, so the paragraph just added was the last one.
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

std::string tutorialCloseLine(int n) {
  // The small windows have no close line, and drawTutorialWindow leaves it out for them too.
  if (n < 0 || n >= TUTORIAL_WINDOWS || isSmall(n)) return "";
  return withKeyNames(CLOSE_LINE);
}

void drawTutorialWindow(int n, int x, int y) {
  if (n < 0 || n >= TUTORIAL_WINDOWS) return;
  drawImage(x, y, tutorialWindows[n], 1);
  const Layout at = layoutOf(n);
  int ty = y + at.y;
  // The lines are worked out afresh on each draw, so changed key names show at once.
  for (const std::string& l : tutorialWindowLines(n)) {
    if (l.empty()) {
      // A paragraph break adds only its gap, 4 pixels in a large window and 1 in a small one, and
      // not a full line height.
      ty += at.paragraphGap;
      continue;
    }
    drawFormattedText(x + at.x, ty, INK, fontOf(n), "%s", toShiftJis(l).c_str());
    ty += at.lineHeight;
  }
  // The hint is placed 16 pixels in from the right edge and 24 up from the bottom: for a 544 x 334
  // picture that is (x + 528, y + 310).
  if (!isSmall(n)) drawKeyHint(x + widthOf(n) - 16, y + heightOf(n) - 24, CLOSE_LINE);
}
