// The class library's typed arrays. Arrays of objects and pointers do not own their elements.
#pragma once

#include "platform/afx/array.h"
#include "platform/afx/cstring.h"

class CObArray : public CArray<CObject*, CObject*> {
    DECLARE_SERIAL(CObArray)
  public:
    // The count, then each element as an object reference (shared elements are stored once).
    void Serialize(CArchive& ar) override;
};

class CPtrArray : public CArray<void*, void*> {
    DECLARE_DYNAMIC(CPtrArray)
};

class CDWordArray : public CArray<DWORD, DWORD> {
    DECLARE_SERIAL(CDWordArray)
  public:
    CDWordArray() = default;
    // The values, as Copy takes them: an assigned array keeps its grow-by.
    CDWordArray(const CDWordArray& src) : CArray() { Copy(src); }
    CDWordArray& operator=(const CDWordArray& src) {
        Copy(src);
        return *this;
    }

    // The count, then the values as little-endian DWORDs.
    void Serialize(CArchive& ar) override;
};

class CWordArray : public CArray<WORD, WORD> {
    DECLARE_SERIAL(CWordArray)
  public:
    void Serialize(CArchive& ar) override;
};

class CStringArray : public CArray<CString, LPCWSTR> {
    DECLARE_SERIAL(CStringArray)
  public:
    void Serialize(CArchive& ar) override;
};
