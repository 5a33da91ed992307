// Windows, menus, help strips, digits, names and the other interface art.
// Positions inside each window follow where the game draws cursors, digits
// and icons over it.
#include "art.h"
#include "style.h"
#include "words.h"

#include <cmath>

namespace {

View tile(Canvas& c, const ImageEntry& e, int i) { return tileView(c, i, e.perRow, e.tw, e.th); }

// A label that shrinks to fit its width.
void fitText(const View& v, int x, int y, int w, const std::string& s, int size, Rgba c, Align al = LEFT_ALIGN,
             bool bold = false) {
  text(v, x, y, s, fitSize(s, size, w), c, al, bold);
}

void band(const View& v, Rgba top, Rgba bottom) {
  gradientV(v, 0, 0, v.w, v.h, top, bottom);
  fillRect(v, 0, 0, v.w, 1, shade(top, 1.4));
  fillRect(v, 0, v.h - 1, v.w, 1, shade(bottom, 0.6));
}

void message(const View& v, const WindowWords& w) {
  uiPanel(v, 0, 0, v.w, v.h);
  uiTitle(v, 16, 10, w.title, 17);
  textBox(v, 18, 38, v.w - 36, w.body, 14, INK);
}

// A digit drawn at `size` and stretched sideways by `stretch` about the
// tile's centre: the game spaces these digits 20 pixels apart in tiles of
// 16, so narrow glyphs would read as "1 3 0".
void wideDigit(const View& v, int d, int size, Rgba fill, Rgba edge, double stretch) {
  Canvas g = makeCanvas(v.w * 2, v.h);
  outlinedText(whole(g), v.w, 0, std::to_string(d), size, fill, edge, CENTRE_ALIGN);
  auto channel = [](uint32_t p, int shift) { return double((p >> shift) & 0xff); };
  for (int y = 0; y < v.h; ++y)
    for (int x = 0; x < v.w; ++x) {
      const double sx = v.w + (x + 0.5 - v.w / 2.0) / stretch - 0.5;
      const int x0 = (int)std::floor(sx);
      const double t = sx - x0;
      double a = 0, r = 0, gg = 0, b = 0;
      for (int k = 0; k < 2; ++k) {
        const int xs = x0 + k;
        if (xs < 0 || xs >= g.w) continue;
        const uint32_t p = g.px[y * g.w + xs];
        const double w = (k ? t : 1 - t) * channel(p, 24) / 255.0;
        a += w;
        r += w * channel(p, 16);
        gg += w * channel(p, 8);
        b += w * channel(p, 0);
      }
      if (a <= 0) continue;
      setPixel(v, x, y, rgb((int)(r / a + 0.5), (int)(gg / a + 0.5), (int)(b / a + 0.5), (int)(a * 255 + 0.5)));
    }
}

} // namespace

void drawHelpStrip(Canvas& c, const ImageEntry& e) {
  for (int i = 0; i < e.tiles; ++i) {
    View v = tile(c, e, i);
    bool heading = i >= 1 && i <= 4;
    band(v, rgb(36, 48, 92), rgb(18, 24, 52));
    if (heading) {
      fillRect(v, 0, 0, 6, 30, ACCENT);
      text(v, 16, 5, HELP_LINES[i], 17, ACCENT, LEFT_ALIGN, true);
      text(v, 628, 8, GAME_TITLE, 13, INK_DIM, RIGHT_ALIGN);
    } else if (i == 0) { // the title's strip: the version sits at its left
      text(v, 626, 7, HELP_LINES[i], 14, INK, RIGHT_ALIGN);
    } else {
      fitText(v, 14, 7, 612, HELP_LINES[i], 14, INK);
    }
  }
}

void drawHelpLine(Canvas& c, const ImageEntry& e) {
  View v = whole(c);
  band(v, rgb(36, 48, 92), rgb(18, 24, 52));
  fitText(v, 14, 7, 612, BUILD_HELP_LINE, 14, INK);
}

void drawPartyFullLine(Canvas& c, const ImageEntry& e) {
  View v = whole(c);
  band(v, rgb(36, 48, 92), rgb(18, 24, 52));
  fitText(v, 14, 7, 612, PARTY_FULL_LINE, 14, INK);
}

