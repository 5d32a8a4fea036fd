// Checks the structure of a compound file before libgsf reads it: libgsf follows sector chains and
// directory links without guarding against loops, sizes beyond the file or shared sectors, and says
// what it dislikes on the terminal.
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
    // A stream's chain: mini sectors of the mini stream when bMini, else sectors of the file. The
    // root's is the chain of the mini stream's container.
    std::vector<uint32_t> sectors;
    bool bMini = false;
};

// Directory entries by index; entry 0 is the root, entries outside the tree stay empty.
typedef std::vector<CfbEntry> CfbDirectory;

bool CompoundFileHasSignature(const BYTE* pData, size_t cbData);

// Accepts exactly the files in which all of this holds:
// - the header is that of version 3: 512-byte sectors, 64-byte mini sectors, cutoff 4096;
// - the FAT (at least one sector) and the DIFAT sectors listing FAT sectors beyond the header's 109
//   lie in whole sectors of the file; every FAT and mini FAT entry is a sector within its table or
//   one of the marks;
// - every chain libgsf follows stays in whole sectors of the file, ends with the end-of-chain mark
//   and shares no sector with another chain or the tables: the directory's (at least one sector),
//   the mini FAT's, the root's mini-stream container and every stream's, those of empty streams and
//   of an empty container included; the mini FAT's chain has as many sectors as the header says;
// - the container is long enough for its size, each stream's chain for the stream's size; a stream
//   below the cutoff lies in mini sectors wholly inside the container, at most 64 of them;
// - the directory, from the root (entry 0, a root without siblings), is a tree: every link leads to
//   an entry of the directory reached once, a storage or a stream, named by 1 to 31 UTF-16 units
//   with a terminator and no NUL that the storage API accepts (StgIsValidName: no '/', '\', ':'
//   or '!', paired surrogates); streams have no children; at most STG_MAX_ELEMENTS entries nested
//   at most STG_MAX_DEPTH deep.
// Not checked: the order and colour of the directory's tree, class ids, times, state bits, the high
// half of sizes, entries outside the tree and sectors no chain uses. libgsf reads an accepted file
// without touching bytes outside it and without a complaint; dir receives the tree as checked, with
// the chains that hold each stream's bytes (CompoundFileStreamBytes).
// STG_E_FILEALREADYEXISTS when the data is not a compound file, STG_E_INVALIDHEADER for a header
// we do not read, else STG_E_DOCFILECORRUPT.
HRESULT CompoundFileCheck(const BYTE* pData, size_t cbData, CfbDirectory& dir);
// The bytes of stream entry of the file pData that CompoundFileCheck accepted into dir.
void CompoundFileStreamBytes(const BYTE* pData, const CfbDirectory& dir, const CfbEntry& entry,
                             std::vector<BYTE>& out);
