// Style-sheet files: a 40-byte header with the magic text, then the style list in its document
// records.
#include <cstring>

#include "model/base/error_reporter.h"
#include "model/format/style_att_array.h"
#include "platform/afx/archive.h"
#include "platform/afx/file.h"
#include "platform/win/user_dirs.h"
#include "platform/win/utf.h"
#include "res/string_ids.h"

namespace {

const char kMagic[] = "QUORVEL TalRiv Style Sheet 7.00";
const UINT kStyleSheetHeaderSize = 40;
const WCHAR kDefaultFileName[] = u"TAL70.STY";

// A name from a settings file must not lead out of the folder.
bool IsBareFileName(LPCWSTR name) {
    if (!name || !*name) return false;
    CString str(name);
    return str.Find(u'/') < 0 && str.Find(u'\\') < 0 && str.Find(u"..") < 0;
}

}  // namespace

CString GetStyleSheetPath(LPCWSTR fileName, LPCWSTR folder) {
    CString dir;
    if (folder && *folder) {
        dir = folder;
    } else {
        std::u16string config = Utf8ToUtf16(GetUserConfigDir());
        dir = config.empty() ? CString(u"./") : CString(config.c_str()) + u"/";
    }
    // The folder text may name a file in the folder: keep what comes before its last separator.
    int cut = dir.ReverseFind(u'/');
    dir = cut < 0 ? CString(u"./") : dir.Left(cut + 1);
    return dir + (IsBareFileName(fileName) ? fileName : kDefaultFileName);
}

int TLStyleAttArray::ReadStyleSheet(LPCWSTR fileName, LPCWSTR folder) {
    CString path = GetStyleSheetPath(fileName, folder);
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) return 0;
    int result = 0;
    {
        CArchive ar(&file, CArchive::load, 4096);
        char header[kStyleSheetHeaderSize] = {};
        ar.Read(header, kStyleSheetHeaderSize);
        // Compared as a terminated string: the magic and its terminator.
        if (std::memcmp(header, kMagic, sizeof(kMagic)) == 0) {
            m_byFilter = STYLE_BASE;
            Serialize(ar);
            result = 1;
        } else if (TalMessageBoxId(IDS_ASK_CONVERT_OLD_STYLESHEET, 0, MB_YESNO) == IDYES) {
            g_ErrorReporter.MessageBox(u"Not Implemented Yet!", MB_OK);
        }
        ar.Close();
    }
    file.Close();
    for (INT_PTR i = 0; i < GetSize(); ++i) GetStyle(i)->m_byStyleFlags &= BYTE(~STYLE_USED);
    return result;
}

int TLStyleAttArray::WriteStyleSheet(LPCWSTR fileName, LPCWSTR folder) {
    if (!folder || !*folder) EnsureDirectoryExists(GetUserConfigDir());
    CString path = GetStyleSheetPath(fileName, folder);
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive)) {
        TalMessageBoxId(IDS_ERR_SAVE_STYLESHEET, 0, MB_OK);
        return 0;
    }
    {
        CArchive ar(&file, CArchive::store, 4096);
        char header[kStyleSheetHeaderSize] = {};
        std::memcpy(header, kMagic, sizeof(kMagic));
        ar.Write(header, kStyleSheetHeaderSize);
        m_byFilter = STYLE_BASE | STYLE_USED | STYLE_KEEP;
        Serialize(ar);
        ar.Close();
    }
    file.Close();
    return 1;
}
