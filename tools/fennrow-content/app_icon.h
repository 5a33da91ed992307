// The program's icon, written as fennrow-<size>.png for each size.
#pragma once

#include <string>

constexpr int APP_ICON_SIZES[] = {48, 128, 256};

bool writeAppIcons(const std::string& dir, std::string& err);
