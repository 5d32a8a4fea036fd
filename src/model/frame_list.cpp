/*
 * Keeps frames in order in a vector and owns them, so the destructor deletes those still linked.
 * Pages flow downwards, from the list's owner to its frames and on into nested groups.
 */
#include "model/frame_list.h"

#include <algorithm>

#include "model/frame.h"

TLFrameList::~TLFrameList() {
    for (TLFrame* f : m_frames) delete f;
}

// The frame must not be in another list, since it is not unlinked there. Without an owner page or
// owner frame it keeps its page.
void TLFrameList::AddTail(TLFrame* frame) {
    if (!frame) return;
    m_frames.push_back(frame);
    frame->m_pOwnerList = this;
    if (m_pOwnerPage || m_pOwnerFrame) {
        frame->m_pPage = m_pOwnerPage ? m_pOwnerPage : m_pOwnerFrame->m_pPage;
        if (TLFrameList* children = frame->GetChildList()) children->SetPage(frame->m_pPage);
    }
}

void TLFrameList::Remove(TLFrame* frame) {
    int i = IndexOf(frame);
    if (i < 0) return;
    m_frames.erase(m_frames.begin() + i);
    frame->m_pOwnerList = nullptr;
}

TLFrame* TLFrameList::GetNext(const TLFrame* frame) const {
    int i = IndexOf(frame);
    return i >= 0 && i + 1 < GetCount() ? m_frames[size_t(i + 1)] : nullptr;
}

TLFrame* TLFrameList::GetPrev(const TLFrame* frame) const {
    // Index 0 and -1 both give nullptr: the first frame and one not in the list.
    int i = IndexOf(frame);
    return i > 0 ? m_frames[size_t(i - 1)] : nullptr;
}

TLFrame* TLFrameList::FindById(DWORD id) const {
    for (TLFrame* f : m_frames) {
        if (f->m_nId == id) return f;
    }
    return nullptr;
}

void TLFrameList::SetPage(TLPage* page) {
    for (TLFrame* f : m_frames) {
        f->m_pPage = page;
        if (TLFrameList* children = f->GetChildList()) children->SetPage(page);
    }
}

int TLFrameList::IndexOf(const TLFrame* frame) const {
    auto it = std::find(m_frames.begin(), m_frames.end(), frame);
    return it == m_frames.end() ? -1 : int(it - m_frames.begin());
}
