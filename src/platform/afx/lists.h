// The class library's typed lists. Lists of objects and pointers do not own their elements.
#pragma once

#include "platform/afx/cstring.h"
#include "platform/afx/list.h"

class CObList : public CList<CObject*, CObject*> {
    DECLARE_SERIAL(CObList)
  public:
    void Serialize(CArchive& ar) override;
};

class CPtrList : public CList<void*, void*> {
    DECLARE_DYNAMIC(CPtrList)
};

class CStringList : public CList<CString, LPCWSTR> {
    DECLARE_SERIAL(CStringList)
  public:
    void Serialize(CArchive& ar) override;
};
