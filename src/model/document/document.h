// The document's data: page arrays, the frames anchored in text, the attribute tables, caret,
// selection, operation context, table engine, undo manager, flags, the frame-id counter, the page
// form, the password digest and the properties the file stores. The members are defined where their
// work is: the contents and their lifetime with the context they make (model/context/document*.cpp,
// new_document.cpp, page_context.cpp, paste_overlap.cpp), the streams, opening and saving in files/,
// page drawing in layout/, the pages a view shows in shell/.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/document/para_index.h"
#include "platform/afx/cstring.h"
#include "platform/afx/document.h"
#include "platform/win/types.h"

class CArchive;
class CCmdUI;
class CDC;
class CObArray;
class CObject;
struct TLAnchorCache;
class TLBulletArray;
class TLCaret;
class TLFontArray;
class TLFormInfo;
class TLFrame;
class TLFrameList;
class TLGrapAtt;
class TLLine;
class TLPage;
class TLPageArray;
struct TLParaAtt;
class TLPagination;
class TLSelectionSet;
class TLParaAttArray;
class TLStyleAttArray;
class TLTalOp;
class TLTableOP;
struct TLTextAtt;
class TLTextAttArray;
class TLTypesetInfo;
class TLUndoManager;
struct IStorage;

// Document flags; the other bits are stored as they are.
enum TLDocFlag {
    // Master pages are being edited.
    DOC_EDIT_MASTER = 0x2,
    // Text-flow mode of new frames (two bits).
    DOC_FLOW_MODE = 0x30,
    // The streams are keyed with the password digest.
    DOC_PASSWORD = 0x400,
    // Read-only: editing, formatting and saving are refused unless an import runs.
    DOC_READ_ONLY = 0x800,
    // Drawing suspended: no view draws and the caret is hidden.
    DOC_NO_DRAW = 0x1000,
    // Changed since opened.
    DOC_CHANGED = 0x02000000,
    // An inserted page merges its column groups.
    DOC_MERGE_COLUMNS = 0x20000000,
    // The pages carry a page form; master objects overlay the text of a form of kind 4.
    DOC_PAGE_FORM = 0x400000,
    DOC_FORM_OVERLAY = 0x40000000,
    // Read by the typesetter.
    DOC_LINE_BREAK_RULES = 0x4,      // no-begin and no-end characters are kept off line ends
    DOC_KEEP_MARKS = 0x8,            // page formatting honours the keep marks of lines
    DOC_HANGING_PUNCT = 0x800000,    // marks of the hanging set may stand past the margin
    DOC_MEASURE_SPACES = 0x1000000,  // spaces take the font's width, not half the size
};

// The undo manager and the table engine belong to the undo and table code, above the model: the
// document makes and deletes them through the object services (model/base/object_services.h).
struct TLUndoManagerDeleter {
    void operator()(TLUndoManager* manager) const;
};
struct TLTableOPDeleter {
    void operator()(TLTableOP* op) const;
};

class CTalDoc : public CDocument {
    DECLARE_DYNCREATE(CTalDoc)
  public:
    CTalDoc();
    ~CTalDoc() override;
    CTalDoc(const CTalDoc&) = delete;
    CTalDoc& operator=(const CTalDoc&) = delete;

    // Contents: made, freed, and reset to a new document's. A view keeps pointers into the contents
    // (caret, selection, attribute tables): freeing them first detaches every view of the document,
    // and a reset attaches the views to the new contents, unless a load holds them off (HoldViews):
    // then they attach when the last hold ends, whether the load succeeded or failed.
    void CreateContents();
    void FreeContents();
    void DeleteContents() override;
    void HoldViews(BOOL hold);
    // Gives freshly created contents the settings' defaults for new documents.
    void ApplyNewDocumentDefaults();

