#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/doc_template.h"
#include "model/base/open_flags.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/char_node.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/settings/app_env.h"
#include "model/settings/column_block.h"
#include "model/settings/pagination.h"
#include "model/settings/paper_size.h"
#include "platform/afx/win_app.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/file_dialog.h"
#include "platform/win/input.h"
#include "platform/win/scoped_override.h"
#include "platform/win/user.h"
#include "platform/win/utf.h"
#include "res/command_ids.h"
#include "res/page_setup_ids.h"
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

// A library that calls exit() in the middle of the run ends the program through the exit handlers.
// A global application object is made before the statics of the run and destroyed after them, as
// here; the document ends before any of them goes, so nothing reads what they held.
TEST(AppEnd, ExitInTheMiddleOfTheRunEndsTheDocumentBeforeTheStatics) {
    // The program runs in a process of its own, started afresh with a scratch folder of its own,
    // which goes last of all as that process ends.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static const char* config = std::getenv("TAL_CONFIG_DIR");
            std::atexit([] {
                std::error_code ec;
                if (config) std::filesystem::remove_all(std::filesystem::path(config).parent_path(), ec);
            });
            static CTalApp* app = new CTalApp;
            std::atexit([] { delete app; });
            app->SetCommandLineArgs({});
            if (app->InitInstance()) std::exit(3);
        },
        ::testing::ExitedWithCode(3), "");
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

