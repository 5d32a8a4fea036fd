#include "model/context/anchor_search.h"

#include <unordered_map>

#include "model/base/object_services.h"
#include "model/context/position.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"

namespace {

// Frames nest through anchors in their text; a damaged file can make that nesting a cycle. Every
// frame is searched once per question, and the nesting depth is bounded (kMaxFrameNesting).

ULONGLONG g_nLastAnchorSearch = 0;

struct SearchAnchors {
    CTalDoc* doc;
    DWORD id;
    DWORD flags;
    // The search's own number, which the frames it enters keep (TLFrame::m_nAnchorSearch).
    ULONGLONG number = ++g_nLastAnchorSearch;

    // False when the frame was searched already or nests too deep. A table's cell frames are reached
    // only through their table, which is entered once: they are not noted one by one.
    bool Enter(const TLFrame* frame, int depth) {
        if (depth > kMaxFrameNesting) return false;
        if (frame->m_nKind == FRAME_CELL) return true;
        if (frame->m_nAnchorSearch == number) return false;
        frame->m_nAnchorSearch = number;
        return true;
    }
};

int SearchList(SearchAnchors& s, TLFrameList* list, TLPosition* out, int depth);
int SearchText(SearchAnchors& s, TLFrame* frame, TLPosition* out, int depth);

// Every frame anchored in text stands in the document's list of anchored frames: while that list is
// empty, no text needs to be read for anchors.
bool HasAnchoredFrames(const CTalDoc* doc) {
    return doc->m_pAnchoredFrames && doc->m_pAnchoredFrames->GetFirst();
}

int SearchTable(SearchAnchors& s, TLFrame* frame, TLPosition* out, int depth) {
    if (!s.Enter(frame, depth)) return 0;
    for (TLFrame* cellFrame : g_ObjectServices.GetCellTextFrames(frame)) {
        if (SearchText(s, cellFrame, out, depth + 1)) return 1;
    }
    return 0;
}

int SearchGroup(SearchAnchors& s, TLFrame* group, TLPosition* out, int depth) {
    if (!s.Enter(group, depth) || !group->EnsureContent()) return 0;
    return SearchList(s, group->GetChildList(), out, depth + 1);
}

int SearchText(SearchAnchors& s, TLFrame* frame, TLPosition* out, int depth) {
    if (!frame->EnsureContent() || !HasAnchoredFrames(s.doc) || !s.Enter(frame, depth)) return 0;
    TLLineList* lines = frame->GetLineList();
    if (!lines) return 0;
    for (TLLine* line = lines->GetFirst(); line; line = lines->GetNext(line)) {
        if (!line->MayContainAnchors()) continue;
        for (int i = 0; i < line->GetCharCount(); ++i) {
            const TLCharNode* node = line->GetNodeAt(i);
            if (!node->IsFrameAnchor()) continue;
            TLFrame* anchored = s.doc->FindAnchoredFrame(node->value);
            if (!anchored) continue;
            if (node->value == s.id) {
                out->Set(line, WORD(i));
                return 1;
            }
            int hit = 0;
            if (anchored->m_nKind == FRAME_GROUP) {
                if (s.flags & ANCHOR_GROUP_MEMBERS) {
                    // A member has no anchor of its own: the group's stands for it.
                    TLPosition inner;
                    if (SearchGroup(s, anchored, &inner, depth + 1)) {
                        out->Set(line, WORD(i));
                        return 1;
                    }
                } else {
                    hit = SearchGroup(s, anchored, out, depth + 1);
                }
            } else if (anchored->m_nKind == FRAME_TABLE) {
                hit = SearchTable(s, anchored, out, depth + 1);
            } else if (IsTextFrameKind(anchored)) {
                hit = SearchText(s, anchored, out, depth + 1);
            }
            if (hit) return 1;
        }
    }
    return 0;
}

int SearchList(SearchAnchors& s, TLFrameList* list, TLPosition* out, int depth) {
    if (!list) return 0;
    for (TLFrame* f = list->GetFirst(); f; f = list->GetNext(f)) {
        if ((s.flags & ANCHOR_GROUP_MEMBERS) && f->m_nId == s.id) return 1;
        int hit = 0;
        if (f->m_nKind == FRAME_GROUP)
            hit = SearchGroup(s, f, out, depth);
        else if (f->m_nKind == FRAME_TABLE)
            hit = SearchTable(s, f, out, depth);
        else if (IsTextFrameKind(f))
            hit = SearchText(s, f, out, depth);
        if (hit) return 1;
    }
    return 0;
}

// The page's lists in search order, each when its flag is set.
template <class Fn>
auto ForEachList(TLPage* page, DWORD flags, Fn fn) -> decltype(fn(page->m_pBodyFrames)) {
    if ((flags & ANCHOR_OBJECT_LIST) && page->m_pObjectFrames)
        if (auto r = fn(page->m_pObjectFrames)) return r;
    if ((flags & ANCHOR_BODY_LIST) && page->m_pBodyFrames)
        if (auto r = fn(page->m_pBodyFrames)) return r;
    if ((flags & ANCHOR_AREA_LISTS) && page->m_pAreaFrames)
        if (auto r = fn(page->m_pAreaFrames)) return r;
    return {};
}

// The page arrays of the flags, in search order.
template <class Fn>
auto ForEachPage(CTalDoc* doc, DWORD flags, Fn fn) -> decltype(fn(static_cast<TLPage*>(nullptr))) {
    TLPageArray* arrays[2] = {};
    if (flags & ANCHOR_CUR_PAGES) {
        arrays[0] = doc->GetCurPageArray();
    } else {
        if (flags & ANCHOR_MASTER_PAGES) arrays[0] = doc->m_pMasterPages.get();
        if (flags & ANCHOR_BODY_PAGES) arrays[1] = doc->m_pBodyPages.get();
    }
    for (TLPageArray* pages : arrays) {
        if (!pages) continue;
        for (int n = 1; n <= int(pages->GetSize()); ++n) {
            if (TLPage* page = pages->GetPage(n))
                if (auto r = fn(page)) return r;
        }
    }
    return {};
}

// The frame search: like the position search, but it returns the frame and finds list members
// whatever the flags. With a map of wanted ids it looks for all of them in one walk: each gets the
// first frame of its id the walk meets, which is what a search for that id alone would return (it
// walks the same way and stops there), and the walk ends when every id is found.
struct FrameSearch : SearchAnchors {
    std::unordered_map<DWORD, TLFrame*>* wanted = nullptr;
    size_t missing = 0;

