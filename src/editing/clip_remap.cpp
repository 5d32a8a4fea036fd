// Translating a clip into a target document: every attribute, style, font and bullet index of its
// text becomes the target's, anchored frames and table cells take new ids, bookmarks join the
// target's list, and note references outside body text become plain marks.
#include <vector>

#include "editing/bullet_commands.h"
#include "editing/clip_remap.h"
#include "model/context/bookmark.h"
#include "model/context/clip_data.h"
#include "model/context/typeset_info.h"
#include "model/document/char_node.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/note_lookup.h"
#include "model/format/bullet.h"
#include "model/format/font_array.h"
#include "model/format/para_att_array.h"
#include "model/format/style_att_array.h"
#include "model/format/text_att_array.h"

namespace {

// The last source index of a run and its translation: runs of one attribute or style cost one
// lookup.
struct LastIndex {
    int source = -1;
    WORD target = 0;
};

// One walk over a line list: the caches and the bookmarks whose start mark was dropped because the
// target already has a bookmark of that name.
struct TextRemap {
    TLClipData* clip;
    CTalDoc* doc;
    BOOL translate;
    LastIndex paraAtt;
    LastIndex textAtt;
    LastIndex bullet;
    LastIndex style;
    std::vector<WORD> droppedMarks;

    WORD ParaAtt(WORD index) {
        if (paraAtt.source != index) {
            paraAtt.source = index;
            paraAtt.target = doc->m_pParaAttArray->FindOrAdd(&clip->m_pParaAtts->GetAtOrDefault(index));
        }
        return paraAtt.target;
    }

    WORD Style(WORD id) {
        if (style.source != id) {
            style.source = id;
            style.target = TranslateClipStyle(clip, doc, id);
        }
        return style.target;
    }

    WORD Bullet(WORD ref) {
        if (bullet.source != ref) {
            bullet.source = ref;
            const TLBullet* set = ref && clip->m_pBullets ? clip->m_pBullets->GetBullet(ref - 1) : nullptr;
            bullet.target = set ? WORD(doc->m_pBulletArray->FindOrAdd(set) + 1) : 0;
        }
        return bullet.target;
    }

    // A face index beyond the clip's font table is the table's first (default) face.
    WORD Font(WORD index) {
        const TLFontArray* fonts = clip->m_pFonts;
        if (fonts->GetSize() == 0) return 0;
        const TLFontEntry& entry = fonts->GetAt(index < fonts->GetSize() ? index : 0);
        return doc->m_pFontArray->FindOrAdd(&entry);
    }

    WORD TextAtt(WORD index) {
        if (textAtt.source != index) {
            TLTextAtt att = clip->m_pTextAtts->GetAtOrDefault(index);
            att.m_wHanFace = Font(att.m_wHanFace);
            att.m_wLatFace = Font(att.m_wLatFace);
            textAtt.source = index;
            textAtt.target = doc->m_pTextAttArray->FindOrAdd(&att);
        }
        return textAtt.target;
    }

    TLBkMkArray* TargetBookmarks() {
        TLTypesetInfo* info = doc->m_pTypesetInfo.get();
        if (!info) return nullptr;
        if (!info->m_pBookmarks) info->m_pBookmarks = std::make_unique<TLBkMkArray>();
        return info->m_pBookmarks.get();
    }

    // 1 when the marker stays, with its value made the target's bookmark id.
    BOOL Bookmark(TLCharNode& node) {
        const WORD id = WORD(node.value);
        const TLBookmark* mark = clip->m_pBookmarks ? clip->m_pBookmarks->FindById(id) : nullptr;
        TLBkMkArray* target = TargetBookmarks();
        if (!mark || !target) return FALSE;
        const TLBookmark* existing = target->FindByName(mark->m_strName, nullptr);
        if (node.flags & 1) {
            if (existing) {
                droppedMarks.push_back(id);
                return FALSE;
            }
            // The clip's range positions point into the source's lines; the new bookmark gets its
            // range from its markers.
            if (!target->AddBookmark(mark->m_strName, nullptr, nullptr)) return FALSE;
            node.value = target->GetBookmark(target->GetSize() - 1)->m_wId;
            return TRUE;
        }
        for (size_t i = 0; i < droppedMarks.size(); ++i) {
            if (droppedMarks[i] == id) {
                droppedMarks.erase(droppedMarks.begin() + i);
                return FALSE;
            }
        }
        if (!existing) return FALSE;
        node.value = existing->m_wId;
        return TRUE;
    }
};

// Note references outside body text become marks: the note text stays behind.
void MakeNoteMark(TLLine* line, TLCharNode& node) {
    if (node.flags == NOTE_FOOTNOTE) {
        node.flags = 0x02;
        node.value &= 0xFFFF;
        line->SetFlag(LF_NOTEMARK2, 1);
    } else if (node.flags == NOTE_ENDNOTE) {
        node.flags = 0x08;
        line->SetFlag(LF_NOTEMARK8, 1);
    }
}

}  // namespace

