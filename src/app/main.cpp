#include "app/app.h"
#include "platform/platform.h"

#include <ctime>

int main() {
  seedRandom(static_cast<uint32_t>(std::time(nullptr)));
  return fennrowMain();
}
