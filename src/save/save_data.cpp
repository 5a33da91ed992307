#include "save/save_data.h"

SaveData saveData;
int32_t saveStatus = 1;
NewMarks newMarks;
