// The report's picture: money after each expedition (a line on the left
// scale) and the steps of progress (gates open, dungeons cleared, companions
// joined, on the right scale), drawn with the content generator's canvas and
// written as a PNG.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bot.h"
#include "content.h"
#include "draw.h"

namespace {

constexpr int W = 960, H = 560;
constexpr int LEFT = 86, RIGHT = 70, TOP = 56, BOTTOM = 90;

std::string thousands(int v) {
  std::string s = std::to_string(v);
  for (int i = static_cast<int>(s.size()) - 3; i > 0; i -= 3) s.insert(static_cast<size_t>(i), ",");
  return s;
}

} // namespace

bool writePlot(const std::vector<BotRow>& rows, const std::string& title, const std::string& file,
               std::string& err) {
  if (!openFont(err)) return false;
  Canvas c = makeCanvas(W, H);
  View v = whole(c);
  fillRect(v, 0, 0, W, H, rgb(250, 250, 246));
  const int pw = W - LEFT - RIGHT, ph = H - TOP - BOTTOM;
  const int n = std::max<int>(1, static_cast<int>(rows.size()));
  int moneyTop = 1;
  for (const BotRow& r : rows) moneyTop = std::max({moneyTop, r.moneyBefore, r.moneyAfter});
  // A round top for the money scale: 1, 2 or 5 times a power of ten.
  int step = 1;
  while (step * 10 < moneyTop) step *= 10;
  // Below 10 the half step would be 0: a scale of whole units.
  const int unit = std::max(1, moneyTop <= step * 2 ? step / 2 : moneyTop <= step * 5 ? step : step * 2);
  const int top = std::max(unit, (moneyTop + unit - 1) / unit * unit);
  const int progressTop = 12;
  auto xAt = [&](double e) { return LEFT + static_cast<int>(e * pw / n); };
  auto yMoney = [&](int m) { return TOP + ph - static_cast<int>(static_cast<double>(m) * ph / top); };
  auto yProgress = [&](int p) { return TOP + ph - p * ph / progressTop; };

  text(v, W / 2, 14, title, 20, rgb(30, 30, 40), CENTRE_ALIGN, true);
  // Grid and scales.
  for (int m = 0; m <= top; m += unit) {
    line(v, LEFT, yMoney(m), LEFT + pw, yMoney(m), rgb(225, 225, 218));
    text(v, LEFT - 8, yMoney(m) - 8, thousands(m), 13, rgb(60, 60, 70), RIGHT_ALIGN);
  }
  for (int p = 0; p <= progressTop; p += 2) text(v, LEFT + pw + 8, yProgress(p) - 8, std::to_string(p), 13, rgb(60, 60, 70));
  const int tick = n <= 20 ? 1 : n <= 50 ? 5 : 10;
  for (int e = 0; e <= n; e += tick) {
    line(v, xAt(e), TOP + ph, xAt(e), TOP + ph + 4, rgb(60, 60, 70));
    text(v, xAt(e), TOP + ph + 8, std::to_string(e), 13, rgb(60, 60, 70), CENTRE_ALIGN);
  }
  frameRect(v, LEFT, TOP, pw + 1, ph + 1, rgb(60, 60, 70));
  text(v, LEFT + pw / 2, TOP + ph + 28, "expeditions", 14, rgb(30, 30, 40), CENTRE_ALIGN);
  text(v, 12, TOP - 22, "money", 14, rgb(40, 90, 170));
  text(v, W - 12, TOP - 22, "progress", 14, rgb(30, 30, 40), RIGHT_ALIGN);

  // Progress as steps: the value after each expedition holds until the next.
  struct Series {
    const char* name;
    Rgba colour;
    int BotRow::*field;
  };
  const Series series[] = {{"gates open", rgb(200, 120, 30), &BotRow::gatesOpen},
                           {"dungeons cleared", rgb(40, 150, 70), &BotRow::dungeonsCleared},
                           {"companions joined", rgb(170, 60, 150), &BotRow::companions}};
  for (int k = 0; k < 3; k++) {
    const Series& s = series[k];
    // Equal values would hide each other: each series sits a little apart.
    const int lift = 3 * (1 - k);
    int last = 0;
    for (int i = 0; i < static_cast<int>(rows.size()); i++) {
      const int now = rows[static_cast<size_t>(i)].*s.field;
      line(v, xAt(i), yProgress(last) - lift, xAt(i + 1), yProgress(last) - lift, s.colour, 2);
      if (now != last) line(v, xAt(i + 1), yProgress(last) - lift, xAt(i + 1), yProgress(now) - lift, s.colour, 2);
      last = now;
    }
  }
  // Money: where each expedition started and where the land screen left it.
  for (int i = 0; i < static_cast<int>(rows.size()); i++) {
    const BotRow& r = rows[static_cast<size_t>(i)];
    line(v, xAt(i), yMoney(r.moneyBefore), xAt(i + 1), yMoney(r.moneyAfter), rgb(40, 90, 170), 2.5);
    if (r.deaths) disc(v, xAt(i + 1), yMoney(r.moneyAfter), 3.5, rgb(200, 40, 40));
  }
  // Legend, in a row under the plot.
  int lx = LEFT, ly = H - 28;
  line(v, lx, ly + 8, lx + 24, ly + 8, rgb(40, 90, 170), 2.5);
  lx += 32 + text(v, lx + 32, ly, "money", 13, rgb(30, 30, 40)) + 24;
  for (const Series& s : series) {
    line(v, lx, ly + 8, lx + 24, ly + 8, s.colour, 2);
    lx += 32 + text(v, lx + 32, ly, s.name, 13, rgb(30, 30, 40)) + 24;
  }
  disc(v, lx + 12, ly + 8, 3.5, rgb(200, 40, 40));
  text(v, lx + 32, ly, "lives spent (coins lost)", 13, rgb(30, 30, 40));
  const bool saved = savePng(c, file, err);
  closeFont();
  return saved;
}