// The open dialog starts beside the document being worked on, before the folder last used.
TEST_F(FileCommands, OpenDialogStartsInTheDocumentsFolder) {
    std::filesystem::create_directories(m_scratch.Path("work"));
    std::filesystem::create_directories(m_scratch.Path("other"));
    FileDialogRecorder dialogs;
    dialogs.QueueAnswer(m_scratch.Name("work/first.zod"));
    dialogs.QueueCancel();
    Then([&] {
        Doc()->SetModifiedFlag(TRUE);
        PostCommand(ID_FILE_SAVE);
    });
    Then([&] {
        ASSERT_EQ(Doc()->GetPathName(), CString(m_scratch.Name("work/first.zod").c_str()));
        SetFileDialogLastFolder(m_scratch.Name("other"));
        PostCommand(ID_FILE_OPEN);
    });
    Then([&] {
        ASSERT_EQ(dialogs.Requests().size(), 2u);
        EXPECT_FALSE(dialogs.Requests()[1].bSave);
        EXPECT_EQ(dialogs.Requests()[1].strFolder, m_scratch.Name("work"));
    });
    EXPECT_EQ(Run(), 0);
    SetFileDialogLastFolder(u"");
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

namespace {

// The settings' new-document defaults, put back when a test that changed them ends.
class KeptNewDocumentDefaults {
  public:
    KeptNewDocumentDefaults() {
        m_paper.CopyFrom(*g_AppEnv.m_pPaper);
        m_pagination.CopyFrom(*g_AppEnv.m_pPagination);
        m_column = *g_AppEnv.m_pColumn;
        m_column2 = *g_AppEnv.m_pColumn2;
    }
    ~KeptNewDocumentDefaults() {
        g_AppEnv.SetPaperSize(&m_paper);
        g_AppEnv.SetPagination(&m_pagination);
        g_AppEnv.SetColumn(&m_column);
        g_AppEnv.SetColumn2(&m_column2);
    }

  private:
    TLPaperSize m_paper;
    TLPagination m_pagination;
    TLColumn m_column;
    TLColumn m_column2;
};

void PressCtrlN() {
    InputKey(VK_CONTROL, TRUE);
    InputKey('N', TRUE);
    InputKey('N', FALSE);
    InputKey(VK_CONTROL, FALSE);
}

// The page the sheet shows: its visible child dialog.
HWND ShownSheetPage(HWND hSheet) {
    for (HWND h = GetWindow(hSheet, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        WCHAR cls[32] = {};
        GetClassNameW(h, cls, 32);
        if (std::u16string(cls) == u"#32770" && IsWindowVisible(h)) return h;
    }
    return nullptr;
}

}  // namespace

// Ctrl+N asks for the paper first: Cancel keeps the document, OK makes a new one on the chosen paper.
TEST_F(FileCommands, NewWithSetupAsksForThePaperAndColumns) {
    KeptNewDocumentDefaults kept;
    DialogDriver driver;
    std::u16string caption;
    bool paperPageFirst = false;
    driver.Queue([](HWND hSheet) { DialogDriver::Click(GetDlgItem(hSheet, IDCANCEL)); });
    driver.Queue([&](HWND hSheet) {
        WCHAR text[64] = {};
        GetWindowTextW(hSheet, text, 64);
        caption = text;
        HWND page = ShownSheetPage(hSheet);
        paperPageFirst = page && GetDlgItem(page, IDC_PS_ORIENT_LANDSCAPE);
        if (paperPageFirst) DialogDriver::Click(GetDlgItem(page, IDC_PS_ORIENT_LANDSCAPE));
        DialogDriver::Click(GetDlgItem(hSheet, IDOK));
    });
    DWORD serial = 0;
    Then([&] {
        serial = Doc()->m_nSerialNo;
        PressCtrlN();
    });
    Then([&] {
        EXPECT_EQ(driver.Started(), 1);
        EXPECT_EQ(Doc()->m_nSerialNo, serial);
        PressCtrlN();
    });
    Then([&] {
        EXPECT_EQ(driver.Started(), 2);
        EXPECT_EQ(caption, u"용지/단 설정");
        EXPECT_TRUE(paperPageFirst);
        EXPECT_NE(Doc()->m_nSerialNo, serial);
        const TLPaperSize* paper = Doc()->m_pBodyPages->GetPage(1)->m_pPaper.get();
        EXPECT_GT(paper->m_nWidth, paper->m_nHeight);
        EXPECT_EQ(paper->m_bLandscape, 1);
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

namespace {

// The codes of the first line's characters, up to n of them.
std::vector<WORD> FirstLineCodes(CTalDoc* doc, size_t n) {
    std::vector<WORD> codes;
    TLLine* line = doc ? doc->GetFirstTextLine() : nullptr;
    for (int i = 0; line && i < line->GetCharCount() && codes.size() < n; ++i)
        codes.push_back(WORD(line->GetNodeAt(i)->GetCode()));
    return codes;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

}  // namespace

// Text files in UTF-8 (with or without a byte-order mark) and UTF-16 come in as their characters in
// the document's code page; what that cannot hold becomes '?'; other files are CP949.
TEST_F(FileCommands, TextFilesInUtf8AndUtf16AreReadAsTheirCharacters) {
    const std::vector<WORD> ganaAb = {0xB0A1, 0xB3AA, ' ', 'a', 'b'};  // 가나 ab
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<WORD> codes;
    };
    const std::vector<Case> cases = {
        {"UTF-8 with a mark", "\xEF\xBB\xBF\xEA\xB0\x80\xEB\x82\x98 ab", ganaAb},
        {"UTF-8", "\xEA\xB0\x80\xEB\x82\x98 ab", ganaAb},
        {"UTF-16 little-endian", std::string("\xFF\xFE\x00\xAC\x98\xB0\x20\x00\x61\x00\x62\x00", 12), ganaAb},
        {"UTF-16 big-endian", std::string("\xFE\xFF\xAC\x00\xB0\x98\x00\x20\x00\x61\x00\x62", 12), ganaAb},
        {"CP949", "\xB0\xA1\xB3\xAA ab", ganaAb},
        {"UTF-8 beyond CP949",
         "\xEA\xB0\x80\xF0\x9F\x98\x80"
         "b",
         {0xB0A1, '?', 'b'}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        Then([&, i] {
            const Case& c = cases[i];
            const std::string path = m_scratch.Path("text" + std::to_string(i) + ".txt");
            WriteFile(path, c.bytes);
            ASSERT_NE(OpenDocumentByFormat(g_pDocTemplate, Utf8ToUtf16(path).c_str(), 3, 0), nullptr)
                << c.name;
            EXPECT_EQ(FirstLineCodes(Doc(), c.codes.size()), c.codes) << c.name;
            Doc()->SetModifiedFlag(FALSE);
        });
    }
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

// A file named on the command line is found from the folder the program was started in.
TEST_F(FileCommands, CommandLineFileIsTakenFromTheStartFolder) {
    WriteFile(m_scratch.Path("notes.txt"), "\xEA\xB0\x80\xEB\x82\x98 ab");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(m_scratch.Root());
    Then([&] { EXPECT_EQ(FirstLineCodes(Doc(), 5), (std::vector<WORD>{0xB0A1, 0xB3AA, ' ', 'a', 'b'})); });
    m_boxes.QueueResult(IDNO);  // the imported text is not saved at the end
    const int code = Run({u"notes.txt"});
    std::filesystem::current_path(before);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(Started());
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    EXPECT_EQ(m_boxes.Boxes()[0].type & MB_TYPEMASK, UINT(MB_YESNOCANCEL));
}

// A document saved while another page was shown opens again on its first page, where its caret is,
// whether it is named on the command line or opened from the File menu.
TEST_F(FileCommands, ReopenedDocumentShowsTheCaretsFirstPage) {
    FileDialogRecorder dialogs;
    const std::u16string path = m_scratch.Name("pages.zod");
    dialogs.QueueAnswer(path);
    Then([&] {
        TLTalOp* op = Op();
        while (Doc()->m_pBodyPages->GetSize() < 3)
            ASSERT_NE(op->InsertNewPage(int(Doc()->m_pBodyPages->GetSize()), FALSE), 0);
        View()->SetTextEditMode(TRUE);
        op->m_pCaret->SetPosition(Doc()->GetFirstTextLine(), 0, CARET_SHOWN, TRUE, FALSE);
        op->GoToPage(2);
        ASSERT_EQ(op->m_nFirstPage, 2);
        PostCommand(ID_FILE_SAVE);
    });
    Then([&] { ASSERT_FALSE(Doc()->IsModified()); });
    ASSERT_EQ(Run(), 0);

    const auto expectFirstPage = [&](const char* how) {
        TLTalOp* op = Op();
        EXPECT_EQ(Doc()->GetPathName(), CString(path.c_str())) << how;
        EXPECT_EQ(op->m_nFirstPage, 1) << how;
        EXPECT_EQ(op->GetCurPageNo(TRUE), 1) << how;
        EXPECT_EQ(View()->GetScrollPos(SB_VERT), op->m_ptScroll.y) << how;
        if (TLFrame* frame = op->m_pCaret->GetLineFrame()) {
            EXPECT_EQ(frame->m_pPage->GetPageNumber(), 1) << how;
        }
    };
    Then([&] {
        expectFirstPage("command line");
        PostCommand(ID_FILE_NEW);  // the file is let go
    });
    Then([&] { ASSERT_NE(OpenDocumentByFormat(g_pDocTemplate, path.c_str(), 0, 0), nullptr); });
    Then([&] { expectFirstPage("open"); });
    EXPECT_EQ(Run({path}), 0);
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

namespace {

// What a laid-out line is: its codes, its place and its paragraph bits, and its page.
struct ImportedLine {
    std::vector<WORD> codes;
    LONG y;
    int page;
    BYTE paraPos;
    bool operator==(const ImportedLine&) const = default;
};

std::vector<ImportedLine> LaidOutLines(CTalDoc* doc) {
    std::vector<ImportedLine> lines;
    for (TLLine* line = doc->GetFirstTextLine(); line; line = line->NextInFlow()) {
        ImportedLine l{{},
                       line->m_nY,
                       line->GetPage() ? line->GetPage()->GetPageNumber() : 0,
                       line->GetFlag(LF_PARAPOS)};
        for (int i = 0; i < line->GetCharCount(); ++i) l.codes.push_back(WORD(line->GetNodeAt(i)->GetCode()));
        lines.push_back(std::move(l));
    }
    return lines;
}

}  // namespace

// A long file goes into the document in pieces; the document comes out as when the whole text is
// inserted in one: the same lines, in the same places, on the same pages.
TEST_F(FileCommands, LongTextFileIsLaidOutAsOneInsertLaysItOut) {
    std::string bytes;
    for (int p = 0; bytes.size() < 200 * 1024; ++p) {
        // Paragraphs of Hangul and Latin words, now and then an empty one or one longer than a line
        // may hold, with CR LF or a bare LF after them.
        const int words = p % 17 == 0 ? 0 : p % 23 == 0 ? 150 : 5 + p % 40;
        for (int w = 0; w < words; ++w) bytes += (w + p) % 3 ? "\xB0\xA1\xB3\xAA\xB4\xD9 " : "abc ";
        bytes += p % 5 ? "\r\n" : "\n";
    }
    const std::string path = m_scratch.Path("long.txt");
    WriteFile(path, bytes);
    std::vector<ImportedLine> imported;
    Then([&] {
        ASSERT_NE(OpenDocumentByFormat(g_pDocTemplate, Utf8ToUtf16(path).c_str(), 3, 0), nullptr);
        imported = LaidOutLines(Doc());
        // The pieces went in undrawn; the document draws again, and its caret shows.
        EXPECT_FALSE(Doc()->m_dwFlags & DOC_NO_DRAW);
        EXPECT_TRUE(Doc()->m_pCaret->m_bShown);
        Doc()->SetModifiedFlag(FALSE);
    });
    Then([&] {
        ASSERT_TRUE(g_pDocTemplate->OpenDocumentFile(nullptr, TRUE));
        const ScopedOverride importing(g_bImporting, TRUE);
        const ScopedOverride noUndo(g_bNoUndo, TRUE);
        Doc()->m_pCaret->m_pOp->DoInsertString(bytes.data(), int(bytes.size()), FALSE);
        const std::vector<ImportedLine> whole = LaidOutLines(Doc());
        EXPECT_GT(whole.back().page, 40);
        EXPECT_TRUE(imported == whole);
        Doc()->SetModifiedFlag(FALSE);
    });
    EXPECT_EQ(Run(), 0);
}
