/*
 * Holds the single record that the land rules, input and drawing share.
 */
#include "land/land_state.h"

LandScreen landScreen;
