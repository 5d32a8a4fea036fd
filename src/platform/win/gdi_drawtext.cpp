// DrawTextW: text laid out in a rectangle, with the formats the dialogs and drawing code use.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/win/gdi.h"
#include "platform/win/gdi_record.h"
#include "platform/win/gdi_text.h"

namespace {

// One output row. The width is that of the text as stored, which for wrapped rows no longer has
// its trailing spaces; prefixAt is an index into this row's text, or -1.
struct Line {
    std::u16string text;
    int prefixAt = -1;  // index of the character underlined by an '&' prefix
    int width = 0;
};

// The first range also takes in kana and CJK punctuation. Hangul syllables start at 0xAC00,
// outside both ranges, which is what keeps Hangul words whole.
bool Ideograph(char16_t c) {
    return (c >= 0x3000 && c < 0xA000) || (c >= 0xF900 && c < 0xFB00);
}

bool BreakAfter(char16_t c, char16_t next) {
    // Lines break after spaces and next to ideographs; Hangul words are kept whole like Latin ones.
    return c == u' ' || Ideograph(c) || Ideograph(next);
}

// Removes '&' prefixes: "&&" gives "&", "&x" underlines x.
std::u16string StripPrefix(std::u16string_view in, int& prefixAt) {
    std::u16string out;
    for (size_t i = 0; i < in.size(); ++i) {
        // A '&' at the very end has nothing to mark and is kept as text. With several prefixes the
        // last one wins: "A&&B &File" gives "A&B File" and prefixAt 4.
        if (in[i] == u'&' && i + 1 < in.size()) {
            ++i;
            if (in[i] != u'&') prefixAt = static_cast<int>(out.size());
        }
        out += in[i];
    }
    return out;
}

std::u16string ExpandTabs(std::u16string_view in, GdiFontInstance* font) {
    std::u16string out;
    int width = 0;
    // Stops lie eight average widths apart. The lower bound of 1 here prevents a division by zero,
    // and the one on the space width keeps the filling loop from running forever.
    int stop = std::max(1, font->m_nAveCharWidth * 8);
    int space = std::max(1, font->Advance(u' '));
    for (char16_t c : in) {
        if (c == u'\t') {
            // A tab on a stop moves on to the next one. With stops of 56 and a width of 60 the
            // target is (60 / 56 + 1) * 56 = 112, reached with 13 spaces of 4; other space widths
            // may overshoot it.
            int next = (width / stop + 1) * stop;
            while (width < next) {
                out += u' ';
                width += space;
            }
            continue;
        }
        out += c;
        width += font->Advance(c);
    }
    return out;
}

int Width(GdiFontInstance* font, const std::u16string& s) {
    int w = 0;
    for (int a : GdiTextAdvances(font, s.data(), static_cast<int>(s.size()))) w += a;
    return w;
}

// Splits the text into paragraphs, strips prefixes and expands tabs in each, then measures it
// whole or wraps it to maxWidth. The prefix goes first so that the '&' takes no part in the
// widths.
std::vector<Line> GdiDrawtextLayout(GdiFontInstance* font, std::u16string_view text, UINT format,
                                    int maxWidth) {
    std::vector<std::u16string> paragraphs;
    if (format & DT_SINGLELINE) {
        std::u16string one;
        // Line ends are dropped, not turned into spaces: "a\r\nb" becomes "ab".
        for (char16_t c : text)
            if (c != u'\r' && c != u'\n') one += c;
        paragraphs.push_back(one);
    } else {
        std::u16string cur;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == u'\r' || text[i] == u'\n') {
                // A CR LF pair is one break, while a lone CR or LF counts as one too.
                if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
                paragraphs.push_back(cur);
                cur.clear();
                continue;
            }
            cur += text[i];
        }
        // Pushed even when empty, so empty text still has one line and "a\n" has two.
        paragraphs.push_back(cur);
    }
    std::vector<Line> lines;
    for (std::u16string& p : paragraphs) {
        Line whole;
        whole.text = (format & DT_NOPREFIX) ? p : StripPrefix(p, whole.prefixAt);
        if (format & DT_EXPANDTABS) whole.text = ExpandTabs(whole.text, font);
        if (!(format & DT_WORDBREAK) || (format & DT_SINGLELINE)) {
            whole.width = Width(font, whole.text);
            lines.push_back(whole);
            continue;
        }
        const std::u16string& s = whole.text;
        std::vector<int> adv = GdiTextAdvances(font, s.data(), static_cast<int>(s.size()));
        size_t start = 0;
        // The body runs once even for an empty paragraph, which yields the blank row between two
        // breaks.
        do {
            int w = 0;
            size_t end = start, lastBreak = std::u16string::npos;
            // The first character is taken whatever its width; otherwise a maxWidth narrower than
            // one character would never advance start.
            while (end < s.size() && (end == start || w + adv[end] <= maxWidth)) {
                w += adv[end];
                if (end + 1 < s.size() && BreakAfter(s[end], s[end + 1])) lastBreak = end + 1;
                ++end;
            }
            // Goes back to the last break, or splits the word if there was none. With advances of
            // 10 and maxWidth 45, "ab cdef" first takes "ab c", falls back to index 3 and gives
            // "ab" and "cdef".
            if (end < s.size() && lastBreak != std::u16string::npos && lastBreak > start) end = lastBreak;
            Line line;
            line.text = s.substr(start, end - start);
            if (whole.prefixAt >= static_cast<int>(start) && whole.prefixAt < static_cast<int>(end))
                line.prefixAt = whole.prefixAt - static_cast<int>(start);
            while (!line.text.empty() && line.text.back() == u' ') line.text.pop_back();
            line.width = Width(font, line.text);
            lines.push_back(line);
            start = end;
            while (start < s.size() && s[start] == u' ') ++start;
        } while (start < s.size());
    }
    return lines;
}

}  // namespace

