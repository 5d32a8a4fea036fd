// CREAD95: the reader of 95/4.5 documents. It reads the whole flat file into the tree of
// read95_tree.h (asking the password of a protected document on the way) and owns the tree until
// it goes, also when the read fails half way.
#pragma once

#include "files/read95_tree.h"
#include "files/tal_disk_file.h"
#include "platform/win/types.h"

class TLConvertProgress;

class CREAD95 {
  public:
    CREAD95();
    ~CREAD95();
    CREAD95(const CREAD95&) = delete;
    CREAD95& operator=(const CREAD95&) = delete;

    // Opens the source for reading (shared) and reads it whole into m_doc, moving the progress from 10
    // to 50 when there is one. A file that cannot be opened, a wrong or refused password, a broken
    // record or a file that ends inside a structure throws CUserException (a failing file may throw
    // its CFileException, an exhausted allocation CMemoryException); the caller turns any of them into
    // a failed conversion. The file is closed on every road.
    void Read(LPCWSTR source);

    TLConvertProgress* m_pProgress = nullptr;  // not owned; none for a silent conversion
    BYTE m_key = 0;                            // the one-byte password key, 0 without
    TL95Document m_doc;

  private:
    struct Impl;
    friend struct Impl;
    CTalDiskFile m_file;
    int m_headerCount = 0;
    int m_footerCount = 0;
    ULONGLONG m_decoded = 0;  // bytes read so far, capped
};
