// The episode unlock rule the character screen runs (built with the other
// progress rules in town/progress_rules.cpp).
#pragma once

void unlockEpisodes();