void drawBelt(Canvas& c, const ImageEntry& e) {
  View v = whole(c);
  if (e.arg == BELT_PLAIN) {
    band(v, rgb(40, 30, 60), rgb(20, 14, 34));
    for (int x = 8; x < v.w; x += 24) disc(v, x, 15, 2, rgb(226, 196, 120, 120));
    return;
  }
  if (e.arg == TALK_WINDOW) {
    // The text window: rows start at x 76, y 39 / 61 / 83 of this image.
    // It spans the whole width so that over the dungeon it hides the HUD's
    // money panel (x 508 on) whole rather than cutting its label.
    roundRect(v, 2, 6, 636, 110, 10, rgb(226, 196, 120));
    roundRect(v, 5, 9, 630, 104, 9, rgb(16, 22, 48, 248));
    // The page mark: the game writes the key's name left of its arrow,
    // clear of it, ending at x 601, y 95.
    triangle(v, 606, 102, 616, 102, 611, 108, ACCENT);
    return;
  }
  // The speaker's name plate, under the name drawn at x 110, y 15: wide
  // enough for the longest speaker of the story ("Scratched by the spikes").
  roundRect(v, 92, 0, 224, 34, 8, rgb(226, 196, 120));
  roundRect(v, 95, 3, 218, 28, 7, rgb(70, 40, 80, 240));
  disc(v, 102, 17, 3, ACCENT);
}

void drawDigits(Canvas& c, const ImageEntry& e) {
  for (int d = 0; d < 10; ++d) {
    View v = tile(c, e, d);
    std::string s = std::to_string(d);
    switch (e.arg) {
    case DIGITS_03: wideDigit(v, d, 19, rgb(255, 224, 120), rgb(70, 40, 10), 1.55); break;
    case DIGITS_04: outlinedText(v, 5, 0, s, 17, INK, rgb(20, 20, 40), CENTRE_ALIGN); break;
    case DIGITS_05:
      outlinedText(v, 16, 0, s, 31, rgb(255, 250, 230), rgb(30, 40, 90), CENTRE_ALIGN);
      break;
    case DIGITS_06:
      fillRect(v, 0, 0, 6, 9, rgb(0, 0, 0, 150));
      pixelDigit(v, 0, 1, d, rgb(255, 255, 255));
      break;
    case DIGITS_07: outlinedText(v, 10, 0, s, 25, rgb(255, 215, 80), rgb(80, 40, 0), CENTRE_ALIGN); break;
    default:
      roundRect(v, 0, 0, 12, 12, 3, rgb(40, 60, 120));
      text(v, 6, 0, s, 11, INK, CENTRE_ALIGN, true);
      break;
    }
  }
}

void drawSkillIcons(Canvas& c, const ImageEntry& e) {
  // Frame 0 is a locked slot; frame s + 1 is skill s.
  View v0 = tile(c, e, 0);
  roundRect(v0, 0, 0, 24, 24, 4, rgb(40, 40, 50));
  roundRect(v0, 1, 1, 22, 22, 3, rgb(70, 70, 84));
  ring(v0, 12, 9, 4.5, 2, rgb(170, 170, 180));
  fillRect(v0, 6, 10, 12, 9, rgb(170, 170, 180));
  fillRect(v0, 11, 13, 2, 3, rgb(50, 50, 60));
  for (int s = 0; s < 29; ++s) skillIcon(tile(c, e, s + 1), 0, 0, s);
}

void drawItemIcons(Canvas& c, const ImageEntry& e) {
  for (int i = 0; i < 36; ++i) itemIcon(tile(c, e, i), 0, 0, i);
}

void drawSkillWindows(Canvas& c, const ImageEntry& e) {
  for (int s = 0; s < e.tiles; ++s) {
    View v = tile(c, e, s);
    uiPanel(v, 0, 0, v.w, v.h);
    View ic = sub(v, 8, 8, 40, 40);
    roundRect(ic, 0, 0, 40, 40, 6, s >= 19 ? rgb(40, 110, 80) : rgb(40, 70, 140));
    skillGlyph(ic, 20, 20, 36, s);
    uiTitle(v, 56, 6, SKILLS[s].name, 14);
    text(v, v.w - 10, 9, SKILLS[s].uses, 10, INK_DIM, RIGHT_ALIGN);
    textBox(v, 56, 26, v.w - 64, SKILLS[s].text, 11, INK, 1);
  }
}

void drawSkillNames(Canvas& c, const ImageEntry& e) {
  for (int s = 0; s < e.tiles; ++s) {
    View v = tile(c, e, s);
    fitText(v, 3, 4, v.w - 6, SKILLS[s].name, 14, INK, LEFT_ALIGN, true);
  }
}

