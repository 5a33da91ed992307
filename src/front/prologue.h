// The logo shown once before the title.
#pragma once

// A modal loop of its own; returns when the logo has faded.
void runPrologue();
