// One play frame drawn from scratch: tiles, objects, the player, darkness, the
// HUD, the menu and the gauge. Cells and objects are at floor positions: the
// camera is subtracted (screenX, screenY) and the shake added. Drawing reads
// the game's records and never writes them: the dungeon loop runs its steps
// between the parts.
#pragma once

#include <cstdint>

// The layers, the objects, the player with its treasure window, darkness.
void drawDungeonWorld();
// Lives, floor, counters, money, the skill bar, the gauge of dungeons 1 to
// 5; the menu over them while it is open.
void drawDungeonHud();
// Back to plain drawing after the HUD's fade.
void endDungeonDrawing();
// All of it: the picture behind a conversation (handed to the conversation player, script/dungeon_backdrop.h).
void drawDungeonFrame();
// The notice that the way out is too early.
void drawExitNotice();
// Over the game over's fade, once it has begun: the lives are spent, the
// coins carried are lost, the chests and levels are kept.
void drawGameOverWords();
// The dungeon's name card at its alpha, until it is done.
void drawTitleCard();
// A skill's white flash at whiteFlash.level.
void drawFlash();
// The skill bar and the sprites of running skills.
void drawSkillLayer();

// Handle n of a handle table, or -1 when the table or the entry is missing
// (drawing -1 draws nothing).
int32_t handleAt(const int32_t* table, int n, int size);

// The full-screen fade image at screenFade.level.
void drawFadeOverlay();

// Number drawing of the HUD: right-aligned, no leading zeros (the units digit
// always), digits `step` pixels apart.
void drawNumberRight(int32_t value, int32_t endX, int32_t y, const int32_t* digits, int32_t step);
