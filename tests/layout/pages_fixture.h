// Page and text drawing tests: a recording device context for the drawing code, lines given their
// layout by hand, and small documents to draw.
#pragma once

#include <string>
#include <vector>

#include "common/text_doc.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/line.h"
#include "model/settings/draw_scale.h"
#include "platform/afx/dc.h"
#include "platform/win/gdi.h"
#include "platform/win/gdi_device.h"

// A recording memory device context wrapped as the drawing code takes it.
struct RecordingDC {
    explicit RecordingDC(int cx = 900, int cy = 1200) : hdc(GdiCreateRecordingDC(cx, cy)) { dc.Attach(hdc); }
    ~RecordingDC() {
        dc.Detach();
        DeleteDC(hdc);
    }
    RecordingDC(const RecordingDC&) = delete;
    RecordingDC& operator=(const RecordingDC&) = delete;

    std::string Take() { return GdiTakeRecording(hdc); }

    HDC hdc;
    CDC dc;
};

// The recorded lines that start with prefix, in order.
inline std::vector<std::string> RecordedCalls(const std::string& record, const std::string& prefix) {
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos < record.size()) {
        size_t end = record.find('\n', pos);
        if (end == std::string::npos) end = record.size();
        std::string line = record.substr(pos, end - pos);
        if (line.compare(0, prefix.size(), prefix) == 0) out.push_back(line);
        pos = end + 1;
    }
    return out;
}

// Index of the first recorded line equal to call, or -1.
inline int RecordIndex(const std::string& record, const std::string& call) {
    std::vector<std::string> all = RecordedCalls(record, "");
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == call) return int(i);
    return -1;
}

// The layout the typesetter would give a line: baseline y and height in twips, the x position of
// every node and of its end.
inline void LayLine(TLLine* line, int y, int height, const std::vector<int>& xs) {
    line->m_nY = y;
    line->m_nAscent = height;
    line->m_XPos.RemoveAll();
    for (int x : xs) line->m_XPos.Add(DWORD(x));
    line->SetFlag(LF_DIRTY, 0);
    line->SetFlag(LF_XPOSVALID, 1);
}

// Positions step apart from x0 for every node of the line and its end.
inline void LayLineEvenly(TLLine* line, int y, int height, int x0, int step) {
    std::vector<int> xs;
    for (int i = 0; i <= line->GetCharCount(); ++i) xs.push_back(x0 + i * step);
    LayLine(line, y, height, xs);
}

// A document with one A4 page and a 96 dpi, 100 % scale on it with its origin at (0, 0).
struct DrawDoc : TextDoc {
    DrawDoc() {
        page = AddPage();
        page->m_nPageNumber = 1;
        doc.m_pTalOp->m_nDpiX = doc.m_pTalOp->m_nDpiY = 96;
        scale.m_nDpiX = scale.m_nDpiY = 96;
        scale.m_pDoc = &doc;
    }
    // A frame at rect (twips) with its lines.
    TLFrame* Place(TLFrame* frame, RECT rect) {
        frame->m_rect = rect;
        return frame;
    }

    TLPage* page;
    TLDrawScale scale;
};
