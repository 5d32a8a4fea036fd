/*
 * Exercises the face list and the size list of the font controls as live children of a dialog:
 * selection, typed sizes, keys, notifications and owner drawing. The fixture builds the dialog
 * from a small template and fetches the control objects behind the window handles. Keys go through
 * the pre-translate walk before normal dispatch, and what the controls report to the dialog is
 * read from m_notices. Sizes travel in twips, twenty to the point, while faces travel as pointers
 * to font entries held as item data.
 */
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "model/format/font_entry.h"
#include "model/format/installed_fonts.h"
#include "platform/win/gdi.h"
#include "platform/win/res_loaders.h"
#include "res/bitmap_ids.h"
#include "ui/font_combo.h"
#include "ui_test.h"

namespace {

constexpr WORD kFaceId = 101;
constexpr WORD kSizeId = 102;
constexpr WORD kDrawnFaceId = 103;
// The last entry is a second face list with owner-draw styles, used by the drawing test alone.
const ResDialogItem kFontComboItems[] = {
    {u"talfontcombo", u"", kFaceId, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 100, 80},
    {u"talfontsize", u"", kSizeId, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 120, 10, 50, 80},
    {u"talfontcombo", u"", kDrawnFaceId,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS, 10, 30,
     100, 80},
};

class FontComboTest : public UiTest {
  protected:
    void SetUp() override {
        // Comes before the dialog, so the table of faces is ready when the combos are created.
        InitInstalledFonts();
        MakeDialog(kFontComboItems, std::size(kFontComboItems));
        // Finds only an object already attached to the handle. The cast gives null if the window
        // class made some other type, and the assertion below then stops the test.
        m_pFaces = dynamic_cast<CTalFontCombo*>(CWnd::FromHandlePermanent(Item(kFaceId)));
        m_pSizes = dynamic_cast<CTalFontSizeCombo*>(CWnd::FromHandlePermanent(Item(kSizeId)));
        m_pDrawn = dynamic_cast<CTalFontCombo*>(CWnd::FromHandlePermanent(Item(kDrawnFaceId)));
        ASSERT_TRUE(m_pFaces && m_pSizes && m_pDrawn);
    }

