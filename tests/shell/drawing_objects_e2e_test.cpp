// Drawing objects from a file to the screen: a document with a frame of every simple shape is
// saved, opened in the running program and painted by its view; each shape shows in its colours,
// and painting leaves every object's records as they were but for the arrows' working fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/block_list.h"
#include "common/text_doc.h"
#include "drawing/draw_obj.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "platform/afx/win_app.h"
#include "platform/win/utf.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"

namespace {

using namespace memarchive;

constexpr COLORREF kInk = RGB(0, 0, 200);

struct ShapeFrame {
    BYTE frameKind;
    COLORREF fill;  // the interior's colour (the line's own for lines and arcs)
};

const ShapeFrame kShapeFrames[7] = {
    {FRAME_LINE, kInk},
    {FRAME_RECTANGLE, RGB(250, 200, 0)},
    {FRAME_ROUNDRECT, RGB(0, 180, 90)},
    {FRAME_ARC, kInk},
    {FRAME_PIE, RGB(200, 60, 60)},
    {FRAME_ELLIPSE, RGB(120, 40, 200)},
    {FRAME_POLY, RGB(0, 150, 220)},
};

// Frame n's place on page 1: three to a row, 1,500 x 1,050 twips each.
RECT ShapeFrameRect(int n) {
    const int x = 1800 + (n % 3) * 1800, y = 1800 + (n / 3) * 1350;
    return {x, y, x + 1500, y + 1050};
}

void BuildShape(TLDrawObj* obj, BYTE frameKind) {
    const POINT lt{0, 0}, rb{1500, 1050};
    switch (frameKind) {
        case FRAME_LINE: {
            const POINT from{0, 525}, to{1500, 525};
            obj->BuildLine(&from, &to);
            obj->SetArrowStyles(3, 6);
            break;
        }
        case FRAME_RECTANGLE:
            obj->BuildRoundRect(&lt, &rb, 0);
            obj->m_nObjKind = DRAW_RECTANGLE;
            obj->SetShade(RGB(90, 90, 90), 2, 90, 90, 1);
            break;
        case FRAME_ROUNDRECT:
            obj->BuildRoundRect(&lt, &rb, 300);
            break;
        case FRAME_ARC:
            obj->BuildArc(&lt, &rb);
            obj->SetArrowStyles(0, 1);
            break;
        case FRAME_PIE: {
            const POINT centre{0, 1050}, from{1500, 1050}, to{0, 0};
            obj->BuildPie(&from, &to, &centre);
            break;
        }
        case FRAME_ELLIPSE: {
            const RECT box{0, 0, 1500, 1050};
            obj->BuildEllipse(&box);
            break;
        }
        default: {
            const POINT pts[5] = {{0, 1050}, {150, 0}, {1200, 75}, {1500, 900}, {750, 1050}};
            obj->BuildPoly(pts, 5);
            obj->SetClosed(1);
            obj->SetPen(9, 30, kInk, RGB(255, 255, 255), 2, 0);
            break;
        }
    }
}

Bytes StoredObject(TLDrawObj* obj) {
    return Store([&](CArchive& ar) { obj->Serialize(ar); });
}

// The records of a stored object with the arrows' working fields (tip, previous point, length,
// width) left out.
std::vector<Bytes> RecordsBesideArrowWork(const Bytes& stored) {
    std::vector<Bytes> out;
    for (const StoredBlock& b : SplitBlocks(stored)) {
        if (b.tag == DWORD(TAG_DARROW))
            out.push_back(Bytes(b.body.begin() + 24, b.body.end()));
        else
            out.push_back(Concat(b.body, b.extra));
    }
    return out;
}

class DrawingObjectsE2E : public ShellFixture {
  protected:
    // A document of one page holding a frame of every simple shape, saved to the scratch folder.
    std::u16string SaveShapes() {
        const std::u16string path = Utf8ToUtf16(m_scratch.Path("shapes.zod"));
        SaveShapesTo(path);
        return path;
    }
    void SaveShapesTo(const std::u16string& path) {
        TextDoc d;
        TLPage* page = d.AddPage();
        d.AddBody(page, {"\n"});
        for (int n = 0; n < 7; ++n) {
            TLFrame* frame = d.doc.NewFrame(kShapeFrames[n].frameKind);
            const RECT rect = ShapeFrameRect(n);
            frame->SetRect(&rect, TRUE);
            page->AddObjectFrame(frame);
            frame->m_pContent = TLFrame::CreateContent(kShapeFrames[n].frameKind);
            auto* obj = static_cast<TLDrawObj*>(frame->m_pContent);
            BuildShape(obj, kShapeFrames[n].frameKind);
            if (obj->m_pen.m_nStyle == 1) obj->SetPen(1, 45, kInk, RGB(255, 255, 255), 2, 0);
            if (n != 0 && n != 3) obj->SetBrush(1, RGB(0, 0, 0), kShapeFrames[n].fill, 1);
        }
        EXPECT_TRUE(d.doc.DoSave(path.c_str()));
    }

