// The document as far as the text model needs it: page arrays, the frames anchored in text, the
// attribute table, caret, undo manager, flags and the frame-id counter. Opening, saving and the rest
// of the document class belong to the document-file code, which grows this class.
#pragma once

#include "platform/afx/object.h"
#include "platform/win/types.h"

class TLBulletArray;
class TLCaret;
class TLFontArray;
class TLFrame;
class TLFrameList;
class TLLine;
class TLPageArray;
class TLPagination;
class TLParaAttArray;
class TLStyleAttArray;
class TLTalOp;
class TLTextAttArray;
class TLTypesetInfo;
class TLUndoManager;

// Document flag: master pages are being edited.
#define DOC_EDIT_MASTER 0x2

class CTalDoc : public CObject {
  public:
    CTalDoc();
    ~CTalDoc() override;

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
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }
    BOOL IsModified() const { return m_bModified; }

    TLPageArray* m_pMasterPages;
    TLPageArray* m_pBodyPages;
    TLFrameList* m_pAnchoredFrames;
    TLFontArray* m_pFonts;
    TLParaAttArray* m_pParaAtts;
    TLTextAttArray* m_pTextAtts;
    TLStyleAttArray* m_pStyles;
    TLPagination* m_pPagination;
    TLTypesetInfo* m_pTypesetInfo;
    TLBulletArray* m_pBullets;
    TLUndoManager* m_pUndoManager;
    TLTalOp* m_pTalOp;
    TLCaret* m_pCaret;
    DWORD m_dwFlags = 0;
    DWORD m_nLastFrameId = 0;

  private:
    BOOL m_bModified = FALSE;
};
