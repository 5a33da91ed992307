// Breaking free of a scissors trap by pressing keys.
#pragma once

void runScissorsEscape();
