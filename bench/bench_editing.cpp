// Typing in a view on an 800 x 600 screen. One keystroke in the middle of a long document: from the
// posted WM_CHAR until the message loop runs dry with the caret shown (relayout, invalidation and
// paint), in the same paragraph near the middle of 100 and of 1,000 pages; the cost must not grow
// with the document.
// Hangul syllables typed key by key through the input method (three keys each): the time per
// syllable, over the first and the last thousand, which must not grow with the text typed; the view
// follows the caret, so both are drawn.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "common/view_window.h"
#include "layout/typesetter.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "platform/win/ime.h"
#include "platform/win/input.h"
#include "platform/win/user.h"
#include "support/bench_doc.h"
#include "support/thread_cpu.h"
#include "undo/undo_manager.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// A document in a view that has the focus, the caret shown in it.
struct TypingView {
    explicit TypingView(int pages) {
        if (pages > 0) {
            FillPages(&doc, pages);
        } else {
            doc.OnNewDocument();
        }
        view.Open(&doc, 800, 600);
        if (!view) return;
        hwnd = view->m_hWnd;
        SetFocus(hwnd);
        op = view->GetTalOp();
        caret = op ? op->m_pCaret : nullptr;
    }
    ~TypingView() { view.reset(); }

    // The caret on the second line of the same sample paragraph near the middle, whatever the
    // document's length, scrolled into view and shown; the loop run dry.
    bool PlaceNearMiddle() {
        TLLine* line = TypingLineNearMiddle(&doc);
        TLPage* page = line ? line->GetPage() : nullptr;
        if (!caret || !page) return false;
        op->GoToPage(page->GetPageNumber());
        caret->SetPosition(line, 5, CARET_SHOWN, TRUE, FALSE);
        caret->Show();
        Idle();
        return caret->m_bShown;
    }
    // The caret at the end of the new document's text.
    bool PlaceAtStart() {
        TLLine* line = doc.GetFirstTextLine();
        if (!caret || !line) return false;
        caret->SetPosition(line, 0, CARET_SHOWN, TRUE, FALSE);
        caret->Show();
        Idle();
        return caret->m_bShown;
    }
    static void Idle() { PumpMessages(); }

    CTalDoc doc;
    ViewWindow view;
    HWND hwnd = nullptr;
    TLTalOp* op = nullptr;
    TLCaret* caret = nullptr;
};

