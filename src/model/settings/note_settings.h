// The settings of one kind of note (footnotes or endnotes): the note count the editing code keeps,
// the number format and numbering options, and the separator line between body text and notes.
#pragma once

#include "model/base/separator_line.h"
#include "platform/afx/cstring.h"
#include "platform/afx/object.h"
#include "platform/win/types.h"

class CArchive;

class TLNote : public CObject {
    DECLARE_SERIAL(TLNote)
  public:
    TLNote();
    ~TLNote() override;
    TLNote(const TLNote&) = delete;
    TLNote& operator=(const TLNote&) = delete;

    // Every field to its default and a new default separator line.
    void Init();
    // The settings record, then the separator line's records.
    void Serialize(CArchive& ar) override;

    CString m_strFormat;   // its first '#' is where the number goes
    BYTE m_byNumberStyle;  // scheme of the note numbers
    WORD m_wRaised;        // the number before the note text is drawn raised
    WORD m_wFirstNumber;
    WORD m_wCount;               // notes of this kind in the document
    DWORD m_dwRunning;           // footnotes numbered through the document, not per page; stored in 8 bits
    DWORD m_dwSepGap;            // twips between the note area edge and the separator
    DWORD m_dwSepShown;          // stored in 8 bits
    DWORD m_dwSepFull;           // the separator spans the area; stored in 8 bits
    DWORD m_dwSepLength;         // twips, when not full width
    TLSeparatorLine m_pSepLine;  // never nullptr
};
