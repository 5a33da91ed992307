/*
 * Holds the shared progress state; the status starts as no save.
 */
#include "save/save_data.h"

SaveData saveData;
SaveStatus saveStatus = SAVE_STATUS_NONE;
NewMarks newMarks;