    // Whether the search is over at this frame of that id.
    bool Match(DWORD frameId, TLFrame* frame) {
        if (!wanted) return frameId == id;
        if (!frameId) return false;
        const auto it = wanted->find(frameId);
        if (it == wanted->end() || it->second) return false;
        it->second = frame;
        return --missing == 0;
    }

    TLFrame* InList(TLFrameList* list, TLPosition* out, int depth) {
        if (!list) return nullptr;
        for (TLFrame* f = list->GetFirst(); f; f = list->GetNext(f)) {
            if (Match(f->m_nId, f)) return f;
            if (TLFrame* found = InFrame(f, out, depth)) return found;
        }
        return nullptr;
    }

    TLFrame* InFrame(TLFrame* f, TLPosition* out, int depth) {
        if (f->m_nKind == FRAME_GROUP) {
            if (!Enter(f, depth) || !f->EnsureContent()) return nullptr;
            return InList(f->GetChildList(), out, depth + 1);
        }
        if (f->m_nKind == FRAME_TABLE) return InTable(f, out, depth);
        if (IsTextFrameKind(f)) return InText(f, out, depth);
        return nullptr;
    }

    TLFrame* InTable(TLFrame* frame, TLPosition* out, int depth) {
        if (!Enter(frame, depth)) return nullptr;
        for (TLFrame* cellFrame : g_ObjectServices.GetCellTextFrames(frame)) {
            if (Match(cellFrame->m_nId, cellFrame)) return cellFrame;
            if (TLFrame* found = InText(cellFrame, out, depth + 1)) return found;
        }
        return nullptr;
    }

    TLFrame* InText(TLFrame* frame, TLPosition* out, int depth) {
        if (!frame->EnsureContent() || !HasAnchoredFrames(doc) || !Enter(frame, depth)) return nullptr;
        TLLineList* lines = frame->GetLineList();
        if (!lines) return nullptr;
        for (TLLine* line = lines->GetFirst(); line; line = lines->GetNext(line)) {
            if (!line->MayContainAnchors()) continue;
            for (int i = 0; i < line->GetCharCount(); ++i) {
                const TLCharNode* node = line->GetNodeAt(i);
                if (!node->IsFrameAnchor()) continue;
                TLFrame* anchored = doc->FindAnchoredFrame(node->value);
                if (!anchored) continue;
                if (Match(node->value, anchored)) {
                    out->Set(line, WORD(i));
                    return anchored;
                }
                TLFrame* found = nullptr;
                if (anchored->m_nKind == FRAME_GROUP && (flags & ANCHOR_GROUP_MEMBERS)) {
                    TLPosition inner;
                    found = InFrame(anchored, &inner, depth + 1);
                    if (found) out->Set(line, WORD(i));
                } else {
                    found = InFrame(anchored, out, depth + 1);
                }
                if (found) return found;
            }
        }
        return nullptr;
    }
};

// Whether the cached answer still holds for the frame. Within one edit count the line is the one the
// search found. After edits it counts while that line lives on the page: a frame is anchored at one
// place, so the node there that still anchors it is the one a search would find.
bool CachedAnchorHolds(CTalDoc* doc, TLPage* page, DWORD id, const TLAnchorCache& cache) {
    if (cache.id != id) return false;
    TLLine* line = cache.pos.m_pLine;
    if (cache.editCount != doc->GetEditCount() &&
        (!line || !cache.watch || cache.watch->Get() != line || line->GetPage() != page))
        return false;
    const TLCharNode* node = cache.pos.GetNode();
    return node && node->IsFrameAnchor() && node->value == id && doc->FindAnchoredFrame(id);
}

}  // namespace

