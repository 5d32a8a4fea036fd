#include "shapes/texture.h"

#include "platform/afx/archive.h"

void TLTexture::Serialize(CArchive& ar) {
    TLDrawObj::Serialize(ar);
    if (ar.IsStoring())
        m_artRecord.Write(ar, 0x11010C00, 124);
    else
        m_artRecord.Read(ar, 0x11010C00, 124, 0);
}
