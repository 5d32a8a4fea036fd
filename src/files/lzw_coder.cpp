#include "files/lzw_coder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr UINT kClear = 256;
constexpr UINT kFirstFree = 257;
constexpr UINT kHashSize = 65497;
constexpr UINT kMaxCompressCode = 61439;
constexpr UINT kCodes = 65536;
constexpr UINT kBufSize = 4096;
// Input buffer: the bytes of a code cut by a refill stay in front, and four bytes may be read at once.
constexpr size_t kInBufSize = kBufSize + 16;
// A string is never longer than the table has entries; a short string is copied with 16 bytes at once.
constexpr size_t kRoom = kCodes + 16;
// The usual size of the window, and the history kept when it slides.
constexpr size_t kWindow = size_t(1) << 20;
constexpr size_t kHistory = size_t(256) << 10;

// Spreads a byte over the hash slots.
struct MixTable {
    WORD t[256];
    constexpr MixTable() : t() {
        for (UINT c = 0; c < 256; c++) t[c] = WORD(((c ^ ((c & 7) << 7)) << 6) & 0xFFFF);
    }
};
constexpr MixTable kMix;

template <typename T>
bool Alloc(std::unique_ptr<T[]>& p, size_t n) {
    if (!p) p.reset(new (std::nothrow) T[n]);
    return p != nullptr;
}

}  // namespace

TLLzwCoder::TLLzwCoder(Port& port) : m_port(port) {}

TLLzwCoder::~TLLzwCoder() = default;

void TLLzwCoder::ResetCoder(BOOL bOn, BYTE nMode, const BYTE* pKey, BYTE nKeyLen) {
    m_nMode = bOn ? nMode : BYTE(modePlain);
    std::memset(m_key, 0, sizeof(m_key));
    m_nKeyLen = 1;
    if (pKey && nKeyLen > 0) {
        std::memcpy(m_key, pKey, nKeyLen);
        m_nKeyLen = nKeyLen;
    }
    m_bKeyed = std::any_of(m_key, m_key + m_nKeyLen, [](BYTE b) { return b != 0; });
    m_nKeyIndex = 0;
    m_nKeyPos = 0;
    m_nWidth = 9;
    m_nMaxCodeOfWidth = 511;
    m_nNextFree = kFirstFree;
    m_bStringOpen = false;
    m_bFirstCode = true;
    m_bTableFull = false;
    std::memset(m_outGroup, 0, sizeof(m_outGroup));
    m_nOutGroupWidth = 0;
    m_nOutBit = 0;
    m_nOutLen = 0;
    DropInput();
    m_bEnded = false;
    m_nDelivered = 0;
    m_nWinBase = 0;
    m_nPrevPos = 0;
    m_nPrevLen = 0;
}

BOOL TLLzwCoder::AllocTables(bool bCompress) {
    // A slot's key is read only where its code is not 0: the keys need no clearing.
    if (bCompress)
        return Alloc(m_pHash, kHashSize) && Alloc(m_pSlotKey, kHashSize) &&
               Alloc(m_pUsedSlots, kMaxCompressCode + 1) && Alloc(m_pOut, kBufSize);
    if (!Alloc(m_pPrefix, kCodes) || !Alloc(m_pSuffix, kCodes)) return FALSE;
    if (!Alloc(m_pString, kCodes)) return FALSE;
    // Zeroed: four bytes are read at once, a few of them past the end of what was read or decoded.
    if (!m_pIn) m_pIn.reset(new (std::nothrow) BYTE[kInBufSize]());
    if (!m_pWin) {
        m_pWin.reset(static_cast<BYTE*>(std::calloc(kWindow + 16, 1)));
        m_nWinCap = m_pWin ? kWindow : 0;
    }
    return m_pIn && m_pWin;
}

BOOL TLLzwCoder::BeginCompress(BOOL bOn, const BYTE* pKey, BYTE nKeyLen) {
    ResetCoder(bOn, modeCompress, pKey, nKeyLen);
    if (!AllocTables(true)) {
        m_nMode = modePlain;
        return FALSE;
    }
    ClearHash();
    m_nMaxCode = kMaxCompressCode;
    return TRUE;
}

