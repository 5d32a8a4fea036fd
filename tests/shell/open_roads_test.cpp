// Opening a document by the roads a user takes: a file named on the command line, and File Open with
// the file chosen in the open dialog. A file that does not open is told the same way on both, and
// the program goes on with a new document; the document that is open opens again from its file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/ole_test_support.h"
#include "common/text_doc.h"
#include "files/file_types.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/line.h"
#include "platform/win/file_dialog.h"
#include "platform/win/input.h"
#include "platform/win/utf.h"
#include "res/command_ids.h"
#include "shell/command_state.h"
#include "shell/main_frame.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"

namespace {

class OpenRoads : public ShellFixture {
  protected:
    // Types the text into the new document of a run and saves it at path with File Save.
    void WriteDocument(const std::u16string& path, const std::u16string& text) {
        m_dialogs.QueueAnswer(path);
        Then([this, text] {
            for (char16_t ch : text) PostChar(ch);
        });
        Then([this] { PostCommand(ID_FILE_SAVE); });
        Then([] { ASSERT_FALSE(Doc()->IsModified()); });
        ASSERT_EQ(Run(), 0);
    }

    // The texts of the boxes shown so far, and the record cleared.
    std::vector<std::u16string> TakeBoxes() {
        std::vector<std::u16string> texts;
        for (const auto& box : m_boxes.Boxes()) texts.push_back(box.text);
        m_boxes.Clear();
        return texts;
    }

    static std::string FirstLine() {
        TLLine* line = Doc() ? Doc()->GetFirstTextLine() : nullptr;
        return line ? LineText(line) : std::string("<none>");
    }

    FileDialogRecorder m_dialogs;
};

// The file's "Contents" stream with `count` bytes from `offset` changed, written to `damaged`.
void WriteDamagedCopy(const std::u16string& source, const std::u16string& damaged, size_t offset,
                      size_t count) {
    oletest::Tree tree;
    ASSERT_EQ(oletest::ReadFileTree(source, tree), S_OK);
    std::string& contents = tree["Contents"];
    ASSERT_LE(offset + count, contents.size());
    for (size_t i = offset; i < offset + count; ++i) contents[i] = char(contents[i] ^ 0x5A);
    ASSERT_EQ(oletest::CreateFileWithTree(damaged, tree), S_OK);
}

}  // namespace

