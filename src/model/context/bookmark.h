// Bookmarks: a bookmark names a range of text whose ends are marker nodes (kind 1) carrying its id.
// The document's list holds one TLBookmark per id with its name.
#pragma once

#include "model/context/position.h"
#include "platform/afx/arrays.h"
#include "platform/afx/cstring.h"
#include "platform/afx/object.h"
#include "platform/win/types.h"

class CArchive;
class CTalDoc;
class TLCharNodeArray;
class TLFrame;

class TLBookmark : public CValueObject {
    DECLARE_SERIAL(TLBookmark)
  public:
    TLBookmark();
    ~TLBookmark() override;
    TLBookmark(const TLBookmark&) = default;
    TLBookmark& operator=(const TLBookmark&) = default;

    // Every field, the range positions included.
    void CopyFrom(const TLBookmark* src) { *this = *src; }
    // The text of the range, at most 255 characters.
    CString& GetText(CString& out) const;
    void Serialize(CArchive& ar) override;

    WORD m_wId;  // the value of its marker nodes
    WORD m_wSpare;
    DWORD m_dwSpare;
    CString m_strName;
    TLPosition m_posEnd;  // not stored
    TLPosition m_posStart;
};

// operator>> (from DECLARE_SERIAL) reads a list object from an archive, as the clipboard data does.
class TLBkMkArray : public CObArray {
    DECLARE_SERIAL(TLBkMkArray)
  public:
    TLBkMkArray();
    ~TLBkMkArray() override;

    TLBookmark* GetBookmark(INT_PTR index) const {
        return index >= 0 && index < GetSize() ? static_cast<TLBookmark*>(GetAt(index)) : nullptr;
    }
    void DeleteAll();
    TLBookmark* FindById(WORD id) const;
    // Exact, case-sensitive; *index gets the position, or the list size when none matches.
    TLBookmark* FindByName(const CString& name, int* index) const;
    // Appends a bookmark with the next id, the name and both positions; 1.
    int AddBookmark(const CString& name, const TLPosition* start, const TLPosition* end);
    void Serialize(CArchive& ar) override;

    WORD m_wSpare;
};

// Strips the bookmark end markers from the lines of a text frame (a copied frame carries none).
void RemoveBookmarkMarkers(TLFrame* frame);
// Takes out of the document the bookmarks whose two markers both lie in the removed nodes: into
// removed when given, else deleted; indices gets each one's index in the list when it was taken
// out. Afterwards nodes holds only the markers whose partner lies outside them.
void RemoveEnclosedBookmarks(CTalDoc* doc, TLCharNodeArray* nodes, CObArray* removed,
                             CDWordArray* indices = nullptr);
