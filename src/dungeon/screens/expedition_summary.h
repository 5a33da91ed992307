// The screen that ends every expedition: treasures paid, floor money at the
// price rate, the party's level gain.
#pragma once

#include <cstdint>

// Blocks until the player confirms and the screen has faded out; returns 0
// at once when the window is closed (money already added stays added).
int runExpeditionSummary();
// The screen's record as at program start.
void resetExpeditionSummary();

// Floor money at the price rate, truncated.
int32_t moneyAtPriceRate(int32_t money, double rate);
