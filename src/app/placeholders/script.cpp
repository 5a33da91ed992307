// Placeholder until conversations are built: no script is read or played.
#include "script/conversation.h"

void loadScript(int) {}
void playBlock(int) {}
