// The character nodes of one line, with their stored record and the node tests that editing and
// layout share.
#pragma once

#include "model/document/char_node.h"
#include "model/document/char_node_store.h"
#include "model/records/record_tags.h"
#include "platform/afx/array.h"
#include "platform/afx/cstring.h"
#include "platform/afx/spare_blocks.h"

class CTalDoc;
class TLFrame;
class TLTextAttArray;
struct TLRecord;

// Record tag of a node array.

// Indices are 16-bit, as in the stored format; an array holds at most this many nodes.
#define MAX_LINE_NODES 0xFFFF

class TLCharNodeArray : public CArray<TLCharNode, const TLCharNode&, TLCharNodeStore> {
    DECLARE_SERIAL(TLCharNodeArray)
  public:
    TLCharNodeArray();
    explicit TLCharNodeArray(int nCount);
    // An array per line: freed arrays are kept for the next ones.
    DECLARE_SPARE_BLOCKS(TLCharNodeArray)

    void Serialize(CArchive& ar) override;
    // Appends nodes [from, min(to, count)) as CP949 text, one string unit per byte (bytes above 0x7F
    // sign-extended). A tab becomes a space unless raw; a frame anchor gives one space.
    virtual void GetText(CString& out, int from, int to, BOOL raw) const;
    // Inserts the text (one unit per CP949 byte) as kind-0 nodes with attribute attr at index at.
    virtual void SetText(const CString& text, WORD attr, int at);
    // Loading: the nodes of the record's fixed part replace the array. Storing: fills the record's
    // fixed part with a copy of all nodes.
    virtual void CopyBlock(CArchive& ar, TLRecord* rec);

    DWORD GetStoredSize() const { return DWORD(8 * GetSize()); }

    // The code of the neighbour node when it exists and is a text node, else 0.
    WORD GetNextCode(int index) const;
    WORD GetPrevCode(int index) const;
    // First node in [from, to) with exactly this kind and flags byte; -1 when none or the range is
    // not inside the array.
    int FindNode(int from, int to, BYTE kind, BYTE flags) const;
    // Number of footnote references; first and last get the numbers of the first and last of them.
    int GetNoteNumberRange(WORD* first, WORD* last) const;
    // Nodes [from, to) of src replace the array or are appended to it; the count copied.
    int CopyNodes(const TLCharNodeArray* src, int from, int to, BOOL append);
    // Appends copies of all nodes of src; the previous count.
    int Append(const TLCharNodeArray& src);
    // Nodes [index, count) go to the front of dst, before the nodes it holds. The work is that of
    // the shorter side of the cut, so that a long line broken line after line costs its length once.
    void MoveTailTo(int index, TLCharNodeArray* dst);

    // One shared scratch node, valid until the next call; callers copy it at once.
    static TLCharNode* MakeTempNode(DWORD value, WORD attr, BYTE kind, BYTE flags);
    // A node that stands for a character of the text. Asked of every node the typesetter measures.
    static BOOL IsPlainNode(const TLCharNode* node) {
        switch (node->kind) {
            case NODE_CHAR:
            case NODE_EXTCHAR:
            case NODE_CHAR7:
            case NODE_CHAR8:
                return TRUE;
            case NODE_FIELD:
                return (node->flags & FIELD_TEXT) && !(node->flags & FIELD_INLINE);
            default:
                return FALSE;
        }
    }
    static BOOL IsBreakNode(const TLCharNode* node, BOOL simple);
    static TLFrame* GetAnchoredFrame(const TLCharNode* node, CTalDoc* doc);
    static void AttachFrame(TLCharNode* node, CTalDoc* doc, TLFrame* frame);
    static WORD GetNodeStyleId(const TLCharNode* node, const TLTextAttArray* atts);
};

// 1 when the two strings are equal unit for unit.
BOOL IsSameString(const CString& a, const CString& b);
// 1 for the frame kinds whose content is a line list.
BOOL IsTextFrameKind(const TLFrame* frame);
BOOL IsTextFrameKind(int kind);
