// The Hanja selection dialog: its grid of a syllable's Hanja, the keys and taps that move in it, what
// OK gives, and the Hanja conversion running it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/edit_doc.h"
#include "common/scoped_host.h"
#include "editing/hanja_convert.h"
#include "model/context/caret.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/gdi_surface.h"
#include "platform/win/host.h"
#include "platform/win/msgbox.h"
#include "platform/win/user.h"
#include "res/hanja_ids.h"
#include "ui/dlg_hanja.h"

namespace {

constexpr int kCell = CTalHanjaGrid::kCellSize;

class HanjaDialog : public ::testing::Test {
  protected:
    HanjaDialog() : m_host(800, 600) {}

    // Runs the dialog on the syllable; the script sees it shown and ends it. The dialog's result.
    INT_PTR Run(LPCWSTR syllable, std::function<void(HWND)> script) {
        dlg.HasHanja(syllable);
        driver.Queue(std::move(script));
        return dlg.DoModal();
    }

    // Points of a grid cell's face (its frame left out) that are not the face colour.
    int CellInk(int row, int column) {
        HWND grid = dlg.m_grid.m_hWnd;
        UpdateWindow(grid);
        int ink = 0;
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        for (int y = row * kCell + 4; y < (row + 1) * kCell - 4; ++y) {
            for (int x = column * kCell + 4; x < (column + 1) * kCell - 4; ++x) {
                POINT pt = {x, y};
                ClientToScreen(grid, &pt);
                ink += PixelToColor(HostGet().Screen().Row(pt.y)[pt.x]) != face;
            }
        }
        return ink;
    }

    // An arrow key as the dialog hands it to the grid.
    void Key(UINT vk) { SendMessageW(dlg.m_grid.m_hWnd, WM_KEYDOWN, vk, 0); }
    void Tap(int x, int y) {
        POINT pt = {x, y};
        ClientToScreen(dlg.m_grid.m_hWnd, &pt);
        InputMouseButton(VK_LBUTTON, TRUE, pt.x, pt.y);
        InputMouseButton(VK_LBUTTON, FALSE, pt.x, pt.y);
        PumpMessages();
    }

    ScopedHost m_host;
    MessageBoxRecorder boxes;
    DialogDriver driver;
    TLDlgHanja dlg;
};

}  // namespace