namespace TE {

int GetAnchorPositionInPageOne(CTalDoc* doc, TLPage* page, DWORD id, TLPosition* out, DWORD flags) {
    if (!doc || !page || !id || !out || !flags) return 0;
    TLAnchorCache& cache = *doc->m_pAnchorCache;
    if (CachedAnchorHolds(doc, page, id, cache)) {
        cache.editCount = doc->GetEditCount();
        *out = cache.pos;
        return 1;
    }
    cache = TLAnchorCache{};
    cache.id = id;
    cache.editCount = doc->GetEditCount();
    SearchAnchors s{doc, id, flags};
    if (!ForEachList(page, flags, [&](TLFrameList* list) { return SearchList(s, list, out, 0); })) return 0;
    cache.pos = *out;
    cache.watch = std::make_unique<TLLineWatch>(out->m_pLine);
    return 1;
}

void ResetAnchorCache(CTalDoc* doc) {
    if (doc && doc->m_pAnchorCache) *doc->m_pAnchorCache = TLAnchorCache{};
}

void NoteAnchorPosition(CTalDoc* doc, DWORD id, TLLine* line, WORD index) {
    if (!doc || !doc->m_pAnchorCache || !id || !line) return;
    TLAnchorCache& cache = *doc->m_pAnchorCache;
    cache = TLAnchorCache{};
    cache.id = id;
    cache.pos.Set(line, index);
    // No search answered at this count: the line's page is checked as after an edit.
    cache.editCount = doc->GetEditCount() - 1;
    cache.watch = std::make_unique<TLLineWatch>(line);
}

int GetAnchorPositionInPage(CTalDoc* doc, DWORD id, TLPosition* out, DWORD flags) {
    if (!doc || !id || !out) return 0;
    return ForEachPage(doc, flags,
                       [&](TLPage* page) { return GetAnchorPositionInPageOne(doc, page, id, out, flags); });
}

int GetFrameAnchorPosition(CTalDoc* doc, TLFrame* frame, TLPosition* out, DWORD flags) {
    if (!frame) return 0;
    return GetAnchorPositionInPageOne(doc, frame->m_pPage, frame->m_nId, out, flags) ||
           GetAnchorPositionInPage(doc, frame->m_nId, out, flags);
}

TLFrame* FindFrameInList(CTalDoc* doc, TLFrameList* list, DWORD id, TLPosition* out, DWORD flags) {
    if (!doc || !list || !id || !out) return nullptr;
    FrameSearch s{{doc, id, flags}};
    return s.InList(list, out, 0);
}

TLFrame* FindFrameByIdEx(CTalDoc* doc, DWORD id, TLPosition* out, DWORD flags) {
    if (!doc || !id || !out) return nullptr;
    return ForEachPage(doc, flags, [&](TLPage* page) {
        return ForEachList(page, flags,
                           [&](TLFrameList* list) { return FindFrameInList(doc, list, id, out, flags); });
    });
}

TLFrame* FindFrameById(CTalDoc* doc, DWORD id) {
    TLPosition pos;
    return FindFrameByIdEx(doc, id, &pos, ANCHOR_SEARCH_ALL);
}

TLFrame* FindFrameByIdNear(CTalDoc* doc, DWORD id, int pageNumber) {
    if (!doc || !id) return nullptr;
    TLPageArray* current = doc->GetCurPageArray();
    TLPageArray* other =
        current == doc->m_pBodyPages.get() ? doc->m_pMasterPages.get() : doc->m_pBodyPages.get();
    for (TLPageArray* pages : {current, other}) {
        if (!pages || pageNumber < 1 || pageNumber > int(pages->GetSize())) continue;
        TLPage* page = pages->GetPage(pageNumber);
        TLPosition pos;
        TLFrame* found = page
                             ? ForEachList(page, ANCHOR_SEARCH_ALL,
                                           [&](TLFrameList* list) {
                                               return FindFrameInList(doc, list, id, &pos, ANCHOR_SEARCH_ALL);
                                           })
                             : nullptr;
        if (found) return found;
    }
    return FindFrameById(doc, id);
}

void FindFramesById(CTalDoc* doc, std::unordered_map<DWORD, TLFrame*>* frames) {
    if (!frames) return;
    FrameSearch s{{doc, 0, ANCHOR_SEARCH_ALL}};
    s.wanted = frames;
    for (auto& entry : *frames) {
        entry.second = nullptr;
        // No frame is found by id 0.
        if (entry.first) ++s.missing;
    }
    if (!doc || !s.missing) return;
    TLPosition pos;
    ForEachPage(doc, s.flags, [&](TLPage* page) {
        return ForEachList(page, s.flags, [&](TLFrameList* list) { return s.InList(list, &pos, 0); });
    });
}

}  // namespace TE
