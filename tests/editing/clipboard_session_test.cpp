// A writer copies styled text with a footnote from one document into a new one: the text, its
// paragraph style, its face and the note's text arrive, and the desktop's clipboard holds the
// text. The paste splices the clip's lines in as the view's paste does for body text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/scoped_host.h"
#include "common/text_doc.h"
#include "common/undo_property.h"
#include "model/context/clip_data.h"
#include "model/document/frame_list.h"
#include "model/document/line_list.h"
#include "model/document/note_lookup.h"
#include "model/format/font_array.h"
#include "model/format/style_att_array.h"
#include "model/format/text_att.h"
#include "model/format/text_att_array.h"
#include "platform/win/clipboard.h"
#include "platform/win/global_memory.h"

namespace {

const char16_t kStyleName[] = u"인용 단락";
const char16_t kFaceName[] = u"Paste Test Serif";

std::string FlowText(CTalDoc& doc) {
    std::string s;
    for (TLLine* l = doc.GetFirstTextLine(); l; l = l->NextInFlow()) s += LineText(l);
    return s;
}

void Type(CTalDoc& doc, const char* text) {
    doc.m_pTalOp->DoInsertString(text, int(strlen(text)), TRUE);
}

// The clip's lines and notes spliced in at the caret of body text, as the view's paste does.
void PasteIntoBody(CTalDoc& doc, const TLClipData* clip) {
    TLCaret* caret = doc.m_pCaret.get();
    TLLine* line = caret->m_pLine;
    const int index = caret->m_nIndex;
    TLClipData copy;
    ASSERT_TRUE(copy.CopyFrom(clip));
    copy.m_nCopyMode = CLIP_MODE_COPY;
    copy.m_bMainText = 1;
    TLFrame* cursor = copy.m_pAnchoredFrames ? copy.m_pAnchoredFrames->GetFirst() : nullptr;
    cursor = copy.RemapText(&doc, copy.m_pLines, cursor);
    copy.m_bMainText = 0;
    cursor = copy.RemapText(&doc, copy.m_pFootnoteLines, cursor);
    copy.RemapText(&doc, copy.m_pEndnoteLines, cursor);
    const DWORD firstNote = TLTalOp::RenumberPastedFootnotes(line, index, copy.m_pFootnoteLines);
    TLLine* first = copy.m_pLines->GetFirst();
    TLLine* last = copy.m_pLines->GetLast();
    for (TLLine* l = first; l; l = copy.m_pLines->GetNext(l)) {
        l->m_nNoteNumber = line->m_nNoteNumber;
        l->SetFlag(LF_DIRTY, 1);
    }
    line->m_pOwner->InsertListAt(line, index, copy.m_pLines);
    TLTalOp::SpreadParaAttAfterPaste(&copy, first, last);
    if (firstNote)
        TLTalOp::RenumberFootnotesFrom(first, nullptr, 0, int(firstNote & 0xFFFF), int(firstNote >> 16));
    copy.ReleaseAttributeTables();
    undoprop::LayOutWhole(&doc);
}

}  // namespace

TEST(ClipboardSession, StyledTextWithAFootnoteArrivesInANewDocument) {
    ScopedHost host(640, 480);
    CTalDoc source;
    ASSERT_TRUE(source.OnNewDocument());
    TLCaret* caret = source.m_pCaret.get();
    TLLine* line = source.GetFirstTextLine();
    caret->SetPosition(line, 0, CARET_SHOWN, TRUE, FALSE);
    Type(source, "\xB0\xA1 quoted words\n");

    // The paragraph takes a style of its own, the word "quoted" a face of its own.
    TLStyleAtt style;
    style.m_strName = kStyleName;
    const WORD styleId = source.m_pStyleAttArray->AddStyle(&style, FALSE);
    ASSERT_NE(styleId, 0);
    line = source.GetFirstTextLine();
    line->m_nStyleId = styleId;
    TLFontEntry face = source.m_pFontArray->GetAt(0);
    std::memset(face.m_logFont.lfFaceName, 0, sizeof face.m_logFont.lfFaceName);
    std::memcpy(face.m_logFont.lfFaceName, kFaceName, sizeof kFaceName);
    const WORD faceIndex = source.m_pFontArray->FindOrAdd(&face);
    caret->SetAnchor(line, 2);
    caret->SetPosition(line, 8, CARET_SELECTION, FALSE, FALSE);
    TLTextAttChange change{};
    change.m_att.m_wHanFace = change.m_att.m_wLatFace = faceIndex;
    change.m_dwMask = TAM_HANFACE | TAM_LATFACE;
    source.m_pTalOp->ApplyCharAtt(&change, FALSE, 0);

    // A footnote after "words", with its text.
    line = source.GetFirstTextLine();
    caret->SetAnchor(nullptr, 0);
    caret->SetPosition(line, 14, CARET_SHOWN, FALSE, FALSE);
    ASSERT_NE(source.m_pTalOp->InsertFootnote(), 0);
    Type(source, "a note");
    undoprop::LayOutWhole(&source);

    // Copy the paragraph.
    line = source.GetFirstTextLine();
    caret->SetAnchor(line, 0);
    caret->SetPosition(line, WORD(line->GetCharCount()), CARET_SELECTION, FALSE, FALSE);
    TLClipData clip;
    ASSERT_EQ(clip.CopySelection(caret), 1);
    ASSERT_TRUE(clip.m_pFootnoteLines);
    EXPECT_EQ(clip.m_pFootnoteLines->GetFirst()->m_nNoteNumber, 1);

    // The desktop gets the text as code page bytes and as UTF-16.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(CF_TEXT, clip.MakePlainText());
    CloseClipboard();
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE ansi = GetClipboardData(CF_TEXT);
    HANDLE wide = GetClipboardData(CF_UNICODETEXT);
    ASSERT_TRUE(ansi && wide);
    EXPECT_STREQ(static_cast<const char*>(LocalLock(ansi)), "\xB0\xA1 quoted words\r\n");
    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(LocalLock(wide))), u"가 quoted words\r\n");
    LocalUnlock(ansi);
    LocalUnlock(wide);
    CloseClipboard();

    // Paste into a new document.
    CTalDoc target;
    ASSERT_TRUE(target.OnNewDocument());
    ASSERT_NE(target.m_nSerialNo, source.m_nSerialNo);
    ASSERT_FALSE(target.m_pStyleAttArray->FindByName(kStyleName));
    target.m_pCaret->SetPosition(target.GetFirstTextLine(), 0, CARET_SHOWN, TRUE, FALSE);
    PasteIntoBody(target, &clip);

    EXPECT_EQ(FlowText(target).substr(0, FlowText(source).size()), FlowText(source));
    TLLine* pasted = target.GetFirstTextLine();
    const TLStyleAtt* arrived = target.m_pStyleAttArray->FindById(pasted->m_nStyleId);
    ASSERT_TRUE(arrived);
    EXPECT_EQ(arrived->m_strName, CString(kStyleName));
    const TLTextAtt& quoted = target.m_pTextAttArray->GetAtOrDefault(pasted->GetNodeAt(3)->attr);
    EXPECT_EQ(CString(target.GetFontFaceName(quoted.m_wLatFace)), CString(kFaceName));
    EXPECT_EQ(target.GetFootnoteCount(), 1);
    TLLine* note = FindNoteLine(&target, NOTE_KIND_FOOTNOTE, 1);
    ASSERT_TRUE(note);
    EXPECT_NE(LineText(note).find("a note"), std::string::npos) << LineText(note);
}
