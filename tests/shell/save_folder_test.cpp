// Where the Save dialog starts: in the folder of the document's file, and for a document that has
// no file yet (a new one, an imported text) in the folder the program was started in; a folder that
// takes no file is told as such.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "model/document/document.h"
#include "platform/afx/afx_ids.h"
#include "platform/win/file_dialog.h"
#include "platform/win/utf.h"
#include "res/command_ids.h"
#include "shell/shell_fixture.h"

namespace {

class SaveFolder : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        m_before = std::filesystem::current_path();
        std::filesystem::create_directories(m_scratch.Path("start"));
        std::filesystem::create_directories(m_scratch.Path("kept"));
        std::filesystem::current_path(m_scratch.Path("start"));
    }
    void TearDown() override {
        std::filesystem::current_path(m_before);
        ShellFixture::TearDown();
    }
    // Runs the program with these arguments and asks once for Save As, cancelled; the folder the
    // dialog started in.
    std::u16string SaveDialogFolder(const std::vector<std::u16string>& args) {
        FileDialogRecorder dialogs;
        dialogs.QueueCancel();
        Then([&] { PostCommand(ID_FILE_SAVE_AS); });
        Then([] { Doc()->SetModifiedFlag(FALSE); });
        EXPECT_EQ(Run(args), 0);
        EXPECT_EQ(dialogs.Requests().size(), 1u);
        return dialogs.Requests().empty() ? u"" : dialogs.Requests()[0].strFolder;
    }

    std::filesystem::path m_before;
};

}  // namespace

TEST_F(SaveFolder, NewAndImportedDocumentsStartWhereTheProgramStarted) {
    const std::u16string start = m_scratch.Name("start");
    EXPECT_EQ(SaveDialogFolder({}), start) << "new document";
    std::ofstream(m_scratch.Path("kept/notes.txt")) << "notes";
    EXPECT_EQ(SaveDialogFolder({m_scratch.Name("kept/notes.txt")}), start) << "imported text";
}

TEST_F(SaveFolder, ADocumentWithAFileStartsInItsFolder) {
    const std::u16string path = m_scratch.Name("kept/letter.zod");
    FileDialogRecorder dialogs;
    dialogs.QueueAnswer(path);
    Then([&] { PostCommand(ID_FILE_SAVE); });
    Then([] { ASSERT_FALSE(Doc()->IsModified()); });
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(SaveDialogFolder({path}), m_scratch.Name("kept"));
}

// Save As into the kernel's process folder, which takes no file whoever asks: one message that the
// folder cannot be written, and the document keeps its name, its changes and its file's bytes.
TEST_F(SaveFolder, SaveAsWhereNoFileCanBeWrittenSaysSoAndKeepsTheDocument) {
    const std::u16string path = m_scratch.Name("kept/letter.zod");
    FileDialogRecorder dialogs;
    dialogs.QueueAnswer(path);
    Then([&] { PostCommand(ID_FILE_SAVE); });
    ASSERT_EQ(Run(), 0);
    std::ifstream before(m_scratch.Path("kept/letter.zod"), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(before), {}};
    ASSERT_FALSE(bytes.empty());

    const std::u16string refused = u"/proc/letter.zod";
    dialogs.QueueAnswer(refused);
    Then([&] {
        PostChar(u'a');
        m_boxes.Clear();
        PostCommand(ID_FILE_SAVE_AS);
    });
    Then([&] {
        ASSERT_EQ(m_boxes.Boxes().size(), 1u);
        EXPECT_EQ(m_boxes.Boxes()[0].text,
                  u"'" + refused + u"' 문서를 저장할 폴더에 쓸 수 없습니다.\n다른 폴더에 저장하십시오.");
        EXPECT_EQ(Doc()->GetPathName(), CString(path.c_str()));
        EXPECT_TRUE(Doc()->IsModified());
        Doc()->SetModifiedFlag(FALSE);
    });
    EXPECT_EQ(Run({path}), 0);
    EXPECT_FALSE(std::filesystem::exists("/proc/letter.zod"));
    std::ifstream after(m_scratch.Path("kept/letter.zod"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), bytes);
}
