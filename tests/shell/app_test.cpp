#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "files/doc_template.h"
#include "model/base/open_flags.h"
#include "model/context/tal_op.h"
#include "model/document/char_node.h"
#include "model/document/document.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/settings/app_env.h"
#include "model/settings/paper_size.h"
#include "platform/afx/win_app.h"
#include "platform/win/file_dialog.h"
#include "platform/win/utf.h"
#include "res/command_ids.h"
#include "shell/main_frame.h"
#include "shell/shell_fixture.h"
#include "shell/tal_app.h"
#include "shell/tal_view.h"

using AppStart = ShellFixture;

TEST_F(AppStart, ShowsAnEmptyDocumentAndEndsCleanly) {
    bool seen = false;
    Then([&] {
        CMainFrame* frame = Frame();
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->IsWindowVisible());
        ASSERT_NE(View(), nullptr);
        ASSERT_NE(Doc(), nullptr);
        EXPECT_NE(Op(), nullptr);
        EXPECT_EQ(Op()->m_pDoc, Doc());
        seen = true;
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(Started());
    EXPECT_TRUE(seen);
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

TEST_F(AppStart, AFileThatCannotBeOpenedEndsTheStart) {
    const int code = Run({m_scratch.Name("missing.zod")});
    EXPECT_FALSE(Started());
    EXPECT_EQ(code, 0);
    // The template said why; nothing else did.
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    EXPECT_EQ(m_boxes.Boxes()[0].text, u"파일을 열 수 없습니다.");
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
}

using FileCommands = ShellFixture;

TEST_F(FileCommands, TextFileOpensAsANewDocumentHoldingItsText) {
    // "가나 ab" and a line end in CP949.
    const std::string path = m_scratch.Path("note.txt");
    {
        std::ofstream out(path, std::ios::binary);
        out << "\xB0\xA1\xB3\xAA ab\r\n";
    }
    DWORD oldSerial = 0;
    CTalDoc* opened = nullptr;
    Then([&] {
        oldSerial = Doc()->m_nSerialNo;
        opened = OpenDocumentByFormat(g_pDocTemplate, Utf8ToUtf16(path).c_str(), 3, 0);
    });
    Then([&] {
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened, Doc());
        EXPECT_NE(Doc()->m_nSerialNo, oldSerial);  // a new document
        TLLine* line = Doc()->GetFirstTextLine();
        ASSERT_NE(line, nullptr);
        ASSERT_GE(line->GetCharCount(), 5);
        EXPECT_EQ(line->GetNodeAt(0)->GetCode(), 0xB0A1);
        EXPECT_EQ(line->GetNodeAt(1)->GetCode(), 0xB3AA);
        EXPECT_EQ(line->GetNodeAt(3)->GetCode(), 'a');
        EXPECT_FALSE(g_bImporting);
        EXPECT_FALSE(g_bNoUndo);
    });
    m_boxes.QueueResult(IDNO);  // the imported text is not saved at the end
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    EXPECT_EQ(m_boxes.Boxes()[0].type & MB_TYPEMASK, UINT(MB_YESNOCANCEL));
}

TEST_F(FileCommands, ImportAfterAKeptDocumentLeavesItAlone) {
    const std::string path = m_scratch.Path("note.txt");
    {
        std::ofstream out(path, std::ios::binary);
        out << "abc";
    }
    DWORD oldSerial = 0;
    Then([&] {
        Doc()->SetModifiedFlag(TRUE);
        oldSerial = Doc()->m_nSerialNo;
        m_boxes.QueueResult(IDCANCEL);  // keep the changes: no new document
        EXPECT_EQ(OpenDocumentByFormat(g_pDocTemplate, Utf8ToUtf16(path).c_str(), 3, 0), nullptr);
        EXPECT_EQ(Doc()->m_nSerialNo, oldSerial);
        TLLine* line = Doc()->GetFirstTextLine();
        EXPECT_TRUE(!line || line->GetCharCount() <= 1);  // nothing went in
        Doc()->SetModifiedFlag(FALSE);
    });
    EXPECT_EQ(Run(), 0);
    // The save question, then the open failure.
    ASSERT_EQ(m_boxes.Boxes().size(), 2u);
}

TEST_F(FileCommands, CancelledOpenLeavesTheDocument) {
    FileDialogRecorder dialogs;
    dialogs.QueueCancel();
    CTalDoc* before = nullptr;
    DWORD serial = 0;
    Then([&] {
        before = Doc();
        serial = Doc()->m_nSerialNo;
        PostCommand(ID_FILE_OPEN);
    });
    Then([&] {
        EXPECT_EQ(dialogs.Requests().size(), 1u);
        EXPECT_EQ(Doc(), before);
        EXPECT_EQ(Doc()->m_nSerialNo, serial);
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

TEST_F(AppStart, DrawsThePaperWhiteAndTheDeskBesideIt) {
    Then([&] {
        TLTalOp* op = Op();
        ASSERT_NE(op, nullptr);
        TLPage* page = Doc()->GetCurPageArray()->GetPage(1);
        ASSERT_NE(page, nullptr);
        RECT paper = {0, 0, page->m_pPaper->m_nWidth, page->m_pPaper->m_nHeight};
        op->DocRectToScreen(page, &paper);
        RECT client;
        View()->GetClientRect(&client);
        RECT shown;
        ASSERT_TRUE(IntersectRect(&shown, &paper, &client));
        const int midX = (shown.left + shown.right) / 2;
        const int midY = (shown.top + shown.bottom) / 2;
        EXPECT_EQ(ViewPixel(midX, midY), RGB(255, 255, 255));
        // The desk shows in the gap above the page (or beside it when the window is wider).
        const COLORREF desk = g_AppEnv.GetDword(ENV_DESK_COLOR);
        POINT probe = paper.top > client.top ? POINT{midX, paper.top - 2} : POINT{paper.left - 3, midY};
        ASSERT_TRUE(PtInRect(&client, probe)) << paper.left << "," << paper.top;
        EXPECT_EQ(ViewPixel(probe.x, probe.y), desk);
        SavePng("start.png");
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(FileCommands, TextFileOverTheCapFailsAsOutOfMemory) {
    // A sparse file one byte over 64 MiB: nothing of it is read.
    const std::string path = m_scratch.Path("huge.txt");
    { std::ofstream create(path); }
    std::filesystem::resize_file(path, 64ull * 1024 * 1024 + 1);
    Then([&] {
        m_boxes.Clear();
        EXPECT_EQ(OpenDocumentByFormat(g_pDocTemplate, Utf8ToUtf16(path).c_str(), 3, 0), nullptr);
        // The import's own out-of-memory message, then the open's.
        ASSERT_EQ(m_boxes.Boxes().size(), 2u);
        EXPECT_EQ(m_boxes.Boxes()[0].text, u"문서를 열 수 없습니다.");
        EXPECT_EQ(m_boxes.Boxes()[1].text, u"문서를 열 수 없습니다.");
    });
    EXPECT_EQ(Run(), 0);
}
