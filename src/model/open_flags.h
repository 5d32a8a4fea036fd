// Flags that say a file is being opened or imported. Editing refusals of read-only documents are
// lifted while an import runs, and the importers read the other two.
#pragma once

#include "platform/win/types.h"

extern BOOL g_bImporting, g_bOpening, g_bImportingTables;
