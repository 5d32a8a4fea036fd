/*
 * Keeps a cell's anchored frames as an ordered ring of entries closed by a sentinel, which spares
 * the linking code special cases for head, tail and empty list. The list owns its linked nodes:
 * Remove and DeleteAll delete them, while Unlink only takes a node out and leaves it to the
 * caller. Searches go from the head and stop at the first entry with the frame's id.
 */
#include "tables/table_attach.h"

#include <new>

#include "platform/afx/archive.h"

IMPLEMENT_SERIAL(TLTableAttach, CObject, VERSIONABLE_SCHEMA | 0)

TLTableAttachList::TLTableAttachList() : m_pHead(new (std::nothrow) TLTableAttach) {}

TLTableAttachList::~TLTableAttachList() {
    DeleteAll();
    delete m_pHead;
}

TLTableAttachList* TLTableAttachList::Create() {
    TLTableAttachList* list = new (std::nothrow) TLTableAttachList;
    // The constructor cannot return a failure, so a list without its sentinel is given up here;
    // GetFirst and AddTail would follow a null m_pHead.
    if (list && !list->m_pHead) {
        delete list;
        return nullptr;
    }
    return list;
}

int TLTableAttachList::GetCount() const {
    int n = 0;
    for (TLTableAttach* node = GetFirst(); node; node = GetNext(node)) ++n;
    return n;
}

void TLTableAttachList::AddTail(TLTableAttach* node) {
    node->m_pNext = m_pHead;
    node->m_pPrev = m_pHead->m_pPrev;
    m_pHead->m_pPrev->m_pNext = node;
    m_pHead->m_pPrev = node;
}

void TLTableAttachList::Unlink(TLTableAttach* node) {
    node->m_pPrev->m_pNext = node->m_pNext;
    node->m_pNext->m_pPrev = node->m_pPrev;
    // Linked to itself, the node can be unlinked again without touching this list.
    node->m_pNext = node->m_pPrev = node;
}

BOOL TLTableAttachList::Contains(int frameId) const {
    if (!m_pHead) return FALSE;
    for (TLTableAttach* node = GetFirst(); node; node = GetNext(node))
        if (node->m_nFrameId == frameId) return TRUE;
    return FALSE;
}

BOOL TLTableAttachList::Remove(int frameId) {
    if (!m_pHead) return FALSE;
    for (TLTableAttach* node = GetFirst(); node; node = GetNext(node)) {
        if (node->m_nFrameId != frameId) continue;
        Unlink(node);
        delete node;
        return TRUE;
    }
    return FALSE;
}

int TLTableAttachList::IndexOf(int frameId) const {
    if (!m_pHead) return -1;
    int index = 0;
    for (TLTableAttach* node = GetFirst(); node; node = GetNext(node), ++index)
        if (node->m_nFrameId == frameId) return index;
    return -1;
}

TLTableAttach* TLTableAttachList::GetAt(int index) const {
    if (!m_pHead || index < 0) return nullptr;
    TLTableAttach* node = GetFirst();
    for (; node && index > 0; --index) node = GetNext(node);
    return node;
}

void TLTableAttachList::InsertAt(TLTableAttach* node, int index) {
    // GetAt gives nullptr for a negative index as well as for one past the end, and the sentinel
    // then makes the node the tail. With 3 entries, index 1 goes before the second and index 3 to
    // the end.
    TLTableAttach* before = GetAt(index);
    if (!before) before = m_pHead;
    node->m_pNext = before;
    node->m_pPrev = before->m_pPrev;
    before->m_pPrev->m_pNext = node;
    before->m_pPrev = node;
}

void TLTableAttachList::DeleteAll() {
    if (!m_pHead) return;
    TLTableAttach* node = m_pHead->m_pNext;
    while (node != m_pHead) {
        TLTableAttach* next = node->m_pNext;
        delete node;
        node = next;
    }
    m_pHead->m_pNext = m_pHead->m_pPrev = m_pHead;
}
