/*
 * Loads the main, context and ruler menus and compares their structure with literal lists. Small
 * helpers turn a popup into a list of ids, find a command's position or read an item's text. The
 * tests reach popups by position, so inserting or moving an item in a menu resource means updating
 * both the lists and the indexes used here.
 */
#include <string>
#include <vector>

#include "platform/win/user.h"
#include "res/command_ids.h"

namespace {

// The buffer starts zeroed, so a position without an item yields an empty string. Text longer than
// 127 units would be cut.
std::u16string ItemText(HMENU menu, int pos) {
    WCHAR buf[128] = {};
    GetMenuStringW(menu, UINT(pos), buf, 128, MF_BYPOSITION);
    return buf;
}

// The command ids of a popup, separators as 0 and submenus as -1.
std::vector<int> Ids(HMENU popup) {
    // Submenus are tested for first because they have no command id of their own.
    std::vector<int> ids;
    for (int i = 0; i < GetMenuItemCount(popup); ++i)
        ids.push_back(GetSubMenu(popup, i) ? -1 : int(GetMenuItemID(popup, i)));
    return ids;
}

// The position of the item with command id in popup, or -1.
int Find(HMENU popup, UINT id) {
    // Looks only at this popup's own items, not inside its submenus; the first match wins.
    for (int i = 0; i < GetMenuItemCount(popup); ++i)
        if (GetMenuItemID(popup, i) == id) return i;
    return -1;
}

}  // namespace

// Item texts are compared whole, including the & before the access key and the tab that parts the
// label from the shortcut.
TEST(MainMenu, TopLevelAndItemsWithTheirKeys) {
    HMENU menu = LoadMenuW(nullptr, MAKEINTRESOURCEW(IDR_MAINFRAME));
    ASSERT_NE(menu, nullptr);
    std::vector<std::u16string> top;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) top.push_back(ItemText(menu, i));
    EXPECT_EQ(top, (std::vector<std::u16string>{u"파일(&F)", u"편집(&E)", u"입력(&I)", u"틀(&D)", u"서식(&S)",
                                                u"표(&T)", u"조판(&P)", u"보기(&V)"}));

    struct Case {
        int top;
        UINT id;
        const char16_t* text;
    };
    const Case cases[] = {
        {0, ID_FILE_NEW_DIALOG, u"새 문서(&N)...\tCtrl+N"},
        {0, ID_FILE_SAVE, u"저장(&S)\tCtrl+S"},
        {1, ID_EDIT_PASTE, u"붙여넣기(&P)\tCtrl+V"},
        {1, ID_EDIT_FIND_REPLACE, u"찾기/바꾸기(&F)...\tCtrl+F"},
        {1, ID_HANJA_CONVERT, u"한자 변환(&H)\tAlt+H"},
        {3, ID_FRAME_BORDER, u"테두리 지정(&B)...\tCtrl+T"},
        {4, ID_FONT, u"서체(&T)...\tF9"},
        {5, ID_TABLE_NEW, u"새 도표(&N)...\tCtrl+Shift+N"},
        {6, ID_COLUMN_BREAK, u"단 분리(&O)\tAlt+Enter"},
        {7, ID_MULTI_PAGE, u"여러 쪽 보기(&T)...\tCtrl+F8"},
        {7, ID_APP_ABOUT, u"텔비 워드 CE 등록 정보(&B)..."},
    };
    for (const Case& c : cases) {
        HMENU popup = GetSubMenu(menu, c.top);
        int pos = Find(popup, c.id);
        // Stops here if the command is missing, before -1 can be used as a position.
        ASSERT_GE(pos, 0) << c.id;
        EXPECT_EQ(ItemText(popup, pos), c.text);
    }

    // Groups are parted by separators; submenus nest.
    EXPECT_EQ(Ids(GetSubMenu(menu, 1)),
              (std::vector<int>{57643, 57644, 0, 57635, 57634, 57637, 57632, 57642, 0, 4101, 4603}));
    // Positions count from 0: the fifth top-level popup, then its second item, which must open a
    // submenu.
    HMENU format = GetSubMenu(menu, 4);
    HMENU charStyle = GetSubMenu(format, 1);
    ASSERT_NE(charStyle, nullptr);
    EXPECT_EQ(Ids(charStyle), (std::vector<int>{4201, 4202, 4203, 4204, 4205, 4206, 4207}));
    HMENU zoom = GetSubMenu(GetSubMenu(menu, 7), 0);
    EXPECT_EQ(ItemText(zoom, 0), u"50%  (&1)");
    EXPECT_EQ(ItemText(zoom, 3), u"100% (&4)\tCtrl+F1");
    // Destroying the loaded menu destroys its submenus too, so the popups taken from it need no
    // call of their own.
    DestroyMenu(menu);
}

