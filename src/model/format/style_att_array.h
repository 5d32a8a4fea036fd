// A list of styles: the document's, or one read from a style sheet. It owns its styles. Slot i holds
// a style whose id is at least i + 1, and ids rise with the slot.
#pragma once

#include "model/format/style_att.h"
#include "platform/afx/arrays.h"

class CArchive;
class TLFontArray;

class TLStyleAttArray : public CObArray {
    DECLARE_SERIAL(TLStyleAttArray)
  public:
    // The base style "표준 단락" (id 1), then the built-in set.
    TLStyleAttArray();
    ~TLStyleAttArray() override;

    TLStyleAtt* GetStyle(INT_PTR i) const { return static_cast<TLStyleAtt*>(GetAt(i)); }
    // Deletes every style and empties the list.
    void DeleteAll();

    // Adds a copy under the first free id; 0 when the name is taken (with a message when bWarn is
    // set) or no id is left.
    WORD AddStyle(const TLStyleAtt* style, BOOL bWarn);
    // A style of the same name takes the copy and keeps its id; otherwise as AddStyle.
    WORD AddOrReplaceStyle(const TLStyleAtt* style);
    TLStyleAtt* FindById(WORD wId) const;
    TLStyleAtt* FindByName(LPCWSTR name) const;
    int CopyStyleTo(TLStyleAtt* dst, WORD wId) const;
    // Brings a list read from a file into this one, by name or by id, and points the styles' face
    // indices at the document's font table.
    void MergeStyles(TLFontArray* fonts, const TLStyleAttArray* src, BOOL bById);
    void ResolveFontIndices(TLFontArray* fonts);

    // The built-in style set; entries whose names are present are skipped.
    void CreateDefaultStyles();

    // Style-sheet files, by file name (a bare name, else "TAL70.STY") and folder (the user's
    // configuration folder when none). 1 when styles were read (written), else 0.
    int ReadStyleSheet(LPCWSTR fileName, LPCWSTR folder);
    int WriteStyleSheet(LPCWSTR fileName, LPCWSTR folder);

    // Storing writes the styles with any flag of m_byFilter; loading replaces the list and gives every
    // style read the filter's flags.
    void Serialize(CArchive& ar) override;

    BYTE m_byFilter;

  private:
    // Inserts a copy of the style under a free id: the first gap in the slots, or, when the ids are
    // out of order after a merge and that id is taken, the smallest unused one.
    WORD InsertAtFreeId(const TLStyleAtt* style);
    // Moves the style at slot i to where its id keeps the ids rising.
    void KeepOrdered(INT_PTR i);
};

// The full path of a style-sheet file.
CString GetStyleSheetPath(LPCWSTR fileName, LPCWSTR folder);
