// CList: the class library's doubly linked list, walked with POSITION values.
#pragma once

#include "platform/afx/exceptions.h"
#include "platform/afx/object.h"

// A base without members for the nodes of every CList: a POSITION is a node's address under a type
// that hides the node. It does not tell which list or element type it came from, so a caller must
// use it only with its own list.
struct __POSITION {};
typedef __POSITION* POSITION;

// TYPE is what a node stores and ARG_TYPE what callers pass in, so ARG_TYPE must convert to TYPE,
// as LPCWSTR does to CString. The head's pPrev and the tail's pNext are null, and in an empty list
// both m_pHead and m_pTail are.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
    struct CNode : __POSITION {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

  public:
    CList() = default;
    ~CList() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // Throws on an empty list. The reference is good only until the node is removed.
    TYPE& GetHead() { return Head()->data; }
    const TYPE& GetHead() const { return Head()->data; }
    TYPE& GetTail() { return Tail()->data; }
    const TYPE& GetTail() const { return Tail()->data; }

    TYPE RemoveHead() {
        CNode* node = Head();
        // Copied out first, because Unlink deletes the node and its data with it.
        TYPE value = node->data;
        Unlink(node);
        return value;
    }
    TYPE RemoveTail() {
        CNode* node = Tail();
        TYPE value = node->data;
        Unlink(node);
        return value;
    }

    POSITION AddHead(ARG_TYPE newElement) { return Link(newElement, nullptr, m_pHead); }
    POSITION AddTail(ARG_TYPE newElement) { return Link(newElement, m_pTail, nullptr); }
    void AddHead(const CList* pNewList) {
        // Walk backwards so that the added elements keep their order.
        for (POSITION pos = pNewList->GetTailPosition(); pos;) AddHead(pNewList->GetPrev(pos));
    }
    void AddTail(const CList* pNewList) {
        for (POSITION pos = pNewList->GetHeadPosition(); pos;) AddTail(pNewList->GetNext(pos));
    }

    void RemoveAll() {
        while (m_pHead) Unlink(m_pHead);
    }

    POSITION GetHeadPosition() const { return m_pHead; }
    POSITION GetTailPosition() const { return m_pTail; }
    // Returns the element at rPosition and steps on, leaving rPosition null after the last one. To
    // remove elements during a walk, save the position before this call and pass the saved one to
    // RemoveAt; the advanced one stays valid.
    TYPE& GetNext(POSITION& rPosition) {
        CNode* node = Node(rPosition);
        rPosition = node->pNext;
        return node->data;
    }
    const TYPE& GetNext(POSITION& rPosition) const {
        CNode* node = Node(rPosition);
        rPosition = node->pNext;
        return node->data;
    }
    TYPE& GetPrev(POSITION& rPosition) {
        CNode* node = Node(rPosition);
        rPosition = node->pPrev;
        return node->data;
    }
    const TYPE& GetPrev(POSITION& rPosition) const {
        CNode* node = Node(rPosition);
        rPosition = node->pPrev;
        return node->data;
    }

    TYPE& GetAt(POSITION position) { return Node(position)->data; }
    const TYPE& GetAt(POSITION position) const { return Node(position)->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { Node(pos)->data = newElement; }
    void RemoveAt(POSITION position) { Unlink(Node(position)); }

    // With A before B, inserting before B links the new node between the two; before the head,
    // pPrev is null and the new node becomes the head.
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement) {
        if (!position) return AddHead(newElement);
        CNode* node = Node(position);
        return Link(newElement, node->pPrev, node);
    }
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement) {
        if (!position) return AddTail(newElement);
        CNode* node = Node(position);
        return Link(newElement, node, node->pNext);
    }

    // The first element equal to searchValue after startAfter (from the head when nullptr).
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const {
        // Passing the last hit as startAfter finds the next equal element.
        CNode* node = startAfter ? Node(startAfter)->pNext : m_pHead;
        for (; node; node = node->pNext)
            if (node->data == searchValue) return node;
        return nullptr;
    }
    POSITION FindIndex(INT_PTR nIndex) const {
        if (nIndex < 0 || nIndex >= m_nCount) return nullptr;
        CNode* node = m_pHead;
        while (nIndex--) node = node->pNext;
        return node;
    }

  private:
    static CNode* Node(POSITION pos) {
        // Only null is caught here; the position of a removed node passes the test and must not be
        // used.
        if (!pos) AfxThrowInvalidArgException();
        return static_cast<CNode*>(pos);
    }
    CNode* Head() const {
        if (!m_pHead) AfxThrowInvalidArgException();
        return m_pHead;
    }
    CNode* Tail() const {
        if (!m_pTail) AfxThrowInvalidArgException();
        return m_pTail;
    }
    POSITION Link(ARG_TYPE value, CNode* prev, CNode* next) {
        // Built before the neighbours change, so an exception from the allocation or from copying
        // the value leaves the list as it was.
        CNode* node = new CNode{{}, next, prev, value};
        (prev ? prev->pNext : m_pHead) = node;
        (next ? next->pPrev : m_pTail) = node;
        ++m_nCount;
        return node;
    }
    // A missing neighbour means the node is at that end, so the head or tail pointer is updated
    // instead; removing the sole node sets both to null.
    void Unlink(CNode* node) {
        (node->pPrev ? node->pPrev->pNext : m_pHead) = node->pNext;
        (node->pNext ? node->pNext->pPrev : m_pTail) = node->pPrev;
        --m_nCount;
        delete node;
    }

    CNode* m_pHead = nullptr;
    CNode* m_pTail = nullptr;
    INT_PTR m_nCount = 0;
};
