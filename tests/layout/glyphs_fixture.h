// A recording device context and a document for the character, shading and GDI helper tests. The
// scale makes one device pixel of ten twips (zoom 100, 144 dpi), so sizes read easily.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/recorded_lines.h"
#include "layout/char_render.h"
#include "model/document/char_node.h"
#include "model/document/document.h"
#include "model/format/text_att.h"
#include "model/settings/draw_scale.h"
#include "platform/afx/dc.h"
#include "platform/win/gdi.h"
#include "platform/win/gdi_device.h"

struct GlyphsCanvas {
    CDC dc;
    CTalDoc ownDoc;
    CTalDoc& doc;
    TLDrawScale scale;

    explicit GlyphsCanvas(CTalDoc* other = nullptr, int cx = 400, int cy = 200)
        : doc(other ? *other : ownDoc) {
        dc.Attach(GdiCreateRecordingDC(cx, cy));
        scale.m_nDpiX = scale.m_nDpiY = 144;
        scale.m_nZoom = 100;
        scale.m_pDoc = &doc;
        TE::ResetDrawState();
        TE::SetShowMarks(false);
    }
    ~GlyphsCanvas() {
        TE::ResetDrawState();
        TE::SetShowMarks(false);
        HDC hdc = dc.Detach();
        DeleteDC(hdc);
    }
    GlyphsCanvas(const GlyphsCanvas&) = delete;
    GlyphsCanvas& operator=(const GlyphsCanvas&) = delete;

    std::string Take() { return GdiTakeRecording(dc.m_hDC); }
    // How far text goes up from the top of its line box: half the internal leading of the font last
    // selected, so that its cell is centred on the box.
    int Leading() {
        TEXTMETRICW tm{};
        return GetTextMetricsW(dc.m_hDC, &tm) ? int(tm.tmInternalLeading + 1) / 2 : 0;
    }
    // The recorded lines that start with one of the prefixes, in order.
    std::vector<std::string> Take(std::initializer_list<const char*> prefixes) {
        return TakeRecordedLines(dc.m_hDC, prefixes);
    }
};

// A 10 pt attribute in the document's first faces, black on white.
inline TLTextAtt MakeAtt(WORD size = 500, WORD style = 0) {
    TLTextAtt att;
    TLTextAtt::SetDefault(&att);
    att.m_wHanSize = att.m_wLatSize = size;
    att.m_wStyle = style;
    att.m_crText = 0;
    att.m_crBack = 0xFFFFFF;
    return att;
}

inline TLCharNode CharNode(WORD code, WORD attr = 0, BYTE kind = NODE_CHAR, BYTE flags = 0) {
    return TLCharNode{kind, flags, attr, code};
}
