// One line of a text frame: its character nodes, paragraph attribute and style, the layout values
// the typesetter computed, thirteen numbered flags and the x positions of its nodes. The typesetter
// measures those positions (TLLine::GetCharX, layout/line_char_x.cpp); the rest is here.
#pragma once

#include <cstddef>

#include "model/document/char_node.h"
#include "model/records/record_tags.h"
#include "platform/afx/arrays.h"
#include "platform/afx/object.h"
#include "platform/afx/spare_blocks.h"
#include "platform/win/types.h"

class CTalDoc;
class TLCharNodeArray;
class TLFrame;
class TLLineList;
class TLPage;

#define LINE_RECORD_SIZE 28

// Flag numbers (GetFlag/SetFlag).
enum TLLineFlag {
    LF_ANCHOR = 1,      // holds an anchor of an existing frame
    LF_MARKER = 2,      // holds a bookmark marker
    LF_FOOTNOTE = 3,    // holds a footnote reference
    LF_ENDNOTE = 4,     // holds an endnote reference
    LF_FIELD = 5,       // 1 when it holds a field node
    LF_PARAPOS = 6,     // 1 first line of its paragraph, 2 last line, 3 both
    LF_TABLERUN = 7,    // table-run links of the typesetter
    LF_DIRTY = 8,       // must be laid out again
    LF_CHANGED = 9,     // must be drawn again
    LF_XPOSVALID = 10,  // the x positions are valid
    LF_CHARSTYLE = 11,  // set by the typesetter from the attributes
    LF_NOTEMARK2 = 12,  // holds a note reference of kind 2 with flags 2
    LF_NOTEMARK8 = 13,  // holds a note reference of kind 2 with flags 8
};

enum TLLineParaBit {
    LINE_PARA_START = 0x40,  // bits of flag byte 1
    LINE_PARA_END = 0x80,
};

// The record through which a line names its list. The lines of a list share its records, so that
// a run of lines at the end of a list changes lists when its records do, without a visit to each
// line (TLLineList::HandOverTail). The list owns its records.
struct TLLineOwner {
    TLLineList* list = nullptr;
    TLLineOwner* next = nullptr;  // the list's next record
};

// A line's list, read through the line's owner record; it reads and compares as the list pointer.
class TLLineOwnerRef {
  public:
    TLLineOwnerRef() = default;
    TLLineOwnerRef(std::nullptr_t) {}
    operator TLLineList*() const { return m_pRecord ? m_pRecord->list : nullptr; }
    TLLineList* operator->() const { return *this; }
    TLLineOwnerRef& operator=(std::nullptr_t) {
        m_pRecord = nullptr;
        return *this;
    }
    // The list's record that newly linked lines take.
    TLLineOwnerRef& operator=(TLLineList* list);
    TLLineOwner* GetRecord() const { return m_pRecord; }
    void SetRecord(TLLineOwner* record) { m_pRecord = record; }

  private:
    TLLineOwner* m_pRecord = nullptr;
};

class TLLine : public CObject {
    DECLARE_SERIAL(TLLine)
  public:
    TLLine();
    explicit TLLine(TLLineList* owner);
    // Copies the fields, and the x positions when they are valid and the line is clean. The copy
    // owns a copy of the nodes; it is linked into no list until a list links it.
    TLLine(const TLLine& src);
    ~TLLine() override;
    // A table brings a line per cell and the next document drops them all: freed lines are kept.
    DECLARE_SPARE_BLOCKS(TLLine)

    void Init();
    // Unlinks the line from its list and deletes it.
    virtual void Delete();
    void Serialize(CArchive& ar) override;

    // Copies every stored field and the list links; the nodes pointer is shared, so a caller gives
    // the line nodes of its own before either line can be deleted.
    void CopyFields(const TLLine& src);

    TLFrame* GetFrame() const;
    TLPage* GetPage() const;
    CTalDoc* GetDocument() const;

