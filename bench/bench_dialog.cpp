// Dialogs on the headless screen: making, painting and destroying a dialog of 60 controls, and
// filling a combo box with 2,000 items and opening its list.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/host/headless_host.h"
#include "platform/win/dialog.h"
#include "platform/win/input.h"
#include "platform/win/user.h"

namespace {

// Times two dialog workloads against a host that draws to no real display. Each benchmark declares
// its Screen first, so the 800 by 600 host is in place before a window is made and the user state
// is reset only after the other locals are gone. Templates and strings are built before the timed
// loop, which leaves window creation, messages and painting in the measurement.
struct Screen {
    Screen() { HostSet(std::make_unique<HeadlessHost>(800, 600)); }
    ~Screen() { UserResetForTests(); }
};

// Four columns of fifteen rows: labels, edits, combos and buttons, check boxes and radio buttons.
std::vector<ResDialogItem> SixtyControls() {
    std::vector<ResDialogItem> items;
    for (short row = 0; row < 15; ++row) {
        short y = static_cast<short>(4 + row * 16);
        // Four ids per row keep them unique: row 0 takes 100 to 103, row 14 takes 156 to 159.
        WORD id = static_cast<WORD>(100 + row * 4);
        items.push_back({WC_STATICW, u"항목 이름(&N):", id, WS_VISIBLE, 4, y, 50, 10});
        items.push_back({WC_EDITW, u"123", static_cast<WORD>(id + 1), WS_VISIBLE | WS_TABSTOP | WS_BORDER, 56,
                         y, 60, 12});
        if (row % 3 == 0)
            items.push_back({WC_COMBOBOXW, u"", static_cast<WORD>(id + 2),
                             WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 120, y, 60, 80});
        else
            items.push_back(
                {WC_BUTTONW, u"단추", static_cast<WORD>(id + 2), WS_VISIBLE | WS_TABSTOP, 120, y, 60, 14});
        DWORD kind = row % 2 ? BS_AUTOCHECKBOX : BS_AUTORADIOBUTTON;
        items.push_back({WC_BUTTONW, u"선택", static_cast<WORD>(id + 3),
                         DWORD(WS_VISIBLE | WS_TABSTOP | kind), 184, y, 50, 12});
    }
    return items;
}

void DialogCreatePaintDestroy(benchmark::State& state) {
    Screen screen;
    std::vector<ResDialogItem> items = SixtyControls();
    // The template only points into items, so the vector must outlive it and must not grow after
    // this.
    ResDialog t{0,           nullptr, WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME,
                0,           0,       240,
                250,         u"60",   items.data(),
                items.size()};
    for (auto _ : state) {
        HWND h = CreateDialogIndirectParamW(nullptr, &t, nullptr, nullptr, 0);
        // Paints at once; left to the pump, the painting would come after the window is destroyed.
        UpdateWindow(h);
        DestroyWindow(h);
        PumpMessages();
    }
}
BENCHMARK(DialogCreatePaintDestroy)->Unit(benchmark::kMillisecond);

void ComboFillAndDrop(benchmark::State& state) {
    Screen screen;
    HWND parent = CreateWindowExW(0, u"static", u"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 400, nullptr, nullptr,
                                  nullptr, nullptr);
    HWND combo = CreateWindowExW(0, WC_COMBOBOXW, u"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST,
                                 10, 10, 200, 300, parent, nullptr, nullptr, nullptr);
    std::vector<std::u16string> texts;
    // The last syllable differs per item, from U+AC00 up to U+B3CF for i = 1999.
    for (int i = 0; i < 2000; ++i) texts.push_back(u"글꼴 이름 " + std::u16string(1, char16_t(u'가' + i)));
    for (auto _ : state) {
        // Without the reset each round would add another 2,000 items to the list.
        SendMessageW(combo, CB_RESETCONTENT, 0, 0);
        for (const std::u16string& s : texts)
            SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
        SendMessageW(combo, CB_SETCURSEL, 1000, 0);
        SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
        PumpMessages();
        // Closed again so that the next round also starts with the list shut.
        SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
    }
    // Takes the child combo with it, while the host still exists.
    DestroyWindow(parent);
}
BENCHMARK(ComboFillAndDrop)->Unit(benchmark::kMillisecond);

}  // namespace
