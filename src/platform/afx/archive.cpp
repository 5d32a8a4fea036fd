/*
 * Reads or writes a file through a buffer and stores graphs of objects in it, each object once.
 * Classes and objects draw their numbers from one counter as they first appear, and later mentions
 * are written as tags holding that number. The reader rebuilds the numbering from the order of the
 * data, so loading code must read exactly what storing code wrote, in the same sequence. Close
 * writes out what is still buffered, while Abort discards it.
 */
#include "platform/afx/archive.h"

#include <algorithm>
#include <cstring>

namespace {

// Tags of the stored object and class references.
constexpr WORD wNullTag = 0;
constexpr WORD wNewClassTag = 0xFFFF;
// This bit marks a class: number 3 is stored as 0x8003 for a class and as 0x0003 for an object.
constexpr WORD wClassTag = 0x8000;
constexpr DWORD dwBigClassTag = 0x80000000;
// Announces that a 32-bit tag follows, for numbers that do not fit the short form.
constexpr WORD wBigObjectTag = 0x7FFF;
// Keeps numbers clear of the bit in dwBigClassTag, which is combined with them.
constexpr DWORD nMaxMapCount = 0x3FFFFFFE;

// The smallest buffer still holds the widest value.
constexpr UINT kMinBufSize = 16;

// Objects read inside objects nest the stack; a damaged or hostile file must not nest it without end.
constexpr UINT kMaxObjectDepth = 512;

}  // namespace

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf)
    : m_pDocument(nullptr),
      m_nObjectSchema(static_cast<UINT>(-1)),
      m_pFile(pFile),
      m_nMode(nMode),
      m_nBufSize(static_cast<UINT>(std::max<int>(nBufSize, kMinBufSize))),
      m_strFileName(pFile ? pFile->GetFilePath() : std::u16string()),
      m_nMapCount(1),
      m_nDepth(0) {
    // The caller's buffer is used only if it has at least the minimum size; otherwise the archive
    // allocates its own.
    if (lpBuf != nullptr && nBufSize >= static_cast<int>(kMinBufSize)) {
        m_lpBufStart = static_cast<BYTE*>(lpBuf);
    } else {
        m_ownBuf.resize(m_nBufSize);
        m_lpBufStart = m_ownBuf.data();
    }
    m_lpBufCur = m_lpBufStart;
    // Loading starts with an empty buffer; storing with all of it free.
    m_lpBufMax = IsLoading() ? m_lpBufStart : m_lpBufStart + m_nBufSize;
    // Slot 0 stands for the null object, so real numbers start at 1 and match the initial
    // m_nMapCount.
    if (IsLoading()) m_loadArray.push_back({nullptr, nullptr, 0});
}

CArchive::~CArchive() {
    if (m_pFile != nullptr && !(m_nMode & bNoFlushOnDelete)) {
        // A destructor must not throw, so a failed last write goes unnoticed here; a caller who
        // needs to know calls Close first.
        try {
            Close();
        } catch (...) {
        }
    }
    Abort();
}

void CArchive::ThrowArchiveException(int cause) const {
    AfxThrowArchiveException(cause, m_strFileName.c_str());
}

void CArchive::CheckFile() const {
    if (m_pFile == nullptr) ThrowArchiveException(CArchiveException::generic);
}

void CArchive::CheckCount() const {
    if (m_nMapCount >= nMaxMapCount) ThrowArchiveException(CArchiveException::badIndex);
}

UINT CArchive::GetObjectSchema() {
    UINT nResult = m_nObjectSchema;
    // The schema can be fetched once per object; a second call gets -1.
    m_nObjectSchema = static_cast<UINT>(-1);
    return nResult;
}

UINT CArchive::ReadFromFile(BYTE* lpBuf, UINT nMax) {
    // Files other than disk files may hand out less than asked before their end.
    UINT nRead = 0;
    while (nRead < nMax) {
        UINT n = m_pFile->Read(lpBuf + nRead, nMax - nRead);
        if (n == 0) break;
        nRead += n;
    }
    return nRead;
}

