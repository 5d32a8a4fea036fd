// Clips for the clipboard tests: node builders for source text, the document's bookmarks, and the
// text and node values of copied lines.
#pragma once

#include <string>
#include <vector>

#include "model/context/bookmark.h"
#include "model/context/clip_data.h"
#include "model/context/typeset_info.h"
#include "model/document/line_list.h"
#include "note_fixture.h"

struct ClipDoc : NoteDoc {
    // A bookmark marker of id at index of line: flags 1 its start, 2 its end.
    static void Marker(TLLine* line, int index, WORD id, BYTE flags) {
        line->EnsureNodes()->InsertAt(index, TLCharNode{NODE_MARKER, flags, 0, id});
        line->SetFlag(LF_MARKER, 1);
    }
    TLBookmark* Bookmark(WORD id, const char16_t* name) {
        TLBookmark* mark = new TLBookmark;
        mark->m_wId = id;
        mark->m_strName = name;
        doc.m_pTypesetInfo->m_pBookmarks->Add(mark);
        return mark;
    }
    // A clip of the caret's selection, nullptr when nothing was copied.
    TLClipData* Copy() {
        TLClipData* clip = new TLClipData;
        if (clip->CopySelection(Caret())) return clip;
        delete clip;
        return nullptr;
    }
};

// The text of each line of a list (non-characters as '#').
inline std::vector<std::string> Texts(const TLLineList* lines) {
    std::vector<std::string> out;
    if (lines)
        for (TLLine* l = lines->GetFirst(); l; l = lines->GetNext(l)) out.push_back(LineText(l));
    return out;
}

// The nodes of a kind (and flags, unless 0xFF) in a list, in text order.
inline std::vector<TLCharNode> NodesOf(const TLLineList* lines, BYTE kind, BYTE flags = 0xFF) {
    std::vector<TLCharNode> out;
    for (TLLine* l = lines->GetFirst(); l; l = lines->GetNext(l))
        for (int i = 0; i < l->GetCharCount(); ++i) {
            const TLCharNode* node = l->GetNodeAt(i);
            if (node->kind == kind && (flags == 0xFF || node->flags == flags)) out.push_back(*node);
        }
    return out;
}
