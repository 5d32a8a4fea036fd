// Headers and footers of a range of pages: the builder and the exchanging applier.
#include "undo/header_footer_undo.h"

#include "model/frame.h"
#include "model/header_footer.h"

TLHeaderFooterItem::~TLHeaderFooterItem() {
    delete m_pFrame;
    delete m_pSettings;
}

void TLHeaderFooterItemList::DeleteAll() {
    while (!m_items.IsEmpty()) delete static_cast<TLHeaderFooterItem*>(m_items.RemoveHead());
}

void TLHeaderFooterItemList::Swap(TLHeaderFooterItemList& other) {
    CPtrList mine;
    mine.AddTail(&m_items);
    m_items.RemoveAll();
    m_items.AddTail(&other.m_items);
    other.m_items.RemoveAll();
    other.m_items.AddTail(&mine);
}

TLUndoHeaderFooter* TLUndoManager::MakeHeaderFooterRecord(CTalDoc*, int, int, int, int) {
    return nullptr;
}

int TLUndoManager::ApplyHeaderFooter(TLUndoManager*, TLTalOp*, TLUndoHeaderFooter*) {
    return 0;
}
