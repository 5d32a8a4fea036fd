// CTalDiskFile: the compressing file over a plain file, for the reader of older documents, which
// switches the coding off and on inside one file so that plain and coded sections follow each other.
#pragma once

#include "files/lzw_coder.h"
#include "platform/afx/file.h"

class CTalDiskFile : public CFile {
    DECLARE_DYNAMIC(CTalDiskFile)
  public:
    CTalDiskFile();
    ~CTalDiskFile() override;

    // Start a code stream at the file's position; the file stays open. FALSE when the coder's tables
    // cannot be allocated.
    BOOL BeginCompress(BOOL bOn, const BYTE* pKey, BYTE nKeyLen);
    BOOL BeginDecompress(BOOL bOn, const BYTE* pKey, BYTE nKeyLen);
    // Suspend: the code stream ends and bytes pass unchanged (coded bytes read ahead are dropped, so
    // the reader seeks to where the plain section begins). Resume: a new code stream with the same key.
    void SuspendCompression(BOOL bSuspend);

    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    // Ends the code stream, then closes the file (a failed close throws the file exception).
    void Close() override;

  private:
    class FilePort : public TLLzwCoder::Port {
      public:
        explicit FilePort(CTalDiskFile& file) : m_file(file) {}
        UINT ReadCoded(void* lpBuf, UINT nCount) override { return m_file.CFile::Read(lpBuf, nCount); }
        void WriteCoded(const void* lpBuf, UINT nCount) override { m_file.CFile::Write(lpBuf, nCount); }

      private:
        CTalDiskFile& m_file;
    };

    FilePort m_port;
    TLLzwCoder m_coder;
};
