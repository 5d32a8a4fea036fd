// A connector from building to the page: tied to two border shapes, styled through the
// drawing-attribute sheet, moved along with one of its shapes, saved and reopened, and painted by
// the document as a red triple line with its shadow, ending on the moved connection point.
#include <gtest/gtest.h>

#include <string>

#include "common/scratch_dir.h"
#include "common/text_doc.h"
#include "drawing/paint_canvas.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/settings/app_env.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/msgbox.h"
#include "platform/win/scoped_override.h"
#include "res/dialog_draw_attr_ids.h"
#include "shapes/linker.h"
#include "shapes/template.h"
#include "ui/dlg_draw_sheet.h"
#include "ui/dlg_line_attr.h"
#include "ui_test.h"
#include "value_notice.h"

namespace {

constexpr COLORREF kConnectorShadow = RGB(128, 128, 128);

class ConnectorE2E : public UiTest {
  protected:
    // A document of one page: border shapes A and B an inch apart, a connector from A's right point
    // to B's left point, styled by the sheet; then A goes down an inch and takes its end along.
    void BuildAndSave(const std::u16string& path) {
        TextDoc d;
        TLPage* page = d.AddPage();
        d.AddBody(page, {"\n"});
        auto border = [&](RECT r) {
            TLFrame* f = d.AddTextBox(page, {"A\n"});
            f->SetRect(&r, TRUE);
            f->SetShape(1);
            return f;
        };
        TLFrame* a = border({1440, 1440, 2880, 2880});
        TLFrame* b = border({5760, 1440, 7200, 2880});
        TLFrame* frame = d.doc.NewFrame(FRAME_LINKER);
        page->AddObjectFrame(frame);
        auto* linker = static_cast<TLLinker*>(TLFrame::CreateContent(FRAME_LINKER));
        frame->m_pContent = linker;
        linker->SetPen(1, 30, RGB(0, 0, 0), RGB(255, 255, 255), 2, 0);
        linker->SetShade(kConnectorShadow, 1, 0, 0, 0);
        linker->BuildRoute(2880, 2160, 5760, 2160, FALSE);
        linker->ConnectEnd(a, 2, frame, 0);
        linker->ConnectEnd(b, 0, frame, 1);
        ASSERT_EQ(linker->m_nPoints, 2);

        TLDlgDrawSheet sheet(u"도형 속성 지정");
        TLGrapAtt att;
        linker->GetGrapAtt(&att);
        const int kind = DRAW_LINKER;
        sheet.AddPages(DRAWSHEET_LINE_FILL, 1);
        sheet.SetAttributes(att, &kind, 0);
        m_driver.Queue([&](HWND hSheet) {
            HWND hPage = sheet.m_penBrushPage.m_hWnd;
            SendValueNotice(hPage, IDC_LINEATTR_STYLE, LineStyleToPickerIndex(9));
            SendValueNotice(hPage, IDC_LINEATTR_COLOR, LONG_PTR(RGB(255, 0, 0)));
            SendValueNotice(hPage, IDC_DRAWATTR_SHADOW, 8);
            DialogDriver::Click(GetDlgItem(hSheet, IDOK));
        });
        ASSERT_EQ(sheet.DoModal(), IDOK);
        sheet.ApplyChangedAttributes(linker);

        OffsetRect(&a->m_rect, 0, 1440);
        a->m_pShape->ConnectLinkers(d.doc.m_pTalOp.get(), a, 0);
        ASSERT_TRUE(d.doc.DoSave(path.c_str()));
    }

    DialogDriver m_driver;
    ScratchDir m_dir;
    MessageBoxRecorder m_boxes;
    ScopedOverride<BYTE> m_backup{g_AppEnv.m_byGeneral[ENV_BACKUP], BYTE(0)};
};

}  // namespace

TEST_F(ConnectorE2E, AStyledConnectorFollowsItsShapeThroughSaveAndPaint) {
    const std::u16string path = m_dir.Name("connector.zod");
    BuildAndSave(path);
    if (HasFatalFailure()) return;

    CTalDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
    EXPECT_TRUE(m_boxes.Boxes().empty());
    TLPage* page = doc.m_pBodyPages->GetPage(1);
    ASSERT_TRUE(page);
    TLFrame *a = nullptr, *b = nullptr, *frame = nullptr;
    for (TLFrame* f = page->m_pObjectFrames->GetFirst(); f; f = page->m_pObjectFrames->GetNext(f)) {
        if (f->m_nKind == FRAME_LINKER)
            frame = f;
        else if (f->m_pShape)
            (a ? b : a) = f;
    }
    ASSERT_TRUE(a && b && frame);
    auto* linker = dynamic_cast<TLLinker*>(frame->EnsureContent());
    ASSERT_TRUE(linker);
    EXPECT_EQ(linker->GetConnectedId(FALSE), a->m_nId);
    EXPECT_EQ(linker->GetConnectedId(TRUE), b->m_nId);
    EXPECT_EQ(a->m_pShape->GetConnectionPointEx(frame->m_nId), 2);
    EXPECT_EQ(b->m_pShape->GetConnectionPointEx(frame->m_nId), 4);
    EXPECT_EQ(linker->m_pen.m_nStyle, 9);
    EXPECT_EQ(linker->m_pen.m_crLine, RGB(255, 0, 0));
    EXPECT_EQ(linker->m_shade.m_nOffsetX, 40);
    EXPECT_EQ(linker->m_shade.m_nOffsetY, 40);
    // Right of A (moved down an inch) to the left of B: across, up and across again.
    ASSERT_EQ(linker->m_nPoints, 4);
    EXPECT_EQ(linker->m_pPoints[0].x + frame->m_rect.left, 2880);
    EXPECT_EQ(linker->m_pPoints[0].y + frame->m_rect.top, 3600);
    EXPECT_EQ(linker->m_pPoints[3].x + frame->m_rect.left, 5760);
    EXPECT_EQ(linker->m_pPoints[3].y + frame->m_rect.top, 2160);

    TLTalOp* op = doc.m_pTalOp.get();
    op->m_nDpiX = op->m_nDpiY = 96;
    op->m_nZoom = 100;
    op->LayoutPageOrigins(doc.m_pBodyPages.get(), 1);
    op->m_ptScroll = {0, 0};
    PaintCanvas c(false, 800, 600);
    doc.DrawPages(&c.dc);

    auto screen = [&](int x, int y) {
        op->DocToScreen(page, &x, &y);
        return POINT{x, y};
    };
    auto anyIn = [&](POINT p, int dx0, int dx1, int dy0, int dy1, COLORREF colour) {
        for (int dy = dy0; dy <= dy1; ++dy)
            for (int dx = dx0; dx <= dx1; ++dx)
                if (c.Pixel(p.x + dx, p.y + dy) == colour) return true;
        return false;
    };
    const POINT start = screen(2880, 3600);
    // The red triple line leaves the moved point; the old point is bare.
    EXPECT_TRUE(anyIn(start, 2, 6, -4, 4, RGB(255, 0, 0)));
    EXPECT_FALSE(anyIn(screen(2880, 2160), -4, 4, -4, 4, RGB(255, 0, 0)));
    // Its shadow, 40 twips (3 pixels) down and right, shows below the line's eight pixels.
    const POINT leg = screen(3600, 3600);
    EXPECT_TRUE(anyIn(leg, 0, 0, 4, 7, kConnectorShadow));
    EXPECT_FALSE(anyIn(leg, 0, 0, -8, -5, kConnectorShadow));
    EXPECT_FALSE(anyIn(leg, 0, 0, 9, 12, kConnectorShadow));
}
