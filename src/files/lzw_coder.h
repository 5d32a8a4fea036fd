// The LZW coder of the document streams: variable-width codes (9 to 16 bits) packed in groups of eight
// codes of one width, with clear codes, and every plain byte combined with a repeating key. The coded
// bytes are those of `compress -b16` without its three header bytes. The coder sees the underlying
// file only through its port, so that stream files and disk files share it.
#pragma once

#include <cstdlib>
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
    // Where the latest copy of a table string lies in the window (as a plain position), and its length.
    struct StringRef {
        UINT nPos;
        UINT nLen;
    };

    void ResetCoder(BOOL bOn, BYTE nMode, const BYTE* pKey, BYTE nKeyLen);
    BOOL AllocTables(bool bCompress);
    // Empties the compressor's hash table.
    void ClearHash();
    void PutCode(UINT nCode, int nWidth);
    void WriteBytes(const BYTE* pData, UINT nCount);
    void FlushOutput();
    // Decodes strings until nWanted plain bytes wait or the stream ends.
    void DecodeAhead(ULONGLONG nWanted);
    // Decodes codes from the input buffer into the window until its length reaches nStop or the input
    // runs short; false when the stream ends there (damage or the expansion cap).
    bool DecodeRun(size_t nStop);
    // Brings the next code's bits into the input buffer; false at the end of the stream.
    bool Refill();
    // Frees room at the end of the window for the longest string; false when memory runs out.
    bool MakeRoom();
    size_t Ahead() const { return m_nWinLen - m_nWinPos; }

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

    // Expanding, the table's strings: prefix code and last byte. Compressing finds a string by hash,
    // each slot with its code and the string's key (prefix code and last byte in one word).
    std::unique_ptr<WORD[]> m_pHash;
    std::unique_ptr<UINT[]> m_pSlotKey;
    // The slots filled since the hash was last cleared, so that a short stream clears only those;
    // m_nUsedSlots is kUnknownSlots while the table holds whatever its allocation left.
    std::unique_ptr<WORD[]> m_pUsedSlots;
    UINT m_nUsedSlots = kUnknownSlots;
    static constexpr UINT kUnknownSlots = ~0u;
    std::unique_ptr<WORD[]> m_pPrefix;
    std::unique_ptr<BYTE[]> m_pSuffix;
    std::unique_ptr<BYTE[]> m_pOut;

    // Groups of eight codes; three spare bytes so that a code can be packed with one 24-bit access.
    BYTE m_outGroup[19] = {};
    int m_nOutGroupWidth = 0;
    UINT m_nOutBit = 0;
    UINT m_nOutLen = 0;

    // Expanding. The input buffer holds coded bytes from the port; the next code starts at bit m_nInBit.
    // m_nInGroupCodes counts the codes taken from the current group of eight, whose rest is skipped when
    // the width changes or a clear code comes.
    std::unique_ptr<BYTE[]> m_pIn;
    size_t m_nInLen = 0;
    size_t m_nInBit = 0;
    UINT m_nInGroupCodes = 0;
    bool m_bInEnd = false;

    // The window holds decoded bytes before the key is applied: those not yet delivered, and behind
    // them recent history, from which a string is copied whole when its latest copy is still there
    // (else it is rebuilt from the prefix and suffix tables). m_nWinBase is the plain position of its
    // first byte.
    std::unique_ptr<StringRef[]> m_pString;
    struct FreeBytes {
        void operator()(BYTE* p) const { std::free(p); }
    };
    std::unique_ptr<BYTE, FreeBytes> m_pWin;  // from malloc: it grows with realloc
    size_t m_nWinCap = 0;
    size_t m_nWinLen = 0;
    size_t m_nWinPos = 0;
    size_t m_nWinBase = 0;
    size_t m_nPrevPos = 0;  // plain position and length of the string last decoded
    UINT m_nPrevLen = 0;
    ULONGLONG m_nDelivered = 0;
};
