#include "platform/ole/storage.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/ole/compound_file.h"
#include "platform/ole/stg_file.h"
#include "platform/ole/stg_storage.h"

namespace {

constexpr DWORD kStorageAccessMask = 3;
constexpr DWORD kStorageShareMask = 0x70;

// Direct mode: whoever writes holds the file exclusively; readers at least keep writers out.
bool IsValidRootMode(DWORD grfMode) {
    DWORD dwAccess = grfMode & kStorageAccessMask;
    DWORD dwShare = grfMode & kStorageShareMask;
    if (dwAccess == kStorageAccessMask) return false;
    if (dwAccess != STGM_READ) return dwShare == STGM_SHARE_EXCLUSIVE;
    return dwShare == STGM_SHARE_EXCLUSIVE || dwShare == STGM_SHARE_DENY_WRITE;
}

std::string FolderOf(const std::string& strPath) {
    size_t nSlash = strPath.rfind('/');
    return nSlash == 0 ? "/" : strPath.substr(0, nSlash);
}

HRESULT OpenRoot(DocfilePtr pDoc, LPCOLESTR pwcsName, IStorage** ppstgOpen) {
    pDoc->m_strName = pwcsName ? pwcsName : u"";
    *ppstgOpen = new CStgStorage(pDoc, &pDoc->m_root, pDoc->m_grfMode);
    return S_OK;
}

}  // namespace

HRESULT StgCreateDocfile(LPCOLESTR pwcsName, DWORD grfMode, DWORD reserved, IStorage** ppstgOpen) {
    if (!ppstgOpen) return STG_E_INVALIDPOINTER;
    *ppstgOpen = nullptr;
    if (reserved) return STG_E_INVALIDPARAMETER;
    const DWORD grfAllowed =
        kStorageAccessMask | kStorageShareMask | STGM_CREATE | STGM_CONVERT | STGM_DELETEONRELEASE;
    if ((grfMode & ~grfAllowed) || (grfMode & kStorageAccessMask) == STGM_READ || !IsValidRootMode(grfMode) ||
        ((grfMode & STGM_CREATE) && (grfMode & STGM_CONVERT)))
        return STG_E_INVALIDFLAG;
    auto pDoc = std::make_shared<CDocfile>();
    pDoc->m_grfMode = grfMode & (kStorageAccessMask | kStorageShareMask);
    if (!pwcsName) {
        // A storage without a name exists to be thrown away; it never reaches the disk.
        if (!(grfMode & STGM_DELETEONRELEASE)) return STG_E_INVALIDFLAG;
        return OpenRoot(pDoc, pwcsName, ppstgOpen);
    }

    HRESULT hr = StgResolvePath(pwcsName, false, pDoc->m_strPath);
    if (FAILED(hr)) return hr;
    hr = pDoc->m_share.Lock(pDoc->m_strPath, pDoc->m_grfMode);
    if (FAILED(hr)) return hr;
    HRESULT hrDone = S_OK;
    struct stat st;
    const bool bExisted = stat(pDoc->m_strPath.c_str(), &st) == 0;
    if (bExisted) {
        if (!(grfMode & (STGM_CREATE | STGM_CONVERT))) return STG_E_FILEALREADYEXISTS;
        if (!S_ISREG(st.st_mode) || access(pDoc->m_strPath.c_str(), W_OK) != 0) return STG_E_ACCESSDENIED;
        if (grfMode & STGM_CONVERT) {
            // The old bytes are kept in a stream of the new storage.
            auto pContents = std::make_unique<CStgNode>(u"\1CONTENTS", false);
            StgFileStamp stamp;
            hr = StgReadFile(pDoc->m_strPath, pContents->m_data, stamp);
            if (FAILED(hr)) return hr;
            pDoc->m_root.Add(std::move(pContents));
            pDoc->m_nElements = 1;
            hrDone = STG_S_CONVERTED;
        }
    }
    // A new file exists from now on, as the platform's does. A file that was there keeps its bytes
    // until the first commit replaces them whole, so a save that fails before it damages nothing.
    pDoc->Touch();
    if (!bExisted || hrDone == STG_S_CONVERTED) {
        hr = pDoc->WriteFile();
        if (FAILED(hr)) return hr;
    } else {
        StgStatFile(pDoc->m_strPath, pDoc->m_stamp);
    }
    pDoc->m_bDeleteOnRelease = (grfMode & STGM_DELETEONRELEASE) != 0;
    OpenRoot(pDoc, pwcsName, ppstgOpen);
    return hrDone;
}

HRESULT StgOpenStorage(LPCOLESTR pwcsName, IStorage* pstgPriority, DWORD grfMode, SNB snbExclude,
                       DWORD reserved, IStorage** ppstgOpen) {
    if (!ppstgOpen) return STG_E_INVALIDPOINTER;
    *ppstgOpen = nullptr;
    if (pstgPriority || snbExclude || reserved) return STG_E_INVALIDPARAMETER;
    if ((grfMode & ~(kStorageAccessMask | kStorageShareMask)) || !IsValidRootMode(grfMode))
        return STG_E_INVALIDFLAG;
    auto pDoc = std::make_shared<CDocfile>();
    pDoc->m_grfMode = grfMode;
    HRESULT hr = StgResolvePath(pwcsName, true, pDoc->m_strPath);
    if (FAILED(hr)) return hr;
    // A commit replaces the file through its folder, so writing needs both.
    if ((grfMode & kStorageAccessMask) != STGM_READ &&
        (access(pDoc->m_strPath.c_str(), W_OK) != 0 || access(FolderOf(pDoc->m_strPath).c_str(), W_OK) != 0))
        return STG_E_ACCESSDENIED;
    hr = pDoc->m_share.Lock(pDoc->m_strPath, grfMode);
    if (FAILED(hr)) return hr;
    std::vector<BYTE> bytes;
    hr = StgReadFile(pDoc->m_strPath, bytes, pDoc->m_stamp);
    if (SUCCEEDED(hr)) hr = CompoundFileRead(bytes, pDoc->m_root, pDoc->m_nElements);
    if (FAILED(hr)) return hr;
    return OpenRoot(pDoc, pwcsName, ppstgOpen);
}
