// The "edit" class, single line: typing, selection, clipboard keys, a text limit, masked text,
// horizontal scrolling, and the Hangul being composed shown in place.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/win/clipboard.h"
#include "platform/win/ctl_common.h"
#include "platform/win/ctl_paint.h"
#include "platform/win/global_memory.h"
#include "platform/win/ime.h"
#include "platform/win/rect.h"

namespace {

constexpr int kDefaultLimit = 30000;
// Largest limit EM_LIMITTEXT sets; a request of 0 or of anything larger becomes this, and it still
// fits an int.
constexpr int kNoLimit = 0x7FFFFFFE;

// Positions are UTF-16 unit indices into m_text, from 0 to its length. The anchor is the end of
// the selection that stays put and the caret the end that moves, so either may be the larger, and
// equal values mean no selection. The composition lives apart in m_comp and counts in neither the
// text nor the limit until it is committed.
struct EditData : CtlData {
    std::u16string m_text;
    int m_nAnchor = 0;
    int m_nCaret = 0;
    int m_nLimit = kDefaultLimit;
    WCHAR m_chPassword = 0;
    bool m_bModified = false;
    int m_nScroll = 0;  // pixels of text left of the visible area
    int m_nLeftMargin = 1;
    int m_nRightMargin = 1;
    // There is one level of undo: m_undoText and m_nUndoCaret mean something only while this is
    // set.
    bool m_bCanUndo = false;
    std::u16string m_undoText;
    int m_nUndoCaret = 0;
    std::u16string m_comp;  // Hangul being composed, shown at the caret
    bool m_bSelecting = false;
    bool m_bFocus = false;
    // Extents of the shown text, kept until it changes.
    std::vector<int> m_extents;
    bool m_bExtentsValid = false;
};

bool IsHigh(char16_t c) {
    return c >= 0xD800 && c < 0xDC00;
}
bool IsLow(char16_t c) {
    return c >= 0xDC00 && c < 0xE000;
}

LONG_PTR EditStyleOf(HWND h) {
    return GetWindowLongPtrW(h, GWL_STYLE);
}

int SelStart(const EditData* d) {
    return std::min(d->m_nAnchor, d->m_nCaret);
}
int SelEnd(const EditData* d) {
    return std::max(d->m_nAnchor, d->m_nCaret);
}
int Length(const EditData* d) {
    return static_cast<int>(d->m_text.size());
}

// The text as it is shown: masked, with the composition at the caret.
std::u16string Shown(const EditData* d) {
    // The mask has one character per UTF-16 unit, so an index into the text is also an index into
    // its masked form. The composition is inserted unmasked.
    std::u16string s = d->m_chPassword ? std::u16string(d->m_text.size(), d->m_chPassword) : d->m_text;
    if (!d->m_comp.empty()) s.insert(static_cast<size_t>(d->m_nCaret), d->m_comp);
    return s;
}

// Entry i is the width of the first i shown units, so there is one entry more than units and the
// last is the full width. Three units of 8 pixels give 0, 8, 16, 24. The vector is never empty,
// which lets callers use back() freely.
const std::vector<int>& Extents(EditData* d) {
    if (d->m_bExtentsValid) return d->m_extents;
    std::u16string s = Shown(d);
    d->m_extents.assign(s.size() + 1, 0);
    if (!s.empty()) {
        HDC hdc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(hdc, CtlFont(d));
        // With no fit count asked for, the maximum width of 0 is ignored and all extents are
        // filled in. They are written from entry 1 on, which keeps the leading 0.
        GetTextExtentExPointW(hdc, s.c_str(), static_cast<int>(s.size()), 0, nullptr, d->m_extents.data() + 1,
                              nullptr);
        SelectObject(hdc, old);
        DeleteDC(hdc);
    }
    d->m_bExtentsValid = true;
    return d->m_extents;
}

// Has to follow a change of text, mask, font or composition; otherwise the caret, hit testing and
// painting work with old widths.
void Changed(EditData* d) {
    d->m_bExtentsValid = false;
}

// The window keeps the text too, for those that read it without asking the control.
void Sync(HWND h, const EditData* d) {
    if (Wnd* w = WndFromHandle(h)) w->m_strText = d->m_text;
}

RECT TextArea(HWND h, const EditData* d) {
    RECT r;
    GetClientRect(h, &r);
    r.left += d->m_nLeftMargin;
    // Margins wider than the window give an empty area instead of a negative width.
    r.right = std::max(r.left, r.right - d->m_nRightMargin);
    return r;
}

int TextTop(HWND h, const EditData* d) {
    RECT r;
    GetClientRect(h, &r);
    int fh = CtlFontHeight(CtlFont(d));
    // Centres the line, so a 12 pixel font in a client height of 21 starts at 4; a font taller
    // than the window starts at 0.
    return std::max(0, (static_cast<int>(r.bottom - r.top) - fh) / 2);
}

// Where shown index i lies, in client coordinates.
int XOfShown(HWND h, EditData* d, int i) {
    RECT area = TextArea(h, d);
    const std::vector<int>& ext = Extents(d);
    int total = ext.back();
    int width = area.right - area.left;
    int align = 0;
    // Alignment applies just while the text is narrower than the area; wider text starts at the
    // left margin and is scrolled. With 40 pixels of text in 100, ES_RIGHT shifts it by 60 and
    // ES_CENTER by 30.
    if (total < width) {
        LONG_PTR style = EditStyleOf(h);
        if (style & ES_RIGHT)
            align = width - total;
        else if (style & ES_CENTER)
            align = (width - total) / 2;
    }
    size_t at = static_cast<size_t>(std::clamp(i, 0, static_cast<int>(ext.size()) - 1));
    return area.left + align - d->m_nScroll + ext[at];
}

// The text index nearest to a client x.
int IndexAt(HWND h, EditData* d, int x) {
    const std::vector<int>& ext = Extents(d);
    int base = XOfShown(h, d, 0);
    int best = 0;
    int n = static_cast<int>(ext.size()) - 1;
    for (int i = 1; i <= n; ++i) {
        // The middle of a character decides which side of it the index falls on. With a base of 1
        // and a first unit 8 pixels wide the middle is 5, so x = 4 gives index 0 and x = 5 gives
        // index 1.
        int mid = base + (ext[static_cast<size_t>(i - 1)] + ext[static_cast<size_t>(i)]) / 2;
        if (x >= mid) best = i;
    }
    // An index between the two halves of a surrogate pair moves back to the front of the pair.
    if (best > 0 && best < Length(d) && IsLow(d->m_text[static_cast<size_t>(best)])) --best;
    return std::min(best, Length(d));
}

// While composing, the caret is drawn behind the composition, although m_nCaret stays in front of
// it.
int CaretShownIndex(const EditData* d) {
    return d->m_nCaret + static_cast<int>(d->m_comp.size());
}

void PlaceCaret(HWND h, EditData* d) {
    // The system caret is shared by the windows of a thread, so moving it without the focus would
    // disturb another window's caret.
    if (!d->m_bFocus) return;
    SetCaretPos(XOfShown(h, d, CaretShownIndex(d)), TextTop(h, d));
}

// Scrolls so that the caret is in view (only with ES_AUTOHSCROLL; otherwise the text always fits).
void ScrollToCaret(HWND h, EditData* d) {
    RECT area = TextArea(h, d);
    int width = area.right - area.left;
    const std::vector<int>& ext = Extents(d);
    int x = ext[static_cast<size_t>(std::min<int>(CaretShownIndex(d), static_cast<int>(ext.size()) - 1))];
    int old = d->m_nScroll;
    if (!(EditStyleOf(h) & ES_AUTOHSCROLL)) {
        d->m_nScroll = 0;
    } else if (x < d->m_nScroll) {
        // Jumping a third of the width beyond the caret shows some text around it and avoids
        // scrolling again at each key. With a width of 90, a scroll of 100 and the caret at 95,
        // the new scroll is 65.
        d->m_nScroll = std::max(0, x - width / 3);
    } else if (x > d->m_nScroll + width - 1) {
        d->m_nScroll = x - width + 1 + width / 3;
    }
    // The extra pixel is room for the caret behind the last character. For text 200 wide in an
    // area of 90 with the caret at the end, a scroll of 100 first becomes 141 and is then held to
    // 111, which puts the caret at 89, the last visible pixel.
    d->m_nScroll = std::clamp(d->m_nScroll, 0, std::max(0, ext.back() - width + 1));
    // Catches a caret that is still out of view. This can happen without ES_AUTOHSCROLL too, since
    // SetText stores text without measuring it.
    if (x < d->m_nScroll || x > d->m_nScroll + width) d->m_nScroll = std::max(0, x - width / 2);
    if (old != d->m_nScroll) InvalidateRect(h, nullptr, FALSE);
}

void Show(HWND h, EditData* d) {
    // Scrolling comes first because PlaceCaret subtracts the scroll position from the caret's x.
    ScrollToCaret(h, d);
    InvalidateRect(h, nullptr, FALSE);
    PlaceCaret(h, d);
}

// Out of range positions are clamped to the text, and an unchanged selection returns early, so a
// mouse drag within one character causes no repaint.
void SetSel(HWND h, EditData* d, int anchor, int caret) {
    int len = Length(d);
    anchor = std::clamp(anchor, 0, len);
    caret = std::clamp(caret, 0, len);
    if (anchor == d->m_nAnchor && caret == d->m_nCaret) return;
    d->m_nAnchor = anchor;
    d->m_nCaret = caret;
    // The composition is shown at the caret, so moving the caret can change the extents although
    // the text is the same.
    Changed(d);
    Show(h, d);
}

// Keeps at most room units of s, never half of a surrogate pair.
void CutTo(std::u16string& s, size_t room) {
    if (s.size() <= room) return;
    s.resize(room);
    // A high surrogate left at the end has lost its other half. One letter and a pair, three units
    // in all, cut to a room of 2 come out as the letter alone.
    if (!s.empty() && IsHigh(s.back())) s.pop_back();
}

// The width the text would have with s in place of the selection.
int WidthWith(EditData* d, const std::u16string& s) {
    // Works on a copy, so Replace can try a string before it touches the text. The composition is
    // left out of the measurement.
    std::u16string t = d->m_text;
    t.replace(static_cast<size_t>(SelStart(d)), static_cast<size_t>(SelEnd(d) - SelStart(d)), s);
    if (d->m_chPassword) t.assign(t.size(), d->m_chPassword);
    HDC hdc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(hdc, CtlFont(d));
    SIZE size{0, 0};
    GetTextExtentPoint32W(hdc, t.c_str(), static_cast<int>(t.size()), &size);
    SelectObject(hdc, old);
    DeleteDC(hdc);
    return size.cx;
}

// Puts s in place of the selection. What does not fit the limit (or, without ES_AUTOHSCROLL, the
// width) is cut off. The parent hears of a change when notify is set.
bool Replace(HWND h, EditData* d, std::u16string s, bool notify, bool undoable) {
    // A single line ends at the first line break, and the rest is dropped: "ab\r\ncd" inserts
    // "ab".
    size_t eol = s.find_first_of(u"\r\n");
    if (eol != std::u16string::npos) s.resize(eol);
    LONG_PTR style = EditStyleOf(h);
    if (style & (ES_UPPERCASE | ES_LOWERCASE))
        for (char16_t& c : s) {
            // Only the letters a to z and A to Z are converted; other scripts pass unchanged.
            if ((style & ES_UPPERCASE) && c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
            if ((style & ES_LOWERCASE) && c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
        }
    int selected = SelEnd(d) - SelStart(d);
    // The selection is about to go, so its length counts as free. With a limit of 10, 9 units of
    // text and 3 of them selected, 4 may come in. The result is negative when the text is already
    // over the limit, as SetText and a lowered limit allow, and is then taken as 0.
    long long room = static_cast<long long>(d->m_nLimit) - (Length(d) - selected);
    bool full = false;
    if (static_cast<long long>(s.size()) > std::max<long long>(room, 0)) {
        CutTo(s, static_cast<size_t>(std::max<long long>(room, 0)));
        full = true;
    }
    if (!(style & ES_AUTOHSCROLL) && !s.empty()) {
        RECT area = TextArea(h, d);
        int width = area.right - area.left;
        // Units are dropped from the end until the whole line fits, and a pair goes as one. Each
        // pass measures the full text again.
        while (!s.empty() && WidthWith(d, s) > width) {
            s.pop_back();
            if (!s.empty() && IsHigh(s.back())) s.pop_back();
            full = true;
        }
    }
    // Sent even when part of the string still goes in, and before the text changes, so the
    // parent's handler sees the old text.
    if (full && notify) CtlNotify(h, EN_MAXTEXT);
    // An empty string still has work to do when there is a selection: that is how deletion is
    // done. Without one, returning here keeps the undo state and the modified flag as they were.
    if (s.empty() && selected == 0) return false;
    if (undoable) {
        // The snapshot has to be taken before the text is replaced below.
        d->m_undoText = d->m_text;
        d->m_nUndoCaret = d->m_nCaret;
        d->m_bCanUndo = true;
    }
    int start = SelStart(d);
    d->m_text.replace(static_cast<size_t>(start), static_cast<size_t>(selected), s);
    d->m_nAnchor = d->m_nCaret = start + static_cast<int>(s.size());
    d->m_bModified = true;
    Changed(d);
    Sync(h, d);
    // EN_UPDATE goes out before the new text is shown and EN_CHANGE after. The text and the
    // window's copy of it are already current by then, so a handler that reads the control gets
    // the new text.
    if (notify) CtlNotify(h, EN_UPDATE);
    Show(h, d);
    if (notify) CtlNotify(h, EN_CHANGE);
    return true;
}

void Copy(HWND h, EditData* d) {
    // Masked text is kept off the clipboard, as copying it would reveal what the mask hides.
    if (d->m_chPassword || SelEnd(d) == SelStart(d)) return;
    std::u16string s =
        d->m_text.substr(static_cast<size_t>(SelStart(d)), static_cast<size_t>(SelEnd(d) - SelStart(d)));
    if (!OpenClipboard(h)) return;
    EmptyClipboard();
    // The clipboard wants a movable block, and the extra unit holds the terminating null.
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, (s.size() + 1) * sizeof(WCHAR));
    if (auto p = static_cast<WCHAR*>(GlobalLock(mem))) {
        std::memcpy(p, s.c_str(), (s.size() + 1) * sizeof(WCHAR));
        GlobalUnlock(mem);
        // Once the clipboard has taken the block the system owns it, so it is not freed here.
        SetClipboardData(CF_UNICODETEXT, mem);
    }
    CloseClipboard();
}

void Paste(HWND h, EditData* d) {
    if (EditStyleOf(h) & ES_READONLY) return;
    if (!OpenClipboard(h)) return;
    std::u16string s;
    if (HANDLE mem = GetClipboardData(CF_UNICODETEXT)) {
        SIZE_T bytes = GlobalSize(mem);
        if (auto p = static_cast<const WCHAR*>(GlobalLock(mem))) {
            size_t n = bytes / sizeof(WCHAR);
            // Stops at the null or at the end of the block, whichever comes first: a block may be
            // larger than its text, and the data may lack a null.
            for (size_t i = 0; i < n && p[i]; ++i) s += p[i];
            GlobalUnlock(mem);
        }
    }
    // Closed before Replace, whose notifications run parent code that may want the clipboard
    // itself.
    CloseClipboard();
    if (!s.empty()) Replace(h, d, s, true, true);
}

void Cut(HWND h, EditData* d) {
    // The password test is repeated here because Copy would return without copying and the text
    // would then be deleted all the same.
    if (d->m_chPassword || (EditStyleOf(h) & ES_READONLY) || SelEnd(d) == SelStart(d)) return;
    Copy(h, d);
    Replace(h, d, u"", true, true);
}

void Undo(HWND h, EditData* d) {
    if (!d->m_bCanUndo) return;
    std::u16string text = d->m_text;
    int caret = d->m_nCaret;
    d->m_text = d->m_undoText;
    // Text and snapshot trade places, so a second undo brings the change back. After "c" is typed
    // behind "ab", the first undo shows "ab" and keeps "abc", and the next shows "abc" again.
    d->m_undoText = text;
    d->m_nAnchor = d->m_nCaret = std::min(d->m_nUndoCaret, Length(d));
    d->m_nUndoCaret = caret;
    d->m_bModified = true;
    Changed(d);
    Sync(h, d);
    CtlNotify(h, EN_UPDATE);
    Show(h, d);
    CtlNotify(h, EN_CHANGE);
}

// Just space and tab separate words; punctuation belongs to the word it touches.
bool IsWordChar(char16_t c) {
    return c != u' ' && c != u'\t';
}

// A word step skips blanks first and then the word, ending at its start: in "foo bar " it goes
// from 8 to 4. A single step takes a surrogate pair as one character.
int StepLeft(const EditData* d, int i, bool word) {
    if (i <= 0) return 0;
    if (!word)
        return i - ((i >= 2 && IsLow(d->m_text[static_cast<size_t>(i - 1)]) &&
                     IsHigh(d->m_text[static_cast<size_t>(i - 2)]))
                        ? 2
                        : 1);
    while (i > 0 && !IsWordChar(d->m_text[static_cast<size_t>(i - 1)])) --i;
    while (i > 0 && IsWordChar(d->m_text[static_cast<size_t>(i - 1)])) --i;
    return i;
}

// The order is the reverse of StepLeft, the word first and then the blanks, so the step ends at
// the start of the next word: in "foo bar" from 0 to 4.
int StepRight(const EditData* d, int i, bool word) {
    int len = Length(d);
    if (i >= len) return len;
    if (!word)
        return i + ((i + 1 < len && IsHigh(d->m_text[static_cast<size_t>(i)]) &&
                     IsLow(d->m_text[static_cast<size_t>(i + 1)]))
                        ? 2
                        : 1);
    while (i < len && IsWordChar(d->m_text[static_cast<size_t>(i)])) ++i;
    while (i < len && !IsWordChar(d->m_text[static_cast<size_t>(i)])) ++i;
    return i;
}

void DeleteOne(HWND h, EditData* d, bool forward) {
    if (EditStyleOf(h) & ES_READONLY) {
        MessageBeep(0);
        return;
    }
    if (SelEnd(d) == SelStart(d)) {
        int other = forward ? StepRight(d, d->m_nCaret, false) : StepLeft(d, d->m_nCaret, false);
        if (other == d->m_nCaret) return;
        // The neighbouring character becomes the selection, which Replace then removes. Setting
        // the anchor directly avoids a repaint that would flash the selection.
        d->m_nAnchor = other;
    }
    Replace(h, d, u"", true, true);
}

bool EditKeyDown(HWND h, EditData* d, UINT vk) {
    bool shift = GetKeyState(VK_SHIFT) < 0;
    bool ctrl = GetKeyState(VK_CONTROL) < 0;
    // With Shift the anchor stays and the selection grows or shrinks; without it both ends move
    // together.
    auto move = [&](int to) { SetSel(h, d, shift ? d->m_nAnchor : to, to); };
    switch (vk) {
        case VK_LEFT:
            // A plain arrow key with a selection goes to that edge of it and does not step
            // further.
            if (!shift && !ctrl && SelEnd(d) != SelStart(d))
                move(SelStart(d));
            else
                move(StepLeft(d, d->m_nCaret, ctrl));
            return true;
        case VK_RIGHT:
            if (!shift && !ctrl && SelEnd(d) != SelStart(d))
                move(SelEnd(d));
            else
                move(StepRight(d, d->m_nCaret, ctrl));
            return true;
        case VK_HOME:
            move(0);
            return true;
        case VK_END:
            move(Length(d));
            return true;
        case VK_DELETE:
            if (shift)
                Cut(h, d);
            else
                DeleteOne(h, d, true);
            return true;
        case VK_INSERT:
            if (ctrl) Copy(h, d);
            if (shift) Paste(h, d);
            return true;
    }
    // False hands the key on to the default procedure.
    return false;
}

void Char(HWND h, EditData* d, WCHAR ch) {
    // Ctrl with a letter arrives as the letter's place in the alphabet: 0x03 is C, the third, and
    // 0x1A is Z, the 26th. 0x08 is Backspace.
    switch (ch) {
        case 0x01:  // Ctrl+A: the whole text, the caret at its end
            SetSel(h, d, 0, Length(d));
            return;
        case 0x03:
            Copy(h, d);
            return;
        case 0x16:
            Paste(h, d);
            return;
        case 0x18:
            Cut(h, d);
            return;
        case 0x1A:
            Undo(h, d);
            return;
        case 0x08:
            DeleteOne(h, d, false);
            return;
    }
    // Other control characters, such as Tab, Enter and Escape, are dropped without a beep.
    if (ch < u' ') return;
    LONG_PTR style = EditStyleOf(h);
    if ((style & ES_READONLY) || ((style & ES_NUMBER) && (ch < u'0' || ch > u'9'))) {
        MessageBeep(0);
        return;
    }
    // Each character is a change of its own, so undo takes back one typed character, not a whole
    // word.
    Replace(h, d, std::u16string(1, ch), true, true);
}

std::u16string CompositionString(HWND h, DWORD which) {
    HIMC himc = ImmGetContext(h);
    // Without a buffer the call returns the size in bytes. A negative value is an error and, like
    // 0, yields an empty string.
    LONG bytes = ImmGetCompositionStringW(himc, which, nullptr, 0);
    std::u16string s;
    if (bytes > 0) {
        s.resize(static_cast<size_t>(bytes) / sizeof(WCHAR));
        ImmGetCompositionStringW(himc, which, s.data(), static_cast<DWORD>(bytes));
    }
    ImmReleaseContext(h, himc);
    return s;
}

void Composition(HWND h, EditData* d, LPARAM flags) {
    if (EditStyleOf(h) & ES_NUMBER) {
        // A number edit takes what the input method gives one character at a time, as typed (each
        // that is no digit beeps), and shows nothing being composed.
        if (flags & GCS_RESULTSTR)
            for (char16_t ch : CompositionString(h, GCS_RESULTSTR)) Char(h, d, ch);
        return;
    }
    // One message can carry both a finished syllable and the start of the next, so the result is
    // put into the text before the new composition is shown behind it.
    if (flags & GCS_RESULTSTR) {
        // The finished syllable was shown as the composition until now; left there, it would
        // appear twice once Replace inserts it.
        d->m_comp.clear();
        Changed(d);
        Replace(h, d, CompositionString(h, GCS_RESULTSTR), true, true);
    }
    if (flags & GCS_COMPSTR) {
        std::u16string comp = CompositionString(h, GCS_COMPSTR);
        // What is composed shows only where it would fit.
        long long room = static_cast<long long>(d->m_nLimit) - Length(d);
        // The selection was already removed when the composition began, so the room is simply the
        // limit less the text.
        CutTo(comp, static_cast<size_t>(std::max<long long>(room, 0)));
        d->m_comp = comp;
        Changed(d);
        Show(h, d);
    }
}

void EditPaint(HWND h, EditData* d, HDC hdc) {
    RECT client;
    GetClientRect(h, &client);
    LONG_PTR style = EditStyleOf(h);
    bool enabled = IsWindowEnabled(h) != FALSE;
    // An edit that cannot be typed into takes the colours of a static control, as Windows does.
    HBRUSH brush = CtlColors(h, hdc, (style & ES_READONLY) || !enabled ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
    FillRect(hdc, &client, brush);
    if (!enabled) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    HGDIOBJ oldFont = SelectObject(hdc, CtlFont(d));
    RECT area = TextArea(h, d);
    // Clipping follows the background fill, so the margins are filled too, while scrolled text
    // stays out of them.
    IntersectClipRect(hdc, area.left, client.top, area.right, client.bottom);
    std::u16string s = Shown(d);
    int y = TextTop(h, d);
    SetBkMode(hdc, TRANSPARENT);
    int selStart = SelStart(d), selEnd = SelEnd(d);
    // The selection is drawn only without a composition, since the inserted composition shifts the
    // shown indices away from those of the text.
    bool showSel = selEnd > selStart && (d->m_bFocus || (style & ES_NOHIDESEL)) && d->m_comp.empty();
    // Read after CtlColors and the grey for a disabled control, so that draw can return to this
    // colour after a highlighted piece.
    COLORREF text = GetTextColor(hdc);
    auto draw = [&](int from, int to, bool selected) {
        if (to <= from) return;
        // Both ends come from the extents of the whole line, so the separately drawn pieces join
        // exactly where the caret and hit testing expect.
        int x0 = XOfShown(h, d, from), x1 = XOfShown(h, d, to);
        if (selected) {
            RECT r{x0, y, x1, y + CtlFontHeight(CtlFont(d))};
            FillRect(hdc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
            SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        }
        ExtTextOutW(hdc, x0, y, 0, nullptr, s.c_str() + from, static_cast<UINT>(to - from), nullptr);
        SetTextColor(hdc, text);
    };
    int n = static_cast<int>(s.size());
    if (showSel) {
        draw(0, selStart, false);
        draw(selStart, selEnd, true);
        draw(selEnd, n, false);
    } else {
        draw(0, n, false);
    }
    if (!d->m_comp.empty()) {
        // The syllable being composed is underlined where it stands.
        int x0 = XOfShown(h, d, d->m_nCaret), x1 = XOfShown(h, d, CaretShownIndex(d));
        int uy = y + CtlFontHeight(CtlFont(d)) - 1;
        RECT line{x0, uy, x1, uy + 1};
        HBRUSH pen = CreateSolidBrush(text);
        FillRect(hdc, &line, pen);
        // This brush was made for the one paint; the background brush came from CtlColors and is
        // not deleted here.
        DeleteObject(pen);
    }
    SelectObject(hdc, oldFont);
}

// Starts over with the caret at 0 and no undo or composition; null counts as empty text. The
// limit, the case styles and line breaks are not applied here, unlike in Replace, and sending
// notifications is left to the caller.
void SetText(HWND h, EditData* d, LPCWSTR text) {
    d->m_text = text ? text : u"";
    d->m_nAnchor = d->m_nCaret = 0;
    d->m_nScroll = 0;
    d->m_bModified = false;
    d->m_bCanUndo = false;
    d->m_comp.clear();
    Changed(d);
    Sync(h, d);
    InvalidateRect(h, nullptr, FALSE);
    PlaceCaret(h, d);
}

LRESULT SelResult(EditData* d, WPARAM wParam, LPARAM lParam) {
    int s = SelStart(d), e = SelEnd(d);
    if (auto ps = reinterpret_cast<DWORD*>(wParam)) *ps = static_cast<DWORD>(s);
    if (auto pe = reinterpret_cast<DWORD*>(lParam)) *pe = static_cast<DWORD>(e);
    // The packed result has 16 bits for each end, so larger positions read 65535; the two pointers
    // receive the full values. A selection from 0 to 70000 returns 65535 in the high word and
    // stores 70000.
    return MAKELONG(std::min(s, 0xFFFF), std::min(e, 0xFFFF));
}

UINT EditDlgCode(HWND h, WPARAM wParam, LPARAM lParam) {
    // DLGC_HASSETSEL lets the dialog manager select the text when the keyboard brings the focus
    // here.
    UINT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    // An edit in a combo box lets the combo decide about Enter and Escape while its list is open.
    if (HWND combo = ComboOfPart(h))
        code |= static_cast<UINT>(SendMessageW(combo, WM_GETDLGCODE, wParam, lParam));
    return code;
}

}  // namespace

LRESULT EditProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The data has to be attached before WndCtlOf looks for it below. Messages that arrive earlier
    // find none and go to the default procedure.
    if (msg == WM_NCCREATE) {
        EditData* nd = CtlAttach<EditData>(h);
        if (nd && (EditStyleOf(h) & ES_PASSWORD)) nd->m_chPassword = u'*';
    }
    EditData* d = WndCtlOf<EditData>(h);
    if (!d) return DefWindowProcW(h, msg, wParam, lParam);
    LRESULT result = 0;
    if (CtlFontMessage(d, h, msg, wParam, lParam, &result)) {
        if (msg == WM_SETFONT) {
            Changed(d);
            if (d->m_bFocus) {
                // The caret's height comes from the font, so a new one is made. It starts hidden
                // and needs its own ShowCaret.
                CreateCaret(h, nullptr, 1, CtlFontHeight(CtlFont(d)));
                ShowCaret(h);
                PlaceCaret(h, d);
            }
        }
        return result;
    }
    switch (msg) {
        case WM_CREATE: {
            auto cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
            // A window name may be a resource id in place of a pointer, and that must not be read
            // as text.
            SetText(h, d, cs->lpszName && !IS_INTRESOURCE(cs->lpszName) ? cs->lpszName : u"");
            return 0;
        }
        case WM_PAINT:
            return CtlPaint(h, [&](HDC hdc) { EditPaint(h, d, hdc); });
        case WM_ERASEBKGND:
            // Claims the erase as done: EditPaint fills the whole client area itself, which avoids
            // flicker.
            return 1;
        case WM_SIZE:
            Changed(d);
            Show(h, d);
            return 0;
        case WM_ENABLE:
            InvalidateRect(h, nullptr, FALSE);
            return 0;
        case WM_SETTEXT:
            SetText(h, d, reinterpret_cast<LPCWSTR>(lParam));
            CtlNotify(h, EN_UPDATE);
            CtlNotify(h, EN_CHANGE);
            return TRUE;
        case WM_GETTEXT: {
            auto buf = reinterpret_cast<LPWSTR>(lParam);
            if (!buf || wParam == 0) return 0;
            // One unit is kept for the null. A buffer of 3 takes 2 units, and if the second is the
            // first half of a pair, the next line leaves it out and returns 1.
            size_t n = std::min(d->m_text.size(), static_cast<size_t>(wParam) - 1);
            if (n > 0 && n < d->m_text.size() && IsHigh(d->m_text[n - 1])) --n;
            std::copy_n(d->m_text.begin(), n, buf);
            buf[n] = 0;
            return static_cast<LRESULT>(n);
        }
        case WM_GETTEXTLENGTH:
            return Length(d);
        case WM_GETDLGCODE:
            return EditDlgCode(h, wParam, lParam);
        case WM_SETFOCUS:
            // Set before PlaceCaret, which does nothing while the flag is off.
            d->m_bFocus = true;
            CreateCaret(h, nullptr, 1, CtlFontHeight(CtlFont(d)));
            PlaceCaret(h, d);
            ShowCaret(h);
            InvalidateRect(h, nullptr, FALSE);
            if (HWND combo = ComboOfPart(h)) ComboEditFocus(combo, true, reinterpret_cast<HWND>(wParam));
            CtlNotify(h, EN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            d->m_bFocus = false;
            d->m_bSelecting = false;
            DestroyCaret();
            InvalidateRect(h, nullptr, FALSE);
            CtlNotify(h, EN_KILLFOCUS);
            if (HWND combo = ComboOfPart(h)) ComboEditFocus(combo, false, reinterpret_cast<HWND>(wParam));
            return 0;
        case WM_KEYDOWN: {
            UINT vk = static_cast<UINT>(wParam);
            // The up-down control has first claim on these keys, ahead of the combo box.
            if (vk == VK_UP || vk == VK_DOWN || vk == VK_PRIOR || vk == VK_NEXT) {
                if (HWND spin = UpDownOfBuddy(h)) return SendMessageW(spin, WM_KEYDOWN, wParam, lParam);
            }
            if (HWND combo = ComboOfPart(h)) {
                bool toCombo = vk == VK_UP || vk == VK_DOWN || vk == VK_PRIOR || vk == VK_NEXT ||
                               vk == VK_F4 || vk == VK_RETURN || vk == VK_ESCAPE;
                if (toCombo) return SendMessageW(combo, WM_KEYDOWN, wParam, lParam);
            }
            if (EditKeyDown(h, d, vk)) return 0;
            break;
        }
        case WM_KEYUP:
            if ((wParam == VK_UP || wParam == VK_DOWN || wParam == VK_PRIOR || wParam == VK_NEXT))
                if (HWND spin = UpDownOfBuddy(h)) return SendMessageW(spin, WM_KEYUP, wParam, lParam);
            break;
        case WM_CHAR:
        case WM_IME_CHAR:
            Char(h, d, static_cast<WCHAR>(wParam));
            return 0;
        case WM_IME_STARTCOMPOSITION:
            // Composing replaces the selection just as typing does, and removing it now leaves the
            // composition a single place to stand.
            if (SelEnd(d) > SelStart(d) && !(EditStyleOf(h) & ES_READONLY)) Replace(h, d, u"", true, true);
            return 0;
        case WM_IME_COMPOSITION:
            if (EditStyleOf(h) & ES_READONLY) return 0;
            Composition(h, d, lParam);
            return 0;
        case WM_IME_ENDCOMPOSITION:
            // Finished text has already come in through GCS_RESULTSTR, so what is left here is
            // simply dropped.
            d->m_comp.clear();
            Changed(d);
            Show(h, d);
            return 0;
        case WM_LBUTTONDOWN: {
            if (GetFocus() != h) SetFocus(h);
            // Taking the focus runs handlers in other windows, which may destroy this one; d would
            // then no longer be valid.
            if (!IsWindow(h)) return 0;
            int at = IndexAt(h, d, GET_X_LPARAM(lParam));
            SetSel(h, d, GetKeyState(VK_SHIFT) < 0 ? d->m_nAnchor : at, at);
            d->m_bSelecting = true;
            // With the capture, a drag goes on outside the window; x may then be negative, which
            // GET_X_LPARAM preserves.
            SetCapture(h);
            return 0;
        }
        case WM_MOUSEMOVE:
            if (d->m_bSelecting) SetSel(h, d, d->m_nAnchor, IndexAt(h, d, GET_X_LPARAM(lParam)));
            return 0;
        case WM_LBUTTONUP:
            if (d->m_bSelecting) {
                d->m_bSelecting = false;
                if (GetCapture() == h) ReleaseCapture();
            }
            return 0;
        case WM_LBUTTONDBLCLK: {
            int at = IndexAt(h, d, GET_X_LPARAM(lParam));
            // Grows both ways to the nearest blank: in "foo bar", index 5 selects 4 to 7. Between
            // two blanks nothing is selected.
            int from = at, to = at;
            while (from > 0 && IsWordChar(d->m_text[static_cast<size_t>(from - 1)])) --from;
            while (to < Length(d) && IsWordChar(d->m_text[static_cast<size_t>(to)])) ++to;
            SetSel(h, d, from, to);
            return 0;
        }
        case WM_CAPTURECHANGED:
            d->m_bSelecting = false;
            return 0;
        case WM_CUT:
            Cut(h, d);
            return 0;
        case WM_COPY:
            Copy(h, d);
            return 0;
        case WM_PASTE:
            Paste(h, d);
            return 0;
        case WM_CLEAR:
            if (!(EditStyleOf(h) & ES_READONLY)) Replace(h, d, u"", true, true);
            return 0;
        case WM_UNDO:
        case EM_UNDO:
            Undo(h, d);
            // Undo leaves the flag set, because it can itself be undone, so this tells whether
            // there was anything to undo.
            return d->m_bCanUndo;
        case EM_GETSEL:
            return SelResult(d, wParam, lParam);
        case EM_SETSEL: {
            int s = static_cast<int>(wParam), e = static_cast<int>(lParam);
            // A start of -1 removes the selection and leaves the caret in place.
            if (s < 0) {
                SetSel(h, d, d->m_nCaret, d->m_nCaret);
                return 0;
            }
            // An end of -1 means the end of the text, so 0 and -1 select everything with the caret
            // last.
            if (e < 0) e = Length(d);
            SetSel(h, d, s, e);
            return 0;
        }
        case EM_REPLACESEL:
            // The read-only style is not checked, so a program can change text that the user
            // cannot. Limit, case and width rules still apply.
            Replace(h, d, reinterpret_cast<LPCWSTR>(lParam) ? reinterpret_cast<LPCWSTR>(lParam) : u"", true,
                    wParam != 0);
            return 0;
        case EM_LIMITTEXT:
            d->m_nLimit =
                wParam == 0 || wParam > static_cast<WPARAM>(kNoLimit) ? kNoLimit : static_cast<int>(wParam);
            return 0;
        case EM_GETLIMITTEXT:
            return d->m_nLimit;
        case EM_GETMODIFY:
            return d->m_bModified;
        case EM_SETMODIFY:
            d->m_bModified = wParam != 0;
            return 0;
        case EM_CANUNDO:
            return d->m_bCanUndo;
        case EM_EMPTYUNDOBUFFER:
            d->m_bCanUndo = false;
            return 0;
        case EM_SETPASSWORDCHAR: {
            d->m_chPassword = static_cast<WCHAR>(wParam);
            LONG_PTR style = EditStyleOf(h);
            SetWindowLongPtrW(h, GWL_STYLE, d->m_chPassword ? (style | ES_PASSWORD) : (style & ~ES_PASSWORD));
            // The mask character has a width of its own, so the extents have to be measured again.
            Changed(d);
            Show(h, d);
            return 0;
        }
        case EM_GETPASSWORDCHAR:
            return d->m_chPassword;
        case EM_SETREADONLY: {
            LONG_PTR style = EditStyleOf(h);
            SetWindowLongPtrW(h, GWL_STYLE, wParam ? (style | ES_READONLY) : (style & ~ES_READONLY));
            InvalidateRect(h, nullptr, FALSE);
            return TRUE;
        }
        case EM_GETLINECOUNT:
            return 1;
        case EM_LINELENGTH:
            return Length(d);
        case EM_GETLINE: {
            auto buf = reinterpret_cast<LPWSTR>(lParam);
            if (!buf) return 0;
            WORD cap = 0;
            // The caller passes the buffer's size in its first WORD, which has to be read before
            // the text overwrites it.
            std::memcpy(&cap, buf, sizeof cap);
            size_t n = std::min<size_t>(cap, d->m_text.size());
            // No null is written; the caller goes by the returned count.
            std::copy_n(d->m_text.begin(), n, buf);
            return static_cast<LRESULT>(n);
        }
        case EM_SETMARGINS:
            if (wParam & EC_LEFTMARGIN) d->m_nLeftMargin = LOWORD(lParam);
            if (wParam & EC_RIGHTMARGIN) d->m_nRightMargin = HIWORD(lParam);
            Show(h, d);
            return 0;
        case EM_GETMARGINS:
            return MAKELONG(d->m_nLeftMargin, d->m_nRightMargin);
        case EM_POSFROMCHAR: {
            int i = static_cast<int>(wParam);
            // An index equal to the length is valid and gives the place behind the last character.
            if (i < 0 || i > Length(d)) return -1;
            return MAKELONG(XOfShown(h, d, i), TextTop(h, d));
        }
        case EM_CHARFROMPOS:
            // The high word is the line number, which is 0 in a single line.
            return MAKELONG(IndexAt(h, d, GET_X_LPARAM(lParam)), 0);
        case EM_SCROLLCARET:
            Show(h, d);
            return TRUE;
        case EM_GETRECT:
            if (auto r = reinterpret_cast<RECT*>(lParam)) *r = TextArea(h, d);
            return 0;
    }
    return DefWindowProcW(h, msg, wParam, lParam);
}
