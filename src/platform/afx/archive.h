// CArchive: buffered binary transfer of values and objects to and from a CFile, in the class
// library's stored encoding (little-endian values, counts, class records and object references).
#pragma once

#include <bit>
#include <cstddef>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/afx/exceptions.h"
#include "platform/afx/file.h"
#include "platform/afx/object.h"

class CDocument;

class CArchive {
  public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
    // Closes the archive (writing what is buffered when storing) unless bNoFlushOnDelete is set;
    // errors on the way are dropped, since a destructor cannot report them.
    ~CArchive();

    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    BOOL IsBufferEmpty() const { return m_lpBufCur == m_lpBufMax; }
    CFile* GetFile() const { return m_pFile; }

    // The schema stored for the object being read; reading it resets it to (UINT)-1.
    UINT GetObjectSchema();
    void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

    // Reads up to nMax bytes; fewer only at the end of the file.
    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);
    // Storing: writes the buffer to the file. Loading: gives unread buffered bytes back to the file.
    void Flush();
    void Close();
    // Detaches from the file without writing anything.
    void Abort();
    // Makes nBytesNeeded more bytes than those still buffered available from m_lpBufCur on; throws
    // CArchiveException(endOfFile) when the file ends first.
    void FillBuffer(UINT nBytesNeeded);
    // Loading: bytes still readable, buffered or in the file. Lengths read from the file are checked
    // against it before anything is allocated for them.
    ULONGLONG GetBytesLeft() const;

    void WriteCount(DWORD_PTR dwCount);
    DWORD_PTR ReadCount();

    void WriteObject(const CObject* pOb);
    // The object, a back-reference to one read before, or nullptr; the class must derive from
    // pClassRefRequested when one is given.
    CObject* ReadObject(const CRuntimeClass* pClassRefRequested);
    void WriteClass(const CRuntimeClass* pClassRef);
    CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = nullptr, UINT* pSchema = nullptr,
                             DWORD* pObTag = nullptr);
    void SerializeClass(const CRuntimeClass* pClassRef);

    // LONG is int and DWORD is UINT, so one transfer serves both names.
    static_assert(std::is_same_v<LONG, int> && std::is_same_v<DWORD, UINT>);

    CArchive& operator<<(BYTE by) { return StoreLE<BYTE>(by); }
    CArchive& operator<<(WORD w) { return StoreLE<WORD>(w); }
    CArchive& operator<<(DWORD dw) { return StoreLE<DWORD>(dw); }
    CArchive& operator<<(LONG l) { return StoreLE<DWORD>(static_cast<DWORD>(l)); }
    CArchive& operator<<(short w) { return StoreLE<WORD>(static_cast<WORD>(w)); }
    CArchive& operator<<(char ch) { return StoreLE<BYTE>(static_cast<BYTE>(ch)); }
    CArchive& operator<<(WCHAR ch) { return StoreLE<WORD>(static_cast<WORD>(ch)); }
    CArchive& operator<<(float f) { return StoreLE<DWORD>(std::bit_cast<DWORD>(f)); }
    CArchive& operator<<(double d) { return StoreLE<ULONGLONG>(std::bit_cast<ULONGLONG>(d)); }
    CArchive& operator<<(LONGLONG n) { return StoreLE<ULONGLONG>(static_cast<ULONGLONG>(n)); }
    CArchive& operator<<(ULONGLONG n) { return StoreLE<ULONGLONG>(n); }

    CArchive& operator>>(BYTE& by) {
        by = LoadLE<BYTE>();
        return *this;
    }
    CArchive& operator>>(WORD& w) {
        w = LoadLE<WORD>();
        return *this;
    }
    CArchive& operator>>(DWORD& dw) {
        dw = LoadLE<DWORD>();
        return *this;
    }
    CArchive& operator>>(LONG& l) {
        l = static_cast<LONG>(LoadLE<DWORD>());
        return *this;
    }
    CArchive& operator>>(short& w) {
        w = static_cast<short>(LoadLE<WORD>());
        return *this;
    }
    CArchive& operator>>(char& ch) {
        ch = static_cast<char>(LoadLE<BYTE>());
        return *this;
    }
    CArchive& operator>>(WCHAR& ch) {
        ch = static_cast<WCHAR>(LoadLE<WORD>());
        return *this;
    }
    CArchive& operator>>(float& f) {
        f = std::bit_cast<float>(LoadLE<DWORD>());
        return *this;
    }
    CArchive& operator>>(double& d) {
        d = std::bit_cast<double>(LoadLE<ULONGLONG>());
        return *this;
    }
    CArchive& operator>>(LONGLONG& n) {
        n = static_cast<LONGLONG>(LoadLE<ULONGLONG>());
        return *this;
    }
    CArchive& operator>>(ULONGLONG& n) {
        n = LoadLE<ULONGLONG>();
        return *this;
    }

    CDocument* m_pDocument;

    // The buffer, public so that record readers can take bytes from it directly: loading, the bytes
    // from m_lpBufCur to m_lpBufMax are read but not yet taken; storing, the bytes from m_lpBufStart
    // to m_lpBufCur are not yet written.
    BYTE* m_lpBufCur;
    BYTE* m_lpBufMax;
    BYTE* m_lpBufStart;

    UINT m_nObjectSchema;

  protected:
    template <class T>
    CArchive& StoreLE(T value) {
        if (!IsStoring()) ThrowArchiveException(CArchiveException::readOnly);
        if (m_lpBufMax - m_lpBufCur < static_cast<ptrdiff_t>(sizeof(T))) Flush();
        for (size_t i = 0; i < sizeof(T); ++i) m_lpBufCur[i] = static_cast<BYTE>(value >> (8 * i));
        m_lpBufCur += sizeof(T);
        return *this;
    }

    template <class T>
    T LoadLE() {
        if (!IsLoading()) ThrowArchiveException(CArchiveException::writeOnly);
        ptrdiff_t nAvail = m_lpBufMax - m_lpBufCur;
        if (nAvail < static_cast<ptrdiff_t>(sizeof(T))) FillBuffer(static_cast<UINT>(sizeof(T) - nAvail));
        ULONGLONG value = 0;
        for (size_t i = 0; i < sizeof(T); ++i) value |= static_cast<ULONGLONG>(m_lpBufCur[i]) << (8 * i);
        m_lpBufCur += sizeof(T);
        return static_cast<T>(value);
    }

    [[noreturn]] void ThrowArchiveException(int cause) const;
    void CheckFile() const;
    void CheckCount() const;
    UINT ReadFromFile(BYTE* lpBuf, UINT nMax);

    // One slot of the loading map: index 0 is the null object, then classes and objects in the order
    // they were first stored.
    struct LoadEntry {
        CObject* pOb;
        CRuntimeClass* pClass;
        UINT nSchema;
    };

    CFile* m_pFile;
    UINT m_nMode;
    UINT m_nBufSize;
    std::vector<BYTE> m_ownBuf;  // when the caller gives no buffer
    std::u16string m_strFileName;
    DWORD m_nMapCount;
    std::unordered_map<const void*, DWORD> m_storeMap;
    std::vector<LoadEntry> m_loadArray;
    UINT m_nDepth;
};

CArchive& operator<<(CArchive& ar, const CObject* pOb);

// Reads an object of a class with its own run-time class (or of a class derived from it).
template <class T>
requires std::is_base_of_v<CObject, std::remove_const_t<T>> &&
    std::is_same_v<typename std::remove_const_t<T>::ThisClass, std::remove_const_t<T>>
        CArchive& operator>>(CArchive& ar, T*& pOb) {
    pOb = static_cast<T*>(ar.ReadObject(std::remove_const_t<T>::GetThisClass()));
    return ar;
}