void drawItemWindows(Canvas& c, const ImageEntry& e) {
  for (int i = 0; i < e.tiles; ++i) {
    View v = tile(c, e, i);
    uiPanel(v, 0, 0, v.w, v.h);
    View ic = sub(v, 8, 8, 40, 40);
    roundRect(ic, 0, 0, 40, 40, 6, rgb(120, 90, 50));
    itemGlyph(ic, 20, 20, 36, i);
    uiTitle(v, 56, 6, TREASURES[i].name, 14);
    text(v, v.w - 10, 8, withCommas(TREASURES[i].worth) + " G", 12, rgb(255, 230, 140), RIGHT_ALIGN, true);
    textBox(v, 56, 27, v.w - 64, TREASURES[i].text, 11, INK, 1);
  }
}

void drawItemNames(Canvas& c, const ImageEntry& e) {
  for (int i = 0; i < e.tiles; ++i) {
    View v = tile(c, e, i);
    fitText(v, 2, 4, v.w - 4, TREASURES[i].name, 15, INK, LEFT_ALIGN, true);
  }
}

void drawCursor(Canvas& c, const ImageEntry& e) {
  View v = whole(c);
  triangle(v, 3, 3, 3, 19, 18, 11, rgb(90, 50, 0));
  triangle(v, 2, 2, 2, 17, 16, 9.5, ACCENT);
  triangle(v, 4, 5, 4, 10, 10, 8, rgb(255, 250, 210));
}

void drawIconCursor(Canvas& c, const ImageEntry& e) {
  View v = whole(c);
  frameRect(v, 0, 0, 30, 30, rgb(90, 50, 0), 1);
  frameRect(v, 1, 1, 28, 28, ACCENT, 2);
  for (int k = 0; k < 4; ++k) {
    int x = k % 2 ? 24 : 0, y = k / 2 ? 24 : 0;
    fillRect(v, x, y, 6, 6, rgb(255, 250, 210));
  }
}

void drawMessageWindows(Canvas& c, const ImageEntry& e) {
  for (int i = 0; i < e.tiles; ++i) {
    View v = tile(c, e, i);
    switch (e.arg) {
    case MSG_CHECK: message(v, CHECKS[i]); break;
    case MSG_BUILD_CHECK: message(v, BUILD_CHECK); break;
    case MSG_NEW_GAME_CHECK: message(v, NEW_GAME_CHECKS[i]); break;
    case MSG_BUY_CHECK: message(v, BUY_CHECK); break;
    default: message(v, EVENTS[i]); break;
    }
    // The keys to answer ("Z: yes   X: no", or the decide key) are the
    // game's, written with the keys bound, ending at x w - 16, y h - 22.
  }
}

void drawTownCommand(Canvas& c, const ImageEntry& e) {
  // Items line up with the cursor rows at y 54 + 24 i on screen (panel at y 42).
  View v = whole(c);
  uiPanel(v, 0, 0, v.w, v.h);
  for (int i = 0; i < 6; ++i) fitText(v, 14, 12 + 24 * i, v.w - 22, TOWN_MENU[i], 15, INK);
}

void drawTownMoney(Canvas& c, const ImageEntry& e) {
  // The game writes the money right-aligned with its units digit at x 118, y 6.
  View v = whole(c);
  uiPanel(v, 0, 0, v.w, v.h);
  text(v, 10, 7, LABEL.money, 14, ACCENT, LEFT_ALIGN, true);
  text(v, v.w - 10, 7, LABEL.currency, 14, INK_DIM, RIGHT_ALIGN);
}

void drawTitleMenu(Canvas& c, const ImageEntry& e) {
  View v = whole(c);
  // Rows at y 296 + 28 i, the cursor 7 pixels lower (front/title.cpp).
  roundRect(v, 210, 288, 220, 150, 10, rgb(10, 14, 34, 170));
  for (int i = 0; i < 5; ++i) outlinedText(v, 250, 296 + 28 * i, TITLE_MENU[i], 20, INK, rgb(20, 20, 50));
}

void drawVersion(Canvas& c, const ImageEntry& e) {
  text(whole(c), 0, 0, VERSION_TEXT, 11, INK_DIM);
}

void drawDungeonList(Canvas& c, const ImageEntry& e) {
  // Rows at y 39 + 24 i; floor digits at x 152, treasure digits at x 236 and 278.
  View v = whole(c);
  uiPanel(v, 0, 0, v.w, v.h);
  text(v, 12, 8, LABEL.dungeon, 12, ACCENT, LEFT_ALIGN, true);
  text(v, 159, 8, LABEL.floor, 12, ACCENT, CENTRE_ALIGN, true);
  text(v, 212, 8, LABEL.clear, 12, ACCENT, CENTRE_ALIGN, true);
  text(v, 268, 8, LABEL.treasure, 12, ACCENT, CENTRE_ALIGN, true);
  for (int i = 0; i < 6; ++i) {
    int y = 39 + 24 * i;
    fillRect(v, 8, y - 2, v.w - 16, 22, i % 2 ? rgb(255, 255, 255, 18) : rgb(0, 0, 0, 30));
    fitText(v, 12, y, 132, DUNGEONS[i].name, 14, INK);
    text(v, 262, y, "/", 14, INK_DIM, CENTRE_ALIGN);
  }
}

