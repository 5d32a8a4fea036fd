// The program's resource tables.
#pragma once

// Hands the program's string table (and later its other resources) to the platform layer.
void TalLoadResources();
