// Save and Save As: the choice of a name, the refusal of a name another document uses, the backup
// copy, and what a failed save leaves behind: the old file as it was and no backup of it.
#include "files/file_services.h"
#include "files/file_types.h"
#include "files/file_util.h"
#include "model/base/open_flags.h"
#include "model/document/document.h"
#include "model/settings/app_env.h"
#include "platform/afx/msgbox.h"
#include "platform/afx/wait_cursor.h"
#include "platform/win/file_api.h"
#include "platform/win/last_error.h"
#include "platform/win/shell.h"
#include "res/string_ids.h"

namespace {

// Characters a file name cannot hold: a title proposed as a name ends before the first of them.
const WCHAR kNameStops[] = u"\"><*:?|/\\\t";

BOOL DocSaveFileExists(LPCWSTR path) {
    return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

// Another open document with this path (by title when it has none), ignoring case.
CTalDoc* FindOtherDocument(const CTalDoc* self, LPCWSTR path) {
    for (CTalDoc* doc : GetTemplateDocuments()) {
        if (doc == self) continue;
        const CString& name = doc->GetPathName().IsEmpty() ? doc->GetTitle() : doc->GetPathName();
        if (name.CompareNoCase(path) == 0) return doc;
    }
    return nullptr;
}

BOOL IsSaveRefused(const CTalDoc* doc) {
    return (doc->m_dwFlags & DOC_READ_ONLY) && !g_bImporting;
}

// Whether the folder of path refuses new files. A save makes its backup and the new file beside the
// old one there, so such a folder is told once, before anything claims that the save goes on. An
// existing folder refuses for its permissions, its read-only medium, or because it holds no files
// of its own (the kernel's process folder says that a new file is not found); a full disk and a
// lack of handles or memory are the save's own report.
BOOL IsFolderReadOnly(LPCWSTR path) {
    CString folder = TLFileUtil::GetFolder(path);
    if (folder.IsEmpty()) folder = u".";
    WCHAR probe[MAX_PATH];
    if (GetTempFileNameW(folder, u"tal", 0, probe)) {
        DeleteFileW(probe);
        return FALSE;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT) return TRUE;
    if (error == ERROR_DISK_FULL || error == ERROR_TOO_MANY_OPEN_FILES || error == ERROR_NOT_ENOUGH_MEMORY)
        return FALSE;
    const DWORD attributes = GetFileAttributesW(folder);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

void CTalDoc::OnFileSave() {
    if (IsSaveRefused(this)) return;
    DoFileSave();
}

void CTalDoc::OnFileSaveAs() {
    if (IsSaveRefused(this)) return;
    DoSave(nullptr, TRUE);
}

BOOL CTalDoc::DoSave(LPCWSTR lpszPathName, BOOL bReplace) {
    // Every road to the file comes here, the question on closing a changed document included.
    if (IsSaveRefused(this)) return FALSE;
    CString newName = lpszPathName ? lpszPathName : u"";
    const short nSavedFormat = m_nSaveFormat;
    const BOOL bWasModified = IsModified();
    if (newName.IsEmpty()) {
        newName = GetPathName();
        if (newName.IsEmpty() && m_nSaveFormat == 1)
            newName = m_strSourcePath.IsEmpty() ? GetTitle() : m_strSourcePath;
        if (bReplace && newName.IsEmpty()) {
            newName = GetTitle();
            int stop = newName.FindOneOf(kNameStops);
            if (stop >= 0) newName = newName.Left(stop);
        }
        BYTE result = 0;
        if (!g_FileServices.PromptFileName(FILE_TYPE_SAVE, newName, m_nChosenFormat, &result, nullptr)) {
            m_nSaveFormat = nSavedFormat;
            return FALSE;
        }
        if (m_nChosenFormat == 1 && AfxMessageBox(IDS_ASK_SAVE_OLD_VERSION, MB_YESNO) != IDYES) {
            m_nSaveFormat = nSavedFormat;
            return FALSE;
        }
        m_nSaveFormat = m_nChosenFormat;
    }

    // A file that was there before stays, whatever this save did to it: it may be another file
    // the user chose to replace, and removing it would lose both.
    const BOOL bExisted = DocSaveFileExists(newName);
    BOOL bOK;
    {
        CWaitCursor wait;
        bOK = SaveToFile(newName, m_nSaveFormat);
    }
    if (!bOK) {
        if (!bExisted && DocSaveFileExists(newName)) DeleteFileW(newName);
        m_nSaveFormat = nSavedFormat;
        return FALSE;
    }
    if (bReplace && (m_nSaveFormat == 0 || m_nSaveFormat == 1)) {
        SetPathName(newName, TRUE);
    } else {
        m_nSaveFormat = nSavedFormat;
        SetModifiedFlag(bWasModified);
    }
    SHAddToRecentDocs(SHARD_PATHW, static_cast<LPCWSTR>(newName));
    return TRUE;
}

BOOL CTalDoc::SaveToFile(LPCWSTR path, short format) {
    if (FindOtherDocument(this, path)) {
        AfxMessageBox(IDS_ERR_SAME_NAME_OPEN, MB_OK);
        return FALSE;
    }
    // No writer of the older generation exists for this model.
    if (format != 0) return FALSE;
    return OnSaveDocument(path);
}

BOOL CTalDoc::OnSaveDocument(LPCWSTR lpszPathName) {
    if (lpszPathName && *lpszPathName && IsFolderReadOnly(lpszPathName)) {
        CString message;
        message.Format(IDS_ERR_SAVE_FOLDER_READ_ONLY, lpszPathName);
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    const CString backup = MakeBackup(lpszPathName);
    BOOL bOK = SaveToStorage(lpszPathName);
    if (bOK) {
        SetModifiedFlag(FALSE);
        if (lpszPathName) SHAddToRecentDocs(SHARD_PATHW, lpszPathName);
    } else if (!backup.IsEmpty()) {
        // The file is as it was, so the copy holds nothing more; on a full disk it takes the room
        // that the next try needs.
        DeleteFileW(backup);
    }
    return bOK;
}

CString CTalDoc::MakeBackup(LPCWSTR path) {
    // The backup keeps the file as it was before this save, beside it; a file that is itself a
    // backup is not copied onto itself.
    if (!g_AppEnv.GetByte(ENV_BACKUP) || !path || !*path) return CString();
    CString backup = path;
    TLFileUtil::ReplaceExtension(backup, u"bkg");
    // No file yet, no backup.
    if (backup.CompareNoCase(path) == 0 || !DocSaveFileExists(path)) return CString();
    if (CopyFileW(path, backup, FALSE)) {
        m_strBackupRefused.Empty();
        return backup;
    }
    // The save goes on without it; the user hears of it once, not at every save, until a backup
    // of this file is made again.
    if (backup.CompareNoCase(m_strBackupRefused) != 0) {
        m_strBackupRefused = backup;
        AfxMessageBox(IDS_ERR_BACKUP_FAILED, MB_OK);
    }
    return CString();
}
