#include "model/ole_item.h"

#include "platform/afx/archive.h"

void TLOleItem::Serialize(CArchive& ar) {
    if (ar.IsLoading()) m_itemRecord.Read(ar, 0x11011400, 64, 0);
}
