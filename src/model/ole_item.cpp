/*
 * Loads the embedded-object item's single record; storing writes nothing.
 */
#include "model/ole_item.h"

#include "model/record_tags.h"
#include "platform/afx/archive.h"

void TLOleItem::Serialize(CArchive& ar) {
    if (ar.IsLoading()) m_itemRecord.Read(ar, TAG_OLE_ITEM, 64, 0);
}
