// A document's whole way through its file: File New through the template, three pages of Hangul
// text with a frame anchored in it and a table, Save with the name the save dialog gives, close, and
// open the file again through the template.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/scoped_host.h"
#include "common/scratch_dir.h"
#include "common/table_frame.h"
#include "common/text_doc.h"
#include "files/doc_template.h"
#include "model/settings/app_env.h"
#include "platform/afx/frame_wnd.h"
#include "platform/afx/view.h"
#include "platform/afx/win_app.h"
#include "platform/win/codepage.h"
#include "platform/win/file_dialog.h"
#include "platform/win/msgbox.h"
#include "platform/win/scoped_override.h"

namespace {

// The template creates the view from its runtime class, so it must be dynamically creatable, and
// it needs an OnDraw because CView leaves that pure virtual. The test checks no drawing, so the
// body is empty.
class RoundTripView : public CView {
    DECLARE_DYNCREATE(RoundTripView)
  public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(RoundTripView, CView)

class RoundTripFrame : public CFrameWnd {
    DECLARE_DYNCREATE(RoundTripFrame)
};
IMPLEMENT_DYNCREATE(RoundTripFrame, CFrameWnd)

// One line of KS codes: a CP949 lead byte and its trail byte make one node.
TLLine* HangulLine(const std::u16string& text, bool paraEnd) {
    // At two bytes per character at most, 512 bytes hold 256 characters. A longer text could fail
    // to convert, giving n = 0 and a line without nodes.
    char bytes[512];
    const int n = WideCharToMultiByte(949, 0, text.c_str(), int(text.size()), bytes, int(sizeof bytes),
                                      nullptr, nullptr);
    TLLine* line = new TLLine;
    TLCharNodeArray* nodes = line->EnsureNodes();
    for (int i = 0; i < n; ++i) {
        DWORD code = BYTE(bytes[i]);
        // A byte of 0x80 or above takes the next byte with it, and the inner ++i keeps that byte
        // from becoming a node of its own. 가 is B0 A1 and gives one node 0xB0A1, while a space
        // stays 0x20.
        if (code >= 0x80 && i + 1 < n) code = code << 8 | BYTE(bytes[++i]);
        nodes->Add(TLCharNode{NODE_CHAR, 0, 0, code});
    }
    line->m_byFlags[0] |= LINE_PARA_START;
    if (paraEnd) line->m_byFlags[0] |= LINE_PARA_END;
    return line;
}

// Collects values without their kinds, so an anchor node adds an entry too, which a comparison
// with plain text has to take out first.
std::vector<DWORD> DocRoundTripCodes(const TLLine* line) {
    std::vector<DWORD> codes;
    for (int i = 0; i < line->GetCharCount(); ++i) codes.push_back(line->GetNodeAt(i)->value);
    return codes;
}

// Used twice: to fill the pages, and after reopening to rebuild the expected codes.
const std::u16string kTexts[3] = {u"가나다라마바사", u"텔비나루 문서", u"한글 입력과 저장"};

}  // namespace

TEST(DocumentFile, NewDocumentSavedClosedAndOpenedAgain) {
    ScopedHost screen{640, 480};
    ScratchDir dir;
    MessageBoxRecorder boxes;
    FileDialogRecorder dialogs;
    ScopedOverride<BYTE> backup{g_AppEnv.m_byGeneral[ENV_BACKUP], BYTE(0)};
    CWinApp app{u"DocumentFileTest"};
    TLDocTemplate* tmpl = new TLDocTemplate(2, RUNTIME_CLASS(CTalDoc), RUNTIME_CLASS(RoundTripFrame),
                                            RUNTIME_CLASS(RoundTripView));
    app.AddDocTemplate(tmpl);

    CTalDoc* doc = tmpl->OpenDocumentFile(nullptr);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(std::u16string(doc->GetTitle()), u"텔비 워드 CE");
    DWORD lastId = 0;
    {
        TextPages pages(*doc);
        for (const std::u16string& text : kTexts) {
            TLPage* page = pages.AddPage();
            TLLineList* lines = new TLLineList;
            lines->AddTail(HangulLine(text, true));
            pages.AddFrame(page->m_pBodyFrames, new TLFrame(FRAME_BODY), lines);
        }
        TLLine* first = doc->m_pBodyPages->GetPage(1)->GetFirstLine();
        // Puts the anchor between the second and third characters, so the seven nodes of the first
        // line become eight.
        pages.AddAnchored(first, 2, {"xy\n"});
        TLPage* third = doc->m_pBodyPages->GetPage(3);
        TLFrame* table = MakeTableFrame(2, 3);
        third->AddObjectFrame(table);
        table->SetPage(third, SETPAGE_CELLS);
        // Read once all frames exist, as the reopened document must continue from this number.
        lastId = doc->m_nLastFrameId;
    }
    // Set by hand so that the IsModified check after the save shows that saving cleared it.
    doc->SetModifiedFlag(TRUE);

    const std::u16string path = dir.Name("원고.zod");
    // The answer has to be queued before the save, which asks for a name because the new document
    // has no path.
    dialogs.QueueAnswer(path);
    doc->OnFileSave();
    ASSERT_EQ(dialogs.Requests().size(), 1u);
    EXPECT_EQ(dialogs.Requests()[0].strFileName, u"텔비 워드 CE");
    EXPECT_EQ(std::u16string(doc->GetPathName()), path);
    EXPECT_FALSE(doc->IsModified());

    // File New again empties the one document; then the file opens into it.
    ASSERT_EQ(tmpl->OpenDocumentFile(nullptr), doc);
    // Shows that the three pages are gone from memory, so what is found later must come from the
    // file.
    EXPECT_EQ(doc->GetBodyPageCount(), 1);
    ASSERT_EQ(tmpl->OpenDocumentFile(path.c_str()), doc);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(std::u16string(doc->GetTitle()), u"텔비 워드 CE");
    EXPECT_EQ(std::u16string(doc->GetPathName()), path);
    EXPECT_FALSE(doc->IsModified());
    ASSERT_EQ(doc->GetBodyPageCount(), 3);
    for (int n = 0; n < 3; ++n) {
        // Pages count from 1, the texts from 0.
        TLLine* line = doc->m_pBodyPages->GetPage(n + 1)->GetFirstLine();
        ASSERT_NE(line, nullptr);
        std::unique_ptr<TLLine> written(HangulLine(kTexts[n], true));
        const std::vector<DWORD> expected = DocRoundTripCodes(written.get());
        std::vector<DWORD> codes = DocRoundTripCodes(line);
        if (n == 0) {
            // The anchor node of the frame stands at index 2.
            ASSERT_EQ(codes.size(), expected.size() + 1);
            EXPECT_EQ(line->GetNodeAt(2)->kind, NODE_ANCHOR);
            // With the anchor's value removed, the remaining seven codes must match the text.
            codes.erase(codes.begin() + 2);
        }
        EXPECT_EQ(codes, expected) << n;
    }
    // The anchor node's value is the key that leads to its frame.
    TLFrame* anchored =
        doc->FindAnchoredFrame(doc->m_pBodyPages->GetPage(1)->GetFirstLine()->GetNodeAt(2)->value);
    ASSERT_NE(anchored, nullptr);
    EXPECT_EQ(LineText(anchored->GetFirstLine()), "xy\n");
    TLFrame* table = nullptr;
    TLFrameList* objects = doc->m_pBodyPages->GetPage(3)->m_pObjectFrames;
    for (TLFrame* frame = objects->GetFirst(); frame; frame = objects->GetNext(frame))
        if (frame->m_nKind == FRAME_TABLE) table = frame;
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(TableOf(table)->m_nRows, 2);
    EXPECT_EQ(TableOf(table)->m_nCols, 3);
    // Indices start at 0, so (1, 2) is the last cell of the 2 by 3 table.
    EXPECT_EQ(LineText(TableOf(table)->GetCell(1, 2)->m_pFrame->GetFirstLine()), "12\n");
    // Frame ids go on from the stored counter.
    EXPECT_EQ(doc->m_nLastFrameId, lastId);
    TLFrame* next = doc->NewFrame(FRAME_TEXTBOX);
    EXPECT_EQ(next->m_nId, lastId + 1);
    // This frame was never added to a page, so the test frees it.
    delete next;
    // Comes last because closing may delete the document.
    doc->OnCloseDocument();
}
