#include "ui/player_settings.h"

#include "platform/platform.h"

PlayerSettings playerSettings;

void applyPlayerSettings() {
  const PlayerSettings& p = playerSettings;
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
  case TEXT_INSTANT: return 1 << 20;
  default: return 1;
  }
}

int textReadsPerByte() { return playerSettings.textSpeed == TEXT_SLOW ? 2 : 1; }