// Returns the number of bytes delivered, which is less than nMax at the end of the file; it does
// not throw for that.
UINT CArchive::Read(void* lpBuf, UINT nMax) {
    if (!IsLoading()) ThrowArchiveException(CArchiveException::writeOnly);
    if (nMax == 0) return 0;
    BYTE* lpDest = static_cast<BYTE*>(lpBuf);
    UINT nLeft = nMax;

    // What is buffered comes first. With a 4096-byte buffer holding 100 unread bytes, a request
    // for 10000 takes those 100, reads 8192 directly and gets the last 1708 through the buffer.
    UINT nTemp = std::min(nLeft, static_cast<UINT>(m_lpBufMax - m_lpBufCur));
    std::memcpy(lpDest, m_lpBufCur, nTemp);
    m_lpBufCur += nTemp;
    lpDest += nTemp;
    nLeft -= nTemp;
    if (nLeft == 0) return nMax;

    CheckFile();
    m_lpBufCur = m_lpBufMax = m_lpBufStart;
    // Whole buffers go straight to the caller; the rest comes through the buffer.
    UINT nDirect = nLeft - nLeft % m_nBufSize;
    if (nDirect != 0) {
        UINT nRead = ReadFromFile(lpDest, nDirect);
        lpDest += nRead;
        nLeft -= nRead;
        // A short direct read means the end of the file, so the buffer is not tried.
        if (nRead < nDirect) return nMax - nLeft;
    }
    if (nLeft != 0) {
        // Fills the whole buffer, not only what is needed, so the file position runs ahead of the
        // archive until Flush.
        m_lpBufMax = m_lpBufStart + ReadFromFile(m_lpBufStart, m_nBufSize);
        nTemp = std::min(nLeft, static_cast<UINT>(m_lpBufMax - m_lpBufStart));
        std::memcpy(lpDest, m_lpBufStart, nTemp);
        m_lpBufCur = m_lpBufStart + nTemp;
        nLeft -= nTemp;
    }
    return nMax - nLeft;
}

void CArchive::Write(const void* lpBuf, UINT nMax) {
    if (!IsStoring()) ThrowArchiveException(CArchiveException::readOnly);
    if (nMax == 0) return;
    const BYTE* lpSrc = static_cast<const BYTE*>(lpBuf);

    UINT nTemp = std::min(nMax, static_cast<UINT>(m_lpBufMax - m_lpBufCur));
    std::memcpy(m_lpBufCur, lpSrc, nTemp);
    m_lpBufCur += nTemp;
    lpSrc += nTemp;
    nMax -= nTemp;
    if (nMax == 0) return;

    // The buffer is full here and must reach the file before the direct write, or the bytes would
    // change order. Flush also checks that there is a file.
    Flush();
    UINT nDirect = nMax - nMax % m_nBufSize;
    if (nDirect != 0) {
        m_pFile->Write(lpSrc, nDirect);
        lpSrc += nDirect;
        nMax -= nDirect;
    }
    // The remainder is smaller than the buffer, which Flush has just emptied.
    std::memcpy(m_lpBufCur, lpSrc, nMax);
    m_lpBufCur += nMax;
}

void CArchive::Flush() {
    if (IsLoading()) {
        if (m_lpBufMax != m_lpBufCur) {
            CheckFile();
            // Moves the file back over bytes that were read ahead but not consumed: 4096 buffered
            // and 1000 used gives a seek of -3096. The file can then be used directly from the
            // archive's logical position.
            m_pFile->Seek(-static_cast<LONGLONG>(m_lpBufMax - m_lpBufCur), CFile::current);
        }
        m_lpBufCur = m_lpBufMax = m_lpBufStart;
    } else {
        if (m_lpBufCur != m_lpBufStart) {
            CheckFile();
            m_pFile->Write(m_lpBufStart, static_cast<UINT>(m_lpBufCur - m_lpBufStart));
        }
        m_lpBufCur = m_lpBufStart;
    }
}

void CArchive::Close() {
    // The archive lets go of the file even when the last write fails, so nothing is written twice.
    try {
        Flush();
    } catch (...) {
        m_pFile = nullptr;
        throw;
    }
    m_pFile = nullptr;
}

// Detaches the file without writing; bytes still buffered for storing are lost.
void CArchive::Abort() {
    m_pFile = nullptr;
    m_lpBufCur = m_lpBufStart;
    if (IsLoading()) m_lpBufMax = m_lpBufStart;
}

void CArchive::FillBuffer(UINT nBytesNeeded) {
    if (!IsLoading()) ThrowArchiveException(CArchiveException::writeOnly);
    CheckFile();
    UINT nUnused = static_cast<UINT>(m_lpBufMax - m_lpBufCur);
    // nBytesNeeded counts new bytes on top of the unread ones, and both must fit into the buffer.
    // The sum is made in 64 bits so it cannot wrap.
    if (static_cast<ULONGLONG>(nUnused) + nBytesNeeded > m_nBufSize) {
        ThrowArchiveException(CArchiveException::generic);
    }
    // Unread bytes move to the front to make room behind them.
    if (nUnused != 0 && m_lpBufCur != m_lpBufStart) std::memmove(m_lpBufStart, m_lpBufCur, nUnused);
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = m_lpBufStart + nUnused;
    UINT nRead = ReadFromFile(m_lpBufMax, m_nBufSize - nUnused);
    m_lpBufMax += nRead;
    if (nRead < nBytesNeeded) ThrowArchiveException(CArchiveException::endOfFile);
}

