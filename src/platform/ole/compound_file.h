// Converting between the in-memory tree and the bytes of a compound file (version 3, 512-byte
// sectors): read from the checked structure, written through libgsf.
#pragma once

#include <vector>

#include "platform/ole/ole_types.h"
#include "platform/ole/stg_node.h"

// Fills the empty storage node root from the file's bytes; nElements receives the number of elements.
// The structure is checked first (CompoundFileCheck), so damaged input fails without harm.
HRESULT CompoundFileRead(const std::vector<BYTE>& bytes, CStgNode& root, size_t& nElements);

HRESULT CompoundFileBuild(const CStgNode& root, std::vector<BYTE>& bytes);

// libgsf wants its type system set up once before use.
void StgInitGsf();
