// The colour dialog's request and results; the handler that shows it, and the recorder that answers
// it in tests.
#include "platform/win/color_dialog.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Carries a colour request from ChooseColorW to a replaceable handler and the results back into
// the caller's structure. The handler sits in one static that starts as ColorDialogWindow and that
// SetColorDialogHandler swaps. A recorder puts itself there when built and restores the former
// handler when destroyed, so nested recorders must end in reverse order. The basic colours are
// computed once, on first use, and the returned pointer stays valid.
ColorDialogHandler& InstalledColorHandler() {
    static ColorDialogHandler handler = ColorDialogWindow;
    return handler;
}

// Hue in degrees, saturation full, lightness in percent.
COLORREF FromHsl(int hue, int lightness) {
    double l = lightness / 100.0;
    double c = (1 - std::abs(2 * l - 1));
    double h = hue / 60.0;
    // The middle component: h less twice the whole part of h/2 is h modulo 2. Hue 30 gives h = 0.5
    // and x = c * 0.5, so at lightness 50 the orange is (255, 128, 0).
    double x = c * (1 - std::abs(h - 2 * static_cast<int>(h / 2) - 1));
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(h) % 6) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    // Lifts all three components to the wanted lightness: red at 70 has c = 0.6 and m = 0.4, which
    // gives (255, 102, 102).
    double m = l - c / 2;
    auto byte = [&](double v) {
        return static_cast<BYTE>(std::clamp(static_cast<int>((v + m) * 255 + 0.5), 0, 255));
    };
    return RGB(byte(r), byte(g), byte(b));
}

}  // namespace

const COLORREF* ColorDialogBasicColors() {
    static const std::array<COLORREF, kColorDialogBasicCount> colors = [] {
        std::array<COLORREF, kColorDialogBasicCount> a{};
        const int hues[8] = {0, 30, 60, 120, 180, 240, 270, 300};
        const int lightness[5] = {85, 70, 50, 35, 20};
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 8; ++col)
                a[static_cast<size_t>(row * 8 + col)] = FromHsl(hues[col], lightness[row]);
        const BYTE greys[8] = {0, 32, 64, 96, 128, 160, 192, 255};
        for (int col = 0; col < 8; ++col)
            a[static_cast<size_t>(40 + col)] = RGB(greys[col], greys[col], greys[col]);
        return a;
    }();
    return colors.data();
}

BOOL ChooseColorW(LPCHOOSECOLORW lpcc) {
    // Cancel also returns FALSE, so the error is cleared first; a value other than 0 afterwards
    // then means a failure.
    CommDlgSetExtendedError(0);
    if (!lpcc || lpcc->lStructSize != sizeof(CHOOSECOLORW)) {
        CommDlgSetExtendedError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    if (!lpcc->lpCustColors) {
        CommDlgSetExtendedError(CDERR_INITIALIZATION);
        return FALSE;
    }
    ColorDialogRequest request;
    request.hOwner = lpcc->hwndOwner;
    request.dwFlags = lpcc->Flags;
    request.rgbInit = (lpcc->Flags & CC_RGBINIT) ? (lpcc->rgbResult & 0xFFFFFF) : 0;
    std::copy_n(lpcc->lpCustColors, kColorDialogCustomCount, request.custom);
    // A copy, so that a handler may replace itself while its dialog is up.
    ColorDialogHandler handler = InstalledColorHandler();
    bool ok = handler(request);
    // Stands before the test of ok so that custom colours changed in a cancelled dialog still
    // reach the caller; rgbResult is left alone then.
    std::copy_n(request.custom, kColorDialogCustomCount, lpcc->lpCustColors);
    if (!ok) return FALSE;
    lpcc->rgbResult = request.rgbResult & 0xFFFFFF;
    return TRUE;
}

ColorDialogHandler SetColorDialogHandler(ColorDialogHandler handler) {
    if (!handler) handler = ColorDialogWindow;
    return std::exchange(InstalledColorHandler(), std::move(handler));
}

ColorDialogRecorder::ColorDialogRecorder() {
    m_prev = SetColorDialogHandler([this](ColorDialogRequest& request) { return OnDialog(request); });
}

ColorDialogRecorder::~ColorDialogRecorder() {
    SetColorDialogHandler(std::move(m_prev));
}

bool ColorDialogRecorder::OnDialog(ColorDialogRequest& request) {
    // Recorded before the answer is applied, so Requests() shows what the caller asked for.
    m_requests.push_back(request);
    if (m_answers.empty()) return false;
    Answer answer = m_answers.front();
    m_answers.pop_front();
    // Applied before the Cancel test, as a user can change custom colours and then cancel. Indexes
    // outside 0 to 15 are skipped.
    for (const auto& [index, color] : answer.custom)
        if (index >= 0 && index < kColorDialogCustomCount) request.custom[index] = color;
    if (answer.bCancel) return false;
    request.rgbResult = answer.color;
    return true;
}
