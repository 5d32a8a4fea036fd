// Frame captions: the document's list of caption settings (a text and option values that are kept
// and stored), and the caption placement values that can be stored on their own.
#pragma once

#include "platform/afx/arrays.h"
#include "platform/afx/cstring.h"
#include "platform/afx/object.h"
#include "platform/win/types.h"

class CArchive;

class TLCapEnv : public CObject {
    DECLARE_SERIAL(TLCapEnv)
  public:
    TLCapEnv();
    ~TLCapEnv() override;
    void Serialize(CArchive& ar) override;

    DWORD m_dwSpare;
    CString m_strText;
    BYTE m_byOption1;
    BYTE m_byOption2;
    WORD m_wOption1;
    WORD m_wOption2;
    DWORD m_dwOption;  // stored in 8 bits
    BYTE m_byOption3;
    BYTE m_byOption4;
};

class TLCapEnvArray : public CObArray {
    DECLARE_SERIAL(TLCapEnvArray)
  public:
    TLCapEnvArray();
    ~TLCapEnvArray() override;

    TLCapEnv* GetEntry(INT_PTR index) const {
        return index >= 0 && index < GetSize() ? static_cast<TLCapEnv*>(GetAt(index)) : nullptr;
    }
    void DeleteAll();
    void Serialize(CArchive& ar) override;

    DWORD m_dwSpare;
};

class TLCaption : public CObject {
    DECLARE_SERIAL(TLCaption)
  public:
    TLCaption();
    // The kind byte and the two values as plain archive values, no record.
    void Serialize(CArchive& ar) override;

    BYTE m_byKind;
    DWORD m_dwSize;  // not stored
    DWORD m_dwValue1;
    DWORD m_dwValue2;
};