void TLLzwCoder::ClearHash() {
    // A page's stream fills a few thousand slots of the 65,497: those are cleared one by one.
    WORD* const pHash = m_pHash.get();
    if (m_nUsedSlots < kHashSize / 16) {
        const WORD* const pUsed = m_pUsedSlots.get();
        for (UINT i = 0; i < m_nUsedSlots; i++) pHash[pUsed[i]] = 0;
    } else {
        std::memset(pHash, 0, kHashSize * sizeof(WORD));
    }
    m_nUsedSlots = 0;
}

BOOL TLLzwCoder::BeginDecompress(BOOL bOn, const BYTE* pKey, BYTE nKeyLen) {
    ResetCoder(bOn, modeExpand, pKey, nKeyLen);
    if (!AllocTables(false)) {
        m_nMode = modePlain;
        return FALSE;
    }
    m_nMaxCode = kCodes - 1;
    return TRUE;
}

void TLLzwCoder::Suspend() {
    if (m_nMode == modeCompress)
        EndCompress();
    else if (m_nMode == modeExpand)
        DropInput();
    m_nSuspendedMode = m_nMode;
    m_nMode = modePlain;
}

BOOL TLLzwCoder::Resume() {
    BYTE key[sizeof(m_key)];
    std::memcpy(key, m_key, sizeof(key));
    const BYTE nKeyLen = BYTE(m_nKeyLen);
    const BYTE nMode = m_nSuspendedMode;
    m_nSuspendedMode = modePlain;
    if (nMode == modeCompress) return BeginCompress(TRUE, key, nKeyLen);
    if (nMode == modeExpand) return BeginDecompress(TRUE, key, nKeyLen);
    return TRUE;
}

// Compressing.

void TLLzwCoder::CompressBlock(const BYTE* pData, UINT nCount) {
    // The state the bytes pass through lives in locals; the codes go out through members.
    WORD* const pHash = m_pHash.get();
    UINT* const pSlotKey = m_pSlotKey.get();
    const bool bKeyed = m_bKeyed;
    UINT nKeyIndex = m_nKeyIndex;
    UINT nCurrent = m_nCurrent;
    bool bOpen = m_bStringOpen;
    m_nKeyPos += nCount;
    for (const BYTE *p = pData, *pEnd = pData + nCount; p != pEnd; p++) {
        UINT c = *p;
        if (bKeyed) {
            c ^= m_key[nKeyIndex];
            if (++nKeyIndex == m_nKeyLen) nKeyIndex = 0;
        }
        if (!bOpen) {
            nCurrent = c;
            bOpen = true;
            continue;
        }
        // The slot's string is compared through the key beside it, read together with its code.
        const UINT key = nCurrent | c << 16;
        UINT h = nCurrent ^ kMix.t[c];
        if (h >= kHashSize) h -= kHashSize;
        UINT k = pHash[h];
        if (k != 0 && pSlotKey[h] != key) {
            const UINT d = ((288 - c) << 6) & 0xFFFF;
            do {
                h = h >= d ? h - d : h + kHashSize - d;
                k = pHash[h];
            } while (k != 0 && pSlotKey[h] != key);
        }
        if (k != 0) {
            nCurrent = k;
            continue;
        }
        PutCode(nCurrent, m_nWidth);
        if (m_nNextFree > m_nMaxCode) {
            PutCode(c, m_nWidth);
            PutCode(kClear, m_nWidth);
            ClearHash();
            m_nWidth = 9;
            m_nMaxCodeOfWidth = 511;
            m_nNextFree = kFirstFree;
            bOpen = false;
            continue;
        }
        pHash[h] = WORD(m_nNextFree);
        pSlotKey[h] = key;
        m_pUsedSlots[m_nUsedSlots++] = WORD(h);
        if (m_nNextFree > m_nMaxCodeOfWidth) {
            m_nMaxCodeOfWidth = m_nMaxCodeOfWidth * 2 + 1;
            m_nWidth++;
        }
        m_nNextFree++;
        nCurrent = c;
    }
    m_nKeyIndex = nKeyIndex;
    m_nCurrent = nCurrent;
    m_bStringOpen = bOpen;
}

void TLLzwCoder::EndCompress() {
    if (m_nMode != modeCompress) return;
    if (m_bStringOpen) PutCode(m_nCurrent, m_nWidth);
    m_bStringOpen = false;
    PutCode(0, 0);
    FlushOutput();
}

