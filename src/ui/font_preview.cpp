/*
 * Draws a sample of Hangul and Latin text with the attributes being chosen, on a ground that is
 * filled first. Sizes are turned from twips into pixels, two temporary fonts are made from them,
 * and each sample gets a rectangle. The order of drawing makes the effects: shadows first, then
 * the outline copies, then the text itself on top. The text is centred in its rectangle, so
 * effects are placed by changing the rectangle and not a text position.
 */
#include "ui/font_preview.h"

#include <algorithm>
#include <utility>

#include "model/base/mem_helpers.h"
#include "model/format/font_array.h"
#include "platform/win/gdi.h"
#include "platform/win/rect.h"

namespace {

const WCHAR kHangulSample[] = u"가나다라마바사아";
const WCHAR kLatinSample[] = u"AaBbCcDdEeFfGgHh";
const UINT kFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_WORDBREAK;

// Sizes the preview can show, twips.
const int kFontPreviewMinSize = 35;
const int kFontPreviewMaxSize = 35243;

// Text and font are borrowed; DrawFontPreview creates the fonts and deletes them. The height is
// kept because the shadow offset is worked out from it.
struct Sample {
    LPCWSTR text;
    HFONT font;
    int height;  // pixels
    RECT rect;
};

void DrawSample(HDC dc, const Sample& s, RECT r, COLORREF colour) {
    HGDIOBJ old = SelectObject(dc, s.font);
    SetTextColor(dc, colour);
    DrawTextW(dc, s.text, -1, &r, kFormat);
    // The font must be out of the DC again before DrawFontPreview deletes it.
    SelectObject(dc, old);
}

// The left and top edges stay put, so centred text shifts by half the amount: dx = 2 moves it 1
// pixel to the right.
RECT Moved(RECT r, int dx, int dy) {
    r.right += dx;
    r.bottom += dy;
    return r;
}

// Four times with the right and bottom edges moved by +-2 pixels around r.
void DrawAround(HDC dc, const Sample& s, const RECT& r, COLORREF colour) {
    for (int dx : {-2, 2})
        for (int dy : {-2, 2}) DrawSample(dc, s, Moved(r, dx, dy), colour);
}

}  // namespace

void DrawFontPreview(HDC dc, const RECT& item, const TLTextAtt& source, const TLFontEntry& hangulFace,
                     const TLFontEntry& latinFace, int dpi) {
    // A working copy, since reversed text swaps its colours below and the caller's attributes must
    // not change.
    TLTextAtt att = source;
    // There are 1440 twips to the inch: 200 twips at 96 dpi give 200 * 96 / 1440, rounded to 13
    // pixels. A size of 0 is first raised to 35 twips and gives 2.
    const int hanPixels =
        MulDiv(std::clamp(int(att.m_wHanSize), kFontPreviewMinSize, kFontPreviewMaxSize), dpi, 1440);
    const int latPixels =
        MulDiv(std::clamp(int(att.m_wLatSize), kFontPreviewMinSize, kFontPreviewMaxSize), dpi, 1440);

    LOGFONTW lfHan = hangulFace.m_logFont;
    LOGFONTW lfLat = latinFace.m_logFont;
    FillLogFont(&lfHan, WORD(hanPixels), att.m_wStyle, att.m_byHanRatio, 0);
    FillLogFont(&lfLat, WORD(latPixels), att.m_wStyle, att.m_byLatRatio, 0);
    HFONT hanFont = CreateFontIndirectW(&lfHan);
    HFONT latFont = CreateFontIndirectW(&lfLat);
    if (!hanFont || !latFont) {
        if (hanFont) DeleteObject(hanFont);
        if (latFont) DeleteObject(latFont);
        return;
    }

    if (att.m_wStyle & TS_REVERSE) {
        std::swap(att.m_crText, att.m_crBack);
        // The background is switched on as well, or the swapped colour would not be used for the
        // ground.
        att.m_byBackOn = 1;
    }
    const COLORREF ground = att.m_byBackOn ? att.m_crBack : GetSysColor(COLOR_WINDOW);
    RECT fill = item;
    InflateRect(&fill, 1, 1);
    HBRUSH brush = CreateSolidBrush(ground);
    FillRect(dc, &fill, brush);
    DeleteObject(brush);
    const int oldMode = SetBkMode(dc, TRANSPARENT);

    const int middle = (item.top + item.bottom) / 2;
    Sample samples[2];
    int count = 0;
    RECT hanRect = item;
    // In an item from 0 to 100 the middle is 50, so small Hangul text gets 0 to 46 and small Latin
    // text 52 to 100. Large Hangul text takes the whole item; large Latin text is left out.
    if (hanPixels < FONT_PREVIEW_SPLIT_HEIGHT) hanRect.bottom = middle - 4;
    samples[count++] = {kHangulSample, hanFont, hanPixels, hanRect};
    if (latPixels < FONT_PREVIEW_SPLIT_HEIGHT) {
        RECT latRect = item;
        latRect.top = middle + 2;
        samples[count++] = {kLatinSample, latFont, latPixels, latRect};
    }

    const bool outline = (att.m_wStyle & TS_OUTLINE) != 0;
    if (att.m_wStyle & TS_SHADOW) {
        const COLORREF grey = (att.m_wStyle & TS_SHADOWDARK) ? 0x808080 : 0xC0C0C0;
        const int code = (att.m_wStyle & TS_SHADOWOFFSET) >> 8;
        for (int i = 0; i < count; ++i) {
            // The offset is 4 percent of the text height for code 0 and 4 more for each further
            // step: height 50 with code 1 gives 50 * 8 / 100 = 4, which moves the centred text by
            // 2 pixels.
            const int offset = samples[i].height * (4 * (code + 1)) / 100;
            RECT r = Moved(samples[i].rect, offset, offset);
            if (outline)
                DrawAround(dc, samples[i], r, grey);
            else
                DrawSample(dc, samples[i], r, grey);
        }
    }
    COLORREF text = att.m_crText;
    if (outline) {
        for (int i = 0; i < count; ++i) DrawAround(dc, samples[i], samples[i].rect, text);
        // The last drawing in the ground colour hollows the glyphs.
        text = ground;
    }
    for (int i = 0; i < count; ++i) DrawSample(dc, samples[i], samples[i].rect, text);

    SetBkMode(dc, oldMode);
    DeleteObject(hanFont);
    DeleteObject(latFont);
}
