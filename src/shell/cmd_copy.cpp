// Copy and Cut: the selected text or frames become the internal clip, and the system clipboard
// offers the private format with the clip's plain text or, for frames, a picture.
#include <memory>

#include "model/context/bookmark.h"
#include "model/context/caret.h"
#include "model/context/clip_data.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "platform/afx/cmd_ui.h"
#include "platform/afx/wait_cursor.h"
#include "platform/afx/win_app.h"
#include "platform/win/clipboard.h"
#include "shell/clipboard_owner.h"
#include "shell/cmd_rules.h"
#include "shell/neutral_view.h"
#include "shell/tal_view.h"
#include "tables/table_op.h"

namespace {

// Frame flags: the second anchoring field (bits 10-11) and the value it holds for a frame that
// replaced another one in the text.
const DWORD kSecondAnchoringMask = 0xC00;
const DWORD kSecondAnchoringSwapped = 0x800;

// The selected frames as a frame clip (kind 1), their anchored frames and bookmarks in the clip's
// own lists; nullptr when nothing could be cloned.
TLClipData* CopyFrames(CTalDoc* doc, TLSelectionSet* sel) {
    auto clip = std::make_unique<TLClipData>();
    clip->m_nKind = CLIP_FRAMES;
    clip->m_pAnchoredFrames = new TLFrameList;
    clip->m_pBookmarks = new TLBkMkArray;
    clip->m_pFrames = new TLFrameList;
    sel->CloneFramesInto(doc, clip->m_pFrames, clip.get());
    if (clip->m_pFrames->GetCount() == 0) return nullptr;
    if (clip->m_pFrames->GetCount() == 1) {
        // One frame out of the text stands on its own: no longer anchored, nor standing in for another.
        TLFrame* frame = clip->m_pFrames->GetFirst();
        frame->m_dwFlags &= ~DWORD(FRAME_ANCHORING_MASK);
        if ((frame->m_dwFlags & kSecondAnchoringMask) == kSecondAnchoringSwapped) {
            frame->m_dwFlags &= ~kSecondAnchoringMask;
            frame->m_dwSpare2 = 0;
        }
    }
    clip->m_pFrames->SetPage(nullptr, nullptr, SETPAGE_CELLS | SETPAGE_CHILDREN);
    if (!clip->m_pFrames->HasFrameOfKind(FRAMECLASS_TEXT)) {
        delete clip->m_pAnchoredFrames;
        clip->m_pAnchoredFrames = nullptr;
        delete clip->m_pBookmarks;
        clip->m_pBookmarks = nullptr;
    } else {
        if (clip->m_pAnchoredFrames->GetCount() == 0) {
            delete clip->m_pAnchoredFrames;
            clip->m_pAnchoredFrames = nullptr;
        } else {
            clip->m_pAnchoredFrames->SetPage(nullptr, nullptr, SETPAGE_CELLS | SETPAGE_CHILDREN);
        }
        if (clip->m_pBookmarks->GetSize() == 0) {
            delete clip->m_pBookmarks;
            clip->m_pBookmarks = nullptr;
        }
        clip->CopyAttributeTables(doc);
    }
    TLFrame* first = sel->GetFirstFrame();
    clip->m_nSourcePage = first && first->m_pPage ? first->m_pPage->GetPageNumber() : 0;
    clip->m_nSourceDoc = doc->m_nSerialNo;
    return clip.release();
}

// The selected cell block as a table frame of its own, with the frames anchored in its texts.
TLClipData* CopyCellBlock(CTalDoc* doc, TLTableOP* tables) {
    auto clip = std::make_unique<TLClipData>();
    clip->m_nKind = CLIP_CELLS;
    clip->m_pAnchoredFrames = new TLFrameList;
    clip->m_pFrames = new TLFrameList;
    if (!tables || !tables->CopyBlockToFrame(doc, clip->m_pFrames, clip.get())) return nullptr;
    clip->m_pFrames->SetPage(nullptr, nullptr, SETPAGE_CELLS | SETPAGE_CHILDREN);
    if (clip->m_pAnchoredFrames->GetCount() == 0) {
        delete clip->m_pAnchoredFrames;
        clip->m_pAnchoredFrames = nullptr;
    } else {
        clip->m_pAnchoredFrames->SetPage(nullptr, nullptr, SETPAGE_CELLS | SETPAGE_CHILDREN);
    }
    clip->CopyAttributeTables(doc);
    TLPage* page = tables->GetCurrentPage();
    clip->m_nSourcePage = page ? page->GetPageNumber() : 0;
    clip->m_nSourceDoc = doc->m_nSerialNo;
    return clip.release();
}

// The system clipboard offers the new clip; FALSE when it could not be opened.
BOOL OfferOnClipboard(const TLClipData& clip, HWND hOwner) {
    if (!::OpenClipboard(hOwner)) return FALSE;
    // Emptying makes the owner drop the clip copied before.
    ::EmptyClipboard();
    if (g_cfTalData) ::SetClipboardData(g_cfTalData, nullptr);
    if (clip.m_nKind == CLIP_TEXT || clip.m_nKind == CLIP_COLUMN_TEXT) {
        RenderClipText(clip, CF_TEXT);
        RenderClipText(clip, CF_UNICODETEXT);
    } else {
        ::SetClipboardData(CF_BITMAP, nullptr);
        ::SetClipboardData(CF_DIB, nullptr);
    }
    ::CloseClipboard();
    return TRUE;
}

}  // namespace

