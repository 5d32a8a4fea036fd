// Documents for the header and footer tests: pages of the default paper with their column frames.
#pragma once

#include "common/edit_doc.h"
#include "model/document/header_footer.h"
#include "model/settings/column_block.h"
#include "model/settings/paper_size.h"

struct AreaDoc : EditDoc {
    explicit AreaDoc(int count) {
        for (int n = 0; n < count; ++n) {
            TLPage* page = AddPage();
            doc.EnsurePageBodyFrames(page);
            page->GetFirstBodyFrame()->SetLineList(MakeLines({"body\n"}));
        }
    }
    TLPage* Page(int n) const { return doc.m_pBodyPages->GetPage(n); }
    // The frame's lines replaced by paragraphs of the texts, in the attributes of its first line.
    static void SetText(TLFrame* frame, std::initializer_list<const char*> texts) {
        const TLLine* model = frame->GetFirstLine();
        const WORD para = model->m_nParaAtt, style = model->m_nStyleId, att = model->GetNodeAt(0)->attr;
        TLLineList* lines = MakeLines(texts);
        for (TLLine* line = lines->GetFirst(); line; line = lines->GetNext(line)) {
            line->m_nParaAtt = para;
            line->m_nStyleId = style;
            for (int i = 0; i < line->GetCharCount(); ++i) line->GetNodeAt(i)->attr = att;
            line->SetFlag(LF_DIRTY, 1);
            line->m_nY = -1;
        }
        frame->SetLineList(lines);
    }
    static int Height(const TLFrame* frame) { return frame->m_rect.bottom - frame->m_rect.top; }
};