    // The drawing objects of page 1 in frame order.
    static std::vector<TLDrawObj*> Shapes() {
        std::vector<TLDrawObj*> out;
        TLPage* page = Doc()->m_pBodyPages->GetPage(1);
        for (TLFrame* frame = page->m_pObjectFrames->GetFirst(); frame;
             frame = page->m_pObjectFrames->GetNext(frame))
            if (auto* obj = dynamic_cast<TLDrawObj*>(frame->m_pContent)) out.push_back(obj);
        return out;
    }
};

}  // namespace

TEST_F(DrawingObjectsE2E, SavedShapesReopenAndPaint) {
    const std::u16string path = SaveShapes();
    std::vector<Bytes> before;
    Then([&] {
        ASSERT_EQ(AfxGetApp()->OpenDocumentFile(path.c_str()), Doc());
        const std::vector<TLDrawObj*> shapes = Shapes();
        ASSERT_EQ(shapes.size(), 7u);
        for (TLDrawObj* obj : shapes) before.push_back(StoredObject(obj));
        Op()->m_ptScroll = {0, 0};
        View()->Invalidate();
        View()->UpdateWindow();
    });
    Then([&] {
        TLPage* page = Doc()->m_pBodyPages->GetPage(1);
        for (int n = 0; n < 7; ++n) {
            RECT r = ShapeFrameRect(n);
            Op()->DocRectToScreen(page, &r);
            // The middle of the frame: inside every closed shape, on the line.
            POINT probe{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
            if (kShapeFrames[n].frameKind == FRAME_ARC)
                probe = {(r.left + r.right) / 2, r.top + (r.bottom - r.top) / 7};
            if (kShapeFrames[n].frameKind == FRAME_PIE)
                probe = {r.left + (r.right - r.left) / 4, r.bottom - (r.bottom - r.top) / 4};
            bool found = false;
            for (int dy = -2; dy <= 2 && !found; ++dy)
                for (int dx = -2; dx <= 2 && !found; ++dx)
                    found = ViewPixel(probe.x + dx, probe.y + dy) == kShapeFrames[n].fill;
            EXPECT_TRUE(found) << "frame " << n << " at " << probe.x << "," << probe.y;
        }
        // The rectangle's shadow shows beside its bottom right corner.
        RECT r = ShapeFrameRect(1);
        Op()->DocRectToScreen(page, &r);
        EXPECT_EQ(ViewPixel(r.right + 3, r.bottom + 3), RGB(90, 90, 90));

        const std::vector<TLDrawObj*> shapes = Shapes();
        ASSERT_EQ(shapes.size(), before.size());
        for (size_t i = 0; i < shapes.size(); ++i)
            EXPECT_EQ(RecordsBesideArrowWork(StoredObject(shapes[i])), RecordsBesideArrowWork(before[i]))
                << i;
        SavePng("drawing_objects_e2e.png");
    });
    EXPECT_EQ(Run(), 0);
}
