/*
 * Checks the exception classes from the catching side: which type each throw helper raises, what
 * the exception carries to the handler, how its message is written into a caller's buffer, and how
 * errno values turn into file causes. The tests share no state, and each one builds or throws its
 * own exceptions.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/afx/exceptions.h"

TEST(Exceptions, ThrownByValueCaughtByReference) {
    EXPECT_THROW(AfxThrowUserException(), CUserException);
    EXPECT_THROW(AfxThrowMemoryException(), CMemoryException);
    EXPECT_THROW(AfxThrowNotSupportedException(), CNotSupportedException);

    try {
        AfxThrowFileException(CFileException::diskFull, ENOSPC, u"a.tal");
    } catch (CException& e) {
        // Catching the base by reference keeps the whole CFileException, and the run-time class
        // check must come first because it is what makes the static_cast below valid.
        ASSERT_TRUE(e.IsKindOf(RUNTIME_CLASS(CFileException)));
        auto& fe = static_cast<CFileException&>(e);
        EXPECT_EQ(fe.m_cause, CFileException::diskFull);
        EXPECT_EQ(fe.m_lOsError, ENOSPC);
        EXPECT_EQ(fe.m_strFileName, u"a.tal");
        e.Delete();
    }

    try {
        AfxThrowArchiveException(CArchiveException::badClass);
    } catch (CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badClass);
        EXPECT_TRUE(e.m_strFileName.empty());
        EXPECT_FALSE(e.IsKindOf(RUNTIME_CLASS(CFileException)));
    }
}

TEST(Exceptions, ErrorMessageIsTruncatedAndNamesTheFile) {
    CFileException e(CFileException::fileNotFound, ENOENT, u"문서.tal");
    WCHAR szText[64];
    UINT nHelp = 99;
    ASSERT_TRUE(e.GetErrorMessage(szText, 64, &nHelp));
    EXPECT_EQ(nHelp, 0u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the wording after the quoted name is left open.
    EXPECT_EQ(std::u16string(szText).rfind(u"'문서.tal' ", 0), 0u);

    WCHAR szShort[4] = {u'x', u'x', u'x', u'x'};
    // A size of 3 leaves room for two characters and the terminator, so only the opening quote and
    // the first syllable fit.
    ASSERT_TRUE(e.GetErrorMessage(szShort, 3));
    EXPECT_EQ(std::u16string(szShort), u"'문");

    // A user exception has been reported already and carries no message.
    szText[0] = u'x';
    EXPECT_FALSE(CUserException().GetErrorMessage(szText, 64));
    EXPECT_EQ(szText[0], u'\0');
}

TEST(Exceptions, OsErrorsMapToFileCauses) {
    const struct {
        LONG lOsError;
        int nCause;
    } cases[] = {
        {ENOENT, CFileException::fileNotFound},
        {ENOTDIR, CFileException::badPath},
        {EMFILE, CFileException::tooManyOpenFiles},
        {EACCES, CFileException::accessDenied},
        {EROFS, CFileException::accessDenied},
        {ENOSPC, CFileException::diskFull},
        {EIO, CFileException::hardIO},
        {EBADF, CFileException::invalidFile},
        {EINVAL, CFileException::generic},
    };
    // EACCES and EROFS share one cause, so the mapping cannot be reversed.
    for (const auto& c : cases) {
        EXPECT_EQ(CFileException::OsErrorToException(c.lOsError), c.nCause) << c.lOsError;
    }
}
