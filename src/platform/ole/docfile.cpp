/*
 * Decides whether a commit has to reach the disk and carries it out. Two counters drive this:
 * changes to the tree raise one, and a successful commit copies it to the other, so equal counters
 * mean there is nothing to write.
 */
#include "platform/ole/docfile.h"

#include <unistd.h>

#include "platform/ole/compound_file.h"
#include "platform/ole/stg_file.h"

HRESULT CDocfile::Commit(DWORD grfCommitFlags) {
    if (m_bReverted) return STG_E_REVERTED;
    if (grfCommitFlags & ~0xFu) return STG_E_INVALIDFLAG;
    if ((m_grfMode & 3) == STGM_READ) return STG_E_ACCESSDENIED;
    if (m_nChanges == m_nCommitted) return S_OK;
    if (IsTemporary()) {
        // A storage without a path has no file, so committing only records the counter.
        m_nCommitted = m_nChanges;
        return S_OK;
    }
    if (grfCommitFlags & STGC_ONLYIFCURRENT) {
        // Someone replaced or changed the file since we read or wrote it: do not overwrite that.
        StgFileStamp stamp;
        if (SUCCEEDED(StgStatFile(m_strPath, stamp)) && !(stamp == m_stamp)) return STG_E_NOTCURRENT;
    }
    return WriteFile();
}

HRESULT CDocfile::WriteFile() {
    try {
        std::vector<BYTE> bytes;
        HRESULT hr = CompoundFileBuild(m_root, bytes);
        if (SUCCEEDED(hr)) hr = StgReplaceFile(m_strPath, bytes);
        if (FAILED(hr)) return hr;
    } catch (const std::bad_alloc&) {
        return STG_E_INSUFFICIENTMEMORY;
    }
    // Reached only after the file was replaced; a failed write leaves the counters apart, so a
    // later Commit tries again.
    m_nCommitted = m_nChanges;
    // The replacement is a new file with its own inode, so the old stamp would make the next
    // STGC_ONLYIFCURRENT commit fail.
    StgStatFile(m_strPath, m_stamp);
    return S_OK;
}

void CDocfile::Close() {
    if (m_bReverted) return;
    m_bReverted = true;
    m_share.Unlock();
    if (m_bDeleteOnRelease && !IsTemporary()) unlink(m_strPath.c_str());
}
