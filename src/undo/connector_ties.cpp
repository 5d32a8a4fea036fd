/*
 * Removes the references by id that run between a set of departing frames and the rest, and later
 * rebuilds them. Cut flattens departing groups, gathers the remaining frames that could be tied to
 * them, then removes each crossing reference and logs it; Restore replays the log backwards. Two
 * kinds are handled: pairs in a shape's m_attachments and the two end ids of a connector. The log
 * names frames by id, so Restore looks them up afresh.
 */
#include "undo/connector_ties.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "model/context/anchor_search.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "shapes/linker.h"
#include "shapes/template.h"

namespace {

// Gives nullptr for a null frame, another kind, or content that is not a TLLinker, so callers can
// pass any lookup result straight in.
TLLinker* ConnectorOf(TLFrame* frame) {
    return frame && frame->m_nKind == FRAME_LINKER ? dynamic_cast<TLLinker*>(frame->EnsureContent())
                                                   : nullptr;
}

// A group at depth kMaxFrameNesting is still added but its members are not, which bounds the
// recursion.
void AddTree(TLFrame* frame, int depth, std::vector<TLFrame*>* out) {
    out->push_back(frame);
    if (frame->m_nKind != FRAME_GROUP || depth >= kMaxFrameNesting) return;
    frame->EnsureContent();
    if (const TLFrameList* children = frame->GetChildList())
        for (TLFrame* child = children->GetFirst(); child; child = children->GetNext(child))
            AddTree(child, depth + 1, out);
}

}  // namespace

void AddFrameTree(TLFrame* frame, std::vector<TLFrame*>* out) {
    if (frame) AddTree(frame, 0, out);
}

// Each side is tested only against the ids of the other, so a connector and a shape that leave
// together keep their tie.
void TLCutTies::Cut(CTalDoc* doc, const std::vector<TLFrame*>& gone, bool goneLive) {
    m_pairs.clear();
    m_ends.clear();
    if (!doc) return;
    std::vector<TLFrame*> all;
    for (TLFrame* frame : gone)
        if (frame) AddTree(frame, 0, &all);
    const std::unordered_set<const TLFrame*> goneFrames(all.begin(), all.end());
    std::unordered_set<DWORD> goneIds;
    for (const TLFrame* frame : all) goneIds.insert(frame->m_nId);

    // The frames that may hold a tie to one that goes: those on its page, where connectors and
    // the shapes they join are, and those it names itself, wherever they went.
    std::vector<TLFrame*> staying;
    std::unordered_set<const TLFrame*> seen;
    auto consider = [&](TLFrame* frame) {
        // Drops failed lookups, departing frames and repeats, so each remaining frame is cut once
        // however many ways it was reached.
        if (frame && !goneFrames.count(frame) && seen.insert(frame).second) staying.push_back(frame);
    };
    std::unordered_set<const TLPage*> pages;
    for (const TLFrame* frame : all) {
        const TLPage* page = frame->m_pPage;
        if (!page || !page->m_pObjectFrames || !pages.insert(page).second) continue;
        std::vector<TLFrame*> onPage;
        TLFrameList* list = page->m_pObjectFrames;
        for (TLFrame* f = list->GetFirst(); f; f = list->GetNext(f)) AddTree(f, 0, &onPage);
        for (TLFrame* f : onPage) consider(f);
    }
    for (TLFrame* frame : all) {
        if (const TLLinker* linker = ConnectorOf(frame))
            for (const BOOL last : {FALSE, TRUE})
                if (const DWORD id = linker->GetConnectedId(last)) consider(TE::FindFrameById(doc, id));
        if (frame->m_pShape)
            for (INT_PTR k = 0; k < frame->m_pShape->m_attachments.GetSize(); ++k)
                consider(TE::FindFrameById(doc, frame->m_pShape->m_attachments[k].key));
    }

    // A frame of one side lets go of what it names on the other.
    auto cut = [this](TLFrame* frame, auto&& otherSide) {
        if (frame->m_pShape) {
            TLPairArray& list = frame->m_pShape->m_attachments;
            // The index stays put after a removal, because the next pair has moved into its place;
            // it advances only past pairs that are kept.
            for (INT_PTR k = 0; k < list.GetSize();) {
                if (!otherSide(list[k].key)) {
                    ++k;
                    continue;
                }
                // The place is the one at the moment of removal, after earlier removals. Taking a
                // and b out of [x, a, b] logs place 1 for both.
                m_pairs.push_back({frame->m_nId, list[k], k});
                list.RemoveAt(k);
            }
        }
        if (TLLinker* linker = ConnectorOf(frame))
            for (const BOOL last : {FALSE, TRUE}) {
                const DWORD id = linker->GetConnectedId(last);
                if (!id || !otherSide(id)) continue;
                m_ends.push_back({frame->m_nId, last, id});
                linker->ClearConnectedId(last);
            }
    };
    for (TLFrame* frame : staying) cut(frame, [&](DWORD id) { return goneIds.count(id) != 0; });
    // Without goneLive the departing frames keep their own references, so nothing on their side is
    // logged or needs restoring.
    if (!goneLive) return;
    std::unordered_set<DWORD> stayingIds;
    for (const TLFrame* frame : staying) stayingIds.insert(frame->m_nId);
    for (TLFrame* frame : all) cut(frame, [&](DWORD id) { return stayingIds.count(id) != 0; });
}

// The log is emptied even when doc is null or some frames are not found, so a second call does
// nothing.
void TLCutTies::Restore(CTalDoc* doc) {
    if (doc && (!m_pairs.empty() || !m_ends.empty())) {
        std::unordered_map<DWORD, TLFrame*> frames;
        for (const ListedPair& p : m_pairs) frames.emplace(p.shapeId, nullptr);
        for (const TiedEnd& e : m_ends) frames.emplace(e.connectorId, nullptr);
        TE::FindFramesById(doc, &frames);
        // An id that was not found still maps to nullptr, which ConnectorOf turns into a skip.
        for (auto it = m_ends.rbegin(); it != m_ends.rend(); ++it)
            if (TLLinker* linker = ConnectorOf(frames[it->connectorId]))
                (it->last ? linker->m_nEndFrameId : linker->m_nStartFrameId) = it->shapeId;
        // The reverse of the taking, each at its place: the lists come back as they were.
        for (auto it = m_pairs.rbegin(); it != m_pairs.rend(); ++it) {
            TLFrame* shape = frames[it->shapeId];
            if (!shape || !shape->m_pShape) continue;
            TLPairArray& list = shape->m_pShape->m_attachments;
            // Going backwards makes the logged places fit: with x left, b goes in at 1, then a at
            // 1, giving [x, a, b] again. The place is capped at the list's size, so a list that
            // has become shorter gets the pair at its end.
            list.InsertAt(std::min(it->place, list.GetSize()), it->pair);
        }
    }
    m_pairs.clear();
    m_ends.clear();
}
