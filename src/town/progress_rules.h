// How progress turns into new content for the companions: conversation
// episodes unlocked by level and by who has joined, town place bonuses, and
// joins. Pure rules on saveData.
#pragma once

// Makes episodes available (0 -> 1) whose conditions now hold.
void unlockEpisodes();
// Hands out the bonus points of newly opened places once, then lets every
// companion with enough points and an open place join.
void applyPlaceRewards();
