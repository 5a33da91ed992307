// The program's icon, written as fennrow-<size>.png for each size and as
// fennrow.svg.
#pragma once

#include <string>

constexpr int APP_ICON_SIZES[] = {16, 32, 48, 64, 128, 256};

bool writeAppIcons(const std::string& dir, std::string& err);