void TLLzwCoder::PutCode(UINT nCode, int nWidth) {
    if (nWidth != m_nOutGroupWidth) {
        // A group cut short by a width change keeps its full length; the last group only its used bytes.
        if (m_nOutBit > 0) WriteBytes(m_outGroup, nWidth == 0 ? (m_nOutBit + 7) / 8 : UINT(m_nOutGroupWidth));
        std::memset(m_outGroup, 0, sizeof(m_outGroup));
        m_nOutBit = 0;
        m_nOutGroupWidth = nWidth;
        if (nWidth == 0) return;
    }
    BYTE* p = m_outGroup + (m_nOutBit >> 3);
    const UINT v = nCode << (m_nOutBit & 7);
    p[0] |= BYTE(v);
    p[1] |= BYTE(v >> 8);
    p[2] |= BYTE(v >> 16);
    m_nOutBit += nWidth;
    if (m_nOutBit == 8u * nWidth) {
        WriteBytes(m_outGroup, nWidth);
        std::memset(m_outGroup, 0, sizeof(m_outGroup));
        m_nOutBit = 0;
    }
}

void TLLzwCoder::WriteBytes(const BYTE* pData, UINT nCount) {
    while (nCount > 0) {
        const UINT n = std::min(nCount, kBufSize - m_nOutLen);
        std::memcpy(m_pOut.get() + m_nOutLen, pData, n);
        m_nOutLen += n;
        pData += n;
        nCount -= n;
        if (m_nOutLen == kBufSize) FlushOutput();
    }
}

void TLLzwCoder::FlushOutput() {
    if (m_nOutLen == 0) return;
    const UINT n = m_nOutLen;
    m_nOutLen = 0;
    m_port.WriteCoded(m_pOut.get(), n);
}

void TLLzwCoder::DropOutput() {
    m_nOutLen = 0;
    m_nOutBit = 0;
    m_bStringOpen = false;
    std::memset(m_outGroup, 0, sizeof(m_outGroup));
}

// Expanding.

bool TLLzwCoder::Refill() {
    for (;;) {
        // Drop the bytes behind the next code (all of them when a skipped group reaches past the buffer).
        const size_t nDrop = std::min(m_nInBit >> 3, m_nInLen);
        m_nInLen -= nDrop;
        m_nInBit -= nDrop * 8;
        std::memmove(m_pIn.get(), m_pIn.get() + nDrop, m_nInLen);
        if (m_nInBit + UINT(m_nWidth) <= m_nInLen * 8) return true;
        if (m_bInEnd) return false;
        const UINT n = m_port.ReadCoded(m_pIn.get() + m_nInLen, kBufSize);
        if (n == 0) {
            m_bInEnd = true;
            return false;
        }
        m_nInLen += n;
    }
}

bool TLLzwCoder::MakeRoom() {
    // Keep what is not delivered yet, and history behind it: at least the last string, which the next
    // code may repeat.
    const size_t nKeepFrom = std::min(m_nWinPos, m_nWinLen > kHistory ? m_nWinLen - kHistory : 0);
    if (nKeepFrom > 0) {
        std::memmove(m_pWin.get(), m_pWin.get() + nKeepFrom, m_nWinLen - nKeepFrom);
        m_nWinBase += nKeepFrom;
        m_nWinLen -= nKeepFrom;
        m_nWinPos -= nKeepFrom;
    }
    if (m_nWinLen + kRoom < m_nWinCap / 2) return true;
    // Grow by doubling, but never much past what a stream may expand to. A large block grows in place
    // or is moved by the system without copying, and is not zeroed: a short copy may read bytes past
    // the end of what was decoded, but only to place them past the end, where the next string
    // overwrites them.
    const size_t nCap = std::min(std::max(2 * m_nWinCap, m_nWinLen + kRoom), size_t(kMaxPlainBytes) + kRoom);
    if (nCap <= m_nWinLen + kRoom) return false;
    BYTE* pNew = static_cast<BYTE*>(std::realloc(m_pWin.get(), nCap + 16));
    if (!pNew) return false;
    (void)m_pWin.release();
    m_pWin.reset(pNew);
    m_nWinCap = nCap;
    return true;
}

