// The in-dungeon menu: the party with their skills and the treasures found.
#pragma once

// The panel starts its slide-in from above the screen.
void openMenuPanel();
void slideMenuIn();
void updateMenu();
void drawMenu();
