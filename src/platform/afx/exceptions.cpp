/*
 * Turns failure causes into message text, shows that text in a message box and throws the
 * exception objects by value. A class with a text of its own picks it in GetErrorMessage and
 * passes it to CopyMessage, which handles the buffer limit and the return value. ReportError goes
 * through the virtual GetErrorMessage, so an override there is enough to change what the user
 * sees. For files, OsErrorToException first reduces an errno value to a cause, and the cause later
 * selects the sentence.
 */
#include "platform/afx/exceptions.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/afx/msgbox.h"
#include "platform/win/resource.h"
#include "platform/win/utf.h"

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CUserException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)

namespace {

// The result says whether there is a text, not whether it was copied: with a null or zero-sized
// buffer nothing is written, yet a non-empty text still gives TRUE.
BOOL CopyMessage(std::u16string_view text, LPWSTR lpszError, UINT nMaxError, PUINT pnHelpContext) {
    // Cleared before the early return, so a caller that passes the pointer gets 0 in every case.
    if (pnHelpContext != nullptr) *pnHelpContext = 0;
    if (lpszError == nullptr || nMaxError == 0) return !text.empty();
    // The test for zero above keeps this unsigned subtraction from wrapping. With nMaxError 8 and
    // a text of 20 units, 7 are copied and the terminator goes to index 7.
    size_t nCopy = std::min<size_t>(text.size(), nMaxError - 1);
    text.copy(lpszError, nCopy);
    lpszError[nCopy] = u'\0';
    return !text.empty();
}

// "'name' " in front of a file message, or nothing when the name is unknown.
std::u16string NamePrefix(const std::u16string& strFileName) {
    return strFileName.empty() ? std::u16string() : u"'" + strFileName + u"' ";
}

}  // namespace

// The empty text gives FALSE and, where there is a buffer, an empty string in it. CUserException
// does not override this, so it counts as having no message.
BOOL CException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
    return CopyMessage({}, lpszError, nMaxError, pnHelpContext);
}

// Tries three sources in order: the exception's own text, the string nMessageID, then a fixed
// general sentence, so the box is never left without a source.
int CException::ReportError(UINT nType, UINT nMessageID) const {
    WCHAR szMessage[512];
    std::u16string strText;
    // A text beyond 511 units is cut at its end, which with a very long file name is the cause.
    // The lookup in the next branch also runs for id 0, but its result is then ignored.
    if (GetErrorMessage(szMessage, 512)) {
        strText = szMessage;
    } else if (LPCWSTR lpszPrompt = FindResourceString(nMessageID); nMessageID != 0 && lpszPrompt) {
        strText = lpszPrompt;
    } else {
        strText = u"알 수 없는 오류가 발생했습니다.";
    }
    return AfxMessageBox(strText.c_str(), nType);
}

BOOL CMemoryException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
    return CopyMessage(u"메모리가 부족합니다.", lpszError, nMaxError, pnHelpContext);
}

BOOL CNotSupportedException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
    return CopyMessage(u"지원하지 않는 작업입니다.", lpszError, nMaxError, pnHelpContext);
}

BOOL CInvalidArgException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
    return CopyMessage(u"잘못된 인수입니다.", lpszError, nMaxError, pnHelpContext);
}

// A null name becomes an empty string, because a std::u16string must not be built from a null
// pointer; NamePrefix then adds nothing.
CArchiveException::CArchiveException(int cause, LPCWSTR lpszArchiveName)
    : m_cause(cause), m_strFileName(lpszArchiveName ? lpszArchiveName : u"") {}

BOOL CArchiveException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
    const char16_t* lpszCause;
    switch (m_cause) {
        case readOnly:
            lpszCause = u"읽기 전용 아카이브에 쓰려고 했습니다.";
            break;
        case endOfFile:
            lpszCause = u"파일의 끝을 넘어 읽으려고 했습니다.";
            break;
        case writeOnly:
            lpszCause = u"쓰기 전용 아카이브에서 읽으려고 했습니다.";
            break;
        // The three causes share one sentence; code that must tell them apart has to read m_cause.
        case badIndex:
        case badClass:
        case badSchema:
            lpszCause = u"파일 형식이 잘못되었습니다.";
            break;
        // Takes none and generic too, so even a default-constructed exception has a message and
        // returns TRUE.
        default:
            lpszCause = u"파일을 처리하는 중 오류가 발생했습니다.";
            break;
    }
    return CopyMessage(NamePrefix(m_strFileName) + lpszCause, lpszError, nMaxError, pnHelpContext);
}

