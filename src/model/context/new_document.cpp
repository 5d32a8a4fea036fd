// What a new document looks like: the settings' page numbering, paper, column layouts, attributes,
// faces and option flags, the body frames of its first page with an empty line, the caret there, and
// the work area of its operation context.
#include <algorithm>

#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/char_node.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/format/font_array.h"
#include "model/format/installed_fonts.h"
#include "model/format/para_att.h"
#include "model/format/para_att_array.h"
#include "model/format/text_att.h"
#include "model/format/text_att_array.h"
#include "model/settings/app_env.h"
#include "model/settings/column_block.h"
#include "model/settings/pagination.h"
#include "model/settings/paper_size.h"

namespace {

// 1 mm in twips, rounded: the margin around the pages in the work area.
const int kMmTwips = 57;

void GiveDefaultPaper(TLPage* page) {
    if (g_AppEnv.m_pPaper) page->m_pPaper->CopyFrom(*g_AppEnv.m_pPaper);
}

// The font-table index of an installed face named by the settings (the default face when that one
// is not installed).
WORD FaceIndex(TLFontArray* fonts, const CString& name) {
    return fonts->FindOrAddFace(FindFaceOrDefault(name));
}

DWORD FlagIf(BYTE setting, DWORD flag) {
    return setting ? flag : 0;
}

}  // namespace

void CTalDoc::ApplyNewDocumentDefaults() {
    TLPage* body = m_pBodyPages ? m_pBodyPages->GetPage(1) : nullptr;
    TLPage* master = m_pMasterPages ? m_pMasterPages->GetPage(1) : nullptr;
    if (!body || !master) return;

    if (g_AppEnv.m_pPagination) m_pPagination->CopyFrom(*g_AppEnv.m_pPagination);
    const int columnKind = m_pPagination->m_byStartSide == 1 ? 1 : 0;
    GiveDefaultPaper(body);
    body->m_pColumn->LoadDefault(columnKind);

    // Odd and even pages of a double-sided document have master pages of their own, with the two
    // page-side layouts.
    TLPage* second = nullptr;
    GiveDefaultPaper(master);
    if (m_pPagination->m_byDoubleSided) {
        second = new TLPage(m_pMasterPages.get());
        m_pMasterPages->InsertAfter(1, second);
        m_pMasterPages->ClearMasterRefs();
        GiveDefaultPaper(second);
        master->m_pColumn->LoadDefault(columnKind);
        second->m_pColumn->LoadDefault(columnKind == 1 ? 0 : 1);
    } else {
        master->m_pColumn->LoadDefault(0);
    }

    TLTextAtt* textAtt = GetDefaultTextAtt();
    if (g_AppEnv.m_pTextAtt) *textAtt = *g_AppEnv.m_pTextAtt;
    if (g_AppEnv.m_pParaAtt) *GetDefaultParaAtt() = *g_AppEnv.m_pParaAtt;
    if (!g_AppEnv.m_strHanFace.IsEmpty())
        textAtt->m_wHanFace = FaceIndex(m_pFontArray.get(), g_AppEnv.m_strHanFace);
    if (!g_AppEnv.m_strLatFace.IsEmpty())
        textAtt->m_wLatFace = FaceIndex(m_pFontArray.get(), g_AppEnv.m_strLatFace);

    m_dwFlags &= ~DWORD(DOC_LINE_BREAK_RULES | DOC_KEEP_MARKS | DOC_HANGING_PUNCT | DOC_MEASURE_SPACES);
    m_dwFlags |= FlagIf(g_AppEnv.GetByte(ENV_LINE_BREAK_RULES), DOC_LINE_BREAK_RULES) |
                 FlagIf(g_AppEnv.GetByte(ENV_WIDOW_ORPHAN), DOC_KEEP_MARKS) |
                 FlagIf(g_AppEnv.GetByte(ENV_HANGING), DOC_HANGING_PUNCT) |
                 FlagIf(g_AppEnv.GetByte(ENV_DOC_FLAG_1000000), DOC_MEASURE_SPACES);

    EnsurePageBodyFrames(body);
    TLFrame* first = body->GetFirstBodyFrame();
    if (IsTextFrameKind(first)) {
        CreateEmptyLineList(first);
        m_pTalOp->m_nCurPage = 1;
        m_pCaret->SetToFrameStart(first, FALSE);
        // A new document is written in: its views start in text editing.
        m_pTalOp->m_nMode = MODE_TEXT;
    }
    EnsurePageBodyFrames(master);
    if (second) EnsurePageBodyFrames(second);

    // Adding the master page laid the context's pages out over the master pages.
    m_pTalOp->LayoutPageOrigins(m_pBodyPages.get(), 1);
    m_pTalOp->m_szWork.cx = body->m_pPaper->m_nWidth + 2 * kMmTwips;
    m_pTalOp->m_szWork.cy = body->m_pPaper->m_nHeight + 2 * kMmTwips;
}

void CTalDoc::EnsurePageBodyFrames(TLPage* page) {
    if (!page || page->GetFirstBodyFrame()) return;
    page->BuildColumnFrames();
    TLFrameList* frames = page->m_pBodyFrames;
    for (TLFrame* frame = frames->GetFirst(); frame; frame = frames->GetNext(frame))
        frame->m_nId = ++m_nLastFrameId;
}

void CTalDoc::CreateEmptyLineList(TLFrame* frame, BOOL bBreak) {
    if (!IsTextFrameKind(frame)) return;
    TLLineList* lines = frame->GetLineList();
    if (!lines) {
        lines = new TLLineList;
        frame->SetLineList(lines);
    }
    TLLine* line = lines->GetFirst();
    if (!line) {
        line = new TLLine;
        lines->AddTail(line);
    }
    if (line->m_pNodes) return;

    const TLTextAtt* textAtt = GetDefaultTextAtt();
    const BYTE flags = bBreak && frame->m_nKind == FRAME_BODY ? BYTE(NODE_PAGE_BREAK) : BYTE(0);
    line->EnsureNodes()->Add(TLCharNode{NODE_CHAR, flags, m_pTextAttArray->FindOrAdd(textAtt), CODE_LINEEND});
    TLParaAtt para = *GetDefaultParaAtt();
    if (frame->m_nKind == FRAME_CELL) {
        // Text in table cells takes the settings' default cell alignment.
        const BYTE align = BYTE(g_AppEnv.GetTableDword(ENV_FIRST_PARA_ALIGN) & 0x0F);
        para.m_byParaFlags = BYTE((para.m_byParaFlags & 0xF0) | align);
    }
    line->m_nParaAtt = m_pParaAttArray->FindOrAdd(&para);
    line->SetFlag(LF_PARAPOS, 3);
    line->SetFlag(LF_DIRTY, 1);
    line->m_nAscent = std::max(textAtt->m_wHanSize, textAtt->m_wLatSize);
}