// A file named on the command line that does not open is told with the messages File Open shows for
// it, and the program starts with a new document in its window.
TEST_F(OpenRoads, CommandLineFileThatDoesNotOpenIsToldAndANewDocumentStarts) {
    const std::u16string good = m_scratch.Name("good.zod");
    WriteDocument(good, u"hello");
    struct Case {
        const char* name;
        size_t offset, count;  // bytes of "Contents" changed; none for a file that is not there
    };
    const Case cases[] = {{"damaged-a.zod", 375, 8},
                          {"damaged-b.zod", 385, 16},
                          {"damaged-c.zod", 392, 32},
                          {"missing.zod", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::u16string path = m_scratch.Name(c.name);
        TakeBoxes();
        // File Open shows what the command line must show; the open dialog takes no missing file,
        // which the template tells as a file that cannot be opened.
        std::vector<std::u16string> opened = {u"파일을 열 수 없습니다."};
        if (c.count) {
            WriteDamagedCopy(good, path, c.offset, c.count);
            m_dialogs.QueueAnswer(path);
            Then([this] { PostCommand(ID_FILE_OPEN); });
            ASSERT_EQ(Run(), 0);
            opened = TakeBoxes();
            EXPECT_EQ(opened, std::vector<std::u16string>{u"문서가 손상되어 열 수 없습니다."});
        }

        Then([] {
            ASSERT_NE(Frame(), nullptr);
            EXPECT_TRUE(Frame()->IsWindowVisible());
            ASSERT_NE(Doc(), nullptr);
            EXPECT_TRUE(Doc()->GetPathName().IsEmpty());
            EXPECT_FALSE(Doc()->IsModified());
            EXPECT_EQ(Doc()->GetBodyPageCount(), 1);
        });
        EXPECT_EQ(Run({path}), 0);
        EXPECT_TRUE(Started());
        EXPECT_EQ(TakeBoxes(), opened);
    }
}

// File Open of the document that is open reads its file again: after the question about unsaved
// changes, which keeps them when the answer is Yes and drops them when it is No.
TEST_F(OpenRoads, TheOpenDocumentOpensAgainFromItsFile) {
    const std::u16string path = m_scratch.Name("notice.zod");
    WriteDocument(path, u"hello");
    struct Case {
        const char* name;
        const char16_t* typed;  // typed after the open, before File Open
        int answer;             // to the question about the changes
        const char* after;      // the first line of the document opened again
        size_t boxes;
    };
    const Case cases[] = {{"unchanged", u"", 0, "hello", 0},
                          {"changes dropped", u"abc", IDNO, "hello", 1},
                          {"changes saved", u"xy", IDYES, "xyhello", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TakeBoxes();
        Then([&] {
            ASSERT_EQ(Doc()->GetPathName(), CString(path.c_str()));
            // The caret at the start of the text, as a tap there puts it.
            View()->SetTextEditMode(TRUE);
            Op()->m_pCaret->SetPosition(Doc()->GetFirstTextLine(), 0, CARET_SHOWN, TRUE, FALSE);
            for (const char16_t* p = c.typed; *p; ++p) PostChar(*p);
        });
        Then([&] {
            if (c.answer) m_boxes.QueueResult(c.answer);
            m_dialogs.QueueAnswer(path);
            PostCommand(ID_FILE_OPEN);
        });
        Then([&] {
            EXPECT_EQ(m_boxes.Boxes().size(), c.boxes);
            EXPECT_EQ(Doc()->GetPathName(), CString(path.c_str()));
            EXPECT_FALSE(Doc()->IsModified());
            EXPECT_EQ(FirstLine().substr(0, std::string(c.after).size()), c.after);
        });
        EXPECT_EQ(Run({path}), 0);
        EXPECT_EQ(m_boxes.Boxes().size(), c.boxes);
    }
}

// An opened document is written in as a new one is: the first keys go to the start of its text,
// whichever road it came by, with no tap first.
TEST_F(OpenRoads, TheFirstKeysAfterAnOpenGoToTheStartOfTheText) {
    const std::u16string saved = m_scratch.Name("saved.zod");
    WriteDocument(saved, u"hello");
    const std::u16string plain = m_scratch.Name("plain.txt");
    std::ofstream(m_scratch.Path("plain.txt")) << "world";
    const WORD kGa = 0xB0A1, kNa = 0xB3AA;
    struct Case {
        const char* name;
        std::u16string argument;  // the file named on the command line
        std::u16string chosen;    // the file chosen in the open dialog
        short format;             // its type in the dialog: 0 a document, 3 a text file
        const char* text;         // the text after the two syllables
    };
    const Case cases[] = {{"named on the command line", saved, u"", 0, "hello"},
                          {"chosen in the open dialog", u"", saved, 0, "hello"},
                          {"a text file chosen in the open dialog", u"", plain, 3, "world"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.chosen.empty()) {
            m_dialogs.QueueAnswer(c.chosen, DWORD(FileTypeIndexByMask(c.format, FILE_TYPE_OPEN) + 1));
            Then([this] { PostCommand(ID_FILE_OPEN); });
        }
        Then([] {
            // Hangul mode by its key, then 가나 by the keys.
            std::vector<UINT> keys = {'R', 'K', 'S', 'K'};
            if (!TLCaret::GetImeMode()) keys.insert(keys.begin(), VK_HANGUL);
            for (UINT vk : keys) {
                InputKey(vk, TRUE);
                InputKey(vk, FALSE);
            }
        });
        Then([&c] {
            const TLLine* line = Doc()->GetFirstTextLine();
            ASSERT_NE(line, nullptr);
            std::vector<WORD> codes;
            for (int i = 0; i < line->GetCharCount(); ++i) codes.push_back(line->GetNodeAt(i)->GetCode());
            std::vector<WORD> expected = {kGa, kNa};
            for (const char* p = c.text; *p; ++p) expected.push_back(WORD(*p));
            codes.resize(std::min(codes.size(), expected.size()));
            EXPECT_EQ(codes, expected);
            EXPECT_TRUE(MenuState(ID_EDIT_UNDO).enabled);
            Doc()->SetModifiedFlag(FALSE);
        });
        std::vector<std::u16string> args;
        if (!c.argument.empty()) args.push_back(c.argument);
        EXPECT_EQ(Run(args), 0);
    }
}

// File Open of a file that is no document, or a document cut short, says so in one box; the
// document that was open stays with its unsaved text, its name and its changes. An empty file is
// an empty document.
TEST_F(OpenRoads, AFileThatDoesNotOpenIsToldOnceAndTheOpenDocumentStays) {
    const std::u16string good = m_scratch.Name("good.zod");
    WriteDocument(good, u"hello");
    const uintmax_t size = std::filesystem::file_size(m_scratch.Path("good.zod"));
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0", 29);
    struct Case {
        const char* name;
        std::function<void(const std::string&)> write;
        const char16_t* message;  // none: the file opens
    };
    const Case cases[] = {
        {"picture.zod", [&](const std::string& p) { std::ofstream(p, std::ios::binary) << png; },
         u"텔비 워드 문서가 아닙니다."},
        {"half.zod",
         [&](const std::string& p) {
             std::filesystem::copy_file(m_scratch.Path("good.zod"), p);
             std::filesystem::resize_file(p, size / 2);
         },
         u"문서가 손상되어 열 수 없습니다."},
        {"empty.zod", [](const std::string& p) { std::ofstream{p}; }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.write(m_scratch.Path(c.name));
        const std::u16string path = m_scratch.Name(c.name);
        TakeBoxes();
        Then([this] {
            View()->SetTextEditMode(TRUE);
            Op()->m_pCaret->SetPosition(Doc()->GetFirstTextLine(), 0, CARET_SHOWN, TRUE, FALSE);
            PostChar(u'x');
            PostChar(u'y');
        });
        Then([&] {
            m_boxes.QueueResult(IDNO);  // the changes are not saved before the open
            m_dialogs.QueueAnswer(path);
            PostCommand(ID_FILE_OPEN);
        });
        Then([&] {
            std::vector<std::u16string> boxes = TakeBoxes();
            ASSERT_FALSE(boxes.empty());
            boxes.erase(boxes.begin());  // the question about the changes
            if (!c.message) {
                EXPECT_TRUE(boxes.empty());
                EXPECT_EQ(Doc()->GetPathName(), CString(path.c_str()));
                EXPECT_EQ(FirstLine(), "\n");
                return;
            }
            EXPECT_EQ(boxes, std::vector<std::u16string>{c.message});
            EXPECT_EQ(Doc()->GetPathName(), CString(good.c_str()));
            EXPECT_TRUE(Doc()->IsModified());
            EXPECT_EQ(FirstLine().substr(0, 7), "xyhello");
            Doc()->SetModifiedFlag(FALSE);
        });
        EXPECT_EQ(Run({good}), 0);
    }
}
