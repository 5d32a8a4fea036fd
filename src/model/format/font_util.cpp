/*
 * Picks an installed substitute for a serif and for a sans face by asking the system for each
 * candidate name in turn and keeping the first LOGFONT it reports.
 */
#include "model/format/font_util.h"

#include <initializer_list>

#include "platform/win/gdi.h"

namespace {

struct FirstFont {
    bool m_bFound = false;
    LOGFONTW m_lf{};
};

int TakeFirstFont(const LOGFONTW* plf, const TEXTMETRICW*, DWORD, LPARAM lParam) {
    FirstFont* first = reinterpret_cast<FirstFont*>(lParam);
    if (!plf) return 1;
    first->m_bFound = true;
    first->m_lf = *plf;
    // Zero ends the enumeration, so a later font of the same family cannot replace the first.
    return 0;
}

void FindFirstInstalled(LOGFONTW* lf, std::initializer_list<LPCWSTR> faces, HDC hdc,
                        TLEnumFamiliesProc enumerate) {
    if (!lf) return;
    // List order is the order of preference: 바탕체 is asked for only when 바탕 reported nothing.
    for (LPCWSTR face : faces) {
        FirstFont first;
        enumerate(hdc, face, TakeFirstFont, reinterpret_cast<LPARAM>(&first));
        if (first.m_bFound) {
            *lf = first.m_lf;
            return;
        }
    }
}

}  // namespace

int TLFontUtil::FindFallbackFonts(LOGFONTW* serif, LOGFONTW* sans, HDC hdc, TLEnumFamiliesProc enumerate) {
    FindFirstInstalled(
        serif, {u"바탕", u"바탕체", u"명조", u"굴림", u"굴림체", u"Times New Roman", u"Courier", u"System"},
        hdc, enumerate);
    FindFirstInstalled(
        sans, {u"돋움", u"돋움체", u"고딕", u"굴림", u"굴림체", u"Times New Roman", u"Courier", u"System"},
        hdc, enumerate);
    return 1;
}
