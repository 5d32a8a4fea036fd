// A body page whose text measures predictably: double-byte characters are square (width = size),
// every single-byte character of the default attribute is 100 twips wide and spaces are half the
// double-byte size. Lines are built from UTF-16 text; the composer's steps are run on a typesetter
// state directly.
#pragma once

#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/fixed_font_widths.h"
#include "common/text_doc.h"
#include "layout/typeset_state.h"
#include "layout/typesetter.h"
#include "model/document/font_cache.h"
#include "model/document/page.h"
#include "model/format/para_att.h"
#include "model/format/para_att_array.h"
#include "model/format/text_att.h"
#include "model/format/text_att_array.h"
#include "model/settings/page_form.h"
#include "model/settings/paper_size.h"
#include "model/settings/text_convert.h"
#include "platform/afx/gdi_object.h"
#include "platform/win/codepage.h"
#include "platform/win/utf.h"

struct ComposerDoc : TextDoc {
    static constexpr int kLatinWidth = 100;
    static constexpr int kHanWidth = 200;

    FixedFontWidths widths;
    TLPage* page;
    TLFrame* body;
    std::unique_ptr<TETypesetter> ts;

    ComposerDoc() {
        // A new document takes the settings' typesetting options; each test sets those it is about.
        doc.m_dwFlags = 0;
        page = AddPage();
        body = AddBody(page, {"x"});
        body->m_rect = {0, 0, 20000, 30000};
        FixLatinWidths(doc.m_pTextAttArray->GetAtOrDefault(0));
    }

    // The font the measuring takes for the attribute's single-byte characters gets fixed widths.
    void FixLatinWidths(const TLTextAtt& att) {
        CFont* font = g_FontCache.GetFont(&doc, att.m_wLatFace, std::max<WORD>(att.m_wLatSize, 20),
                                          att.m_wStyle, att.m_byLatRatio, 0);
        LOGFONTW lf;
        if (font && font->GetLogFont(&lf)) widths.Fix(lf, kLatinWidth);
    }

    // The nodes of text (CP949 codes, attribute 0) replace the line's.
    static void SetNodes(TLLine* line, const char16_t* text) {
        const std::string bytes = WideToCp949(text);
        std::basic_string<WORD> codes(bytes.size() + 1, 0);
        const int n = MultiByteToKSText(codes.data(), bytes.c_str());
        TLCharNodeArray* nodes = line->EnsureNodes();
        nodes->RemoveAll();
        for (int i = 0; i < n; ++i) nodes->Add(TLCharNode{NODE_CHAR, 0, 0, codes[size_t(i)]});
    }

    // The body's lines become these texts, without word protection; the last one ends its paragraph
    // unless told otherwise.
    TLLine* SetLines(const std::vector<const char16_t*>& texts, bool lastEndsParagraph = true) {
        TLLineList* list = body->GetLineList();
        while (TLLine* l = list->GetFirst()) list->DeleteLine(l);
        TLLine* last = nullptr;
        for (const char16_t* text : texts) {
            last = new TLLine;
            SetNodes(last, text);
            list->AddTail(last);
        }
        if (TLLine* first = list->GetFirst()) first->m_byFlags[0] |= LINE_PARA_START;
        if (last && lastEndsParagraph) last->m_byFlags[0] |= LINE_PARA_END;
        // Words are broken where they overflow unless a test protects them.
        TLParaAtt plain;
        TLParaAtt::SetDefault(&plain);
        plain.m_byParaFlags &= BYTE(~(PA_ENGPROTECT | PA_HANPROTECT));
        UseParaAtt(plain);
        return last;
    }

    void UseParaAtt(const TLParaAtt& att) {
        const WORD index = doc.m_pParaAttArray->FindOrAdd(&att);
        for (TLLine* l = body->GetFirstLine(); l; l = body->GetLineList()->GetNext(l)) l->m_nParaAtt = index;
    }

    // A fresh state set up for the line, measured and given the width as its one segment.
    TETypesetter& Prepare(TLLine* line, int width) {
        ts = std::make_unique<TETypesetter>();
        if (!ts->Setup(&doc, page, body, line)) ADD_FAILURE() << "setup";
        ts->m_nStartX = 0;
        ts->m_nWidth = width;
        ts->m_nTop = 0;
        if (!ts->MeasureNodes(0)) ADD_FAILURE() << "measure";
        RECT box;
        ts->GetLineRectInFrame(&box);
        ts->FindLineSegments(&box, 0);
        ts->m_nSegmentIndex = 0;
        return *ts;
    }

    // Composes the last body line in width twips without pulling; where the line broke.
    int Break(int width) {
        TLLine* line = body->GetLineList()->GetLast();
        TETypesetter& state = Prepare(line, width);
        if (state.ComposeLine(0) != TE_DONE) ADD_FAILURE() << "compose";
        return state.m_nBreakIndex;
    }

    int X(int index) const { return int(ts->m_XPos[index]); }

    // The texts of the body's lines, as UTF-8 for messages.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (TLLine* l = body->GetFirstLine(); l; l = l->NextInFlow()) {
            std::string bytes;
            for (int i = 0; i < l->GetCharCount(); ++i) {
                const WORD code = l->GetNodeAt(i)->GetCode();
                if (code >= 256) bytes += char(code >> 8);
                bytes += char(code);
            }
            texts.push_back(Utf16ToUtf8(Cp949ToWide(bytes)));
        }
        return texts;
    }
};
