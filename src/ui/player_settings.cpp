/*
 * Holds the player's choices and the pack list as globals, hands the choices to the platform
 * layer, and turns the text speed into typing rates.
 */
#include "ui/player_settings.h"

#include "platform/platform.h"

PlayerSettings playerSettings;
PackChoices packChoices;

void applyPlayerSettings() {
  const PlayerSettings& p = playerSettings;
  // Muting leaves the stored volumes untouched.
  if (p.muted) setSoundVolumes(0, 0);
  else setSoundVolumes(p.musicVolume, p.effectVolume);
  setFullscreen(p.fullscreen);
  resizeWindow(p.scale);
  setIntegerScaling(p.integerScale);
  setPauseOnFocusLoss(p.pauseOnFocusLoss);
}

int textBytesPerRead() {
  switch (playerSettings.textSpeed) {
  case TEXT_FAST: return 2;
  // About a million bytes, so one read covers a whole page.
  case TEXT_INSTANT: return 1 << 20;
  default: return 1;
  }
}

int textReadsPerByte() { return playerSettings.textSpeed == TEXT_SLOW ? 2 : 1; }

std::vector<std::string> packsChosen() {
  std::vector<std::string> ids;
  for (const PackRow& r : packChoices.rows)
    if (r.on) ids.push_back(r.id);
  return ids;
}