    // Library operations.
    void SetTitle(LPCWSTR lpszTitle) override;
    void SetPathName(LPCWSTR lpszPathName, BOOL bAddToMRU = TRUE) override;
    BOOL IsModified() override;
    void SetModifiedFlag(BOOL bModified = TRUE) override;
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCWSTR lpszPathName) override;
    BOOL OnSaveDocument(LPCWSTR lpszPathName) override;
    void OnCloseDocument() override;
    BOOL DoSave(LPCWSTR lpszPathName, BOOL bReplace = TRUE) override;
    void Serialize(CArchive& ar) override;
    // The "Contents" stream: written with obj (the document itself when null) or read.
    virtual void WriteContents(CObject* obj);
    virtual void ReadContents();

    // File commands; both do nothing for a read-only document unless an import runs.
    void OnFileSave();
    void OnFileSaveAs();
    // Refuses a path another open document uses; writes format 0 only.
    BOOL SaveToFile(LPCWSTR path, short format);
    BOOL OpenStorage(LPCWSTR path);
    // When the file at path is the one the document holds open, it lets go of it, so that an open
    // may check and read the file again, and TRUE. TakeBackFile opens it again as the document's own
    // when that open did not take it.
    BOOL LetGoOfFile(LPCWSTR path);
    void TakeBackFile(LPCWSTR path);
    // What a file must show before the open document's contents are dropped for it: its header and
    // properties, the password when it is protected (the prompt runs here, its digest keys the load
    // that follows), and the stream of its tables. Shows its messages and throws when the file is
    // refused; an empty or missing "Contents" is left to the load.
    void CheckBeforeLoad(IStorage* storage);
    void ForgetAcceptedPassword() { m_bPwAccepted = FALSE; }
    BOOL SaveToStorage(LPCWSTR path);
    // Copies the existing file at path to its backup name when the settings ask for backups; the
    // backup's name, empty when none was made. A copy that fails is told to the user once.
    CString MakeBackup(LPCWSTR path);
    // Moves the document into a new temporary compound file that has no path.
    void NewTempStorage(LPCWSTR name);
    void CloseStorage();

    // The document's streams other than "Contents", compressed and keyed with the password digest
    // while the document is protected. A null object gives 0.
    BOOL WriteAttributeStream();
    BOOL ReadAttributeStream();
    BOOL WriteObjectStream(LPCWSTR name, CObject* obj);
    BOOL ReadObjectStream(LPCWSTR name, CObject* obj);
    // Many objects, each in its named stream, stored and loaded as the calls above store and load
    // them one by one, the coding of the streams shared among worker threads. Storing serialises the
    // objects in turn, then writes their streams in order; it returns how many were written, the index
    // of the first that failed when one did (a null object fails). Loading serialises them in order
    // and calls done(i, read) after each, as ReadObjectStream's result; a stream that cannot be
    // opened throws as there, after the objects before it are done.
    size_t WriteObjectStreams(const std::vector<std::u16string>& names, const std::vector<CObject*>& objects);
    void ReadObjectStreams(const std::vector<std::u16string>& names, const std::vector<CObject*>& objects,
                           const std::function<void(size_t, BOOL)>& done);

    // The frame with that id among the frames anchored in text.
    TLFrame* FindAnchoredFrame(DWORD id) const;
    // Master pages while they are edited, else body pages.
    TLPageArray* GetCurPageArray() const;
    short GetCurPageCount() const;
    short GetBodyPageCount() const;
    // The first text line of the first body page that has one.
    TLLine* GetFirstTextLine() const;
    // A frame in no list with the next id.
    TLFrame* NewFrame(BYTE kind);
    // The next frame id: the first of m_frameIdSupply while it has any, else a new one.
    DWORD TakeFrameId();
    // Keeps a page the flow dropped (out of its array), for the next page the flow adds; past the
    // kept number the oldest kept page is freed. A frame anchored in the text that still names the
    // page stands on the first body page until the layout places it again.
    void KeepDroppedPage(TLPage* page);
    // The same for a frame that joins the frames anchored in the text naming a page the document
    // no longer has: it was out of the document, in the undo history, while its page was dropped,
    // and perhaps freed.
    void KeepAnchoredFrameOnLivePage(TLFrame* frame);
    // The newest kept page, now the caller's; nullptr when none is kept.
    TLPage* TakeDroppedPage();
    // Keeps the id of a frame that went from after the frame keyId: a footnote area from below its
    // body frame, a table part from after the part its rows went back into.
    void KeepFrameIdAfter(DWORD keyId, DWORD id);
    // The newest id kept after the frame keyId, or 0 when none is.
    DWORD GetKeptFrameIdAfter(DWORD keyId) const;
    // The newest id kept after the frame keyId, no longer kept; 0 when none is, or when a frame has
    // that id again meanwhile.
    DWORD TakeFrameIdAfter(DWORD keyId);
    // The note counts kept in the typeset information's note settings.
    WORD GetFootnoteCount() const;
    WORD GetEndnoteCount() const;
    WORD GetNoteLayoutMark() const;
    void SetNoteLayoutMark(WORD mark);
    // The footnote numbering option (1 by default); the typesetter tests it only for 0.
    BYTE GetFootnotePlacement() const;
    // The default entries of the attribute tables, the default graphic attributes and the face name
    // of a font table entry (null out of range).
    TLParaAtt* GetDefaultParaAtt() const;
    TLTextAtt* GetDefaultTextAtt() const;
    void SetDefaultTextAtt(const TLTextAtt* att);
    TLGrapAtt* GetGrapAtt() const;
    LPCWSTR GetFontFaceName(WORD index) const;
    // Notes, bookmarks, anchored frames or bullets that a copy must carry along.
    BOOL HasSharedParts() const;
    // The pages the document's view shows; 0 when no view shows the document. The views are the
    // shell's: defined in shell/tal_view.cpp.
    BOOL GetShownPageRange(int& first, int& last) const;
    // Appends the shown frames whose flag word has bit 15; returns the array's size.
    int CollectMarkedFrames(CObArray& frames);
    // Flag 0x1000 = !enable; enabling redraws every view.
    void SetDrawingEnabled(BOOL enable);
    // After a conversion: page numbers, origins and run-around lists of the loaded pages.
    BOOL PrepareLoadedPages();
    // Moves a pasted frame that covers another frame of the page exactly by the paste distances.
    void AvoidPastedFrameOverlap(TLPage* page, TLFrame* pasted);
    // The operation context places the pages of the array again from page fromPage on (renumbered
    // pages: those before it kept their place); from the first when the array is not the one shown.
    void LayoutPageOrigins(TLPageArray* pages, int fromPage = 1);
    // Builds the page's body column frames, each with a new id, when it has none.
    void EnsurePageBodyFrames(TLPage* page);
    // Makes sure a text frame has a first line holding one paragraph end; with bBreak the paragraph
    // end of a body column frame is a page break.
    void CreateEmptyLineList(TLFrame* frame, BOOL bBreak = FALSE);
    // Counts the edits after which pointers into the document kept elsewhere may be stale; caches
    // remember it and start again when it moved on.
    DWORD GetEditCount() const { return m_nEditCount; }
    void NoteEdit() { ++m_nEditCount; }
    // Counts the changes of text, attributes and pages (each time the document is marked modified):
    // values computed from the content start again when it moved on.
    DWORD GetChangeCount() const { return m_nChangeCount; }
    void NoteChange() { ++m_nChangeCount; }
    // Paragraph numbers of the body text (model/document/para_index.h), for saved text positions.
    TLParaIndex m_ParaIndex;
    // A line or frame was freed: every open document counts an edit, since a line out of its list
    // no longer knows its document.
    static void NoteObjectFreed();

    // The document's compound file, or null.
    IStorage* GetStorage() const { return m_lpRootStg; }
    // Gives the document a storage, releasing the one it held. The document takes a reference of its
    // own (AddRef): the caller still releases the reference it holds. Null leaves it without one.
    void SetStorage(IStorage* storage);
    // The number of streams at the top of the storage.
    DWORD CountStreams() const;

    // Drawing of the shown pages, and the page number text they show (defined in layout).
    void DrawPages(CDC* pDC);
    void FillPageBackground(CDC* pDC, const RECT* rect, COLORREF colour);
    int GetDisplayedPageNumber(int page);
    int FormatPageNumberText(int page, char* buf, BOOL withPrefix, BOOL withSuffix);

    DWORD m_nSerialNo = 0;  // from the process-wide counter in g_ScreenInfo, the first document is 1
    std::unique_ptr<TLPagination> m_pPagination;
    std::unique_ptr<TLTypesetInfo> m_pTypesetInfo;
    std::unique_ptr<TLFontArray> m_pFontArray;
    std::unique_ptr<TLParaAttArray> m_pParaAttArray;
    std::unique_ptr<TLTextAttArray> m_pTextAttArray;
    std::unique_ptr<TLStyleAttArray> m_pStyleAttArray;
    std::unique_ptr<TLGrapAtt> m_pGrapAtt;
    std::unique_ptr<TLFrameList> m_pAnchoredFrames;
    std::unique_ptr<TLPageArray> m_pMasterPages;
    std::unique_ptr<TLPageArray> m_pBodyPages;
    std::unique_ptr<TLBulletArray> m_pBulletArray;
    std::unique_ptr<TLTalOp> m_pTalOp;
    std::unique_ptr<TLTableOP, TLTableOPDeleter> m_pTableOP;
    std::unique_ptr<TLCaret> m_pCaret;
    std::unique_ptr<TLSelectionSet> m_pSelectionSet;
    std::unique_ptr<TLUndoManager, TLUndoManagerDeleter> m_pUndoManager;
    std::unique_ptr<TLAnchorCache> m_pAnchorCache;
    DWORD m_dwFlags = 0;
    BYTE m_abPwDigest[8] = {};  // the key of the streams while DOC_PASSWORD is set
    BYTE m_bPwCheck = 0;        // XOR of the digest's bytes
    CString m_strComment;
    DWORD m_dwDocProp1 = 0;
    DWORD m_dwDocProp2 = DWORD(-1);
    // Default text-flow margins of new frames (twips).
    RECT m_rcFlowMargin = {0, 0, 0, 0};
    WORD m_nLayoutMark = 0;
    short m_nSaveFormat = 0;  // 0 current generation, 1 converted from an older one
    DWORD m_nLastFrameId = 0;
    // The empty pages the flow dropped, the newest last (at most kKeptDroppedPages, owned): the next
    // page the flow adds is the newest of them again (TLTalOp::AppendFlowPage). Text that grows onto
    // new pages again, as redo of typing or undo of a deletion makes it, so gets its pages back as
    // they were, with their frame ids, headers and footers.
    std::vector<TLPage*> m_droppedPages;
    static constexpr size_t kKeptDroppedPages = 64;
    // Ids TakeFrameId hands out first, in order.
    std::vector<DWORD> m_frameIdSupply;
    // The ids of frames that went, each after the id of the frame it belonged to or followed, the
    // newest last (at most kKeptFrameIds): a footnote area made again below that body
    // (TLTalOp::CreateFootnoteFrame), or a table part made again after that part (the typesetter),
    // takes its id back while the id is free. Notes and table rows that move to another page and
    // back, as undo and redo lay the text out again, so find their frames under the ids they had.
    std::vector<std::pair<DWORD, DWORD>> m_keptFrameIds;
    static constexpr size_t kKeptFrameIds = 64;
    std::unique_ptr<TLFormInfo> m_pFormInfo;  // the page form, nullptr when none
    CString m_strDocNote;
    BYTE m_abDocOptions[4] = {0, 0, 1, 27};
    int m_nViewState = 0;  // 1 once a view made its initial update
    WORD m_nDragging = 0;  // 1 while the selected frames are carried out of the view
    BYTE m_bChangeMark = 0;
    short m_nChosenFormat = 0;   // file-type row chosen in the last save dialog
    CString m_strSourcePath;     // the path the document was opened from, as given
    CString m_strBackupRefused;  // the backup name the user was told could not be made
    BOOL m_bRemember = TRUE;
    BOOL m_bSameAsLoad = TRUE;
    // Typesetting stopped early from this page on (0: nothing pending); the typesetter's own.
    short m_nPendingPage = 0;
    COLORREF m_crPage = COLORREF(-1);  // fill of every page, -1 for none

  protected:
    // The update handlers of File New and File Open: both commands stay enabled.
    void OnUpdateFileNew(CCmdUI* pCmdUI);
    void OnUpdateFileOpen(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

  protected:
    IStorage* m_lpRootStg = nullptr;  // owned: one reference, released on replacement and destruction

  private:
    // Releases the root storage and forgets it.
    void ReleaseStorage();
    // Every view of the document lets go of the contents, or takes them again.
    void DetachViews();
    void AttachViews();

    BOOL m_bViewsDetached = FALSE;
    int m_nViewHolds = 0;
    // The digest the password prompt accepted in CheckBeforeLoad, for the load that follows.
    BOOL m_bPwAccepted = FALSE;
    BYTE m_abPwAccepted[8] = {};

    DWORD m_nEditCount = 0;
    DWORD m_nChangeCount = 0;
};

// The open documents of the application's document template, in the order they were created.
std::vector<CTalDoc*>& GetTemplateDocuments();