    static std::u16string Selected(CComboBox* pCombo) {
        int nSel = pCombo->GetCurSel();
        // No selection reads as an empty text, so callers can compare without checking the index.
        if (nSel < 0) return u"";
        CString text;
        pCombo->GetLBText(nSel, text);
        return static_cast<LPCWSTR>(text);
    }
    static std::vector<std::u16string> Items(CComboBox* pCombo) {
        std::vector<std::u16string> items;
        for (int i = 0; i < pCombo->GetCount(); ++i) {
            CString text;
            pCombo->GetLBText(i, text);
            items.emplace_back(static_cast<LPCWSTR>(text));
        }
        return items;
    }
    // A key as the dialog's loop hands it on: the focused control and its parents see it first.
    void PressKey(HWND hTarget, UINT vk) {
        MSG msg{hTarget, WM_KEYDOWN, vk, 1, 0, {0, 0}};
        // A key taken here is not dispatched, so the edit never sees an Enter that the combo
        // handled.
        if (!CWnd::WalkPreTranslateTree(Dialog(), &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Pump();
    }
    // The size combo's first child window is its edit field, which holds the focus while a size is
    // typed.
    HWND SizeEdit() const { return GetWindow(Item(kSizeId), GW_CHILD); }

    CTalFontCombo* m_pFaces = nullptr;
    CTalFontSizeCombo* m_pSizes = nullptr;
    CTalFontCombo* m_pDrawn = nullptr;
};

TEST_F(FontComboTest, SetSizeSelectsOrAddsTheSize) {
    // 240 twips / 20 = 12 points, one of the 22 standard sizes, so the count stays as it was.
    m_pSizes->SetSize(240);
    EXPECT_EQ(Selected(m_pSizes), u"12");
    EXPECT_EQ(m_pSizes->GetSize(), 240);
    EXPECT_EQ(m_pSizes->GetCount(), 22);

    // 250 / 20 = 12.5 is not a standard size: it is added in numeric order, between 12 and 13.
    m_pSizes->SetSize(250);
    EXPECT_EQ(Selected(m_pSizes), u"12.5");
    auto items = Items(m_pSizes);
    ASSERT_EQ(items.size(), 23u);
    EXPECT_EQ(items[6], u"12");
    EXPECT_EQ(items[7], u"12.5");
    EXPECT_EQ(items[8], u"13");
    EXPECT_EQ(items.front(), u"6");
    EXPECT_EQ(items.back(), u"127");

    // Typed sizes go with the next SetSize; none selects nothing.
    m_pSizes->SetSize(0);
    EXPECT_EQ(m_pSizes->GetCount(), 22);
    EXPECT_EQ(m_pSizes->GetCurSel(), CB_ERR);
    EXPECT_EQ(m_pSizes->GetSize(), -1);
}

TEST_F(FontComboTest, TypedSizes) {
    m_pSizes->SetSize(200);
    // The cases share one combo and run in order, so a refused text must leave the previous size
    // selected: after 12.25 the next three still show 12.2.
    struct Case {
        const char16_t* typed;
        BOOL added;
        const char16_t* selected;
        // A tenth of a point is two twips: 12.25 is cut to 122 tenths, giving 244, and 999.9 gives
        // 19998.
        int twips;
    } cases[] = {
        {u"12", TRUE, u"12", 240},       // a standard size is selected, not added
        {u"12.25", TRUE, u"12.2", 244},  // only the first decimal counts
        {u"0.5", FALSE, u"12.2", 244},   // below 1.0
        {u"1000", FALSE, u"12.2", 244},  // above 999.9
        {u"x", FALSE, u"12.2", 244},    {u"999.9", TRUE, u"999.9", 19998},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed, c.typed + std::char_traits<char16_t>::length(c.typed)));
        EXPECT_EQ(m_pSizes->AddSize(c.typed), c.added);
        EXPECT_EQ(Selected(m_pSizes), c.selected);
        EXPECT_EQ(m_pSizes->GetSize(), c.twips);
    }
    BOOL bMore = FALSE;
    // The result is in tenths of a point. The flag tells of digits beyond the first decimal: 10.55
    // gives 105 and TRUE, while "10." gives 100 and FALSE.
    EXPECT_EQ(CTalFontSizeCombo::ParseSize(u"10.55", &bMore), 105);
    EXPECT_TRUE(bMore);
    EXPECT_EQ(CTalFontSizeCombo::ParseSize(u"10.", &bMore), 100);
    EXPECT_FALSE(bMore);
}

TEST_F(FontComboTest, EighteenTypedSizesAreKept) {
    m_pSizes->SetSize(240);
    // Builds distinct sizes with a fraction, which no standard size has: 0 gives 10.5, 9 gives
    // 19.5 and 18 gives 28.5.
    auto typed = [](int i) {
        return std::u16string(u"") + char16_t(u'1' + i / 10) + char16_t(u'0' + i % 10) + u".5";
    };
    for (int i = 0; i < 19; ++i) ASSERT_TRUE(m_pSizes->AddSize(typed(i).c_str()));
    auto items = Items(m_pSizes);
    // 22 standard sizes and 18 typed ones: the nineteenth typed size pushes out 10.5 and leaves
    // the standard ones alone.
    EXPECT_EQ(items.size(), 40u);
    std::set<std::u16string> held(items.begin(), items.end());
    EXPECT_FALSE(held.count(typed(0)));  // the oldest typed size dropped
    for (int i = 1; i < 19; ++i) EXPECT_TRUE(held.count(typed(i)));
    for (const char16_t* standard : {u"6", u"12", u"127"}) EXPECT_TRUE(held.count(standard));
}

TEST_F(FontComboTest, EnterInTheSizeEditAddsAndNotifies) {
    m_pSizes->SetSize(200);
    SetFocus(SizeEdit());
    SetWindowTextW(Item(kSizeId), u"12");
    // Notices from setting up are dropped, so the count below belongs to the key press.
    m_notices.clear();
    PressKey(SizeEdit(), VK_RETURN);
    EXPECT_EQ(Selected(m_pSizes), u"12");
    ASSERT_EQ(m_notices.size(), 1u);
    EXPECT_EQ(m_notices[0].id, kSizeId);
    // The notice carries the size in twips: 12 * 20 = 240, and further down 14.5 * 20 = 290.
    EXPECT_EQ(m_notices[0].value, 240);

    SetWindowTextW(Item(kSizeId), u"14.5");
    PressKey(SizeEdit(), VK_RETURN);
    ASSERT_EQ(m_notices.size(), 2u);
    EXPECT_EQ(m_notices[1].value, 290);

    // Down opens the list; Enter takes its highlighted item.
    PressKey(SizeEdit(), VK_DOWN);
    EXPECT_TRUE(m_pSizes->GetDroppedState());
    // Highlights the first item, 6 points, so Enter must report 120 and not the 14.5 still
    // selected before.
    m_pSizes->SetCurSel(0);
    PressKey(SizeEdit(), VK_RETURN);
    EXPECT_FALSE(m_pSizes->GetDroppedState());
    ASSERT_EQ(m_notices.size(), 3u);
    EXPECT_EQ(m_notices[2].value, 120);
}

TEST_F(FontComboTest, FaceKindsAndSelection) {
    int nLatin = 0, nHangul = 0;
    const TLFontEntry* latin = GetInstalledFaces(FONTLIST_LATIN, &nLatin);
    const TLFontEntry* hangul = GetInstalledFaces(FONTLIST_HANGUL, &nHangul);
    ASSERT_TRUE(latin && hangul);
    ASSERT_GT(nHangul, 1);
    ASSERT_GT(nLatin, 0);
    // Tells the origin of an item by address: the item data points into the installed table
    // itself, so an entry within the Latin range is a Latin face.
    auto isLatin = [&](DWORD_PTR data) {
        auto* p = reinterpret_cast<const TLFontEntry*>(data);
        return p >= latin && p < latin + nLatin;
    };

    m_pFaces->SetFontKind(CTalFontCombo::kHangulOnly, TRUE);
    ASSERT_GT(m_pFaces->GetCount(), 0);
    EXPECT_EQ(m_pFaces->GetCurSel(), 0);
    for (int i = 0; i < m_pFaces->GetCount(); ++i) EXPECT_FALSE(isLatin(m_pFaces->GetItemData(i))) << i;

    m_pFaces->SetFontKind(CTalFontCombo::kHangulAndLatin, TRUE);
    // In the mixed list the Latin faces come after the Hangul ones, so the last item must be
    // Latin.
    EXPECT_TRUE(isLatin(m_pFaces->GetItemData(m_pFaces->GetCount() - 1)));
    // A kind the combo does not know leaves the list empty.
    m_pFaces->SetFontKind(7, TRUE);
    EXPECT_EQ(m_pFaces->GetCount(), 0);

    m_pFaces->SetFontKind(CTalFontCombo::kHangulOnly, TRUE);
    // A separate entry made from the name alone, so it has to be matched by face and not by
    // address.
    TLFontEntry wanted = TLFontEntry::Make(hangul[1].m_logFont.lfFaceName);
    m_pFaces->SelectFont(&wanted);
    EXPECT_EQ(m_pFaces->GetCurSel(), 1);
    m_pFaces->SelectFont(nullptr);
    EXPECT_EQ(m_pFaces->GetCurSel(), CB_ERR);
    // A face the list lacks is listed first, with the combo's own entry, and selected.
    const int installed = m_pFaces->GetCount();
    TLFontEntry unknown = TLFontEntry::Make(u"No Such Face");
    m_pFaces->SelectFont(&unknown);
    EXPECT_EQ(m_pFaces->GetCurSel(), 0);
    EXPECT_EQ(m_pFaces->GetCount(), installed + 1);
    EXPECT_TRUE(static_cast<const TLFontEntry*>(m_pFaces->GetItemDataPtr(0))->IsSameFace(unknown));
    // Nothing changes while the list is open; Enter then takes its highlighted item and notifies.
    SetFocus(Item(kFaceId));
    m_pFaces->ShowDropDown(TRUE);
    m_pFaces->SelectFont(&wanted);
    // The wanted face moved from index 1 to 2 when the unknown one was put in front. An unchanged
    // 0 shows that the open list ignored the call.
    EXPECT_EQ(m_pFaces->GetCurSel(), 0);
    m_pFaces->SetCurSel(1);
    m_notices.clear();
    PressKey(Item(kFaceId), VK_RETURN);
    EXPECT_FALSE(m_pFaces->GetDroppedState());
    ASSERT_EQ(m_notices.size(), 1u);
    // The notice value is the item data, the address of the chosen font entry.
    EXPECT_EQ(m_notices[0].value, static_cast<LONG_PTR>(m_pFaces->GetItemData(1)));
    // Closed, Enter does nothing more than take the key.
    PressKey(Item(kFaceId), VK_RETURN);
    EXPECT_EQ(m_notices.size(), 1u);
}

// Under a class-library dialog the combos' own notifications come back to them: a choice and leaving
// the size edit notify the dialog.
TEST_F(FontComboTest, ReflectedNotificationsNotifyTheDialog) {
    CWnd dialog;
    // Routes the dialog's messages through a CWnd, which is what hands a control's notification
    // back to the control.
    ASSERT_TRUE(dialog.SubclassWindow(Dialog()));
    m_pSizes->SetSize(200);
    m_pFaces->SetFontKind(CTalFontCombo::kHangulOnly, TRUE);

    SetFocus(SizeEdit());
    SetWindowTextW(Item(kSizeId), u"15");
    m_notices.clear();
    // Moving the focus away makes the size edit lose it, and that alone must commit the typed 15
    // as 300 twips.
    SetFocus(Item(kFaceId));
    Pump();
    ASSERT_EQ(m_notices.size(), 1u);
    EXPECT_EQ(m_notices[0].id, kSizeId);
    EXPECT_EQ(m_notices[0].value, 300);
    EXPECT_EQ(Selected(m_pSizes), u"15");

    m_pFaces->SetCurSel(1);
    // SetCurSel raises no notification, so the one that follows a user's choice is sent by hand.
    SendMessageW(Dialog(), WM_COMMAND, MAKEWPARAM(kFaceId, CBN_SELENDOK), LPARAM(Item(kFaceId)));
    ASSERT_EQ(m_notices.size(), 2u);
    EXPECT_EQ(m_notices[1].id, kFaceId);
    EXPECT_EQ(m_notices[1].value, static_cast<LONG_PTR>(m_pFaces->GetItemData(1)));
    // The window outlives this local object, so it is detached before the object is destroyed.
    dialog.UnsubclassWindow();
}

// An owner-drawn face list draws the face's type glyph, then its name on the state's colour.
TEST_F(FontComboTest, OwnerDrawnFaceItems) {
    MEASUREITEMSTRUCT mis{ODT_COMBOBOX, kDrawnFaceId, 0, 0, 0, 0};
    m_pDrawn->MeasureItem(&mis);
    HDC hdcScreen = GetDC(nullptr);
    HGDIOBJ hOldFont = SelectObject(hdcScreen, GetStockObject(SYSTEM_FONT));
    TEXTMETRICW tm{};
    GetTextMetricsW(hdcScreen, &tm);
    SelectObject(hdcScreen, hOldFont);
    // An item is as high as a text line in the system font, measured here separately for
    // comparison.
    EXPECT_EQ(mis.itemHeight, UINT(tm.tmHeight));

    HBITMAP hTypes = LoadBitmapW(nullptr, MAKEINTRESOURCEW(IDB_FONT_TYPES));
    ASSERT_NE(hTypes, nullptr);
    BITMAP bm{};
    GetObjectW(hTypes, sizeof(bm), &bm);
    // The bitmap holds three glyphs side by side, each a third of its width.
    const int glyph = bm.bmWidth / 3;
    HDC hdcTypes = CreateCompatibleDC(hdcScreen);
    HGDIOBJ hOldTypes = SelectObject(hdcTypes, hTypes);

    constexpr int kWidth = 120, kHeight = 20;
    HDC hdc = CreateCompatibleDC(hdcScreen);
    HBITMAP hSurface = CreateCompatibleBitmap(hdcScreen, kWidth, kHeight);
    HGDIOBJ hOldSurface = SelectObject(hdc, hSurface);

    struct Case {
        BYTE kind;
        UINT state;
        // Column of the glyph in the bitmap, chosen by the entry's kind. The state selects the
        // background independently of it.
        int glyphIndex;  // -1: none drawn
        int background;
    } cases[] = {
        {FK_TRUETYPE | FK_HANGUL, 0, 0, COLOR_WINDOW},
        {FK_RASTER, ODS_SELECTED, 1, COLOR_ACTIVECAPTION},
        {0x04, ODS_DISABLED, 2, COLOR_BTNFACE},
        {0, 0, -1, COLOR_WINDOW},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        RECT all{0, 0, kWidth, kHeight};
        // White again for each case, so pixels left by the previous one cannot pass for drawn
        // ones.
        FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        // The item data is the entry's address, so the entry has to live until DrawItem has
        // returned.
        TLFontEntry entry = TLFontEntry::Make(u"W", 0, c.kind);
        DRAWITEMSTRUCT dis{ODT_COMBOBOX,
                           kDrawnFaceId,
                           0,
                           ODA_DRAWENTIRE,
                           c.state,
                           Item(kDrawnFaceId),
                           hdc,
                           all,
                           reinterpret_cast<ULONG_PTR>(&entry)};
        m_pDrawn->DrawItem(&dis);
        // Fill and text colour right of the glyph; the name is short, the item's right end is plain.
        EXPECT_EQ(GetPixel(hdc, kWidth - 2, kHeight / 2), GetSysColor(c.background));
        // The fill stops short of the top edge: the first row keeps the white laid down before
        // drawing.
        EXPECT_EQ(GetPixel(hdc, kWidth - 2, 0), RGB(255, 255, 255));
        // A third of the spare height goes above the glyph: one 11 pixels high in an item of 20
        // starts at (20 - 11) / 3 = 3.
        int y0 = (kHeight - bm.bmHeight) / 3;
        int mismatches = 0;
        for (int y = 0; y < bm.bmHeight; ++y)
            for (int x = 0; x < glyph; ++x) {
                COLORREF drawn = GetPixel(hdc, x, y0 + y);
                // Without a glyph the area must still be white. Otherwise the expected pixel comes
                // from the bitmap, shifted by whole glyph widths: index 2 starts at 2 * glyph.
                COLORREF want =
                    c.glyphIndex < 0 ? RGB(255, 255, 255) : GetPixel(hdcTypes, c.glyphIndex * glyph + x, y);
                if (c.state & ODS_DISABLED) want &= RGB(255, 255, 255);  // SRCAND on white keeps the glyph
                // Differences are summed, so a wrong glyph gives one failure with a count and not
                // one for each pixel.
                mismatches += drawn != want;
            }
        EXPECT_EQ(mismatches, 0);
    }

    // A bitmap cannot be deleted while it is selected into a device context, so the old objects go
    // back first.
    SelectObject(hdc, hOldSurface);
    DeleteObject(hSurface);
    DeleteDC(hdc);
    SelectObject(hdcTypes, hOldTypes);
    DeleteDC(hdcTypes);
    DeleteObject(hTypes);
    ReleaseDC(nullptr, hdcScreen);
}

}  // namespace
