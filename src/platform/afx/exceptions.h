// The class library's exceptions. They are thrown by value and caught by reference:
//     try { ... } catch (CFileException& e) { ... }
#pragma once

#include <string>

#include "platform/afx/object.h"

typedef UINT* PUINT;

class CException : public CValueObject {
    DECLARE_DYNAMIC(CException)
  public:
    CException() = default;
    CException(const CException&) = default;
    CException& operator=(const CException&) = default;

    // Copies the message into lpszError (at most nMaxError - 1 units and a terminator); FALSE when
    // the exception has no message.
    virtual BOOL GetErrorMessage(LPWSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const;
    // Shows the message (or string nMessageID when there is none); returns the button pressed.
    virtual int ReportError(UINT nType = MB_OK, UINT nMessageID = 0) const;
    // Exceptions are values, so there is nothing to free.
    void Delete() {}
};

class CUserException : public CException {
    DECLARE_DYNAMIC(CUserException)
};

class CMemoryException : public CException {
    DECLARE_DYNAMIC(CMemoryException)
  public:
    BOOL GetErrorMessage(LPWSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;
};

class CNotSupportedException : public CException {
    DECLARE_DYNAMIC(CNotSupportedException)
  public:
    BOOL GetErrorMessage(LPWSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;
};

// An index or argument outside what the object holds.
class CInvalidArgException : public CException {
    DECLARE_DYNAMIC(CInvalidArgException)
  public:
    BOOL GetErrorMessage(LPWSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;
};

class CArchiveException : public CException {
    DECLARE_DYNAMIC(CArchiveException)
  public:
    enum {
        none,
        generic,
        readOnly,
        endOfFile,
        writeOnly,
        badIndex,
        badClass,
        badSchema,
    };

    explicit CArchiveException(int cause = none, LPCWSTR lpszArchiveName = nullptr);

    BOOL GetErrorMessage(LPWSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;

    int m_cause;
    std::u16string m_strFileName;
};

class CFileException : public CException {
    DECLARE_DYNAMIC(CFileException)
  public:
    enum {
        none,
        generic,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
    };

    explicit CFileException(int cause = none, LONG lOsError = -1, LPCWSTR lpszArchiveName = nullptr);

    BOOL GetErrorMessage(LPWSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;

    // The cause for an errno value.
    static int OsErrorToException(LONG lOsError);

    int m_cause;
    LONG m_lOsError;
    std::u16string m_strFileName;
};

[[noreturn]] void AfxThrowUserException();
[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowInvalidArgException();
[[noreturn]] void AfxThrowArchiveException(int cause, LPCWSTR lpszArchiveName = nullptr);
[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1, LPCWSTR lpszFileName = nullptr);
