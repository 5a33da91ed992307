// The Settings screen's words fit where the screen draws them, in English and
// in every built language pack, in the font the game draws them with: each
// label ends before the value column, each value a row can show ends inside
// the panel, and the help strip inside the screen; the same for the packs
// list opened from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/translation.h"
#include "platform/platform.h"
#include "support/headless_kit.h"
#include "town/settings_screen.h"
#include "ui/player_settings.h"

namespace fs = std::filesystem;

namespace {

// Where the Settings screen draws: the panel from x 150, 340 wide; labels
// from x 184, values from x 380; the help strip's text from x 14.
constexpr int PANEL_X = 150, PANEL_W = 340, LABEL_X = PANEL_X + 34, VALUE_X = PANEL_X + 230, HELP_X = 14;
// A label needs a little air before the value beside it; any text, a little
// before the panel's edge.
constexpr int GAP = 8, RIM = 4;

// Where the packs list draws: its panel from x 70, 500 wide; the title and
// the notes under the rows from x 88, the rows from x 104, a pack's state
// from x 470. The note about the highlighted pack is cut after 70 bytes.
constexpr int LIST_X = 70, LIST_W = 500, LIST_NOTE_X = LIST_X + 18, LIST_LABEL_X = LIST_X + 34,
              LIST_VALUE_X = LIST_X + 400;
constexpr size_t LIST_NOTE_BYTES = 70;

// The catalogs to measure: English ("") and each built language pack's.
std::vector<std::string> everyCatalog() {
  std::vector<std::string> catalogs = {""};
  const fs::path packs = fs::path(FENNROW_BINARY_DIR) / "content" / "lang";
  if (fs::is_directory(packs))
    for (const fs::directory_entry& e : fs::directory_iterator(packs))
      if (fs::exists(e.path() / "lang" / "fennrow.mo")) catalogs.push_back((e.path() / "lang" / "fennrow.mo").string());
  return catalogs;
}

int widthOf(int font, const std::string& utf8) { return textWidth(font, fontText(utf8).c_str()); }

// Every value each row can show, as drawn ("< Fast >" where the row steps).
std::vector<std::pair<int, std::string>> everyValue() {
  std::vector<std::pair<int, std::string>> shown;
  const PlayerSettings saved = playerSettings;
  for (int v = 0; v < 4; ++v) {
    playerSettings.textSpeed = v;
    playerSettings.fullscreen = playerSettings.integerScale = playerSettings.pauseOnFocusLoss = v % 2;
    playerSettings.musicVolume = playerSettings.effectVolume = 100;
    playerSettings.scale = 8;
    for (int row = 1; row <= SETTINGS_ROWS; ++row) {
      const std::string value = settingsRowValue(row);
      if (value.empty()) continue;
      const bool sides = row != SETTINGS_FULLSCREEN && row != SETTINGS_INTEGER_SCALE && row != SETTINGS_PAUSE &&
                         row != SETTINGS_PACKS;
      shown.push_back({row, sides ? "< " + value + " >" : value});
    }
  }
  playerSettings = saved;
  // The Packs row with packs found, and the Language row on each language.
  shown.push_back({SETTINGS_PACKS, tr("None found")});
  shown.push_back({SETTINGS_PACKS, formatText(tr("%s on"), {"99"})});
  for (const char* name : {"English", "日本語"}) shown.push_back({SETTINGS_LANGUAGE, std::string("< ") + name + " >"});
  return shown;
}

} // namespace

TEST(SettingsFit, EveryLabelValueAndHelpFitsInEachLanguage) {
  startHeadlessKit();
  const int font = createFont("MSゴシック", 16, 3, FONT_ANTIALIASED, 0, 0, 0);
  ASSERT_NE(font, -1);
  int checked = 0;
  for (const std::string& catalog : everyCatalog()) {
    SCOPED_TRACE(catalog.empty() ? "English" : catalog);
    std::string why;
    ASSERT_TRUE(loadTranslationCatalog(catalog, &why)) << why;
    if (!catalog.empty()) ASSERT_GT(translationCount(), 0);
    for (int row = 1; row <= SETTINGS_ROWS; ++row) {
      const std::string label = tr(settingsRowLabel(row));
      EXPECT_LE(LABEL_X + widthOf(font, label) + GAP, VALUE_X) << label;
    }
    for (const auto& [row, value] : everyValue())
      EXPECT_LE(VALUE_X + widthOf(font, value), PANEL_X + PANEL_W - GAP) << "row " << row << ": " << value;
    const std::string help = tr("Up/Down: choose  Left/Right: change  Decide: turn on or off  Cancel: back");
    EXPECT_LE(HELP_X + widthOf(font, help), SCREEN_W - HELP_X) << help;
    ++checked;
  }
  std::string why;
  loadTranslationCatalog("", &why);
  EXPECT_GE(checked, 2) << "no language pack was built beside English";
}

TEST(SettingsFit, ThePacksListsWordsFitInEachLanguage) {
  startHeadlessKit();
  const int font = createFont("MSゴシック", 16, 3, FONT_ANTIALIASED, 0, 0, 0);
  ASSERT_NE(font, -1);
  const int right = LIST_X + LIST_W - RIM;
  for (const std::string& catalog : everyCatalog()) {
    SCOPED_TRACE(catalog.empty() ? "English" : catalog);
    std::string why;
    ASSERT_TRUE(loadTranslationCatalog(catalog, &why)) << why;
    const struct {
      int x;
      std::string text;
    } placed[] = {
        {LIST_NOTE_X, tr("Packs (one lower in the list wins over those above)")},
        {LIST_LABEL_X, tr("Back")},
        {LIST_LABEL_X, tr("No packs found in packs/ of the content or of your data folder.")},
        {LIST_VALUE_X, tr("Refused")},
        {LIST_VALUE_X, tr("On")},
        {LIST_VALUE_X, tr("Off")},
        {LIST_NOTE_X, tr("Changes take effect at the next start.")},
    };
    for (const auto& p : placed) EXPECT_LE(p.x + widthOf(font, p.text), right) << p.text;
    // The note of packs beyond the list is shown whole, not cut.
    const std::string more = formatText(tr("%s more packs are not listed; settings.ini names them."), {"99"});
    EXPECT_LE(more.size(), LIST_NOTE_BYTES) << more;
    EXPECT_LE(LIST_NOTE_X + widthOf(font, more), right) << more;
    const std::string help = tr("Up/Down: choose  Decide: on or off  Left/Right: move up or down  Cancel: back");
    EXPECT_LE(HELP_X + widthOf(font, help), SCREEN_W - HELP_X) << help;
  }
  std::string why;
  loadTranslationCatalog("", &why);
}