ULONGLONG CArchive::GetBytesLeft() const {
    if (!IsLoading()) ThrowArchiveException(CArchiveException::writeOnly);
    ULONGLONG nLeft = static_cast<ULONGLONG>(m_lpBufMax - m_lpBufCur);
    if (m_pFile != nullptr) {
        ULONGLONG nLength = m_pFile->GetLength();
        ULONGLONG nPosition = m_pFile->GetPosition();
        // A position beyond the end of the file adds nothing, instead of wrapping to a huge
        // number.
        if (nLength > nPosition) nLeft += nLength - nPosition;
    }
    return nLeft;
}

void CArchive::WriteCount(DWORD_PTR dwCount) {
    // Counts up to 65534 take one WORD. 65535 is the escape value, so that count itself already
    // needs the long form of 6 bytes.
    if (dwCount < 0xFFFF) {
        *this << static_cast<WORD>(dwCount);
        return;
    }
    // The stored form has 32 bits; a larger count cannot be written faithfully.
    if (dwCount > 0xFFFFFFFFu) ThrowArchiveException(CArchiveException::generic);
    *this << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(dwCount);
}

DWORD_PTR CArchive::ReadCount() {
    WORD wCount;
    *this >> wCount;
    if (wCount != 0xFFFF) return wCount;
    DWORD dwCount;
    *this >> dwCount;
    return dwCount;
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef) {
    if (!IsStoring()) ThrowArchiveException(CArchiveException::readOnly);
    if (pClassRef == nullptr) ThrowArchiveException(CArchiveException::badClass);
    // Only classes with a schema can be read back.
    if (pClassRef->m_wSchema == AFX_NO_SCHEMA) AfxThrowNotSupportedException();

    auto it = m_storeMap.find(pClassRef);
    if (it != m_storeMap.end()) {
        DWORD nClassIndex = it->second;
        // The short form stops below 0x7FFF: with the class bit, that number would read as 0xFFFF,
        // the tag of a new class.
        if (nClassIndex < wBigObjectTag) {
            *this << static_cast<WORD>(wClassTag | nClassIndex);
        } else {
            *this << wBigObjectTag << (dwBigClassTag | nClassIndex);
        }
        return;
    }
    *this << wNewClassTag;
    pClassRef->Store(*this);
    CheckCount();
    // ReadClass likewise assigns the number after the class description, which keeps both sides in
    // step.
    m_storeMap[pClassRef] = m_nMapCount++;
}

void CArchive::WriteObject(const CObject* pOb) {
    if (!IsStoring()) ThrowArchiveException(CArchiveException::readOnly);
    if (pOb == nullptr) {
        *this << wNullTag;
        return;
    }
    // Objects are recognised by address, so they must stay alive until storing is finished; a new
    // object at a reused address would be written as a reference to the old one.
    auto it = m_storeMap.find(pOb);
    if (it != m_storeMap.end()) {
        DWORD nObIndex = it->second;
        if (nObIndex < wBigObjectTag) {
            *this << static_cast<WORD>(nObIndex);
        } else {
            *this << wBigObjectTag << nObIndex;
        }
        return;
    }
    // The class takes its number before the object. The first object of a new class makes them 1
    // and 2; a second object of that class is written as 0x8001 plus its contents and becomes 3,
    // and a repeat of the first object is just 0x0002.
    WriteClass(pOb->GetRuntimeClass());
    CheckCount();
    // Mapped before its contents, so that references back to it from inside resolve.
    m_storeMap[pOb] = m_nMapCount++;
    // Serialize is not const because the same method also loads.
    const_cast<CObject*>(pOb)->Serialize(*this);
}

