/*
 * Builds a page with its three frame lists and answers lookups over them. Each search walks one
 * list from either end and stops at the first match, so list order decides what counts as first or
 * last. The page number is asked of the page array on every call, so it follows the page's current
 * position.
 */
#include "model/page.h"

#include "model/frame.h"
#include "model/frame_list.h"
#include "model/page_array.h"

TLPage::TLPage()
    : m_pBodyFrames(new TLFrameList), m_pObjectFrames(new TLFrameList), m_pAreaFrames(new TLFrameList) {
    m_pBodyFrames->m_pOwnerPage = this;
    m_pObjectFrames->m_pOwnerPage = this;
    m_pAreaFrames->m_pOwnerPage = this;
}

TLPage::~TLPage() {
    delete m_pBodyFrames;
    delete m_pObjectFrames;
    delete m_pAreaFrames;
}

short TLPage::GetPageNumber() const {
    return m_pPageArray ? m_pPageArray->IndexOf(this) : 0;
}

TLLine* TLPage::GetFirstLine() const {
    for (TLFrame* f : m_pBodyFrames->Frames()) {
        if (TLLine* line = f->GetFirstLine()) return line;
    }
    return nullptr;
}

TLLine* TLPage::GetLastLine() const {
    const auto& frames = m_pBodyFrames->Frames();
    // Frames without a line are passed over, so an empty last frame does not hide earlier text.
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
        if (TLLine* line = (*it)->GetLastLine()) return line;
    }
    return nullptr;
}

TLFrame* TLPage::GetFirstNoteFrame() const {
    for (TLFrame* f : m_pAreaFrames->Frames()) {
        if (f->m_nKind == FRAME_FOOTNOTE) return f;
    }
    return nullptr;
}

TLFrame* TLPage::GetLastNoteFrame() const {
    const auto& frames = m_pAreaFrames->Frames();
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
        if ((*it)->m_nKind == FRAME_FOOTNOTE) return *it;
    }
    return nullptr;
}
