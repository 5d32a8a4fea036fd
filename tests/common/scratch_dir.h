// A folder of its own under the temporary folder for one test, removed with what it holds.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/win/utf.h"

class ScratchDir {
  public:
    ScratchDir() {
        std::string strTemplate = (std::filesystem::temp_directory_path() / "taltest-XXXXXX").string();
        if (mkdtemp(strTemplate.data()))
            m_root = strTemplate;
        else
            ADD_FAILURE() << "no scratch folder";
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!m_root.empty()) std::filesystem::remove_all(m_root, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& Root() const { return m_root; }
    // A path inside, as UTF-8 and as UTF-16; "" names the folder with a final '/'.
    std::string Path(const std::string& strName) const { return m_root + "/" + strName; }
    std::u16string Name(const std::string& strName) const { return Utf8ToUtf16(Path(strName)); }
    // The names of what the folder holds.
    std::vector<std::string> Files() const {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(m_root))
            files.push_back(entry.path().filename().string());
        return files;
    }

  private:
    std::string m_root;
};
