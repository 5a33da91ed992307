#include "app/app.h"
#include "platform/platform.h"

int fennrowMain() { return 0; }
void runMainLoop() {}
void showLoadingScreen() {}
void waitMillis(int) {}
