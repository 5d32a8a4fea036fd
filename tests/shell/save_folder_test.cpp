// Where the Save dialog starts: in the folder of the document's file, and for a document that has
// no file yet (a new one, an imported text) in the folder the program was started in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "model/document/document.h"
#include "platform/afx/afx_ids.h"
#include "platform/win/file_dialog.h"
#include "platform/win/utf.h"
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
