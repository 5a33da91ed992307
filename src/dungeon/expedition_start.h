// The start of an expedition, as one list: what must be true before its first
// frame, with no picture needed.
#pragma once

// The last expedition's music stopped and its ending request dropped; the
// expedition, screen effects, menu toggle, gauge and music flags at their
// start; the player on floor 0's way out, which must not act until stepped
// off; the party's skill list built and no skill effect running; the dungeon
// menu closed; the tutorial windows shown once per expedition due again.
// The dungeon's load step calls it after the images; a rule test or the fuzz
// target calls it to start one without them.
void startExpedition();