// Returns the height of all lines, both when drawing and when measuring with DT_CALCRECT. A
// negative count means that the text ends at its null character.
int DrawTextW(HDC hdc, LPCWSTR text, int count, LPRECT r, UINT format) {
    GdiDC* dc = GdiGetDC(hdc);
    if (!dc || !r || !text) return 0;
    size_t n = 0;
    if (count < 0)
        while (text[n]) ++n;
    else
        n = static_cast<size_t>(count);
    std::u16string_view view(text, n);
    if (!(format & DT_CALCRECT))
        GdiRecord(dc, "DrawTextW", GdiRecText{view}, GdiRecRect{r}, GdiRecHex{format});
    GdiFontInstance* font = GdiDCFont(dc);
    int lineHeight = font->Height();
    // The incoming width of the rectangle limits wrapping also for DT_CALCRECT, so a measuring
    // caller must set left and right beforehand.
    std::vector<Line> lines = GdiDrawtextLayout(font, view, format, r->right - r->left);
    int height = lineHeight * static_cast<int>(lines.size());
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const Line& l : lines) widest = std::max(widest, l.width);
        r->right = r->left + widest;
        r->bottom = r->top + height;
        return height;
    }
    int y = r->top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = r->top + (r->bottom - r->top - height) / 2;
        else if (format & DT_BOTTOM)
            y = r->bottom - height;
    }
    UINT oldAlign = dc->m_state.m_nTextAlign;
    // The x and y worked out below are the top left corner of each line; the caller's alignment
    // would shift them a second time, so it is put aside until the loop is done.
    dc->m_state.m_nTextAlign = TA_LEFT | TA_TOP;
    const RECT* clip = (format & DT_NOCLIP) ? nullptr : r;
    for (const Line& l : lines) {
        int x = r->left;
        if (format & DT_CENTER)
            x = r->left + (r->right - r->left - l.width) / 2;
        else if (format & DT_RIGHT)
            x = r->right - l.width;
        GdiDrawText(dc, x, y, l.text.data(), static_cast<int>(l.text.size()), nullptr, clip);
        // The trailing spaces removed in wrapping may have included the marked character, hence
        // the upper bound.
        if (l.prefixAt >= 0 && l.prefixAt < static_cast<int>(l.text.size())) {
            std::vector<int> adv = GdiTextAdvances(font, l.text.data(), static_cast<int>(l.text.size()));
            int ux = x;
            for (int i = 0; i < l.prefixAt; ++i) ux += adv[static_cast<size_t>(i)];
            // The underline is part of the DrawTextW call: it is neither recorded nor moves the position.
            bool rec = dc->m_bRecording;
            dc->m_bRecording = false;
            POINT cur = dc->m_state.m_ptCurrent;
            HPEN pen = CreatePen(PS_SOLID, 1, dc->m_state.m_crText);
            HGDIOBJ old = SelectObject(hdc, pen);
            int uy = y + font->m_nAscent + 1;
            MoveToEx(hdc, ux, uy, nullptr);
            LineTo(hdc, ux + adv[static_cast<size_t>(l.prefixAt)], uy);
            // The old pen goes back before DeleteObject, so that the pen is no longer selected
            // when it is deleted.
            SelectObject(hdc, old);
            DeleteObject(pen);
            dc->m_state.m_ptCurrent = cur;
            dc->m_bRecording = rec;
        }
        y += lineHeight;
    }
    dc->m_state.m_nTextAlign = oldAlign;
    return height;
}
