// TE::FormatLine: one line through the composer and the commit steps. The note code and the frame
// flow re-enter it while a line is composed, so every call works on a state of its own; the states
// are kept for the next call at the same depth so that their arrays keep their capacity.
#include <memory>
#include <vector>

#include "layout/frame_flow.h"
#include "layout/typeset_state.h"
#include "layout/typesetter.h"
#include "model/base/error_reporter.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"

namespace {

std::vector<std::unique_ptr<TETypesetter>>& StatePool() {
    static std::vector<std::unique_ptr<TETypesetter>> s_pool;
    return s_pool;
}
size_t g_nStateDepth = 0;

class TEStateScope {
  public:
    TEStateScope() {
        auto& pool = StatePool();
        if (pool.size() <= g_nStateDepth) pool.push_back(std::make_unique<TETypesetter>());
        m_pState = pool[g_nStateDepth++].get();
    }
    ~TEStateScope() { --g_nStateDepth; }
    TEStateScope(const TEStateScope&) = delete;
    TEStateScope& operator=(const TEStateScope&) = delete;
    TETypesetter& State() { return *m_pState; }

  private:
    TETypesetter* m_pState;
};

// A line that keeps moving between frames without ever fitting would loop for good on a damaged
// document; no real layout needs anywhere near this many retries for one line.
constexpr int kMaxRetries = 100000;

}  // namespace

void TETypesetter::Reset() {
    m_pDoc = nullptr;
    m_pCaret = nullptr;
    m_pPage = nullptr;
    m_pFrame = nullptr;
    m_pLine = nullptr;
    m_pLineList = nullptr;
    m_pNodes = nullptr;
    m_pTextAtts = nullptr;
    m_pParaAtt = nullptr;
    m_pForm = nullptr;
    m_pNextLine = nullptr;
    m_rcFrame = {};
    // The per-node arrays keep their size and capacity: measuring sizes them for each line.
    ClearIndices();
    m_nStartX = m_nWidth = m_nTop = m_nBottomLimit = 0;
    m_nAscent = m_nExtraHeight = 0;
    m_nSmallestHeight = 1;
    m_nTallestText = m_nTallestObject = 0;
    m_nGridOffset = m_nCellPitch = m_nHalfCell = 0;
    m_nSegmentCount = m_nSegmentIndex = 0;
    m_nFirstFootnote = m_nLastFootnote = 0;
    m_nOldY = m_nOldHeight = 0;
    m_nOldCount = m_nNextCount = 0;
    m_nNoteRangeFirst = m_nNoteRangeLast = 0;
    m_bVertical = m_bBoxGrown = m_bTableLine = 0;
    m_bTableFirstTry = 1;
    m_bGridMode = 0;
    m_nRunAroundState = 0;
}

namespace TE {

int FormatLine(CTalDoc* doc, TLLine* line, int bPull) {
    if (!doc || !line) return TE_FAILED;
    TEStateScope scope;
    TETypesetter& st = scope.State();
    st.Reset();
    if (line->GetCharCount() == 0) return TE_DONE;

    for (int retry = 0; retry < kMaxRetries; ++retry) {
        TLLineList* list = line->m_pOwner;
        TLFrame* frame = list ? list->m_pOwnerFrame : nullptr;
        TLPage* page = frame ? frame->m_pPage : nullptr;
        if (!page) return TE_FAILED;
        if (!st.Setup(doc, page, frame, line)) return TE_STOP;
        g_nLayoutPageNumber = page->GetPageNumber();
        if (!st.PrepareLine()) return TE_STOP;

        switch (st.FitLineVertically()) {
            case TE_FAILED:
                g_ErrorReporter.ShowUnexpectedError(kErrTypesetterFirst + 3);
                return TE_FAILED;
            case TE_OVERFLOW: {
                st.m_bTableFirstTry = 1;
                if (frame->m_nKind != FRAME_BODY) return TE_STOP;
                WORD note = FindFirstFootnoteFrom(doc, frame, line);
                if (note && MoveFootnotesWithOverflow(doc, page, frame, note)) continue;
                if (!MoveOverflowToNextFrame(doc, page, frame, line)) return TE_STOP;
                continue;
            }
            case TE_DONE:
                break;
            case TE_SPLIT_TABLE:
                st.m_bTableFirstTry = 0;
                if (line->GetCharCount() == 0) return TE_DONE;
                continue;
            default:
                return TE_STOP;
        }

        if (!st.BeginLine()) return TE_FAILED;
        switch (int status = st.ComposeLine(bPull)) {
            case TE_FAILED:
                g_ErrorReporter.ShowUnexpectedError(kErrTypesetterFirst + 5);
                return TE_FAILED;
            case TE_OVERFLOW:
                g_ErrorReporter.ShowUnexpectedError(kErrTypesetterFirst + 6);
                return TE_STOP;
            case TE_SPLIT_TABLE:
                bPull = 0;
                st.m_bTableFirstTry = 0;
                continue;
            default:
                if (status != TE_DONE) return TE_STOP;
        }
        if (!st.CommitLine()) return TE_DONE;
        return st.EndLine();
    }
    return TE_STOP;
}

}  // namespace TE