BOOL CTalView::CanCopy() const {
    TLTalOp* op = m_pTalOp.get();
    if (!op) return FALSE;
    if (HasCellBlock(op) || (op->m_pSelection && op->m_pSelection->GetFirst())) return TRUE;
    return op->m_pCaret && op->m_pCaret->m_nState == CARET_SELECTION && op->m_pCaret->HasSelection();
}

void CTalView::OnEditCopy() {
    TLTalOp* op = m_pTalOp.get();
    CTalDoc* doc = GetDocument();
    if (!op || !doc) return;
    TLCaret* caret = op->m_pCaret;
    if (caret && !caret->AreFieldMarksBalanced()) return;
    CWaitCursor wait;
    // Cloning reads positions through the document's own context.
    SetNeutralView(doc->m_pTalOp.get());

    TLClipData* clip = nullptr;
    TLSelectionSet* sel = op->m_pSelection;
    if (HasCellBlock(op)) {
        clip = CopyCellBlock(doc, op->SetActive());
    } else if (sel && sel->GetFirst()) {
        clip = CopyFrames(doc, sel);
    } else if (caret && caret->m_nState == CARET_SELECTION) {
        clip = new TLClipData;
        if (!clip->CopySelection(caret)) {
            delete clip;
            clip = nullptr;
        }
    }
    if (!clip) return;

    CWnd* main = AfxGetMainWnd();
    HWND hOwner = main ? main->GetSafeHwnd() : nullptr;
    // The owner must hear of the emptying that follows to drop the clip copied before.
    SubclassClipboardOwner(hOwner);
    if (!OfferOnClipboard(*clip, hOwner)) {
        // Nobody empties the clipboard for us: the clip copied before goes here.
        delete g_pInternalClip;
    }
    clip->m_bOffered = TRUE;
    g_pInternalClip = clip;
}

void CTalView::OnEditCut() {
    TLCaret* caret = GetCaret();
    if (caret && !caret->AreFieldMarksBalanced()) return;
    OnEditCopy();
    OnEditClear();
}

void CTalView::OnUpdateEditCopy(CCmdUI* pCmdUI) {
    if (IsUpdateGuarded(this)) return;
    pCmdUI->Enable(CanCopy());
}

void CTalView::OnUpdateEditCut(CCmdUI* pCmdUI) {
    // Emptying the cells of a block is the table keys' work, which does not exist yet.
    if (IsReadOnly(GetDocument()) || HasCellBlock(m_pTalOp.get())) {
        pCmdUI->Enable(FALSE);
        return;
    }
    OnUpdateEditCopy(pCmdUI);
}
