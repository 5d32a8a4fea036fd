// Points the user's configuration and data folders at scratch folders for one test.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/win/registry.h"
#include "platform/win/user_dirs.h"

class UserDirsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string strTemplate = (std::filesystem::temp_directory_path() / "taldirs-XXXXXX").string();
        m_strRoot = mkdtemp(strTemplate.data());
        m_strConfig = m_strRoot + "/config/talword";
        m_strData = m_strRoot + "/data/talword";
        SetUserConfigDir(m_strConfig);
        SetUserDataDir(m_strData);
        RegReloadStore();
    }
    void TearDown() override {
        SetUserConfigDir("");
        SetUserDataDir("");
        RegReloadStore();
        std::filesystem::remove_all(m_strRoot);
    }

    std::string m_strRoot;
    std::string m_strConfig;
    std::string m_strData;
};
