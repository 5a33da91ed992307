#include "ui/key_hint.h"

#include <string>

#include "common/game_state.h"
#include "platform/platform.h"
#include "ui/key_names.h"

namespace {

// The pictures' hints are 12 pixels high, smaller than the default font; the
// font is made again when the kit's fonts were closed (a new window).
int hintFont() {
  // Without the game's own font (a run that draws nothing) none is made.
  if (defaultFont <= 0) return defaultFont;
  static int font = -1;
  if (font < 0 || textWidth(font, "M") == 0) font = createFont("MSゴシック", 12, 3, FONT_ANTIALIASED, 0, 0, 0);
  return font < 0 ? defaultFont : font;
}

} // namespace

void drawKeyHint(int rightX, int y, const char* text) {
  const std::string english = withKeyNames(text);
  std::string shown;
  // Key names are plain ASCII; the text goes to the kit as Shift-JIS.
  if (!convertText("CP932", "UTF-8", english, &shown)) shown = english;
  const int font = hintFont();
  drawFormattedText(rightX - textWidth(font, shown.c_str()), y, colorOf(176, 186, 210), font, "%s", shown.c_str());
}
