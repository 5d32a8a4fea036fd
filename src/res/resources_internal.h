// The installers of the resource kinds, which TalLoadResources runs.
#pragma once

void TalLoadMenus();
void TalLoadAccelerators();
void TalLoadBitmaps();

// Every kind but the strings.
inline void TalLoadResourceTables() {
    TalLoadMenus();
    TalLoadAccelerators();
    TalLoadBitmaps();
}
