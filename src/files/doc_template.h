// The application's one document template. Every document passes through it: HWP documents and text
// files are imported into a new document, everything else is opened as a document of our own after
// its generation has been checked; a 95/4.5 document is converted into a temporary file first.
#pragma once

#include "model/document/document.h"
#include "platform/afx/cstring.h"
#include "platform/afx/doc_template.h"

class CFrameWnd;

class TLDocTemplate : public CSingleDocTemplate {
    DECLARE_DYNAMIC(TLDocTemplate)
  public:
    TLDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                  CRuntimeClass* pViewClass);

    // Without a path a new empty document; a path whose extension is "hwp" or "txt" (any case) is
    // imported into a new document; any other path is opened. nullptr when nothing was opened.
    CTalDoc* OpenDocumentFile(LPCWSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    // The single-document open: checks and converts the file before it is loaded. When the user
    // keeps unsaved changes the current document is returned unchanged.
    virtual CTalDoc* OpenDocumentFileImpl(LPCWSTR lpszPathName, BOOL bMakeVisible);
    // The file's version code; a failure has been shown to the user. A 95/4.5 document is converted
    // and `path` becomes the converted file's, which the caller deletes.
    int CheckAndConvert(CString& path);
    // After a successful new or open: a converted document moves into a temporary storage of its
    // own, without a path, and its converted file is deleted.
    void FinishOpen(CFrameWnd* pFrame, CTalDoc* pDoc, LPCWSTR lpszSourcePath);

    // Whether the last open kept the current document because saving its changes was refused; an
    // import must then not go into it.
    BOOL KeptOldDocument() const { return m_bKeptOldDocument; }
    // Whether the last open of a path that gave nothing has told the user why itself (a document
    // refused by the check or the load, with one message; an HWP file the importer refused or could
    // not import), so that its caller adds no message of its own.
    BOOL OpenFailureTold() const { return m_bFailureTold; }

  private:
    CTalDoc* GetTalDoc() const;
    CTalDoc* ImportFile(LPCWSTR lpszPathName, BOOL bHwp);

    BOOL m_bKeptOldDocument = FALSE;
    BOOL m_bFailureTold = FALSE;
};