void drawRowCovers(Canvas& c, const ImageEntry& e) {
  for (int i = 0; i < 2; ++i) {
    View v = tile(c, e, i);
    fillRect(v, 0, 0, v.w, v.h, i ? rgb(40, 40, 56) : rgb(52, 52, 70));
    for (int x = -v.h; x < v.w; x += 12) line(v, x, v.h, x + v.h, 0, rgb(255, 255, 255, 18), 3);
    text(v, v.w / 2, 4, e.arg ? LABEL.notSeen : LABEL.locked, 13, INK_DIM, CENTRE_ALIGN);
  }
}

void drawClearedMark(Canvas& c, const ImageEntry& e) {
  View v = whole(c);
  roundRect(v, 0, 0, 34, 20, 4, rgb(200, 40, 40));
  roundRect(v, 2, 2, 30, 16, 3, rgb(240, 90, 70));
  text(v, 17, 3, LABEL.cleared, 10, rgb(255, 255, 255), CENTRE_ALIGN, true);
}

void drawOptionWindow(Canvas& c, const ImageEntry& e) {
  // Entries at y 12, 36 and 60 (cursor rows 135, 159 and 183 on screen,
  // window at 123), from x 30: the cursor stands at 6 to 26 inside the window.
  View v = whole(c);
  uiPanel(v, 0, 0, v.w, v.h);
  for (int i = 0; i < 3; ++i) text(v, 30, 12 + 24 * i - 2, OPTION_MENU[i], 15, INK);
}

void drawTutorialList(Canvas& c, const ImageEntry& e) {
  // Rows at y 3 + 24 i (covers) and the cursor at 12 + 24 i.
  View v = whole(c);
  uiPanel(v, 0, 0, v.w, v.h);
  for (int i = 0; i < 10; ++i) fitText(v, 12, 6 + 24 * i, v.w - 20, TUTORIALS[i].title, 14, INK);
}

void drawTutorialWindow(Canvas& c, const ImageEntry& e) {
  View v = whole(c);
  const WindowWords& w = TUTORIALS[e.arg];
  uiPanel(v, 0, 0, v.w, v.h);
  // The text and the close line name keys: the game writes them with the
  // keys bound (ui/tutorial_window.cpp), from x 12, y 30 of the small
  // windows and x 18, y 56 of the large, the close line right of x w - 16.
  if (v.w < 300) {
    uiTitle(v, 12, 8, w.title, 14);
    return;
  }
  roundRect(v, 12, 10, 30, 30, 6, ACCENT);
  text(v, 27, 13, "?", 20, rgb(40, 30, 10), CENTRE_ALIGN, true);
  uiTitle(v, 52, 12, w.title, 19);
  fillRect(v, 14, 46, v.w - 28, 1, rgb(226, 196, 120, 150));
}

void drawExitNotice(Canvas& c, const ImageEntry&) {
  View v = whole(c);
  uiPanel(v, 0, 0, v.w, v.h);
  uiTitle(v, 14, 8, EXIT_NOTICE.title, 16);
  textBox(v, 14, 34, v.w - 28, EXIT_NOTICE.body, 13, INK, 3);
  // The game writes "Z: close" with the key bound, ending at x w - 14, y h - 20.
}

void drawKeyWindow(Canvas& c, const ImageEntry& e) {
  // The game writes each action's key name from x 122, y 34 + 24 i of this
  // image, and frames the row of the action it waits for (x 116 to 362).
  View v = whole(c);
  uiPanel(v, 0, 0, v.w, v.h);
  uiTitle(v, 14, 8, KEY_HEADER, 14);
  for (int i = 0; i < 6; ++i) {
    int y = 34 + 24 * i;
    text(v, 20, y - 2, KEY_ACTIONS[i], 14, INK);
    roundRect(v, 117, y - 3, 244, 20, 4, rgb(0, 0, 0, 90));
  }
}

