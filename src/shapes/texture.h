// Text art: decorative text kept as its glyph outline (the point list, one path flag per point),
// with the text, the font and the style values it was made with.
#pragma once

#include "drawing/draw_obj.h"
#include "geometry/point_array.h"
#include "model/records/record_tags.h"
#include "platform/afx/cstring.h"

class TLTexture : public TLDrawObj {
    DECLARE_SERIAL(TLTexture)
  public:
    TLTexture();

    // The drawing-object records (with the outline points), then the text-art record.
    void Serialize(CArchive& ar) override;
    int IsTextArt() const override { return 1; }
    // The glyph outline as typed points. With holes in an older outline (new flag 0), a closing
    // point takes the place of the four entries before it and marks the entry before those closed.
    int BuildOutline(TLOutlinePath* out) override;
    // The outline's polygons in device pixels as the text art is drawn into a frame rectangle
    // (twips): a new buffer of all their points (release with delete[]), the point count of each
    // polygon in counts and their number in *polygonCount; nullptr when there are none.
    POINT* MapPolygonsToRect(TLIntArray* counts, int* polygonCount, const TLDrawScale* scale, RECT rect);

    void CopyFrom(const TLTexture& src);
    void Assign(const TLTexture& src) { CopyFrom(src); }

    CString m_strText;
    LOGFONTW m_logFont;
    int m_nStyleA;
    int m_nStyleB;
    DWORD m_dwStyleWords[4];
    int m_bHoles;  // polygons listed as closings are left out of the stroke
    int m_bNew;
    TLFlagList m_pathFlags;  // one per outline point
};