TEST_F(HanjaDialog, GaFillsFourRowsAndTheKeysStopAtItsEdges) {
    int inkLast = 0, inkPast = 0, inkNextRow = 0;
    int afterDown = -1, beepsAtEdge = -1;
    const INT_PTR result = Run(u"가", [&](HWND hDlg) {
        RECT grid;
        GetClientRect(dlg.m_grid.m_hWnd, &grid);
        EXPECT_EQ(8 * kCell, grid.right);
        EXPECT_EQ(8 * kCell, grid.bottom);
        // 29 candidates: rows of 8, 8, 8 and 5.
        EXPECT_EQ(29, dlg.m_grid.m_nCount);
        inkLast = CellInk(3, 4);
        inkPast = CellInk(3, 5);
        inkNextRow = CellInk(4, 0);

        dlg.m_grid.SetCurrent(20);
        Key(VK_DOWN);
        afterDown = dlg.m_grid.m_nCurrent;
        // From 24 a row down would pass the last candidate.
        dlg.m_grid.SetCurrent(24);
        Key(VK_DOWN);
        Key(VK_UP);
        beepsAtEdge = boxes.BeepCount();
        EXPECT_EQ(16, dlg.m_grid.m_nCurrent);
        EXPECT_EQ(16, dlg.m_preview.m_nCurrent);
        EndDialog(hDlg, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_GT(inkLast, 0);
    EXPECT_EQ(0, inkPast);
    EXPECT_EQ(0, inkNextRow);
    EXPECT_EQ(28, afterDown);
    EXPECT_EQ(1, beepsAtEdge);
    // Cancel chooses nothing.
    EXPECT_EQ(nullptr, dlg.GetSelectedText());
}

TEST_F(HanjaDialog, EveryArrowBeepsOnTheOnlyCandidateOfHil) {
    Run(u"힐", [&](HWND hDlg) {
        EXPECT_EQ(1, dlg.m_grid.m_nCount);
        for (UINT vk : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN}) Key(vk);
        EXPECT_EQ(4, boxes.BeepCount());
        EXPECT_EQ(0, dlg.m_grid.m_nCurrent);
        PostMessageW(hDlg, WM_COMMAND, IDOK, 0);
    });
    ASSERT_NE(nullptr, dlg.GetSelectedText());
    EXPECT_EQ(0x8A70, dlg.GetSelectedText()[0]);  // 詰
    EXPECT_EQ(0, dlg.GetSelectedText()[1]);
}

TEST_F(HanjaDialog, ATapTakesItsCellOnlyWhenItHoldsACandidate) {
    Run(u"가", [&](HWND hDlg) {
        Tap(2 * kCell + 5, 1 * kCell + 5);
        EXPECT_EQ(10, dlg.m_grid.m_nCurrent);
        Tap(6 * kCell + 5, 3 * kCell + 5);  // index 30, past the 29 candidates
        EXPECT_EQ(10, dlg.m_grid.m_nCurrent);
        Tap(kCell / 2, 7 * kCell + 5);
        EXPECT_EQ(10, dlg.m_grid.m_nCurrent);
        EXPECT_EQ(10, dlg.m_preview.m_nCurrent);
        PostMessageW(hDlg, WM_COMMAND, IDOK, 0);
    });
    ASSERT_NE(nullptr, dlg.GetSelectedText());
    EXPECT_EQ(TLHanjaTable::GetCandidates()[10], dlg.GetSelectedText()[0]);
}

// A double tap chooses its candidate and ends the dialog as OK does; one past the candidates does not.
TEST_F(HanjaDialog, ADoubleTapChoosesItsCandidate) {
    bool stayed = false;
    EXPECT_EQ(IDOK, Run(u"가", [&](HWND hDlg) {
                  Tap(6 * kCell + 5, 3 * kCell + 5);  // index 30, past the 29 candidates
                  Tap(6 * kCell + 5, 3 * kCell + 5);
                  stayed = IsWindowVisible(hDlg) != 0;
                  Tap(3 * kCell + 5, 2 * kCell + 5);
                  Tap(3 * kCell + 6, 2 * kCell + 6);
              }));
    EXPECT_TRUE(stayed);
    ASSERT_NE(nullptr, dlg.GetSelectedText());
    EXPECT_EQ(TLHanjaTable::GetCandidates()[19], dlg.GetSelectedText()[0]);
}

TEST_F(HanjaDialog, OkWithAnEmptyGridChoosesNothing) {
    // 갛 has no Hanja, 힣 lies past the last reading, a Latin letter is no syllable at all.
    for (LPCWSTR text : {u"갛", u"힣", u"a"}) {
        TLDlgHanja empty;
        EXPECT_FALSE(empty.HasHanja(text));
        driver.Queue([&](HWND hDlg) {
            EXPECT_EQ(0, empty.m_grid.m_nCount);
            PostMessageW(hDlg, WM_COMMAND, IDOK, 0);
        });
        EXPECT_EQ(IDOK, empty.DoModal());
        EXPECT_EQ(nullptr, empty.GetSelectedText());
    }
    EXPECT_TRUE(TLDlgHanja::HasSyllable(u'기'));
    TLHanjaRow row{};
    ASSERT_TRUE(TLDlgHanja::GetReadingRow(u'기', &row));
    EXPECT_EQ(64, row.count);
}

TEST_F(HanjaDialog, RightAndEnterChooseTheSecondHanja) {
    EXPECT_TRUE(dlg.HasHanja(u"가"));
    driver.Queue([](HWND) {
        DialogDriver::Key(VK_RIGHT);
        DialogDriver::Key(VK_RETURN);
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
    ASSERT_NE(nullptr, dlg.GetSelectedText());
    EXPECT_EQ(0x4F73, dlg.GetSelectedText()[0]);  // 佳

    // The conversion runs the dialog over the syllable before the caret.
    EditDoc d;
    TLLine* line = d.Body({"ab\n"})->GetFirstLine();
    line->GetNodeAt(1)->value = 0xB0A1;  // 가
    d.Place(line, 2);
    driver.Queue([](HWND) {
        DialogDriver::Key(VK_RIGHT);
        DialogDriver::Key(VK_RETURN);
    });
    d.Op()->ConvertHanjaCmd();
    EXPECT_EQ(2, driver.Started());
    EXPECT_EQ(0xCAA2, line->GetNodeAt(1)->GetCode());
    EXPECT_EQ(2, d.Caret()->m_nIndex);
}
