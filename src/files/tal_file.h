// CTalFile: a stream of the compound file that compresses what is written and expands what is read,
// keyed with the password digest when one is given. Every document stream but "Contents" goes through
// the one process-wide instance g_StreamFile: open the stream, start the coder, archive, close.
#pragma once

#include "files/lzw_coder.h"
#include "platform/afx/ole_stream_file.h"

class CTalFile : public COleStreamFile {
    DECLARE_DYNAMIC(CTalFile)
  public:
    CTalFile();
    ~CTalFile() override;

    // Start a code stream on the attached stream; FALSE when the coder's tables cannot be allocated,
    // and the stream must then not be coded. With bOn FALSE the file reads and writes plain bytes.
    BOOL BeginCompress(BOOL bOn, const BYTE* pKey, BYTE nKeyLen);
    BOOL BeginDecompress(BOOL bOn, const BYTE* pKey, BYTE nKeyLen);

    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    // While coding the position cannot move: returns 0.
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    // While coding, in plain bytes: the readers of the objects check what is left against them.
    ULONGLONG GetPosition() const override;
    ULONGLONG GetLength() const override;
    // Completes the code stream and releases the stream. The mode stays until the next start.
    void Close() override;
    // Releases the stream, dropping what the coder holds.
    void Abort() override;

  private:
    class StreamPort : public TLLzwCoder::Port {
      public:
        explicit StreamPort(CTalFile& file) : m_file(file) {}
        UINT ReadCoded(void* lpBuf, UINT nCount) override;
        void WriteCoded(const void* lpBuf, UINT nCount) override;

      private:
        CTalFile& m_file;
    };

    StreamPort m_port;
    // Asking for the length of an expanding stream decodes ahead.
    mutable TLLzwCoder m_coder;
};

extern CTalFile g_StreamFile;