void drawLifeIcons(Canvas& c, const ImageEntry& e) {
  for (int i = 0; i < 2; ++i) {
    View v = tile(c, e, i);
    Rgba col = i == 0 ? rgb(235, 50, 80) : rgb(70, 60, 80);
    disc(v, 7, 7, 5.5, shade(col, 0.5));
    disc(v, 16, 7, 5.5, shade(col, 0.5));
    triangle(v, 1, 9, 22, 9, 11.5, 18.5, shade(col, 0.5));
    disc(v, 7, 7, 4.5, col);
    disc(v, 16, 7, 4.5, col);
    triangle(v, 2.5, 9, 20.5, 9, 11.5, 17, col);
    if (i == 0) disc(v, 6, 6, 1.6, rgb(255, 220, 230));
  }
}

void drawHudPanel(Canvas& c, const ImageEntry& e) {
  View v = whole(c);
  if (e.arg == HUD_FLOOR) {
    // The floor number is drawn at (1..60, 5), two digits from floor 10 on:
    // the mark stands right of them. Hearts start at x 130.
    roundRect(v, -8, -8, 90, 50, 8, rgb(10, 14, 34, 190));
    text(v, 76, 30, LABEL.floorMark, 12, ACCENT, RIGHT_ALIGN, true);
    roundRect(v, 120, 2, 180, 44, 6, rgb(10, 14, 34, 110));
  } else if (e.arg == HUD_MONEY) {
    // Drawn at (508, 411): the digits go from x 514 (six digits) to 625.
    roundRect(v, 0, 8, 160, 70, 8, rgb(10, 14, 34, 190));
    text(v, 128, 14, LABEL.moneyHud, 11, ACCENT, RIGHT_ALIGN, true);
    text(v, 128, 44, LABEL.currency, 12, ACCENT, RIGHT_ALIGN, true);
  } else {
    // Skill icons at x 364 + 28 i, y 5; counters at y 20; status icons at y 35.
    roundRect(v, 356, -8, 292, 62, 8, rgb(10, 14, 34, 190));
    text(v, 632, 36, LABEL.skillHud, 10, ACCENT, RIGHT_ALIGN, true);
  }
}

void drawGaugeFrame(Canvas& c, const ImageEntry& e) {
  // The bar fills x 6..13, y 15..115 of this image.
  View v = whole(c);
  static const Rgba tints[5] = {rgb(0, 0, 0), rgb(240, 180, 60), rgb(240, 80, 40), rgb(120, 200, 255),
                                rgb(200, 90, 220)};
  Rgba t = tints[e.arg];
  roundRect(v, 3, 12, 14, 108, 4, rgb(10, 14, 34, 200));
  frameRect(v, 4, 13, 12, 106, shade(t, 0.8), 1);
  disc(v, 10, 7, 7, shade(t, 0.5));
  disc(v, 10, 7, 5.5, t);
  switch (e.arg) {
  case 1: line(v, 7, 9, 13, 4, rgb(255, 255, 255), 1.5); break;               // weariness: a falling line
  case 2: triangle(v, 10, 2, 6, 10, 14, 10, rgb(255, 240, 200)); break;       // heat: a flame tip
  case 3: star(v, 10, 7, 4, 1.5, 4, 0.4, rgb(255, 255, 255)); break;         // power / light: a spark
  case 4: ring(v, 10, 7, 3.5, 1.2, rgb(255, 255, 255)); break;                // countdown: a clock
  }
}

void drawMenuWindow(Canvas& c, const ImageEntry& e) {
  // Banners at (15, 35 + 50 k), skills at x 125.., treasure grid at (274, 68),
  // explanation box at (11, 275) of this image.
  View v = whole(c);
  uiPanel(v, 0, 0, v.w, v.h);
  uiTitle(v, 14, 8, LABEL.menuTitle, 14);
  uiTitle(v, 274, 8, LABEL.treasures, 14);
  for (int k = 0; k < 4; ++k) roundRect(v, 12, 32 + 50 * k, 196, 50, 5, rgb(0, 0, 0, 50));
  for (int k = 0; k < 4; ++k)
    for (int s = 0; s < 3; ++s) roundRect(v, 124 + 28 * s, 37 + 50 * k, 26, 26, 4, rgb(0, 0, 0, 80));
  for (int g = 0; g < 36; ++g) roundRect(v, 273 + 28 * (g % 6), 67 + 28 * (g / 6), 26, 26, 4, rgb(0, 0, 0, 80));
  roundRect(v, 9, 273, 257, 84, 6, rgb(0, 0, 0, 60));
  // The game writes "A: close" with the key bound, ending at x 440, y 300.
}

