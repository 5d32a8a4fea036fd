// Points the user's configuration and data folders at scratch folders for one test.
#pragma once

#include <gtest/gtest.h>
#include <string>

#include "common/scratch_dir.h"
#include "platform/win/registry.h"
#include "platform/win/user_dirs.h"

class UserDirsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_strRoot = m_scratch.Root();
        m_strConfig = m_strRoot + "/config/talword";
        m_strData = m_strRoot + "/data/talword";
        SetUserConfigDir(m_strConfig);
        SetUserDataDir(m_strData);
        // Both folders must be set before this, so that the store is read again with the scratch
        // paths in place.
        RegReloadStore();
    }
    void TearDown() override {
        SetUserConfigDir("");
        SetUserDataDir("");
        // Drops what the test left in the loaded store, so that it does not carry over into the
        // next test.
        RegReloadStore();
    }

    ScratchDir m_scratch;
    std::string m_strRoot;
    std::string m_strConfig;
    std::string m_strData;
};
