// Shapes from a file to the screen and back: a document with a text box in a border of type 31,
// one of type 12 and a block arrow of type 347 is saved, opened in the running program and painted
// by its view; a resized frame's shape follows its frame; saved again and reopened, every template
// record comes back byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/block_list.h"
#include "common/text_doc.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "platform/afx/win_app.h"
#include "platform/win/utf.h"
#include "shapes/template_families.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"

namespace {

using namespace memarchive;

struct ShapeOnPage {
    int type;
    RECT rect;
    COLORREF fill;
};

const ShapeOnPage kPageShapes[3] = {
    {31, {1800, 1800, 4800, 3300}, RGB(250, 200, 0)},
    {12, {6600, 1800, 9600, 3300}, RGB(0, 180, 90)},
    {347, {1800, 4200, 4800, 6300}, RGB(120, 40, 200)},
};

TLTemplate* NewPageShape(int type, const RECT& frame) {
    TLTemplate* t = type < 100 ? static_cast<TLTemplate*>(new TLBorder) : new TLBlockArrow;
    const RECT rect = {0, 0, frame.right - frame.left, frame.bottom - frame.top};
    t->SetFrameRect(&rect, -1);
    t->SetFrameRect(&rect, type);
    return t;
}

class ShapesE2E : public ShellFixture {
  protected:
    static std::vector<TLFrame*> ShapeFrames() {
        std::vector<TLFrame*> out;
        TLPage* page = Doc()->m_pBodyPages->GetPage(1);
        for (TLFrame* f = page->m_pObjectFrames->GetFirst(); f; f = page->m_pObjectFrames->GetNext(f))
            if (f->m_pShape) out.push_back(f);
        return out;
    }

    // The template record of each shape, as it would be stored.
    static std::vector<Bytes> TemplateRecords() {
        std::vector<Bytes> out;
        for (TLFrame* f : ShapeFrames()) {
            const Bytes stored = Store([&](CArchive& ar) { f->m_pShape->Serialize(ar); });
            for (const StoredBlock& b : SplitBlocks(stored))
                if (b.tag == DWORD(TAG_TEMPLATE)) out.push_back(Concat(b.body, b.extra));
        }
        return out;
    }

    std::u16string SaveShapes() {
        const std::u16string path = Utf8ToUtf16(m_scratch.Path("shapes.zod"));
        TextDoc d;
        TLPage* page = d.AddPage();
        d.AddBody(page, {"\n"});
        for (const ShapeOnPage& s : kPageShapes) {
            TLFrame* frame = d.AddTextBox(page, {"\n"});
            frame->SetRect(&s.rect, TRUE);
            TLTemplate* shape = NewPageShape(s.type, s.rect);
            shape->SetPen(1, 30, RGB(0, 0, 0), RGB(255, 255, 255), 2, 0);
            shape->SetBrush(1, RGB(0, 0, 0), s.fill, 1);
            frame->SetShapeObject(shape);
        }
        EXPECT_TRUE(d.doc.DoSave(path.c_str()));
        return path;
    }

    // Whether the fill colour shows within two pixels of the device point.
    bool FillNear(POINT p, COLORREF fill) const {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (ViewPixel(p.x + dx, p.y + dy) == fill) return true;
        return false;
    }
    // The middle of a frame's text box on the screen.
    POINT TextBoxMiddle(TLFrame* f) const {
        const RECT& box = f->m_pShape->m_rcTextBox;
        RECT r = {f->m_rect.left + (box.left + box.right) / 2, f->m_rect.top + (box.top + box.bottom) / 2, 0,
                  0};
        Op()->DocRectToScreen(f->m_pPage, &r);
        return {r.left, r.top};
    }
};

}  // namespace

TEST_F(ShapesE2E, ShapesPaintFollowTheirFrameAndKeepTheirRecords) {
    const std::u16string path = SaveShapes();
    const std::u16string again = Utf8ToUtf16(m_scratch.Path("shapes-again.zod"));
    std::vector<Bytes> resized;
    Then([&] {
        ASSERT_EQ(AfxGetApp()->OpenDocumentFile(path.c_str()), Doc());
        ASSERT_EQ(ShapeFrames().size(), 3u);
        Op()->m_ptScroll = {0, 0};
        View()->Invalidate();
        View()->UpdateWindow();
    });
    Then([&] {
        const std::vector<TLFrame*> frames = ShapeFrames();
        for (size_t i = 0; i < frames.size(); ++i)
            EXPECT_TRUE(FillNear(TextBoxMiddle(frames[i]), kPageShapes[i].fill)) << kPageShapes[i].type;
        SavePng("shapes_e2e.png");
        // The text-box border grows to the right; its shape is built again for the new size.
        TLFrame* box = frames[0];
        RECT wider = box->m_rect;
        wider.right += 1500;
        box->SetRect(&wider, TRUE);
        EXPECT_EQ(box->m_pShape->m_rcLogical.right, wider.right - wider.left);
        View()->Invalidate();
        View()->UpdateWindow();
    });
    Then([&] {
        TLFrame* box = ShapeFrames()[0];
        RECT r = {box->m_rect.right - 600, (box->m_rect.top + box->m_rect.bottom) / 2, 0, 0};
        Op()->DocRectToScreen(box->m_pPage, &r);
        EXPECT_TRUE(FillNear(POINT{r.left, r.top}, kPageShapes[0].fill)) << r.left << "," << r.top;
        resized = TemplateRecords();
        ASSERT_EQ(resized.size(), 3u);
        EXPECT_TRUE(Doc()->DoSave(again.c_str()));
    });
    Then([&] {
        ASSERT_EQ(AfxGetApp()->OpenDocumentFile(again.c_str()), Doc());
        EXPECT_EQ(TemplateRecords(), resized);
    });
    EXPECT_EQ(Run(), 0);
}
