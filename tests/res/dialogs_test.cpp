/*
 * Creates the shell dialogs from their templates and checks that key controls exist, then compares
 * the password dialog's control positions with its layout in dialog units. A separate test loads
 * the icons at a given size and at the default one.
 */
#include "common/scoped_host.h"
#include "platform/win/ctl_defs.h"
#include "platform/win/dialog.h"
#include "platform/win/dialog_template.h"
#include "platform/win/res_loaders.h"
#include "platform/win/user.h"
#include "res/dialog_ids.h"

namespace {

// Nonzero for WM_INITDIALOG accepts the default focus; zero for the rest leaves them to the dialog
// manager.
INT_PTR DialogProc(HWND, UINT msg, WPARAM, LPARAM) {
    return msg == WM_INITDIALOG;
}

}  // namespace

// Every shell template makes a dialog; the password dialog's controls sit where its layout puts them.
TEST(ShellDialogs, TemplatesMakeTheirControls) {
    ScopedHost host(640, 480);
    for (UINT id : {IDD_CONVERT_PROGRESS, IDD_PASSWORD, IDD_ABOUT, IDD_PASSWORD95}) {
        HWND dlg = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(id), nullptr, DialogProc, 0);
        ASSERT_NE(dlg, nullptr) << id;
        // The progress dialog is checked by its bar, the others by their OK button.
        EXPECT_NE(GetDlgItem(dlg, id == IDD_CONVERT_PROGRESS ? IDC_CONVERT_PROGRESS_BAR : IDOK), nullptr)
            << id;
        DestroyWindow(dlg);
    }

    HWND dlg = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(IDD_PASSWORD), nullptr, DialogProc, 0);
    ASSERT_NE(dlg, nullptr);
    struct Case {
        int id;
        RECT dlu;  // left, top, right, bottom
    };
    const Case cases[] = {
        {IDC_PASSWORD_EDIT, {31, 3, 151, 17}},
        {IDOK, {156, 3, 196, 18}},
        {IDCANCEL, {156, 21, 196, 36}},
        {IDC_PASSWORD_PROMPT, {31, 20, 151, 36}},
    };
    for (const Case& c : cases) {
        HWND item = GetDlgItem(dlg, c.id);
        ASSERT_NE(item, nullptr) << c.id;
        RECT want = c.dlu;
        // Dialog units depend on the dialog's font, so the dialog itself converts them to pixels.
        MapDialogRect(dlg, &want);
        RECT got;
        GetWindowRect(item, &got);
        // GetWindowRect gives screen coordinates. The RECT is passed as two points, its corners,
        // to bring them into the dialog's client area.
        MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT*>(&got), 2);
        EXPECT_EQ(got.left, want.left) << c.id;
        EXPECT_EQ(got.top, want.top) << c.id;
        EXPECT_EQ(got.right, want.right) << c.id;
        EXPECT_EQ(got.bottom, want.bottom) << c.id;
    }
    EXPECT_TRUE(GetWindowLongW(GetDlgItem(dlg, IDC_PASSWORD_EDIT), GWL_STYLE) & ES_PASSWORD);
    HWND icon = GetDlgItem(dlg, IDC_PASSWORD_ICON);
    ASSERT_NE(icon, nullptr);
    // Handles can be compared because LoadIconW returns the same shared icon for repeated loads.
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(icon, STM_GETICON, 0, 0)),
              LoadIconW(nullptr, MAKEINTRESOURCEW(IDI_PASSWORD_KEY)));
    DestroyWindow(dlg);
}

TEST(Icons, ProgramAndKey) {
    ICONINFO info{};
    HICON app = static_cast<HICON>(LoadImageW(nullptr, MAKEINTRESOURCEW(IDI_APP), IMAGE_ICON, 16, 16, 0));
    ASSERT_NE(app, nullptr);
    ASSERT_TRUE(GetIconInfo(app, &info));
    BITMAP bm{};
    GetObjectW(info.hbmColor, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 16);
    // GetIconInfo hands out copies of both bitmaps, which the caller must delete apart from the
    // icon.
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
    DestroyIcon(app);
    EXPECT_NE(LoadIconW(nullptr, MAKEINTRESOURCEW(IDI_APP)), nullptr);
    EXPECT_NE(LoadIconW(nullptr, MAKEINTRESOURCEW(IDI_PASSWORD_KEY)), nullptr);
}
