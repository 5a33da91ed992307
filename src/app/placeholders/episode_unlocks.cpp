// Placeholder until the progress rules (town/progress_rules.cpp) are merged:
// no episode is unlocked. Delete this file and town/episode_rules.h then.
#include "town/episode_rules.h"

void unlockEpisodes() {}