bool TLLzwCoder::DecodeRun(size_t nStop) {
    // The state lives in locals here: the window's byte stores could otherwise alias every member.
    BYTE* const pWin = m_pWin.get();
    const BYTE* const pIn = m_pIn.get();
    StringRef* const pString = m_pString.get();
    WORD* const pPrefix = m_pPrefix.get();
    BYTE* const pSuffix = m_pSuffix.get();
    const size_t nBase = m_nWinBase;
    // The window length at which the stream reaches the expansion cap.
    const size_t nLimit = size_t(kMaxPlainBytes) - nBase;
    const size_t nInBits = m_nInLen * 8;
    size_t nLen = m_nWinLen;
    size_t nBit = m_nInBit;
    UINT nWidth = UINT(m_nWidth);
    UINT nMaxOfWidth = m_nMaxCodeOfWidth;
    UINT nGroup = m_nInGroupCodes;
    UINT nNextFree = m_nNextFree;
    bool bTableFull = m_bTableFull;
    bool bFirst = m_bFirstCode;
    UINT nPrev = m_nCurrent;
    size_t nPrevPos = m_nPrevPos;
    UINT nPrevLen = m_nPrevLen;
    BYTE nLastChar = m_nLastChar;
    bool bGoOn = true;

    while (nLen < nStop && nBit + nWidth <= nInBits) {
        const BYTE* p = pIn + (nBit >> 3);
        const UINT v = UINT(p[0]) | UINT(p[1]) << 8 | UINT(p[2]) << 16 | UINT(p[3]) << 24;
        const UINT code = (v >> (nBit & 7)) & nMaxOfWidth;
        nBit += nWidth;
        nGroup = (nGroup + 1) & 7;
        const size_t nDst = nLen;
        UINT n;
        BYTE first;
        if (bFirst) {
            // The first code of a stream or after a clear is a single byte; anything else is damage.
            if (code > 255 || nLen + 1 > nLimit) {
                bGoOn = false;
                break;
            }
            bFirst = false;
            pWin[nLen++] = BYTE(code);
            nPrev = code;
            nPrevPos = nBase + nDst;
            nPrevLen = 1;
            nLastChar = BYTE(code);
            continue;
        }
        if (code == kClear) {
            // The rest of the group is filler, whatever the width.
            if (nGroup != 0) nBit += (8 - nGroup) * nWidth;
            nGroup = 0;
            nWidth = 9;
            nMaxOfWidth = 511;
            nNextFree = kFirstFree;
            bTableFull = false;
            bFirst = true;
            continue;
        }
        if (code < 256) {
            if (nLen + 1 > nLimit) {
                bGoOn = false;
                break;
            }
            n = 1;
            first = BYTE(code);
            pWin[nLen] = first;
        } else if (code < nNextFree || bTableFull) {
            const StringRef ref = pString[code];
            n = ref.nLen;
            if (nLen + n > nLimit) {
                bGoOn = false;
                break;
            }
            BYTE* pOut = pWin + nLen;
            if (ref.nPos >= nBase) {
                // Its latest copy is in the window, wholly behind the end.
                const BYTE* pFrom = pWin + (ref.nPos - nBase);
                if (n <= 16) {
                    BYTE tmp[16];
                    std::memcpy(tmp, pFrom, 16);
                    std::memcpy(pOut, tmp, 16);
                } else {
                    std::memcpy(pOut, pFrom, n);
                }
            } else {
                // Rebuilt from its end backwards along the prefix chain, which has exactly n - 1 links
                // to a single byte.
                UINT c = code;
                for (UINT i = n - 1; i > 0; i--) {
                    pOut[i] = pSuffix[c];
                    c = pPrefix[c];
                }
                if (c > 255) {
                    bGoOn = false;
                    break;
                }
                pOut[0] = BYTE(c);
            }
            first = pOut[0];
            pString[code].nPos = UINT(nBase + nDst);
        } else if (code == nNextFree) {
            // The next free code stands for the last string followed by its own first byte; that string
            // ends where this one begins.
            n = nPrevLen + 1;
            if (nLen + n > nLimit) {
                bGoOn = false;
                break;
            }
            std::memcpy(pWin + nLen, pWin + nLen - nPrevLen, nPrevLen);
            pWin[nLen + nPrevLen] = nLastChar;
            first = nLastChar;
        } else {
            // A code beyond the next free one: damaged.
            bGoOn = false;
            break;
        }
        nLen += n;
        if (!bTableFull) {
            // The new entry is the last string followed by the first byte of this one: it lies where the
            // last string does.
            pPrefix[nNextFree] = WORD(nPrev);
            pSuffix[nNextFree] = first;
            pString[nNextFree] = {UINT(nPrevPos), nPrevLen + 1};
            if (nNextFree == nMaxOfWidth) {
                if (nMaxOfWidth < m_nMaxCode) {
                    // The rest of a group of the old width is filler.
                    if (nGroup != 0) nBit += (8 - nGroup) * nWidth;
                    nGroup = 0;
                    nWidth++;
                    nMaxOfWidth = nMaxOfWidth * 2 + 1;
                } else {
                    bTableFull = true;
                }
            }
            if (!bTableFull) nNextFree++;
        }
        nPrev = code;
        nPrevPos = nBase + nDst;
        nPrevLen = n;
        nLastChar = first;
    }

    m_nWinLen = nLen;
    m_nInBit = nBit;
    m_nWidth = int(nWidth);
    m_nMaxCodeOfWidth = nMaxOfWidth;
    m_nInGroupCodes = nGroup;
    m_nNextFree = nNextFree;
    m_bTableFull = bTableFull;
    m_bFirstCode = bFirst;
    m_nCurrent = nPrev;
    m_nPrevPos = nPrevPos;
    m_nPrevLen = nPrevLen;
    m_nLastChar = nLastChar;
    return bGoOn;
}

