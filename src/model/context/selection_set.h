// The document's set of selected frames: a ring of nodes around a sentinel, in the order in which
// frames were selected. The set does not own the frames.
#pragma once

#include <cstddef>

#include "platform/afx/object.h"
#include "platform/afx/spare_blocks.h"
#include "platform/win/types.h"

class CTalDoc;
class TLClipData;
class TLFrame;
class TLFrameList;

// Frame flag: the frame is selected.
#define FF_SELECTED 0x00010000

class TLSelectionNode : public CObject {
  public:
    // A new node links to itself.
    explicit TLSelectionNode(TLFrame* frame = nullptr) : m_pFrame(frame), m_pPrev(this), m_pNext(this) {}
    // Selecting a range of cells makes a node per cell, and the next selection frees them: freed
    // nodes are kept for the nodes to come.
    DECLARE_SPARE_BLOCKS(TLSelectionNode)

    TLFrame* m_pFrame;
    TLSelectionNode* m_pPrev;
    TLSelectionNode* m_pNext;
};

class TLSelectionSet : public CObject {
    DECLARE_DYNAMIC(TLSelectionSet)
  public:
    TLSelectionSet();
    ~TLSelectionSet() override;
    TLSelectionSet(const TLSelectionSet&) = delete;
    TLSelectionSet& operator=(const TLSelectionSet&) = delete;

    // A 0 frame is ignored; a frame already in the set gets a second node.
    void Add(TLFrame* frame);
    void AddHead(TLFrame* frame);
    void AddTailNode(TLSelectionNode* node);
    void AddHeadNode(TLSelectionNode* node);
    void InsertNodeBefore(TLSelectionNode* node, TLSelectionNode* newNode);
    // Joins the node's neighbours; the node is not deleted.
    void Unlink(TLSelectionNode* node);

    // Walks return nullptr at the ends, never the sentinel.
    TLSelectionNode* GetFirst() const;
    TLSelectionNode* GetLast() const;
    TLSelectionNode* GetNext(const TLSelectionNode* node) const;
    TLSelectionNode* GetPrev(const TLSelectionNode* node) const;
    TLFrame* GetFirstFrame() const;
    int GetCount() const;
    TLSelectionNode* FindNode(const TLFrame* frame) const;

    // Deletes every node, clearing the selected bit of its frame.
    void RemoveAll();
    // Appends a node for every frame of other, in order.
    void CopyFrom(const TLSelectionSet& other);
    void GetBoundRect(RECT* out, int mode) const;
    // Takes every selected frame out of its list; frames and nodes stay.
    void UnlinkFrames();
    // Appends a deep copy of every selected frame but a cell's text frame to list, in selection order.
    void CloneFramesInto(CTalDoc* doc, TLFrameList* list, TLClipData* context);

    TLSelectionNode* m_pHead;  // the sentinel, owned
};