void drawResultWindow(Canvas& c, const ImageEntry& e) {
  // Window at (66, 81): treasures listed from (204, 64); the coin row at y 186
  // reads "coins x rate = paid", the total row at y 242 "treasures + paid = total".
  View v = whole(c);
  uiPanel(v, 0, 0, v.w, v.h);
  uiTitle(v, 16, 10, LABEL.resultsTitle, 18);
  text(v, 16, 42, LABEL.party, 12, INK_DIM);
  // Over the levels each member gained, which the game writes at x 146..178.
  text(v, 162, 42, LABEL.levelsGained, 12, INK_DIM, CENTRE_ALIGN);
  text(v, 200, 42, LABEL.treasuresFound, 12, INK_DIM);
  for (int s = 0; s < 3; ++s) roundRect(v, 198, 60 + 30 * s, 300, 26, 4, rgb(0, 0, 0, 60));
  text(v, 200, 166, LABEL.coins, 12, INK_DIM);
  text(v, 310, 166, LABEL.priceRate, 12, INK_DIM);
  text(v, 496, 166, LABEL.paid, 12, INK_DIM, RIGHT_ALIGN);
  roundRect(v, 198, 182, 300, 26, 4, rgb(0, 0, 0, 60));
  text(v, 200, 222, LABEL.treasures, 12, INK_DIM);
  text(v, 310, 222, LABEL.coinsPaid, 12, INK_DIM);
  text(v, 496, 222, LABEL.total, 12, INK_DIM, RIGHT_ALIGN);
  roundRect(v, 198, 238, 300, 26, 4, rgb(0, 0, 0, 60));
  // The game writes "Z: next" with the key bound, ending at x 490, y 290.
}

void drawResultLabels(Canvas& c, const ImageEntry& e) {
  // Drawn at x 366 on the two money rows; the game writes the price rate's
  // digits at x 59 and 79 of frame 0, and the coins paid at x 14..73 of frame 1.
  for (int i = 0; i < 2; ++i) {
    View v = tile(c, e, i);
    text(v, 8, 0, i == 0 ? "x" : "+", 16, ACCENT, CENTRE_ALIGN, true);
    text(v, 109, 0, "=", 16, ACCENT, CENTRE_ALIGN, true);
    // The decimal point of the rate, on the digits' baseline in the gap between them.
    if (i == 0) disc(v, 74, 13.5, 2.1, INK);
  }
}

void drawSymbols(Canvas& c, const ImageEntry& e) {
  View a = tile(c, e, 0);
  fillRect(a, 7, 2, 5, 14, rgb(255, 220, 90));
  fillRect(a, 2, 7, 15, 5, rgb(255, 220, 90));
  View b = tile(c, e, 1);
  disc(b, 9.5, 9, 8, rgb(170, 110, 20));
  disc(b, 9.5, 9, 6.5, rgb(250, 200, 60));
  text(b, 10, 2, LABEL.currency, 11, rgb(110, 60, 0), CENTRE_ALIGN, true);
}

void drawDungeonCards(Canvas& c, const ImageEntry& e) {
  static const Rgba tint[6] = {rgb(120, 90, 60), rgb(90, 90, 110), rgb(200, 160, 90),
                               rgb(200, 70, 40), rgb(80, 120, 200), rgb(120, 60, 150)};
  for (int d = 0; d < 6; ++d) {
    View v = tile(c, e, d);
    roundRect(v, 0, 0, v.w, v.h, 14, rgb(226, 196, 120));
    roundRect(v, 4, 4, v.w - 8, v.h - 8, 12, rgb(12, 14, 28, 240));
    gradientV(sub(v, 10, 10, v.w - 20, 90), 0, 0, v.w - 20, 90, shade(tint[d], 0.4), rgb(12, 14, 28, 0));
    text(v, v.w / 2, 36, LABEL.dungeonNumber + std::to_string(d + 1), 16, INK_DIM, CENTRE_ALIGN);
    outlinedText(v, v.w / 2, 74, DUNGEONS[d].name, fitSize(DUNGEONS[d].name, 38, v.w - 40), INK, shade(tint[d], 0.5),
                 CENTRE_ALIGN);
    fillRect(v, 60, 132, v.w - 120, 2, shade(tint[d], 1.2));
    text(v, v.w / 2, 150, DUNGEONS[d].motto, 16, ACCENT, CENTRE_ALIGN);
  }
}

void drawEndingText(Canvas& c, const ImageEntry& e) {
  View v = whole(c);
  const std::string s = ENDING_TEXTS[e.arg - 1];
  gradientV(v, 0, 190, 640, 50, rgb(0, 0, 0, 0), rgb(0, 0, 0, 150));
  fillRect(v, 0, 240, 640, 40, rgb(0, 0, 0, 150));
  gradientV(v, 0, 280, 640, 50, rgb(0, 0, 0, 150), rgb(0, 0, 0, 0));
  outlinedText(v, 320, 245, s, fitSize(s, 26, 600), INK, rgb(20, 20, 40), CENTRE_ALIGN);
}

