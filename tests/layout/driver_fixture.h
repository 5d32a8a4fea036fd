// A line in a body frame with the typesetter state filled as the composer leaves it: one node per
// character with the given advances laid out from x 0, so that the commit steps can be run alone.
#pragma once

#include <string>
#include <vector>

#include "common/text_doc.h"
#include "layout/typeset_state.h"
#include "model/format/para_att.h"

// The state points into this object, at its document and at para, so a DriverLine must be used in
// place and not copied. The text has to be single-byte, because node i is matched with text[i].
struct DriverLine : TextDoc {
    DriverLine(const char* text, const std::vector<int>& advances, int align, int width, int height = 200) {
        page = AddPage();
        body = AddBody(page, {text});
        body->m_rect = {1000, 2000, 1000 + width, 20000};
        line = body->GetFirstLine();
        TLParaAtt::SetDefault(&para);
        para.m_byParaFlags = BYTE(align);
        if (line->IsParaEnd()) line->SetFlag(LF_PARAPOS, 2);

        st.m_pDoc = &doc;
        st.m_pCaret = doc.m_pCaret.get();
        st.m_pPage = page;
        st.m_pFrame = body;
        st.m_pLine = line;
        st.m_pLineList = line->m_pOwner;
        st.m_pNodes = line->m_pNodes;
        st.m_pTextAtts = doc.m_pTextAttArray.get();
        st.m_pParaAtt = &para;
        st.m_rcFrame = body->m_rect;
        st.m_nWidth = width;
        const int n = line->GetCharCount();
        // Each array has one entry more than there are nodes; in m_XPos it holds the end of the
        // line.
        st.m_Advances.SetSize(n + 1);
        st.m_Spacings.SetSize(n + 1);
        st.m_Heights.SetSize(n + 1);
        st.m_XPos.SetSize(n + 1);
        int x = 0;
        for (int i = 0; i < n; ++i) {
            // Nodes without a given advance get 0. A space of no width isn't listed as a space
            // below.
            const int advance = i < int(advances.size()) ? advances[size_t(i)] : 0;
            st.m_XPos[i] = DWORD(x);
            st.m_Advances[i] = DWORD(advance);
            st.m_Heights[i] = DWORD(height);
            if (text[i] == ' ' && advance) st.m_SpaceIndices.Add(WORD(i));
            x += advance;
        }
        st.m_XPos[n] = DWORD(x);
        // One segment covers the whole frame. Its start is a page coordinate (1000), whereas
        // m_XPos counts from 0 at the frame's left edge.
        st.m_SegStart[0] = body->m_rect.left;
        st.m_SegWidth[0] = width;
        st.m_nSegmentCount = 1;
    }

    // Returns one number more than there are nodes, the last being the line's end.
    std::vector<int> X() const {
        std::vector<int> out;
        for (INT_PTR i = 0; i < st.m_XPos.GetSize(); ++i) out.push_back(int(st.m_XPos[i]));
        return out;
    }

    TLPage* page;
    TLFrame* body;
    TLLine* line;
    TLParaAtt para;
    TETypesetter st;
};
