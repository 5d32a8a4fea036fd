// COleStreamFile: a CFile over a stream of a compound file, so that CArchive works on streams.
#pragma once

#include "platform/afx/file.h"
#include "platform/ole/storage.h"

typedef IStream* LPSTREAM;
typedef IStorage* LPSTORAGE;

class COleStreamFile : public CFile {
    DECLARE_DYNAMIC(COleStreamFile)
  public:
    // Takes over the caller's reference to lpStream, when one is given.
    explicit COleStreamFile(LPSTREAM lpStream = nullptr);
    ~COleStreamFile() override;

    // The open flags are CFile's; their values are the storage modes (modeCreate is STGM_CREATE).
    // FALSE on failure, with the cause and the storage's result (m_lOsError) in *pError when given.
    BOOL OpenStream(LPSTORAGE lpStorage, LPCWSTR lpszStreamName,
                    DWORD nOpenFlags = modeReadWrite | shareExclusive, CFileException* pError = nullptr);
    BOOL CreateStream(LPSTORAGE lpStorage, LPCWSTR lpszStreamName,
                      DWORD nOpenFlags = modeReadWrite | shareExclusive | modeCreate,
                      CFileException* pError = nullptr);

    // Attach takes over the caller's reference; Detach hands it back.
    void Attach(LPSTREAM lpStream);
    LPSTREAM Detach();
    LPSTREAM GetStream() const { return m_lpStream; }

    // A stream file is never a file on disk: Open fails.
    BOOL Open(LPCWSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;
    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetPosition() const override;
    ULONGLONG GetLength() const override;
    void SetLength(ULONGLONG dwNewLen) override;
    void Flush() override;
    // Releases the stream.
    void Close() override;
    void Abort() override;

    // The CFileException cause for a storage result.
    static int ResultToException(HRESULT sc);

  protected:
    // Throws CFileException when sc failed.
    void CheckResult(HRESULT sc, int nCauseIfUnknown = CFileException::generic) const;
    LPSTREAM CheckStream() const;

    LPSTREAM m_lpStream;
};
