// 95/4.5 documents opened the way the program opens them: the template's version check, the
// conversion into a temporary file (read, converted, written), and the load of that file into the
// running program with its main frame and view. The first byte answers the password prompt (0 the
// right password, 1 a wrong one and then the right one, 2 two wrong ones, 3 Cancel, the rest of the
// byte's values in turn); the bytes after it are the file. An open that succeeds is used as
// FuzzUseOpenedDocument says. Whatever the bytes, nothing crashes, a refused file leaves the document
// that was open, a converted document has neither path nor password, and no temporary file stays.

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "common/open_road.h"
#include "files/tal_version.h"
#include "platform/win/dialog.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/user.h"
#include "platform/win/utf.h"
#include "res/dialog_ids.h"
#include "support/fuzz_program.h"
#include "support/fuzz_support.h"

namespace {

// The folder the conversion's temporary files go to, the run's own.
const std::string& TempFolder() {
    static const std::string s_folder = [] {
        std::string folder = FuzzScratchFolder() + "/temp";
        std::filesystem::create_directories(folder);
        FUZZ_CHECK(setenv("TMPDIR", folder.c_str(), 1) == 0);
        return folder;
    }();
    return s_folder;
}

// Two files for the whole run: an input goes to the one the open document did not come from.
const std::string& InputPath(int which) {
    static const std::string paths[2] = {FuzzScratchFolder() + "/input0.zod",
                                         FuzzScratchFolder() + "/input1.zod"};
    return paths[which];
}

void TypePassword(DialogDriver& driver, const char16_t* text) {
    driver.Queue([text](HWND hDlg) {
        SetDlgItemTextW(hDlg, IDC_PASSWORD95_EDIT, text);
        DialogDriver::Click(GetDlgItem(hDlg, IDOK));
    });
}

void QueueAnswers(DialogDriver& driver, uint8_t choice) {
    switch (choice % 4) {
        case 0:
            TypePassword(driver, u"abcd");
            break;
        case 1:
            TypePassword(driver, u"abce");
            TypePassword(driver, u"abcd");
            break;
        case 2:
            TypePassword(driver, u"abce");
            TypePassword(driver, u"ABCD");
            break;
        default:
            driver.Queue([](HWND hDlg) { DialogDriver::Click(GetDlgItem(hDlg, IDCANCEL)); });
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    TempFolder();
    FuzzStartProgram();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The replay runs no initializer of its own.
    static const int s_started = LLVMFuzzerInitialize(nullptr, nullptr);
    (void)s_started;
    if (size == 0) return 0;
    CTalDoc* before = RunningDocument();
    FUZZ_CHECK(before != nullptr);
    const std::string& path = InputPath(before->GetPathName() == Utf8ToUtf16(InputPath(0)).c_str() ? 1 : 0);
    FuzzWriteFile(path, data + 1, size - 1);
    const std::u16string widePath = Utf8ToUtf16(path);
    const bool old = GetTalFileVersion(widePath.c_str()) == kTalVersion95;

    CTalDoc* doc = nullptr;
    {
        DialogDriver driver;
        QueueAnswers(driver, data[0]);
        doc = OpenThroughTemplate(widePath.c_str());
    }
    FUZZ_CHECK(RunningDocument() == before);
    FuzzCheckViewAttached(before);
    FUZZ_CHECK(std::filesystem::is_empty(TempFolder()));
    if (!doc) return 0;
    FUZZ_CHECK(doc == before);
    if (old) FUZZ_CHECK(doc->GetPathName().IsEmpty() && !(doc->m_dwFlags & DOC_PASSWORD));

    FuzzUseOpenedDocument(doc, u"");
    FuzzCheckViewAttached(doc);
    return 0;
}
