#include "dungeon/tiles/switch_state.h"

LampState lamp;
LightSwitch lightSwitch;
DoorState doors;
TreasureWindow treasureWindow;
