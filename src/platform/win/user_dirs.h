// The user's folders for the program's settings and data, following the XDG base directories.
// Paths are native (UTF-8) Linux paths without a trailing slash.
#pragma once

#include <string>

// $TAL_CONFIG_DIR when set, else $XDG_CONFIG_HOME/talword, else ~/.config/talword.
std::string GetUserConfigDir();
// $TAL_DATA_DIR when set, else $XDG_DATA_HOME/talword, else ~/.local/share/talword. The device's
// root folder maps here.
std::string GetUserDataDir();

// Where the user keeps documents: $XDG_DOCUMENTS_DIR when set, else the XDG_DOCUMENTS_DIR line of
// user-dirs.dirs in the XDG configuration folder, when that folder exists; else the home folder.
std::string GetUserDocumentsDir();

// Overrides environment and XDG (for tests); an empty path removes the override.
void SetUserConfigDir(const std::string& strPath);
void SetUserDataDir(const std::string& strPath);
void SetUserDocumentsDir(const std::string& strPath);

// Creates the folder and any missing parents (mode 0700 for new ones); true when it exists after.
bool EnsureDirectoryExists(const std::string& strPath);