// One character typed near the middle; each iteration is the keystroke up to the idle loop with
// the caret shown. A Backspace after it, outside the timing, takes it back.
void Keystroke(benchmark::State& state) {
    const int pages = int(state.range(0));
    TypingView v(pages);
    if (int(v.doc.m_pBodyPages->GetCount()) < pages || !v.PlaceNearMiddle()) {
        state.SkipWithError("no document in a view with a caret near its middle");
        return;
    }
    TLLine* const line = v.caret->m_pLine;
    const int chars = line->GetCharCount();
    int64_t n = 0;
    double cpu = 0;
    for (auto _ : state) {
        const double cpuStart = ThreadCpuSeconds();
        const Clock::time_point start = Clock::now();
        PostMessageW(v.hwnd, WM_CHAR, 'a', 1);
        TypingView::Idle();
        const Clock::time_point idle = Clock::now();
        cpu += ThreadCpuSeconds() - cpuStart;
        if (!v.caret->m_bShown || v.caret->m_nIndex != 6) {
            state.SkipWithError("the caret is not shown after the character");
            break;
        }
        state.SetIterationTime(Seconds(idle - start));
        PostMessageW(v.hwnd, WM_CHAR, VK_BACK, 1);
        TypingView::Idle();
        // The Backspaces are recorded: the history is kept short.
        if (++n % 256 == 0) v.doc.m_pUndoManager->Reset();
    }
    if (line->GetCharCount() != chars) state.SkipWithError("the keystrokes were not taken back");
    state.counters["pages"] = double(v.doc.m_pBodyPages->GetCount());
    // The timed part's own CPU time per keystroke, in microseconds.
    state.counters["cpu_us"] = n > 0 ? cpu * 1e6 / double(n) : 0;
}
BENCHMARK(Keystroke)->ArgName("pages")->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The keys of syllable i: an initial, a vowel and a final (ㅁ or ㅇ, which join no consonant typed
// after them into a double final), so that each syllable is three keys.
void SyllableKeys(int i, UINT keys[3]) {
    static const char initials[] = "resaqtdwg";  // ㄱ ㄷ ㄴ ㅁ ㅂ ㅅ ㅇ ㅈ ㅎ
    static const char vowels[] = "kjhnl";        // ㅏ ㅓ ㅗ ㅜ ㅣ
    static const char finals[] = "ad";           // ㅁ ㅇ
    keys[0] = UINT(initials[i % 9] - 'a' + 'A');
    keys[1] = UINT(vowels[(i / 9) % 5] - 'a' + 'A');
    keys[2] = UINT(finals[(i / 45) % 2] - 'a' + 'A');
}

// The characters of the body text, line feeds left out.
int CountTextChars(CTalDoc* doc) {
    int count = 0;
    for (TLLine* line = doc->GetFirstTextLine(); line; line = line->NextInFlow())
        for (int i = 0; i < line->GetCharCount(); ++i)
            if (line->GetNodeAt(i)->GetCode() != CODE_LINEEND) ++count;
    return count;
}

// Typing keeps the caret in the window, so every syllable is drawn as it is typed; a caret left
// below it would time the rest with nothing drawn.
bool CaretInView(HWND hwnd) {
    RECT client;
    POINT pt;
    return GetClientRect(hwnd, &client) && GetCaretPos(&pt) && pt.y >= 0 && pt.y < client.bottom;
}

// Syllables typed into a new document in Hangul mode, the loop run dry after every key. Each
// iteration types them all; the first and the last thousand (a tenth for shorter runs) give the time
// per syllable at the start and at the end.
void HangulSyllables(benchmark::State& state) {
    const int syllables = int(state.range(0));
    const int block = std::min(1000, std::max(1, syllables / 10));
    double first = 0, last = 0;
    for (auto _ : state) {
        TypingView v(0);
        if (!v.PlaceAtStart()) {
            state.SkipWithError("no new document in a view with a caret");
            return;
        }
        HIMC himc = ImmGetContext(v.hwnd);
        ImmSetOpenStatus(himc, TRUE);
        ImmSetConversionStatus(himc, IME_CMODE_NATIVE, IME_SMODE_NONE);
        std::vector<double> times(size_t(syllables), 0.0);
        for (int i = 0; i < syllables; ++i) {
            UINT keys[3];
            SyllableKeys(i, keys);
            const Clock::time_point start = Clock::now();
            for (UINT vk : keys) {
                InputKey(vk, TRUE);
                InputKey(vk, FALSE);
                TypingView::Idle();
            }
            times[size_t(i)] = Seconds(Clock::now() - start);
            if (!CaretInView(v.hwnd)) {
                state.SkipWithError("the view did not follow the caret");
                return;
            }
        }
        ImmNotifyIME(himc, NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
        TypingView::Idle();
        ImmSetConversionStatus(himc, IME_CMODE_ALPHANUMERIC, IME_SMODE_NONE);
        ImmReleaseContext(v.hwnd, himc);
        double total = 0;
        for (double t : times) total += t;
        state.SetIterationTime(total);
        first = last = 0;
        for (int i = 0; i < block; ++i) {
            first += times[size_t(i)];
            last += times[size_t(syllables - 1 - i)];
        }
        if (CountTextChars(&v.doc) != syllables) {
            state.SkipWithError("the syllables are not in the text one by one");
            return;
        }
    }
    state.counters["us/syllable first"] = first / block * 1e6;
    state.counters["us/syllable last"] = last / block * 1e6;
    state.SetItemsProcessed(int64_t(state.iterations()) * syllables);
}
BENCHMARK(HangulSyllables)
    ->ArgName("syllables")
    ->Arg(10)
    ->Arg(10000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