void TLLzwCoder::DecodeAhead(ULONGLONG nWanted) {
    const ULONGLONG nGoal = std::min<ULONGLONG>(m_nDelivered + nWanted, kMaxPlainBytes);
    while (!m_bEnded) {
        const ULONGLONG nDecoded = m_nWinBase + m_nWinLen;
        if (nDecoded >= nGoal) {
            if (nDecoded >= kMaxPlainBytes) m_bEnded = true;
            return;
        }
        if (m_nWinLen + kRoom >= m_nWinCap && !MakeRoom()) {
            m_bEnded = true;
            return;
        }
        if (m_nInBit + UINT(m_nWidth) > m_nInLen * 8 && !Refill()) {
            m_bEnded = true;
            return;
        }
        const size_t nStop = std::min(size_t(nGoal - m_nWinBase), m_nWinCap - kRoom);
        if (!DecodeRun(nStop)) m_bEnded = true;
    }
}

UINT TLLzwCoder::DecompressBlock(BYTE* pData, UINT nCount) {
    if (m_nMode != modeExpand || nCount == 0) return 0;
    if (Ahead() < nCount) DecodeAhead(nCount);
    const UINT n = UINT(std::min<size_t>(nCount, Ahead()));
    if (n == 0) return 0;
    std::memcpy(pData, m_pWin.get() + m_nWinPos, n);
    if (m_bKeyed) {
        for (UINT i = 0; i < n; i++) {
            pData[i] ^= m_key[m_nKeyIndex];
            if (++m_nKeyIndex == m_nKeyLen) m_nKeyIndex = 0;
        }
    }
    m_nWinPos += n;
    m_nDelivered += n;
    return n;
}

ULONGLONG TLLzwCoder::GetPlainPosition() const {
    return m_nMode == modeCompress ? m_nKeyPos : m_nDelivered;
}

ULONGLONG TLLzwCoder::GetPlainLength() {
    if (m_nMode == modeCompress) return m_nKeyPos;
    if (m_nMode == modeExpand) DecodeAhead(kMaxPlainBytes);
    return m_nDelivered + Ahead();
}

void TLLzwCoder::DropInput() {
    m_nInLen = m_nInBit = 0;
    m_nInGroupCodes = 0;
    m_bInEnd = false;
    m_bEnded = true;
    // Keep the usual window from stream to stream, not the whole of a large stream read ahead.
    if (m_nWinCap > kWindow) {
        m_pWin.reset();
        m_nWinCap = 0;
    }
    m_nWinBase += m_nWinLen;
    m_nWinLen = m_nWinPos = 0;
}
