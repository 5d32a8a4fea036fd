// What the storages and streams of one compound file share: the tree, the file and its modes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ole/file_share_table.h"
#include "platform/ole/ole_types.h"
#include "platform/ole/stg_node.h"

// Identity and state of the file when we last read or wrote it, for STGC_ONLYIFCURRENT.
struct StgFileStamp {
    uint64_t nDevice = 0;
    uint64_t nInode = 0;
    int64_t nSize = -1;
    int64_t nModified = 0;  // nanoseconds
    bool operator==(const StgFileStamp&) const = default;
};

class CDocfile {
  public:
    CDocfile() : m_root(u"Root Entry", true) {}

    bool IsTemporary() const { return m_strPath.empty(); }
    // Any change to the tree goes through here, so that Commit knows whether to write.
    void Touch() { m_nChanges++; }
    HRESULT Commit(DWORD grfCommitFlags);
    // The last release of the root: the file is let go and every open element is reverted.
    void Close();
    // Writes the tree to the file; the stamp follows the new file.
    HRESULT WriteFile();

    CStgNode m_root;
    std::string m_strPath;     // resolved path in UTF-8; empty for a storage kept in memory only
    std::u16string m_strName;  // the name the file was opened with
    DWORD m_grfMode = 0;
    bool m_bDeleteOnRelease = false;
    bool m_bReverted = false;
    uint64_t m_nChanges = 0;
    uint64_t m_nCommitted = 0;
    size_t m_nElements = 0;
    StgFileStamp m_stamp;
    CFileShareLock m_share;
};

typedef std::shared_ptr<CDocfile> DocfilePtr;
