// The installers of the resource kinds, which TalLoadResources runs.
#pragma once

#include <vector>

#include "platform/win/resource.h"

void TalLoadMenus();
void TalLoadAccelerators();
void TalLoadToolBars();
void TalLoadBitmaps();
void TalLoadIcons();
void TalLoadCursors();
void TalLoadDialogs();

// Appends the pictures drawn at first load to the bitmap table.
void TalDrawnBitmaps(std::vector<ResBitmap>* out);
// Appends the toolbars' image strips to the bitmap table.
void TalToolBarBitmaps(std::vector<ResBitmap>* out);

// Every kind but the strings.
inline void TalLoadResourceTables() {
    TalLoadMenus();
    TalLoadAccelerators();
    TalLoadToolBars();
    TalLoadBitmaps();
    TalLoadIcons();
    TalLoadCursors();
    TalLoadDialogs();
}