// A context menu resource wraps its items in one popup at position 0, and that popup is what gets
// compared. The ids are checked before the mode item goes in, since the insertion moves each item
// down by one.
TEST(ContextMenus, ItemsInOrderBelowTheModeItem) {
    struct Case {
        UINT id;
        std::vector<int> ids;
    };
    const std::vector<int> cutCopyPaste{57635, 57634, 57637};
    const Case cases[] = {
        {1013, {57635, 57634, 57637, 4200, 4321, 4327, 4501}},
        {1014, {57637, 4200, 4321, 4327}},
        {1015, {57637, 4200, 4321, -1, -1, 4487, 4407, 4401, 4403, 4409, 4501}},
        {1016, {57635, 57634, 57637, 4200, 4321, -1, 4401, 4402, -1, -1, 4501, 4100}},
        {1017, {57635, 57634, 57637, 4200, 4321, 4501, -1}},
        {1018, {57635, 57634, 4504}},
        {1019, {57635, 57634, 57637, 4500, -1, -1, 4503, 4504, -1}},
        {1020, {57635, 57634, 57637, 4500, 4501, 4503, 4504}},
        {1021, cutCopyPaste},
        {1022, cutCopyPaste},
        {1023, {57635, 57634, 57632, 57872, 57860}},
    };
    for (const Case& c : cases) {
        HMENU menu = LoadMenuW(nullptr, MAKEINTRESOURCEW(c.id));
        ASSERT_NE(menu, nullptr) << c.id;
        HMENU popup = GetSubMenu(menu, 0);
        ASSERT_NE(popup, nullptr) << c.id;
        EXPECT_EQ(Ids(popup), c.ids) << c.id;
        // The view puts the mode item on top.
        ASSERT_TRUE(InsertMenuW(popup, 0, MF_BYPOSITION | MF_STRING, ID_MODE_TEXT_EDIT, u"편집 모드로"));
        EXPECT_EQ(GetMenuItemID(popup, 0), UINT{ID_MODE_TEXT_EDIT}) << c.id;
        DestroyMenu(menu);
    }

    // Each load makes a new menu, so this copy lacks the item inserted above. Position 3 is the
    // first -1 in the list for 1015.
    HMENU cell = LoadMenuW(nullptr, MAKEINTRESOURCEW(1015));
    EXPECT_EQ(Ids(GetSubMenu(GetSubMenu(cell, 0), 3)), (std::vector<int>{4410, 4412, 4411, 4413}));
    DestroyMenu(cell);
    HMENU drawing = LoadMenuW(nullptr, MAKEINTRESOURCEW(1019));
    // Position 4 is likewise the first submenu in the list for 1019.
    HMENU widths = GetSubMenu(GetSubMenu(drawing, 0), 4);
    // The count is asserted first because the checks below index up to item 11.
    ASSERT_EQ(GetMenuItemCount(widths), 12);
    EXPECT_EQ(ItemText(widths, 0), u"-투명- ");
    EXPECT_EQ(ItemText(widths, 10), u"5.0 mm");
    EXPECT_EQ(GetMenuItemID(widths, 11), UINT{4575});
    DestroyMenu(drawing);
}

// Both ruler menus end with the same command, 1011, set off by a separator.
TEST(RulerMenus, UnitsAndTabKinds) {
    HMENU units = LoadMenuW(nullptr, MAKEINTRESOURCEW(IDR_RULER_UNITS));
    HMENU tabs = LoadMenuW(nullptr, MAKEINTRESOURCEW(IDR_RULER_TABS));
    ASSERT_TRUE(units && tabs);
    EXPECT_EQ(Ids(GetSubMenu(units, 0)), (std::vector<int>{1003, 1002, 1004, 1005, 0, 1011}));
    EXPECT_EQ(Ids(GetSubMenu(tabs, 0)), (std::vector<int>{1006, 1007, 1008, 1009, 1010, 0, 1011}));
    EXPECT_EQ(ItemText(GetSubMenu(units, 0), 3), u"파이커");
    DestroyMenu(units);
    DestroyMenu(tabs);
}
