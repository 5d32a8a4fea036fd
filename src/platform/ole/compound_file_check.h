// Checks the structure of a compound file before libgsf reads it: libgsf follows sector chains and
// directory links without guarding against loops, sizes beyond the file or shared sectors.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ole/ole_types.h"

struct CfbEntry {
    std::u16string strName;
    bool bStorage = false;
    uint32_t nSize = 0;              // a stream's length
    std::vector<uint32_t> children;  // directory indices of a storage's elements
};

// Directory entries by index; entry 0 is the root, entries outside the tree stay empty.
typedef std::vector<CfbEntry> CfbDirectory;

bool CompoundFileHasSignature(const BYTE* pData, size_t cbData);

// Accepts version 3 files (512-byte sectors) whose every chain stays inside the file, claims each
// sector once and is long enough for its stream, and whose directory is a tree of at most
// STG_MAX_ELEMENTS entries nested at most STG_MAX_DEPTH deep. STG_E_FILEALREADYEXISTS when the
// data is not a compound file, STG_E_INVALIDHEADER for a header we do not read, else
// STG_E_DOCFILECORRUPT.
HRESULT CompoundFileCheck(const BYTE* pData, size_t cbData, CfbDirectory& dir);
