// Drawers not written yet.
#include "art.h"

// Passes the canvas and entry of each of these fifteen pictures straight to drawGeneric, so they
// share one routine and differ only by what their ImageEntry holds. Each has its own function with
// the common drawer signature, so a picture can be given its own body here without touching its
// callers or the other fourteen.
void drawBustUp(Canvas& c, const ImageEntry& e) { drawGeneric(c, e); }
void drawBanners(Canvas& c, const ImageEntry& e) { drawGeneric(c, e); }
void drawGuide(Canvas& c, const ImageEntry& e) { drawGeneric(c, e); }
void drawBackground(Canvas& c, const ImageEntry& e) { drawGeneric(c, e); }
void drawTitleLogo(Canvas& c, const ImageEntry& e) { drawGeneric(c, e); }
void drawPrologue(Canvas& c, const ImageEntry& e) { drawGeneric(c, e); }
void drawTownMap(Canvas& c, const ImageEntry& e) { drawGeneric(c, e); }
void drawTownPiece(Canvas& c, const ImageEntry& e) { drawGeneric(c, e); }
void drawFinaleBackground(Canvas& c, const ImageEntry& e) { drawGeneric(c, e); }
void drawLandBlocks(Canvas& c, const ImageEntry& e) { drawGeneric(c, e); }
void drawLandCursor(Canvas& c, const ImageEntry& e) { drawGeneric(c, e); }
void drawBalloons(Canvas& c, const ImageEntry& e) { drawGeneric(c, e); }
void drawMoneyWindow(Canvas& c, const ImageEntry& e) { drawGeneric(c, e); }
void drawKindIcons(Canvas& c, const ImageEntry& e) { drawGeneric(c, e); }
void drawStaffBackground(Canvas& c, const ImageEntry& e) { drawGeneric(c, e); }
