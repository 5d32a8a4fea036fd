// The document's data: page arrays, the frames anchored in text, the attribute tables, caret,
// selection, operation context, undo manager, flags, the frame-id counter and the page form. Other
// folders define the members that are theirs: the streams of the compound file (files/tal_doc.cpp,
// which later grows opening, saving, compression and the password), page drawing (layout) and the
// pages the view shows (shell).
#pragma once

#include <memory>
#include <vector>

#include "platform/afx/cstring.h"
#include "platform/afx/document.h"
#include "platform/win/types.h"

class CDC;
struct TLAnchorCache;
class TLBulletArray;
class TLCaret;
class TLFontArray;
class TLFormInfo;
class TLFrame;
class TLFrameList;
class TLLine;
class TLPage;
class TLPageArray;
class TLPagination;
class TLSelectionSet;
class TLParaAttArray;
class TLStyleAttArray;
class TLTalOp;
class TLTextAttArray;
class TLTypesetInfo;
class TLUndoManager;
struct IStorage;

// Document flags.
enum TLDocFlag {
    // Master pages are being edited.
    DOC_EDIT_MASTER = 0x2,
    // The pages carry a page form; master objects overlay the text of a form of kind 4.
    DOC_PAGE_FORM = 0x400000,
    DOC_FORM_OVERLAY = 0x40000000,
    // Read by the typesetter.
    DOC_LINE_BREAK_RULES = 0x4,      // no-begin and no-end characters are kept off line ends
    DOC_HANGING_PUNCT = 0x800000,    // marks of the hanging set may stand past the margin
    DOC_MEASURE_SPACES = 0x1000000,  // spaces take the font's width, not half the size
};

// The undo manager belongs to the undo code, above the model: the document owns it through this
// deleter and gets it from NewUndoManager, both defined in undo/undo_manager.cpp.
struct TLUndoManagerDeleter {
    void operator()(TLUndoManager* manager) const;
};
std::unique_ptr<TLUndoManager, TLUndoManagerDeleter> NewUndoManager();

class CTalDoc : public CDocument {
  public:
    CTalDoc();
    ~CTalDoc() override;
    CTalDoc(const CTalDoc&) = delete;
    CTalDoc& operator=(const CTalDoc&) = delete;

    // The frame with that id among the frames anchored in text.
    TLFrame* FindAnchoredFrame(DWORD id) const;
    // Master pages while they are edited, else body pages.
    TLPageArray* GetCurPageArray() const;
    short GetCurPageCount() const;
    // The first text line of the first body page that has one.
    TLLine* GetFirstTextLine() const;
    // A frame in no list with the next id.
    TLFrame* NewFrame(BYTE kind);
    // The note counts kept in the typeset information's note settings.
    WORD GetFootnoteCount() const;
    WORD GetEndnoteCount() const;
    WORD GetNoteLayoutMark() const;
    void SetNoteLayoutMark(WORD mark);
    // The footnote numbering option (1 by default); the typesetter tests it only for 0.
    BYTE GetFootnotePlacement() const;
    // The pages the document's view shows; 0 when no view shows the document. The views are the
    // shell's: defined in shell/tal_view.cpp.
    BOOL GetShownPageRange(int& first, int& last) const;
    // Builds the page's body column frames when it has none.
    void EnsurePageBodyFrames(TLPage* page);
    // Counts the edits after which pointers into the document kept elsewhere may be stale; caches
    // remember it and start again when it moved on.
    DWORD GetEditCount() const { return m_nEditCount; }
    void NoteEdit() { ++m_nEditCount; }
    // A line or frame was freed: every open document counts an edit, since a line out of its list
    // no longer knows its document.
    static void NoteObjectFreed();

    // The document's storage, which the document does not own here (the caller releases it).
    void SetStorage(IStorage* storage) { m_lpRootStg = storage; }
    IStorage* GetStorage() const { return m_lpRootStg; }
    // Reads obj from the named stream of the storage; 0 when the stream is missing or the read
    // fails. Streams are plain here: compression and the password belong to the document-file code.
    BOOL ReadObjectStream(LPCWSTR name, CObject* obj);
    // Creates the named stream and writes obj into it; failures throw.
    void WriteObjectStream(LPCWSTR name, CObject* obj);
    // The number of streams at the top of the storage. The stream members are defined in
    // files/tal_doc.cpp.
    DWORD CountStreams() const;

    // Drawing of the shown pages, and the page number text they show (defined in layout).
    void DrawPages(CDC* pDC);
    void FillPageBackground(CDC* pDC, const RECT* rect, COLORREF colour);
    int GetDisplayedPageNumber(int page);
    int FormatPageNumberText(int page, char* buf, BOOL withPrefix, BOOL withSuffix);

    std::unique_ptr<TLPageArray> m_pMasterPages;
    std::unique_ptr<TLPageArray> m_pBodyPages;
    std::unique_ptr<TLFrameList> m_pAnchoredFrames;
    std::unique_ptr<TLFontArray> m_pFontArray;
    std::unique_ptr<TLParaAttArray> m_pParaAttArray;
    std::unique_ptr<TLTextAttArray> m_pTextAttArray;
    std::unique_ptr<TLStyleAttArray> m_pStyleAttArray;
    std::unique_ptr<TLPagination> m_pPagination;
    std::unique_ptr<TLTypesetInfo> m_pTypesetInfo;
    std::unique_ptr<TLBulletArray> m_pBulletArray;
    std::unique_ptr<TLUndoManager, TLUndoManagerDeleter> m_pUndoManager;
    std::unique_ptr<TLTalOp> m_pTalOp;
    std::unique_ptr<TLCaret> m_pCaret;
    std::unique_ptr<TLSelectionSet> m_pSelectionSet;
    std::unique_ptr<TLAnchorCache> m_pAnchorCache;
    DWORD m_dwFlags = 0;
    DWORD m_nLastFrameId = 0;
    DWORD m_nSerialNo = 0;  // from an application-wide counter, the first document is 1
    // Outer margins new text-flow settings start from when no frame is selected.
    RECT m_rcFlowMargin = {0, 0, 0, 0};
    // Typesetting stopped early from this page on (0: nothing pending); the typesetter's own.
    short m_nPendingPage = 0;

    std::unique_ptr<TLFormInfo> m_pFormInfo;  // the page form, nullptr when none
    COLORREF m_crPage = COLORREF(-1);         // fill of every page, -1 for none

  private:
    DWORD m_nEditCount = 0;
    IStorage* m_lpRootStg = nullptr;
};

// The open documents of the application's document template, in the order they were created.
std::vector<CTalDoc*>& GetTemplateDocuments();
