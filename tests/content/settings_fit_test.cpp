// The Settings screen's words fit where the screen draws them, in English and
// in every built language pack, in the font the game draws them with: each
// label ends before the value column, each value a row can show ends inside
// the panel, and the help strip inside the screen.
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
// A label needs a little air before the value beside it.
constexpr int GAP = 8;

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
  std::vector<std::string> catalogs = {""}; // English
  const fs::path packs = fs::path(FENNROW_BINARY_DIR) / "content" / "lang";
  if (fs::is_directory(packs))
    for (const fs::directory_entry& e : fs::directory_iterator(packs))
      if (fs::exists(e.path() / "lang" / "fennrow.mo")) catalogs.push_back((e.path() / "lang" / "fennrow.mo").string());
  int checked = 0;
  for (const std::string& catalog : catalogs) {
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
