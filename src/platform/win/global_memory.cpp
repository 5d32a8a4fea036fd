#include "platform/win/global_memory.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/win/last_error.h"

namespace {

const SIZE_T kMaxBlock = 0x7FFFFFFF;

struct Block {
    BYTE* pData;
    SIZE_T cbSize;
    UINT nLocks;
    // A movable block's handle is the address of its header, which nothing else can own.
    bool bMovable;
};

struct BlockTable {
    std::mutex mutex;
    std::map<uintptr_t, Block*> blocks;
};

// Never destroyed: the clipboard frees its blocks during exit, in whatever order statics go.
BlockTable& GlobalMemoryTable() {
    static BlockTable* s_pTable = new BlockTable;
    return *s_pTable;
}

Block* GlobalMemoryFind(BlockTable& table, HANDLE hMem) {
    auto it = table.blocks.find(reinterpret_cast<uintptr_t>(hMem));
    if (it == table.blocks.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return it->second;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes) {
    // Sizes come from file data and clipboard requests; a block beyond what a 32-bit device could
    // address is refused rather than attempted.
    if (dwBytes > kMaxBlock) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // Every block has memory, even an empty one, so that each has its own address.
    BYTE* pData = static_cast<BYTE*>((uFlags & GMEM_ZEROINIT) ? std::calloc(dwBytes ? dwBytes : 1, 1)
                                                              : std::malloc(dwBytes ? dwBytes : 1));
    if (pData == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    Block* pBlock = new Block{pData, dwBytes, 0, (uFlags & GMEM_MOVEABLE) != 0};
    HANDLE hMem = pBlock->bMovable ? static_cast<HANDLE>(pBlock) : static_cast<HANDLE>(pData);
    BlockTable& table = GlobalMemoryTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    table.blocks[reinterpret_cast<uintptr_t>(hMem)] = pBlock;
    return hMem;
}

LPVOID GlobalLock(HGLOBAL hMem) {
    BlockTable& table = GlobalMemoryTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    Block* pBlock = GlobalMemoryFind(table, hMem);
    if (pBlock == nullptr) return nullptr;
    if (pBlock->bMovable) pBlock->nLocks++;
    return pBlock->pData;
}

BOOL GlobalUnlock(HGLOBAL hMem) {
    BlockTable& table = GlobalMemoryTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    Block* pBlock = GlobalMemoryFind(table, hMem);
    if (pBlock == nullptr) return FALSE;
    if (pBlock->nLocks > 0) pBlock->nLocks--;
    if (pBlock->nLocks > 0) return TRUE;
    SetLastError(ERROR_SUCCESS);
    return FALSE;
}

SIZE_T GlobalSize(HGLOBAL hMem) {
    BlockTable& table = GlobalMemoryTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    Block* pBlock = GlobalMemoryFind(table, hMem);
    return pBlock ? pBlock->cbSize : 0;
}

HGLOBAL GlobalFree(HGLOBAL hMem) {
    Block* pBlock;
    {
        BlockTable& table = GlobalMemoryTable();
        std::lock_guard<std::mutex> lock(table.mutex);
        pBlock = GlobalMemoryFind(table, hMem);
        if (pBlock == nullptr) return hMem;
        table.blocks.erase(reinterpret_cast<uintptr_t>(hMem));
    }
    std::free(pBlock->pData);
    delete pBlock;
    return nullptr;
}

HLOCAL LocalAlloc(UINT uFlags, SIZE_T uBytes) {
    return GlobalAlloc(uFlags, uBytes);
}

HLOCAL LocalFree(HLOCAL hMem) {
    return GlobalFree(hMem);
}

SIZE_T LocalSize(HLOCAL hMem) {
    return GlobalSize(hMem);
}

LPVOID LocalLock(HLOCAL hMem) {
    return GlobalLock(hMem);
}

BOOL LocalUnlock(HLOCAL hMem) {
    return GlobalUnlock(hMem);
}
