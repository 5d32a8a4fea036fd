#include "files/lzw_coder.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr UINT kClear = 256;
constexpr UINT kFirstFree = 257;
constexpr UINT kHashSize = 65497;
constexpr UINT kMaxCompressCode = 61439;
constexpr UINT kCodes = 65536;
constexpr UINT kBufSize = 4096;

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
    m_bEnded = false;
    std::memset(m_outGroup, 0, sizeof(m_outGroup));
    m_nOutGroupWidth = 0;
    m_nOutBit = 0;
    m_nOutLen = 0;
    DropInput();
    m_nDelivered = 0;
}

BOOL TLLzwCoder::AllocTables(bool bCompress) {
    if (!Alloc(m_pPrefix, kCodes) || !Alloc(m_pSuffix, kCodes)) return FALSE;
    if (bCompress) return Alloc(m_pHash, kHashSize) && Alloc(m_pOut, kBufSize);
    // A string is never longer than the table has entries.
    return Alloc(m_pStack, kCodes) && Alloc(m_pIn, kBufSize);
}

BOOL TLLzwCoder::BeginCompress(BOOL bOn, const BYTE* pKey, BYTE nKeyLen) {
    ResetCoder(bOn, modeCompress, pKey, nKeyLen);
    if (!AllocTables(true)) {
        m_nMode = modePlain;
        return FALSE;
    }
    std::memset(m_pHash.get(), 0, kHashSize * sizeof(WORD));
    m_nMaxCode = kMaxCompressCode;
    return TRUE;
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
    WORD* pHash = m_pHash.get();
    WORD* pPrefix = m_pPrefix.get();
    BYTE* pSuffix = m_pSuffix.get();
    for (UINT i = 0; i < nCount; i++) {
        const UINT c = pData[i] ^ m_key[m_nKeyIndex];
        if (++m_nKeyIndex == m_nKeyLen) m_nKeyIndex = 0;
        m_nKeyPos++;
        if (!m_bStringOpen) {
            m_nCurrent = c;
            m_bStringOpen = true;
            continue;
        }
        UINT h = m_nCurrent ^ kMix.t[c];
        if (h >= kHashSize) h -= kHashSize;
        UINT k = pHash[h];
        if (k != 0 && (pSuffix[k] != c || pPrefix[k] != m_nCurrent)) {
            const UINT d = ((288 - c) << 6) & 0xFFFF;
            do {
                h = h >= d ? h - d : h + kHashSize - d;
                k = pHash[h];
            } while (k != 0 && (pSuffix[k] != c || pPrefix[k] != m_nCurrent));
        }
        if (k != 0) {
            m_nCurrent = k;
            continue;
        }
        PutCode(m_nCurrent, m_nWidth);
        if (m_nNextFree > m_nMaxCode) {
            PutCode(c, m_nWidth);
            PutCode(kClear, m_nWidth);
            std::memset(pHash, 0, kHashSize * sizeof(WORD));
            m_nWidth = 9;
            m_nMaxCodeOfWidth = 511;
            m_nNextFree = kFirstFree;
            m_bStringOpen = false;
            continue;
        }
        pHash[h] = WORD(m_nNextFree);
        pPrefix[m_nNextFree] = WORD(m_nCurrent);
        pSuffix[m_nNextFree] = BYTE(c);
        if (m_nNextFree > m_nMaxCodeOfWidth) {
            m_nMaxCodeOfWidth = m_nMaxCodeOfWidth * 2 + 1;
            m_nWidth++;
        }
        m_nNextFree++;
        m_nCurrent = c;
    }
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

UINT TLLzwCoder::ReadBytes(BYTE* pData, UINT nCount) {
    UINT nDone = 0;
    while (nDone < nCount) {
        if (m_nInPos == m_nInLen) {
            if (m_bInEnd) break;
            m_nInPos = 0;
            m_nInLen = m_port.ReadCoded(m_pIn.get(), kBufSize);
            if (m_nInLen == 0) {
                m_bInEnd = true;
                break;
            }
        }
        const UINT n = std::min(nCount - nDone, m_nInLen - m_nInPos);
        std::memcpy(pData + nDone, m_pIn.get() + m_nInPos, n);
        m_nInPos += n;
        nDone += n;
    }
    return nDone;
}

int TLLzwCoder::GetCode() {
    if (m_nWidth != m_nInGroupWidth) {
        m_nInBit = m_nInBits = 0;
        m_nInGroupWidth = m_nWidth;
    }
    if (m_nInBits - m_nInBit < UINT(m_nWidth)) {
        m_nInBit = 0;
        if (m_nInLen - m_nInPos >= UINT(m_nWidth)) {
            // The usual case: the whole group waits in the input buffer.
            std::memcpy(m_inGroup, m_pIn.get() + m_nInPos, m_nWidth);
            m_nInPos += m_nWidth;
            m_nInBits = 8 * m_nWidth;
        } else {
            std::memset(m_inGroup, 0, sizeof(m_inGroup));
            m_nInBits = ReadBytes(m_inGroup, m_nWidth) * 8;
            if (m_nInBits < UINT(m_nWidth)) return -1;
        }
    }
    const BYTE* p = m_inGroup + (m_nInBit >> 3);
    const UINT v = (p[0] | (p[1] << 8) | (p[2] << 16)) >> (m_nInBit & 7);
    m_nInBit += m_nWidth;
    return int(v & ((1u << m_nWidth) - 1));
}

void TLLzwCoder::Deliver(const BYTE* pData, UINT nCount) {
    if (m_nKeyPos + nCount > kMaxPlainBytes) {
        m_bEnded = true;
        return;
    }
    if (m_nAheadLen + nCount > m_nAheadCap) {
        // Grow by doubling, but never past what a stream may expand to.
        const size_t nCap =
            std::min<size_t>(std::max<size_t>(m_nAheadLen + nCount, 2 * m_nAheadCap), kMaxPlainBytes);
        std::unique_ptr<BYTE[]> pNew(new (std::nothrow) BYTE[nCap]);
        if (!pNew) {
            m_bEnded = true;
            return;
        }
        if (m_nAheadLen > 0) std::memcpy(pNew.get(), m_pAhead.get(), m_nAheadLen);
        m_pAhead = std::move(pNew);
        m_nAheadCap = nCap;
    }
    BYTE* pOut = m_pAhead.get() + m_nAheadLen;
    std::memcpy(pOut, pData, nCount);
    if (m_bKeyed) {
        for (UINT i = 0; i < nCount; i++) {
            pOut[i] ^= m_key[m_nKeyIndex];
            if (++m_nKeyIndex == m_nKeyLen) m_nKeyIndex = 0;
        }
    }
    m_nAheadLen += nCount;
    m_nKeyPos += nCount;
}

bool TLLzwCoder::DecodeOneCode() {
    int nRead = GetCode();
    if (nRead < 0) return false;
    UINT code = UINT(nRead);
    BYTE* pStack = m_pStack.get();
    if (m_bFirstCode) {
        // The first code of a stream or after a clear is a single byte; anything else is damage.
        if (code > 255) return false;
        m_bFirstCode = false;
        m_nCurrent = code;
        m_nLastChar = BYTE(code);
        Deliver(&m_nLastChar, 1);
        return true;
    }
    if (code == kClear) {
        m_nWidth = 9;
        m_nMaxCodeOfWidth = 511;
        m_nNextFree = kFirstFree;
        m_bTableFull = false;
        m_bFirstCode = true;
        // The rest of the group is filler, whatever the width.
        m_nInGroupWidth = 0;
        return true;
    }
    const UINT nCode = code;
    // The string is built from its end backwards, at the top of the stack.
    UINT nTop = kCodes;
    if (code >= m_nNextFree && !m_bTableFull) {
        if (code != m_nNextFree) return false;
        pStack[--nTop] = m_nLastChar;
        code = m_nCurrent;
    }
    const WORD* pPrefix = m_pPrefix.get();
    const BYTE* pSuffix = m_pSuffix.get();
    while (code > 255) {
        if (nTop <= 1) return false;  // a chain longer than the table: damaged
        pStack[--nTop] = pSuffix[code];
        code = pPrefix[code];
    }
    m_nLastChar = BYTE(code);
    pStack[--nTop] = m_nLastChar;
    Deliver(pStack + nTop, kCodes - nTop);
    if (!m_bTableFull) {
        m_pPrefix[m_nNextFree] = WORD(m_nCurrent);
        m_pSuffix[m_nNextFree] = m_nLastChar;
        if (m_nNextFree == m_nMaxCodeOfWidth) {
            if (m_nMaxCodeOfWidth < m_nMaxCode) {
                m_nWidth++;
                m_nMaxCodeOfWidth = m_nMaxCodeOfWidth * 2 + 1;
            } else {
                m_bTableFull = true;
            }
        }
        if (!m_bTableFull) m_nNextFree++;
    }
    m_nCurrent = nCode;
    return true;
}

void TLLzwCoder::DecodeAhead(ULONGLONG nWanted) {
    if (m_nAheadPos > 0 && m_nAheadPos * 2 >= m_nAheadLen) {
        std::memmove(m_pAhead.get(), m_pAhead.get() + m_nAheadPos, m_nAheadLen - m_nAheadPos);
        m_nAheadLen -= m_nAheadPos;
        m_nAheadPos = 0;
    }
    while (!m_bEnded && Ahead() < nWanted) {
        if (!DecodeOneCode()) m_bEnded = true;
    }
}

UINT TLLzwCoder::DecompressBlock(BYTE* pData, UINT nCount) {
    if (m_nMode != modeExpand || nCount == 0) return 0;
    if (Ahead() < nCount) DecodeAhead(nCount);
    const UINT n = UINT(std::min<ULONGLONG>(nCount, Ahead()));
    if (n > 0) std::memcpy(pData, m_pAhead.get() + m_nAheadPos, n);
    m_nAheadPos += n;
    m_nDelivered += n;
    return n;
}

ULONGLONG TLLzwCoder::GetPlainPosition() const {
    return m_nMode == modeCompress ? m_nKeyPos : m_nDelivered;
}

ULONGLONG TLLzwCoder::GetPlainLength() {
    if (m_nMode == modeCompress) return m_nKeyPos;
    DecodeAhead(kMaxPlainBytes + 1);
    return m_nDelivered + Ahead();
}

void TLLzwCoder::DropInput() {
    m_nInPos = m_nInLen = 0;
    m_bInEnd = false;
    m_nInGroupWidth = 0;
    m_nInBit = m_nInBits = 0;
    // Keep a small carry buffer from stream to stream, not the whole of a large stream read ahead.
    if (m_nAheadCap > (1u << 20)) {
        m_pAhead.reset();
        m_nAheadCap = 0;
    }
    m_nAheadLen = m_nAheadPos = 0;
}
