// Serialization of the typed arrays and lists, in the class library's stored form: a count, then
// the elements.
#include "platform/afx/archive.h"
#include "platform/afx/arrays.h"
#include "platform/afx/lists.h"

IMPLEMENT_SERIAL(CObArray, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_SERIAL(CDWordArray, CObject, 0)
IMPLEMENT_SERIAL(CWordArray, CObject, 0)
IMPLEMENT_SERIAL(CStringArray, CObject, 0)
IMPLEMENT_SERIAL(CObList, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_SERIAL(CStringList, CObject, 0)

namespace {

// Reads a count and checks that the archive can still hold that many elements of at least
// nMinBytes each, so that a damaged count never becomes a huge allocation.
INT_PTR ReadCheckedCount(CArchive& ar, UINT nMinBytes) {
    DWORD_PTR count = ar.ReadCount();
    if (ULONGLONG(count) * nMinBytes > ar.GetBytesLeft())
        AfxThrowArchiveException(CArchiveException::endOfFile);
    return INT_PTR(count);
}

// Smallest stored element: a null object reference is one WORD; an empty string one byte.
const UINT kMinObjectBytes = 2;
const UINT kMinStringBytes = 1;

template <class T>
void SerializeValues(CArchive& ar, CArray<T, T>& array) {
    if (ar.IsStoring()) {
        ar.WriteCount(DWORD_PTR(array.GetSize()));
        for (INT_PTR i = 0; i < array.GetSize(); ++i) ar << array[i];
    } else {
        array.SetSize(ReadCheckedCount(ar, sizeof(T)));
        for (INT_PTR i = 0; i < array.GetSize(); ++i) ar >> array[i];
    }
}

}  // namespace

void CObArray::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(DWORD_PTR(GetSize()));
        for (INT_PTR i = 0; i < GetSize(); ++i) ar.WriteObject(m_data[i]);
    } else {
        SetSize(ReadCheckedCount(ar, kMinObjectBytes));
        for (INT_PTR i = 0; i < GetSize(); ++i) m_data[i] = ar.ReadObject(nullptr);
    }
}

void CDWordArray::Serialize(CArchive& ar) {
    SerializeValues(ar, *this);
}

void CWordArray::Serialize(CArchive& ar) {
    SerializeValues(ar, *this);
}

void CStringArray::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(DWORD_PTR(GetSize()));
        for (INT_PTR i = 0; i < GetSize(); ++i) ar << m_data[i];
    } else {
        SetSize(ReadCheckedCount(ar, kMinStringBytes));
        for (INT_PTR i = 0; i < GetSize(); ++i) ar >> m_data[i];
    }
}

void CObList::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(DWORD_PTR(GetCount()));
        for (POSITION pos = GetHeadPosition(); pos;) ar.WriteObject(GetNext(pos));
    } else {
        for (INT_PTR n = ReadCheckedCount(ar, kMinObjectBytes); n > 0; --n) AddTail(ar.ReadObject(nullptr));
    }
}

void CStringList::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(DWORD_PTR(GetCount()));
        for (POSITION pos = GetHeadPosition(); pos;) ar << GetNext(pos);
    } else {
        for (INT_PTR n = ReadCheckedCount(ar, kMinStringBytes); n > 0; --n) {
            CString s;
            ar >> s;
            AddTail(s);
        }
    }
}
