// The internal clipboard's clip: what the user copied, self-contained so that it can be pasted into
// any open document. A clip holds copied text (with the text of the notes it refers to, its
// bookmarks and the frames anchored in it), copied frames, a block of table cells or whole pages,
// and its own copies of the source document's paragraph, character, style, font and bullet tables;
// a paste translates every index it holds into the target document's tables.
//
// The data and their lifetime are the model's (model/context/clip_data.cpp, clip_close.cpp); copying
// from a caret, translating into a document and the page copy and paste are the editing engine's
// (editing/clip_*.cpp).
#pragma once

#include "platform/afx/object.h"
#include "platform/win/types.h"

class CTalDoc;
class TLBkMkArray;
class TLBulletArray;
class TLCaret;
class TLFontArray;
class TLFrame;
class TLFrameList;
class TLLineList;
class TLPageArray;
class TLParaAttArray;
class TLStyleAttArray;
class TLTalOp;
class TLTextAttArray;

// Kinds of clip contents.
#define CLIP_FRAMES 1
#define CLIP_TEXT 2         // a stream selection; also the clone kind that takes new ids, no bookmarks
#define CLIP_COLUMN_TEXT 3  // a rectangular selection
#define CLIP_CELLS 5        // a block of table cells, as a table frame in m_pFrames
#define CLIP_PAGES 6
#define CLIP_NEW_IDS CLIP_TEXT

// Working modes of a walk over clip text.
#define CLIP_MODE_COPY 1   // copy for the clipboard
#define CLIP_MODE_MOVE 2   // text moved inside one document
#define CLIP_MODE_PAGES 3  // page copy

class TLClipData : public CObject {
    DECLARE_DYNCREATE(TLClipData)
  public:
    // An empty clip: kind 0, no members.
    TLClipData();
    // Takes ownership of every member given (any may be null).
    TLClipData(BYTE kind, TLParaAttArray* paraAtts, TLTextAttArray* textAtts, TLStyleAttArray* styles,
               TLFontArray* fonts, TLLineList* lines, TLLineList* footnoteLines, TLLineList* endnoteLines,
               TLBkMkArray* bookmarks, TLFrameList* anchoredFrames, TLFrameList* frames, TLPageArray* pages,
               TLBulletArray* bullets);
    ~TLClipData() override;
    TLClipData(const TLClipData&) = delete;
    TLClipData& operator=(const TLClipData&) = delete;

    // --- copying (editing/clip_copy*.cpp) ---
    // Fills an empty clip from the caret's text selection; 1, or 0 when nothing is selected.
    int CopySelection(TLCaret* caret);
    // The walk over copied lines that collects anchored frames, note text and bookmarks.
    void CopyFrameList(TLTalOp* op, TLLineList* lines);
    // The clip's own copies of the source's attribute tables (bullets only when m_bUsesBullets).
    void CopyAttributeTables(CTalDoc* doc);
    // The text of a text clip as code page 949 with CR LF line ends, in a moveable local memory
    // block that ends in a zero byte and belongs to the caller; nullptr unless the clip holds text
    // (kinds 2 and 3) or when the block cannot be had.
    HLOCAL MakePlainText() const;
    // A copy of source for one paste: the attribute tables, bookmarks and bullets shared, the rest
    // copied deeply. 1, or 0 without a source.
    int CopyFrom(const TLClipData* source);
    // Forgets (without deleting) what CopyFrom shares.
    void ReleaseAttributeTables();
    // 1 when the clip holds copied frames (or embedded objects among its anchored frames) and the
    // system clipboard can be opened, else 0.
    int NeedsRenderOnClose(CTalDoc* closing) const;
    // --- end of copying ---

    // --- translating into a document (editing/clip_remap*.cpp) ---
    // Translates the indices of lines into doc's tables; returns the frame cursor after the
    // anchored frames consumed (0 when refused).
    TLFrame* RemapText(CTalDoc* doc, TLLineList* lines, TLFrame* cursor);
    TLFrame* RemapFrameList(CTalDoc* doc, TLFrameList* frames, TLFrame* cursor);
    TLFrame* RemapTableCells(CTalDoc* doc, TLFrame* table, TLFrame* cursor);
    TLFrame* RemapFrameContent(CTalDoc* doc, TLFrame* frame, TLFrame* cursor);
    // --- end of translating ---

    // --- pages (editing/clip_pages*.cpp) ---
    // Copies pages first..last of doc into g_ScreenInfo.m_pPageClip.
    static void CopyPages(CTalDoc* doc, int first, int last);
    // Pastes the page clip before or after page; the number of pages pasted.
    static int PastePages(CTalDoc* doc, int page, BOOL bBefore);
    // --- end of pages ---

    BYTE m_nKind = 0;
    TLParaAttArray* m_pParaAtts = nullptr;
    TLTextAttArray* m_pTextAtts = nullptr;
    TLStyleAttArray* m_pStyles = nullptr;
    TLFontArray* m_pFonts = nullptr;
    TLLineList* m_pLines = nullptr;          // the copied text (kinds 2 to 4)
    TLLineList* m_pFootnoteLines = nullptr;  // text of the footnotes the copied text refers to
    TLLineList* m_pEndnoteLines = nullptr;
    TLBkMkArray* m_pBookmarks = nullptr;       // nullptr: the clip takes no bookmarks
    TLFrameList* m_pAnchoredFrames = nullptr;  // nullptr: anchored copies go to the document's list
    TLFrameList* m_pFrames = nullptr;          // the copied frames (kinds 1 and 5)
    TLPageArray* m_pPages = nullptr;           // the copied pages (kind 6)
    TLBulletArray* m_pBullets = nullptr;       // only when the copied text uses bullets
    int m_nPageCount = 0;
    int m_bMainText = 0;           // working: 1 while body text is walked
    BYTE m_nCopyMode = 0;          // working: CLIP_MODE_*
    DWORD m_nSourceDoc = 0;        // serial number of the document it was copied from
    BOOL m_bOffered = FALSE;       // still offered on the system clipboard
    int m_bUsesBullets = 0;        // a copied line begins with bullet text
    WCHAR m_szTableName[32] = {};  // the new name of the last table pasted from this clip
    int m_nNewTableLink = -1;
    int m_nSourceTableLink = -1;
    int m_nSourcePage = 0;
};

// The clip of the last Copy or Cut, nullptr when none.
extern TLClipData* g_pInternalClip;