void drawStaffRoll(Canvas& c, const ImageEntry& e) {
  // Scrolls up from below the screen: the lines are spread evenly over the
  // whole strip, so the roll never shows an empty screen, and the end card
  // sits where the scrolling stops, at the very bottom.
  // The title's roll leaves out the cast: a new player has met none of them.
  // The credits after the ending name them all.
  View v = whole(c);
  std::vector<StaffLine> roll;
  bool inCast = false;
  for (const StaffLine& l : staffRoll()) {
    if (l.role && !*l.name && std::string(l.role) == STAFF_CAST_HEADING) inCast = true;
    if (!inCast || e.arg == STAFF_CREDITS) roll.push_back(l);
    if (!l.role) inCast = false;
  }
  double weight = 0;
  for (const StaffLine& l : roll) weight += !l.role ? 1.5 : !*l.name ? 1.2 : 1.0;
  double step = (v.h - 520 - 560) / weight, y = 520;
  for (const StaffLine& l : roll) {
    if (!l.role) {
      y += step * 1.5;
      continue;
    }
    if (!*l.name) {
      outlinedText(v, 320, (int)y, l.role, 30, ACCENT, rgb(30, 20, 0), CENTRE_ALIGN);
      y += step * 1.2;
      continue;
    }
    text(v, 320, (int)y, l.role, 15, INK_DIM, CENTRE_ALIGN);
    outlinedText(v, 320, (int)y + 22, l.name, 22, INK, rgb(10, 10, 30), CENTRE_ALIGN);
    y += step;
  }
  outlinedText(v, 320, v.h - 280, GAME_TITLE, 48, ACCENT, rgb(40, 20, 0), CENTRE_ALIGN);
  text(v, 320, v.h - 210, STUDIO_NAME, 16, INK, CENTRE_ALIGN);
}

void drawNewMark(Canvas& c, const ImageEntry& e) {
  View v = whole(c);
  roundRect(v, 0, 0, 40, 18, 5, rgb(200, 40, 60));
  roundRect(v, 1, 1, 38, 16, 4, rgb(255, 90, 90));
  text(v, 20, 1, LABEL.newMark, 12, rgb(255, 255, 255), CENTRE_ALIGN, true);
}

void drawTalkWindow(Canvas& c, const ImageEntry& e) {
  // One window per companion (frame = character - 1); episode rows at
  // y 3 + 24 o, titles from x 66 (the covers sit at x 66 as well).
  for (int i = 0; i < e.tiles; ++i) {
    View v = tile(c, e, i);
    uiPanel(v, 0, 0, v.w, v.h);
    for (int o = 0; o < 5; ++o) {
      text(v, 40, 5 + 24 * o, std::to_string(o + 1) + ".", 13, ACCENT, LEFT_ALIGN, true);
      fitText(v, 68, 5 + 24 * o, v.w - 76, CHARACTERS[i + 1].episodes[o], 14, INK);
    }
  }
}

void drawCharacterPanels(Canvas& c, const ImageEntry& e) {
  for (int i = 0; i < e.tiles; ++i) {
    View v = tile(c, e, i);
    switch (e.arg) {
    case CP_ROSTER: // names are drawn at y 2 + 22 i
      uiPanel(v, 0, 0, v.w, v.h);
      break;
    case CP_MAIN_BELT:
      band(v, rgb(70, 40, 90), rgb(36, 20, 50));
      fillRect(v, 0, 0, 4, v.h, ACCENT);
      text(v, 10, 6, LABEL.profile, 13, ACCENT, LEFT_ALIGN, true);
      break;
    case CP_SUB_BELT:
      band(v, rgb(50, 30, 70), rgb(30, 16, 44));
      text(v, 8, 5, CHARACTERS[i].name, 15, INK, LEFT_ALIGN, true);
      text(v, 8 + textWidth(CHARACTERS[i].name, 15) + 14, 7, CHARACTERS[i].title, 13, INK_DIM);
      break;
    case CP_WINDOW:
      // The window stands at (156, 111): the level digits land at (132..168,
      // 104) and the three skill rows (icon at x 28, name at x 54) at y 126,
      // 150 and 174, all inside it.
      uiPanel(v, 0, 0, v.w, v.h);
      uiTitle(v, 12, 8, CHARACTERS[i].name, 18);
      text(v, 12, 34, CHARACTERS[i].title, 13, INK_DIM);
      if (i == 0) text(v, 12, 58, LABEL.leader, 13, ACCENT, LEFT_ALIGN, true);
      fillRect(v, 10, 98, v.w - 20, 1, withAlpha(INK_DIM, 120));
      text(v, 12, 105, LABEL.skills, 13, ACCENT, LEFT_ALIGN, true);
      if (i > 0) text(v, 124, 105, LABEL.level, 14, ACCENT, RIGHT_ALIGN, true);
      break;
    case CP_DETAIL_FRAME: uiPanel(v, 0, 0, v.w, v.h); break;
    case CP_DETAIL:
      uiTitle(v, 14, 10, std::string(LABEL.about) + CHARACTERS[i].name, 14);
      textBox(v, 14, 34, v.w - 28, CHARACTERS[i].profile, 13, INK, 3);
      break;
    case CP_TALK_COVER:
      fillRect(v, 0, 0, v.w, v.h, i ? rgb(40, 40, 56) : rgb(52, 52, 70));
      text(v, v.w / 2, 4, LABEL.notYet, 13, INK_DIM, CENTRE_ALIGN);
      break;
    }
  }
}

