// The LZW coder of the document streams: variable-width codes (9 to 16 bits) packed in groups of eight
// codes of one width, with clear codes, and every plain byte combined with a repeating key. The coded
// bytes are those of `compress -b16` without its three header bytes. The coder sees the underlying
// file only through its port, so that stream files and disk files share it.
#pragma once

#include <memory>

#include "platform/win/types.h"

class TLLzwCoder {
  public:
    // Where coded bytes come from and go to.
    class Port {
      public:
        virtual UINT ReadCoded(void* lpBuf, UINT nCount) = 0;
        virtual void WriteCoded(const void* lpBuf, UINT nCount) = 0;

      protected:
        ~Port() = default;
    };

    enum Mode : BYTE { modePlain = 0, modeExpand = 1, modeCompress = 2 };

    // A damaged or hostile stream expands to no more than this many bytes.
    static constexpr ULONGLONG kMaxPlainBytes = 256ull << 20;

    explicit TLLzwCoder(Port& port);
    ~TLLzwCoder();
    TLLzwCoder(const TLLzwCoder&) = delete;
    TLLzwCoder& operator=(const TLLzwCoder&) = delete;

    // Start a new code stream; FALSE when the tables cannot be allocated. With bOn FALSE the coder is
    // reset and stays plain. pKey null (or nKeyLen 0) means no key.
    BOOL BeginCompress(BOOL bOn, const BYTE* pKey, BYTE nKeyLen);
    BOOL BeginDecompress(BOOL bOn, const BYTE* pKey, BYTE nKeyLen);

    BYTE GetMode() const { return m_nMode; }

    void CompressBlock(const BYTE* pData, UINT nCount);
    // Completes the codes so far and writes them to the port.
    void EndCompress();

    // Delivers up to nCount plain bytes; fewer at the end of the stream or where it is damaged.
    UINT DecompressBlock(BYTE* pData, UINT nCount);
    // Plain bytes delivered so far, and the whole plain length (the rest is decoded ahead).
    ULONGLONG GetPlainPosition() const;
    ULONGLONG GetPlainLength();
    // Suspend ends the code stream (compressing: the codes so far are written; expanding: the coded
    // bytes read ahead are dropped) and lets bytes through unchanged; Resume starts a new code stream
    // in the mode that was suspended, with the same key.
    void Suspend();
    BOOL Resume();
    // Forgets the coded bytes read and the plain bytes decoded but not yet delivered.
    void DropInput();
    // Forgets the coded bytes not yet written.
    void DropOutput();

  private:
    void ResetCoder(BOOL bOn, BYTE nMode, const BYTE* pKey, BYTE nKeyLen);
    BOOL AllocTables(bool bCompress);
    void PutCode(UINT nCode, int nWidth);
    void WriteBytes(const BYTE* pData, UINT nCount);
    void FlushOutput();
    // The next code, or -1 when the stream has no more.
    int GetCode();
    UINT ReadBytes(BYTE* pData, UINT nCount);
    // Decodes strings until nWanted plain bytes wait or the stream ends.
    void DecodeAhead(ULONGLONG nWanted);
    bool DecodeOneCode();
    void Deliver(const BYTE* pData, UINT nCount);
    ULONGLONG Ahead() const { return m_nAheadLen - m_nAheadPos; }

    Port& m_port;

    BYTE m_nMode = modePlain;
    BYTE m_nSuspendedMode = modePlain;
    int m_nWidth = 9;
    UINT m_nMaxCodeOfWidth = 511;
    UINT m_nMaxCode = 61439;
    UINT m_nNextFree = 257;
    UINT m_nCurrent = 0;
    BYTE m_nLastChar = 0;
    bool m_bStringOpen = false;  // compressing: a string is being matched
    bool m_bFirstCode = true;    // expanding: the next code opens the stream or follows a clear
    bool m_bTableFull = false;
    bool m_bEnded = false;  // expanding: no more codes (end of stream or damaged data)

    BYTE m_key[256] = {};
    UINT m_nKeyLen = 1;
    bool m_bKeyed = false;  // a key byte is not zero
    UINT m_nKeyIndex = 0;
    ULONGLONG m_nKeyPos = 0;

    std::unique_ptr<WORD[]> m_pHash;
    std::unique_ptr<WORD[]> m_pPrefix;
    std::unique_ptr<BYTE[]> m_pSuffix;
    std::unique_ptr<BYTE[]> m_pStack;
    std::unique_ptr<BYTE[]> m_pOut;
    std::unique_ptr<BYTE[]> m_pIn;

    // Groups of eight codes; three spare bytes so that a code can be packed with one 24-bit access.
    BYTE m_outGroup[19] = {};
    int m_nOutGroupWidth = 0;
    UINT m_nOutBit = 0;
    UINT m_nOutLen = 0;

    BYTE m_inGroup[19] = {};
    int m_nInGroupWidth = 0;
    UINT m_nInBit = 0;
    UINT m_nInBits = 0;
    UINT m_nInPos = 0;
    UINT m_nInLen = 0;
    bool m_bInEnd = false;

    // Plain bytes decoded beyond what the reads took.
    std::unique_ptr<BYTE[]> m_pAhead;
    size_t m_nAheadCap = 0;
    size_t m_nAheadLen = 0;
    size_t m_nAheadPos = 0;
    ULONGLONG m_nDelivered = 0;
};