    int GetCharCount() const;
    TLCharNode* GetNodeAt(int index) const;
    TLCharNode* GetFirstNode() const;
    TLCharNode* GetLastNode() const;
    TLCharNode* GetFirstPlainNode() const;
    // The number of leading mark nodes (kind 1 with flags): a generated bullet starts after them.
    int GetBulletNodeCount() const;
    WORD GetPrevCode(int index) const;
    // The node array, created (grow-by 10) when the line has none.
    TLCharNodeArray* EnsureNodes();

    BYTE GetFlag(WORD number) const;
    // The flag bytes with the marks of pending layout and drawing (LF_DIRTY, LF_CHANGED) cleared.
    void GetDrawnFlags(BYTE out[4]) const;
    void SetFlag(WORD number, BYTE value);
    // Non-zero while any content marker is set (anchors, bookmarks, note references, fields): a copy
    // of the line must look at its nodes.
    BYTE GetCopyFlags() const;
    BOOL IsParaStart() const { return (m_byFlags[0] & LINE_PARA_START) != 0; }
    BOOL IsParaEnd() const { return (m_byFlags[0] & LINE_PARA_END) != 0; }
    // Sets or clears the paragraph-end bit; like SetFlag(LF_PARAPOS), tells the paragraph index.
    void SetParaEnd(BOOL on);
    BOOL MayContainAnchors() const;

    // Table frames (kind 15) anchored by nodes of the line, found through the document.
    TLFrame* FindAnchoredTable(CTalDoc* doc, BOOL force) const;
    TLFrame* FindLastAnchoredTable(CTalDoc* doc, BOOL force) const;
    int CollectAnchoredTables(CTalDoc* doc, CPtrArray& out, BOOL force) const;

    // The neighbours in the text flow, crossing chained frames.
    TLLine* NextInFlow() const;
    TLLine* PrevInFlow() const;
    // Whether `to` is this line or comes after it in the flow.
    BOOL LeadsTo(const TLLine* to) const;
    static TLLine* GetFirstLineOfFlow(TLLine* line);
    static TLLine* GetLastLineOfFlow(TLLine* line);
    static TLLine* GetNextInList(TLLine* line);
    // The nearest line before (after) this one in the flow that has a node.
    static TLLine* GetPrevNonEmptyLine(TLLine* line);
    static TLLine* GetNextNonEmptyLine(TLLine* line);
    // The first line of the note that holds the line (editing code).
    static TLLine* GetPrevNoteLine(TLLine* line);
    // The first (last) line of the line's paragraph, across chained frames.
    static TLLine* GetParaFirstLine(TLLine* line);
    static TLLine* GetParaLastLine(TLLine* line);

    DWORD GetStoredSize() const;

    // The x of node index in the line's laid-out positions (index = count: the line's end), laying
    // the line out first when its positions are stale; 0 when it cannot be had. Built by the layout.
    static int GetCharX(CTalDoc* doc, TLLine* line, WORD index);

    TLLineOwnerRef m_pOwner;
    TLLine* m_pNext;
    TLLine* m_pPrev;
    TLCharNodeArray* m_pNodes = nullptr;  // owned
    WORD m_nParaAtt = 0;
    WORD m_nStyleId = 1;
    LONG m_nY = 0;  // baseline; -1 while not laid out
    LONG m_nAscent = 0;
    LONG m_nExtra = 0;
    BYTE m_byFlags[4] = {};
    WORD m_nNoteNumber = 0;
    WORD m_nLayout[3] = {};  // the typesetter's; the third is stored in 8 bits
    CDWordArray m_XPos;      // never stored
    // The paragraph index's tag (model/document/para_index.h); never stored or copied.
    DWORD m_nParaNo = 0;
    ULONGLONG m_nParaGen = 0;
};

// The node just before (line, index): at index 0 the last node of the line before in the flow.
const TLCharNode* GetNodeBeforeInFlow(const TLLine* line, WORD index);