// The message depends on m_cause alone; m_lOsError is kept for code that needs the exact system
// error.
CFileException::CFileException(int cause, LONG lOsError, LPCWSTR lpszArchiveName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszArchiveName ? lpszArchiveName : u"") {}

BOOL CFileException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
    const char16_t* lpszCause;
    switch (m_cause) {
        case fileNotFound:
            lpszCause = u"파일을 찾을 수 없습니다.";
            break;
        case badPath:
            lpszCause = u"경로가 잘못되었습니다.";
            break;
        case tooManyOpenFiles:
            lpszCause = u"열린 파일이 너무 많습니다.";
            break;
        case accessDenied:
            lpszCause = u"파일에 접근할 수 없습니다.";
            break;
        case invalidFile:
            lpszCause = u"잘못된 파일입니다.";
            break;
        case removeCurrentDir:
            lpszCause = u"현재 폴더는 지울 수 없습니다.";
            break;
        case directoryFull:
            lpszCause = u"폴더가 가득 찼습니다.";
            break;
        case badSeek:
            lpszCause = u"파일 위치를 옮길 수 없습니다.";
            break;
        case hardIO:
            lpszCause = u"입출력 장치 오류가 발생했습니다.";
            break;
        case sharingViolation:
            lpszCause = u"다른 프로그램이 파일을 사용하고 있습니다.";
            break;
        case lockViolation:
            lpszCause = u"파일의 잠긴 부분에 접근하려고 했습니다.";
            break;
        case diskFull:
            lpszCause = u"디스크 공간이 부족합니다.";
            break;
        case endOfFile:
            lpszCause = u"파일의 끝을 넘어 읽으려고 했습니다.";
            break;
        default:
            lpszCause = u"파일을 처리하는 중 오류가 발생했습니다.";
            break;
    }
    return CopyMessage(NamePrefix(m_strFileName) + lpszCause, lpszError, nMaxError, pnHelpContext);
}

// Many errno values fall together here, so the step cannot be reversed; CFile therefore stores the
// errno beside the cause. The causes removeCurrentDir, directoryFull and endOfFile are never
// returned.
int CFileException::OsErrorToException(LONG lOsError) {
    switch (lOsError) {
        case 0:
            return none;
        case ENOENT:
            return fileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return badPath;
        case EMFILE:
        case ENFILE:
            return tooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EROFS:
        // CFile::Open sets EISDIR itself when a folder has opened for reading, so that case ends
        // as accessDenied.
        case EISDIR:
        case EEXIST:
            return accessDenied;
        case EBADF:
            return invalidFile;
        case ESPIPE:
            return badSeek;
        case EIO:
            return hardIO;
        case EBUSY:
        case ETXTBSY:
            return sharingViolation;
        case EAGAIN:
        case EDEADLK:
        case ENOLCK:
            return lockViolation;
        case ENOSPC:
        case EDQUOT:
        // CFile::SetLength also passes EFBIG for a length that does not fit a signed 64-bit
        // offset.
        case EFBIG:
            return diskFull;
        default:
            return generic;
    }
}

// Throws the exact class as a temporary; catching it by reference keeps the overridden
// GetErrorMessage, while catching a CException by value would slice it off.
void AfxThrowUserException() {
    throw CUserException();
}

void AfxThrowMemoryException() {
    throw CMemoryException();
}

void AfxThrowNotSupportedException() {
    throw CNotSupportedException();
}

void AfxThrowInvalidArgException() {
    throw CInvalidArgException();
}

void AfxThrowArchiveException(int cause, LPCWSTR lpszArchiveName) {
    throw CArchiveException(cause, lpszArchiveName);
}

void AfxThrowFileException(int cause, LONG lOsError, LPCWSTR lpszFileName) {
    throw CFileException(cause, lOsError, lpszFileName);
}