// Reads one tag and returns the class it names. For a reference to an object it returns null and
// leaves the number in *pObTag, which is how ReadObject tells the cases apart.
CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag) {
    if (!IsLoading()) ThrowArchiveException(CArchiveException::writeOnly);
    WORD wTag;
    *this >> wTag;
    DWORD obTag;
    if (wTag == wBigObjectTag) {
        *this >> obTag;
    } else {
        // Widens a short tag to the long layout, so 0x8003 becomes 0x80000003 and one test below
        // serves both forms.
        obTag = (static_cast<DWORD>(wTag & wClassTag) << 16) | (wTag & ~wClassTag);
    }

    CRuntimeClass* pClassRef;
    UINT nSchema;
    // Must be tested before the class bit, which 0xFFFF also contains.
    if (wTag == wNewClassTag) {
        pClassRef = CRuntimeClass::Load(*this, &nSchema);
        // Unknown names, and classes that cannot be created or were never meant to be stored.
        if (pClassRef == nullptr || pClassRef->m_wSchema == AFX_NO_SCHEMA ||
            pClassRef->m_pfnCreateObject == nullptr) {
            ThrowArchiveException(CArchiveException::badClass);
        }
        // A differing schema is accepted only for versionable classes; their Serialize learns the
        // stored one through GetObjectSchema.
        if ((pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA) != nSchema &&
            !(pClassRef->m_wSchema & VERSIONABLE_SCHEMA)) {
            ThrowArchiveException(CArchiveException::badSchema);
        }
        CheckCount();
        m_loadArray.push_back({nullptr, pClassRef, nSchema});
        ++m_nMapCount;
    } else if (obTag & dwBigClassTag) {
        DWORD nClassIndex = obTag & ~dwBigClassTag;
        // Class slots have pClass set and object slots do not, so a number that belongs to an
        // object is refused here, as is 0.
        if (nClassIndex == 0 || nClassIndex >= m_loadArray.size() ||
            m_loadArray[nClassIndex].pClass == nullptr) {
            ThrowArchiveException(CArchiveException::badIndex);
        }
        pClassRef = m_loadArray[nClassIndex].pClass;
        nSchema = m_loadArray[nClassIndex].nSchema;
    } else {
        // An object reference where only a class may stand.
        if (pObTag == nullptr) ThrowArchiveException(CArchiveException::badIndex);
        *pObTag = obTag;
        return nullptr;
    }

    if (pClassRefRequested != nullptr && !pClassRef->IsDerivedFrom(pClassRefRequested)) {
        ThrowArchiveException(CArchiveException::badClass);
    }
    if (pSchema != nullptr) *pSchema = nSchema;
    if (pObTag != nullptr) *pObTag = obTag;
    return pClassRef;
}

void CArchive::SerializeClass(const CRuntimeClass* pClassRef) {
    if (IsStoring()) {
        WriteClass(pClassRef);
    } else {
        // No pObTag is passed, so an object reference at this place throws.
        ReadClass(pClassRef, &m_nObjectSchema);
    }
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested) {
    UINT nSchema = 0;
    DWORD obTag = 0;
    CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);

    if (pClassRef == nullptr) {
        // A reference to an object read before, or the null object.
        if (obTag >= m_loadArray.size() || (obTag != 0 && m_loadArray[obTag].pOb == nullptr)) {
            ThrowArchiveException(CArchiveException::badIndex);
        }
        // Number 0 yields the null pointer of slot 0.
        CObject* pOb = m_loadArray[obTag].pOb;
        if (pOb != nullptr && pClassRefRequested != nullptr && !pOb->IsKindOf(pClassRefRequested)) {
            ThrowArchiveException(CArchiveException::badClass);
        }
        return pOb;
    }

    // Checked before the object is created, so there is nothing to clean up.
    if (m_nDepth >= kMaxObjectDepth) ThrowArchiveException(CArchiveException::generic);
    CheckCount();
    CObject* pOb = pClassRef->CreateObject();
    if (pOb == nullptr) AfxThrowMemoryException();
    // An index rather than a reference, because objects read inside this one can make the array
    // reallocate.
    size_t nIndex = m_loadArray.size();
    // Mapped before its contents, so that references back to it from inside resolve.
    m_loadArray.push_back({pOb, nullptr, 0});
    ++m_nMapCount;

    // Nested objects set their own schema, so the outer one is put back afterwards, also when
    // reading fails.
    UINT nSchemaSave = m_nObjectSchema;
    m_nObjectSchema = nSchema;
    ++m_nDepth;
    try {
        pOb->Serialize(*this);
    } catch (...) {
        // Nobody holds the half-read object yet; without this it would leak.
        --m_nDepth;
        m_nObjectSchema = nSchemaSave;
        // Cleared before the delete, so a later reference to this number is rejected instead of
        // returning a dangling pointer.
        m_loadArray[nIndex].pOb = nullptr;
        delete pOb;
        throw;
    }
    --m_nDepth;
    m_nObjectSchema = nSchemaSave;
    return pOb;
}

CArchive& operator<<(CArchive& ar, const CObject* pOb) {
    ar.WriteObject(pOb);
    return ar;
}
