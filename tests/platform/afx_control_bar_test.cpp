#include <gtest/gtest.h>

#include "afx_test_support.h"
#include "platform/afx/control_bar.h"

namespace {

// A bar of fixed thickness along the side its style names, counting its idle updates.
class FixedBar : public CControlBar {
  public:
    BOOL Create(CFrameWnd* pFrame, DWORD dwAlign, UINT nID, BOOL bVisible = TRUE) {
        if (!CWnd::Create(nullptr, nullptr, WS_CHILD | (bVisible ? WS_VISIBLE : 0), CRect(0, 0, 0, 0), pFrame,
                          nID))
            return FALSE;
        SetBarStyle(dwAlign);
        return TRUE;
    }
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override {
        return CSize(bStretch && bHorz ? 32767 : 29, bStretch && !bHorz ? 32767 : 29);
    }
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override {
        m_pTarget = pTarget;
        m_bDisable = bDisableIfNoHndler;
        ++m_nUpdates;
    }

    CFrameWnd* m_pTarget = nullptr;
    BOOL m_bDisable = FALSE;
    int m_nUpdates = 0;
};

using AfxControlBarTest = AfxTest;

// Each visible bar takes a strip of its side from what is left; the view gets the rest. A hidden
// bar takes nothing, and a query moves nothing.
TEST_F(AfxControlBarTest, BarsTakeTheirSidesAndTheViewTheRest) {
    TestApp app;
    Start(app);
    FixedBar top, bottom, hidden;
    ASSERT_TRUE(top.Create(m_pFrame, CBRS_TOP, 4715));
    ASSERT_TRUE(bottom.Create(m_pFrame, CBRS_BOTTOM, 4716));
    ASSERT_TRUE(hidden.Create(m_pFrame, CBRS_LEFT, 4717, FALSE));
    CRect client;
    m_pFrame->GetClientRect(&client);
    CRect query;
    m_pFrame->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &query);
    EXPECT_EQ(query, CRect(0, 29, client.right, client.bottom - 29));
    CRect rc;
    top.GetWindowRect(&rc);
    EXPECT_EQ(rc.Width(), 0);  // not moved by the query

    m_pFrame->RecalcLayout();
    auto inFrame = [&](CWnd& wnd) {
        CRect r;
        wnd.GetWindowRect(&r);
        m_pFrame->ScreenToClient(&r);
        return r;
    };
    EXPECT_EQ(inFrame(top), CRect(0, 0, client.right, 29));
    EXPECT_EQ(inFrame(bottom), CRect(0, client.bottom - 29, client.right, client.bottom));
    EXPECT_EQ(inFrame(*m_pView), query);

    // At idle the visible bars update their commands through the frame.
    app.OnIdle(0);
    EXPECT_EQ(top.m_nUpdates, 1);
    EXPECT_EQ(top.m_pTarget, m_pFrame);
    EXPECT_TRUE(top.m_bDisable);
    EXPECT_EQ(hidden.m_nUpdates, 0);
}

}  // namespace
