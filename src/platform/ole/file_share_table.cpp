/*
 * Keeps one process-wide table of open files, with an entry for each granted open, and refuses an
 * open that clashes with an entry for the same path. The mutex covers both the search and the
 * insertion, so two threads cannot both be granted conflicting opens.
 */
#include "platform/ole/file_share_table.h"

#include <map>
#include <mutex>

namespace {

std::mutex g_shareMutex;
std::multimap<std::string, DWORD> g_shareTable;

bool Writes(DWORD grfMode) {
    return (grfMode & 3) != STGM_READ;
}

// Whether an open with grfMode keeps others from the given kind of access.
bool Denies(DWORD grfMode, bool bWrite) {
    // Sharing is a value in these bits, not a set of flags, hence the comparisons for equality;
    // other values deny nothing.
    DWORD dwShare = grfMode & 0x70;
    if (dwShare == STGM_SHARE_EXCLUSIVE) return true;
    if (dwShare == STGM_SHARE_DENY_WRITE) return bWrite;
    if (dwShare == STGM_SHARE_DENY_READ) return !bWrite;
    return false;
}

}  // namespace

HRESULT CFileShareLock::Lock(const std::string& strPath, DWORD grfMode) {
    // Must precede the lock below, because Unlock takes the same non-recursive mutex. If the new
    // open is refused, the object holds no lock at all.
    Unlock();
    std::lock_guard<std::mutex> lock(g_shareMutex);
    auto range = g_shareTable.equal_range(strPath);
    for (auto it = range.first; it != range.second; ++it) {
        // Every open reads, so only the kinds of access each open asks for matter.
        if (Denies(it->second, Writes(grfMode)) || Denies(it->second, false) ||
            Denies(grfMode, Writes(it->second)) || Denies(grfMode, false))
            return STG_E_SHAREVIOLATION;
    }
    g_shareTable.emplace(strPath, grfMode);
    m_strPath = strPath;
    m_grfMode = grfMode;
    return S_OK;
}

void CFileShareLock::Unlock() {
    if (m_strPath.empty()) return;
    std::lock_guard<std::mutex> lock(g_shareMutex);
    auto range = g_shareTable.equal_range(m_strPath);
    for (auto it = range.first; it != range.second; ++it) {
        // Entries with equal path and mode are interchangeable, so removing one, whichever open
        // added it, keeps the count right.
        if (it->second == m_grfMode) {
            g_shareTable.erase(it);
            break;
        }
    }
    m_strPath.clear();
}
