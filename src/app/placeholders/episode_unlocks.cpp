// Placeholder until the progress rules are built: no episode is unlocked.
// Weak, so the real rule replaces it as soon as it is linked in.
#include "town/episode_rules.h"

__attribute__((weak)) void unlockEpisodes() {}