TLFrame* TLClipData::RemapText(CTalDoc* doc, TLLineList* lines, TLFrame* cursor) {
    if (!doc || !doc->m_pTextAttArray || !doc->m_pFontArray || !doc->m_pParaAttArray ||
        !doc->m_pStyleAttArray || !doc->m_pBulletArray)
        return nullptr;
    const BOOL tables = m_pParaAtts && m_pTextAtts && m_pStyles && m_pFonts;
    if (m_nCopyMode != CLIP_MODE_MOVE && !tables) return nullptr;
    if (!lines) return cursor;

    TextRemap remap{this, doc, tables && m_nSourceDoc != doc->m_nSerialNo, {}, {}, {}, {}, {}};
    TLLine* firstLine = lines->GetFirst();
    TLPage* page = firstLine ? firstLine->GetPage() : nullptr;
    for (TLLine* line = firstLine; line; line = lines->GetNext(line)) {
        if (remap.translate) {
            line->m_nParaAtt = remap.ParaAtt(line->m_nParaAtt);
            SetLineBulletRef(line, remap.Bullet(LineBulletRef(line)));
            line->m_nStyleId = remap.Style(line->m_nStyleId);
        }
        if (m_nCopyMode == CLIP_MODE_MOVE && line->m_nY != -1 && !line->GetFlag(LF_DIRTY) &&
            !line->GetCopyFlags())
            continue;
        TLCharNodeArray* nodes = line->m_pNodes;
        BOOL notesChanged = FALSE;
        for (INT_PTR i = 0; nodes && i < nodes->GetSize();) {
            TLCharNode& node = nodes->ElementAt(i);
            if (remap.translate) node.attr = remap.TextAtt(node.attr);
            if (node.IsFrameAnchor()) {
                TLFrame* frame = cursor;
                if (!frame) {
                    // The anchored frame is missing: a space holds the anchor's place.
                    node = TLCharNode{NODE_CHAR, 0, node.attr, CODE_SPACE};
                    line->SetFlag(LF_DIRTY, 1);
                    ++i;
                    continue;
                }
                cursor = frame->m_pOwnerList ? frame->m_pOwnerList->GetNext(frame) : nullptr;
                if (m_nCopyMode != CLIP_MODE_MOVE) {
                    frame->m_nId = ++doc->m_nLastFrameId;
                    node.value = frame->m_nId;
                }
                frame->SetPage(page, SETPAGE_CELLS | SETPAGE_CHILDREN);
                const int mainText = m_bMainText;
                m_bMainText = 0;
                cursor = RemapFrameContent(doc, frame, cursor);
                m_bMainText = mainText;
            } else if (node.kind == NODE_MARKER) {
                if (!remap.Bookmark(node)) {
                    nodes->RemoveAt(i);
                    line->SetFlag(LF_DIRTY, 1);
                    continue;
                }
            } else if (node.kind == NODE_NOTE && !m_bMainText) {
                MakeNoteMark(line, node);
                notesChanged = TRUE;
            }
            ++i;
        }
        if (notesChanged) UpdateNoteFlags(line);
    }
    if (remap.translate) doc->m_pStyleAttArray->ResolveFontIndices(doc->m_pFontArray.get());
    return cursor;
}

// A group's members, a text frame's lines or a table's cells.
TLFrame* TLClipData::RemapFrameContent(CTalDoc* doc, TLFrame* frame, TLFrame* cursor) {
    if (frame->m_nKind == FRAME_GROUP) return RemapFrameList(doc, frame->GetChildList(), cursor);
    if (IsTextFrameKind(frame)) return RemapText(doc, frame->GetLineList(), cursor);
    if (frame->m_nKind == FRAME_TABLE) {
        RenamePastedTable(this, doc, frame);
        return RemapTableCells(doc, frame, cursor);
    }
    return cursor;
}

TLFrame* TLClipData::RemapFrameList(CTalDoc* doc, TLFrameList* frames, TLFrame* cursor) {
    if (!doc || !frames) return cursor;
    for (TLFrame* frame = frames->GetFirst(); frame; frame = frames->GetNext(frame)) {
        if (m_nCopyMode != CLIP_MODE_MOVE) frame->m_nId = ++doc->m_nLastFrameId;
        cursor = RemapFrameContent(doc, frame, cursor);
    }
    return cursor;
}