void drawPartyPanels(Canvas& c, const ImageEntry& e) {
  View v = whole(c);
  uiPanel(v, 0, 0, v.w, v.h);
  switch (e.arg) {
  case PP_MYPARTY: uiTitle(v, 10, 8, LABEL.myParty, 14); break;
  case PP_LIST: break; // names at y 3 + 24 r
  case PP_PARTY:
    // Banners at y 34, names at y 80, lives at y 102, skills at y 125 and 156 from x 117.
    uiTitle(v, 12, 8, LABEL.expeditionParty, 14);
    text(v, 12, 104, LABEL.lives, 12, INK_DIM);
    text(v, 12, 128, LABEL.active, 12, INK_DIM);
    text(v, 12, 159, LABEL.passive, 12, INK_DIM);
    for (int r = 0; r < 2; ++r)
      for (int k = 0; k < 12; ++k) roundRect(v, 116 + 28 * k, 124 + 31 * r, 26, 26, 4, rgb(0, 0, 0, 60));
    break;
  default:
    // Banner at (11, 33), name at (3, 78), level at y 106, skills from y 129.
    uiTitle(v, 10, 6, e.arg == PP_LEADER ? LABEL.leader : LABEL.companion, 13);
    if (e.arg == PP_COMPANION) text(v, 40, 108, LABEL.level, 14, ACCENT, LEFT_ALIGN, true);
    else text(v, 12, 108, LABEL.alwaysInParty, 12, INK_DIM);
    break;
  }
}

void drawNames(Canvas& c, const ImageEntry& e) {
  for (int i = 0; i < e.tiles; ++i) {
    View v = tile(c, e, i);
    std::string s;
    bool dim = false;
    if (e.arg == NAMES_LIST) {
      if (i == 0) s = LABEL.closeEntry;
      else if (i == 13) { s = UNKNOWN_NAME; dim = true; }
      else s = CHARACTERS[i - 1].name;
    } else if (e.arg == NAMES_MENU) {
      s = CHARACTERS[i].name;
    } else {
      if (i == 12) { s = UNKNOWN_NAME; dim = true; }
      else s = CHARACTERS[i].name;
    }
    // The party screen's marks sit at x 3..19 of a list row, so its names
    // start after them.
    const int x = e.arg == NAMES_LIST ? 23 : 6;
    fitText(v, x, (v.h - 16) / 2 - 1, v.w - x - 4, s, v.h >= 24 ? 16 : 14, dim ? INK_DIM : INK, LEFT_ALIGN, !dim);
  }
}

void drawLoading(Canvas& c, const ImageEntry& e) {
  View v = whole(c);
  gradientV(v, 0, 0, 640, 480, rgb(14, 18, 40), rgb(4, 6, 14));
  for (int i = 0; i < 8; ++i) disc(v, 520 + i * 12, 440, 3, withAlpha(ACCENT, 60 + i * 24));
  text(v, 500, 430, LABEL.loading, 16, INK, RIGHT_ALIGN);
}

void drawPartyMark(Canvas& c, const ImageEntry& e) {
  View v = whole(c);
  disc(v, 8, 8, 7.5, rgb(40, 120, 60));
  line(v, 4, 8, 7, 11.5, rgb(255, 255, 255), 2.2);
  line(v, 7, 11.5, 12.5, 4.5, rgb(255, 255, 255), 2.2);
}
