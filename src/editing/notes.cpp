#include "model/note_lookup.h"

#include "model/document.h"
#include "model/frame.h"
#include "model/line.h"
#include "model/page.h"
#include "model/page_array.h"

TLLine* FindNoteLine(CTalDoc* doc, BYTE kind, WORD number) {
    if (!doc || kind != NOTE_KIND_FOOTNOTE) return nullptr;
    TLFrame* area = nullptr;
    for (int n = 1; n <= doc->m_pBodyPages->GetCount() && !area; ++n) {
        area = doc->m_pBodyPages->GetPage(n)->GetFirstNoteFrame();
    }
    if (!area) return nullptr;
    for (TLLine* line = area->GetFirstLine(); line; line = line->NextInFlow()) {
        if (line->m_nNoteNumber == number) return line;
    }
    return nullptr;
}

TLLine* TLLine::GetPrevNoteLine(TLLine* line) {
    if (!line || line->m_nNoteNumber == 0) return line;
    for (TLLine* prev = line->PrevInFlow(); prev && prev->m_nNoteNumber == line->m_nNoteNumber;
         prev = prev->PrevInFlow()) {
        line = prev;
    }
    return line;
}
