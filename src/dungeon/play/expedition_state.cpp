#include "dungeon/play/expedition_state.h"

ExpeditionState expedition;
