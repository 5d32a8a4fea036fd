#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "res/resources.h"
#include "shell/services.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests show nothing: started by hand they stay off the display too, unless told otherwise.
    setenv("TAL_HEADLESS", "1", 0);
    // Settings and device files that tests write go to a scratch folder, never the user's own.
    std::string strTemplate = (std::filesystem::temp_directory_path() / "taltest-XXXXXX").string();
    std::string strScratch = mkdtemp(strTemplate.data()) ? strTemplate : std::string();
    if (!strScratch.empty()) {
        setenv("TAL_CONFIG_DIR", (strScratch + "/config").c_str(), 1);
        setenv("TAL_DATA_DIR", (strScratch + "/data").c_str(), 1);
        // File dialogs given no folder start in the documents folder: a scratch one.
        std::filesystem::create_directories(strScratch + "/documents");
        setenv("XDG_DOCUMENTS_DIR", (strScratch + "/documents").c_str(), 1);
    }
    TalLoadResources();
    InstallServices();
    int nResult = RUN_ALL_TESTS();
    if (!strScratch.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(strScratch, ec);
    }
    return nResult;
}
