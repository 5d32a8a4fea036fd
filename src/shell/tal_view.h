// The one view of the one document: it owns an operation context of its own (resolution, zoom,
// scroll origin, shown pages, edit mode and tool) and the two rulers, turns the document's update
// hints into invalidations, draws the pages, scrolls and zooms, dispatches pointer, key and IME input
// by edit mode and carries the view's commands.
#pragma once

#include <memory>
#include <string>

#include "platform/afx/view.h"
#include "platform/win/types.h"

class CCmdUI;
class CDC;
class CTalDoc;
class CTalView;
class CTalRuler;
class TLCaret;
class TLClipData;
class TLPage;
class TLPageArray;
class TLTalOp;
class TLTrackState;

// The toolbar bands' visibility, one flag per toolbar band (flag k for band k + 1).
extern DWORD g_ToolbarBandVisible[4];
// The view activated last.
extern CTalView* g_pActiveView;
// The drawing tool that the drawing command and key return to; 0 before the first (the rectangle).
extern short g_nLastDrawTool;

class CTalView : public CView {
    DECLARE_DYNCREATE(CTalView)
  public:
    CTalView();
    // Deletes the context, then the horizontal and the vertical ruler.
    ~CTalView() override;
    CTalView(const CTalView&) = delete;
    CTalView& operator=(const CTalView&) = delete;

    CTalDoc* GetDocument() const;
    TLTalOp* GetTalOp() const { return m_pTalOp.get(); }
    // The caret of the view's context.
    TLCaret* GetCaret() const;
    CTalRuler* GetHorzRuler() const { return m_pHorzRuler; }
    CTalRuler* GetVertRuler() const { return m_pVertRuler; }

    // --- creation, update, drawing, scrolling, zoom, coordinates, rulers ---

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnInitialUpdate() override;
    // The document is about to free its contents: the caret is hidden while it still exists and the
    // context is put aside, so that the view, with no context, neither draws nor reads them. Attach
    // takes the context back onto the document's current contents and repaints.
    void DetachContents();
    void AttachContents();
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnDraw(CDC* pDC) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    // A prepared device context for drawing outside the paint cycle: a memory context while the
    // document suspends drawing. Null when the window has none.
    HDC GetViewDC();
    // Undoes GetViewDC; 1 when a memory context was deleted.
    BOOL ReleaseViewDC(HDC hdc);
    // Null invalidates the whole client area; a rectangle is normalised and grown by one pixel.
    void InvalidateDocRect(const RECT* rc, BOOL bErase);
    // Draws that part (twips) of that page at once, on the window, clipped to it.
    void DirectDraw(TLPage* page, const RECT* rcPage);
    // Changed text is painted at once in the view that changed it; the other views are told.
    void DrawPageRectNow(TLPage* page, const RECT* rcPage);
    // The end of a drag of the selected frames out of the view: with the click state on a page and
    // a frame, the document's context becomes a page-sized drawing context at 100 % holding where the
    // drag started (page twips), bound to this view; the caret goes back to the view's context.
    void DragSelectedFrames(int x, int y, TLTrackState* clickState);
    // Removes the drag feedback (dotted rectangle or drop caret) when shown.
    virtual void EraseTrackRect();

    // Both scroll bars in twips: 0 horizontal, 1 vertical, 3 both.
    void UpdateScrollInfo(int nBar);
    // What the early stop of the layout left, laid out as far as the last page shown.
    void LayOutShownPages();
    // The same past the last page shown, for a scroll at the end of the pages laid out: whether the
    // document got more pages.
    BOOL LayOutNextPages();
    BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE) override;
    void ApplyFitZoom();
    // A new start of the screen record: the first fast scroll is looked for again and the fast-draw
    // flag is cleared.
    static void ResetDrawState();
    // 1 when one of the four changed; the context follows zoom x and the view recentres.
    int SetZoom(int zoomX, int zoomY, int scaleX, int scaleY);
    void RecenterOnCaret();
    void ScrollToCentre(int x, int y);
    void LayoutMultiPageView(short pagesAcross);

    // One pixel is one logical unit: rectangles and points stay as they are, sizes become absolute.
    void DPtoLPRect(RECT* rc);
    void LPtoDPPoint(POINT* pt);
    void DPtoLPPoint(POINT* pt);
    void LPtoDPSize(SIZE* size);
    void DPtoLPSize(SIZE* size);
    // left <= right and top <= bottom.
    static void NormalizeRect(RECT* rc);
    void LayoutRulers();
    // The page the vertical thumb was last dragged over.
    int GetThumbPage() const { return m_nThumbPage; }

  private:
    // The rulers' and the view's part of the frame, in the frame's client coordinates.
    RECT RulerPane();
    // One axis of OnScrollBy; the amount in pixels may change. TRUE when the window must be redrawn
    // instead of scrolled.
    BOOL ScrollAxis(BOOL bHorz, int& amount);
    // A scroll bar message; TRUE when the library and the bar update follow.
    BOOL OnScrollBar(BOOL bHorz, UINT nSBCode);
    // The zoom of a fit mode (1 body width, 2 page width, 3 page height), 0 when it cannot be had.
    int FitZoom(int mode);
    // The width that the body-width fit shows, in twips; 0 without a page.
    int BodyWidth(TLPageArray* pages);

    // The last scroll position that was not negative (twips), to come back to from the centred state.
    POINT m_ptRemembered = {0, 0};
    int m_nThumbPage = 1;

  public:
    // --- window procedure, input dispatch, edit modes, bands ---

    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // A command that runs completes the syllable being composed first, where it was typed.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    int GetContextMenuId();
    BOOL ShowContextMenu(UINT nMenuId, POINT ptScreen);
    // --- IME composition ---

    // The IME messages; FALSE lets the default processing follow.
    BOOL OnImeMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // While a syllable is being composed: the IME completes it, and the view no longer counts it as
    // provisional.
    void CancelComposition();
    // The composition string changed (lParam of WM_IME_COMPOSITION).
    void OnImeComposition(LPARAM lParam);
    // A syllable or word was completed.
    void OnImeResult();
    // The table engine may take the string's first byte; otherwise it goes into the text. Nothing
    // while the pointer is tracked or without a caret or table engine. The strings are CP949.
    void OfferCompositionToTable(const std::string& text);
    void OfferResultToTable(const std::string& text);
    // The syllable being composed stands before the caret: inserted with undo the first time,
    // replaced in place afterwards; an empty string takes it out again.
    void InsertProvisionalSyllable(const std::string& text);
    // The first double-byte character replaces the provisional syllable, the others are inserted.
    void InsertImeResult(const std::string& text);
    // Command 5200 (Shift+Space outside a composition): Hangul or alphanumeric input.
    afx_msg void OnToggleImeMode();

    void SetFrameSelectMode();
    // Text editing ends any latch of the mode.
    void SetTextEditMode(BOOL bKeepCaret);
    void SetTextFrameMode();
    void SetDrawingMode(short kind);
    // The switch between text editing and frame selection after a tap of that hit kind.
    void AutoSwitchMode(int hitKind);
    void EndCurrentTool();
    // The cursor of an edit mode: the arrow, the I-beam, the text-frame cross or a drawing cross.
    static void SetModeCursor(int mode);

    afx_msg void OnAppAbout();
    afx_msg void OnToggleToolbarBand(UINT nID);
    // A check mark on the toolbar bands shown.
    afx_msg void OnUpdateToolbarBand(CCmdUI* pCmdUI);
    afx_msg void OnEscape();
    afx_msg void OnDrawTool();
    afx_msg void OnUpdateIfWritable(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDisableIfReadOnly(CCmdUI* pCmdUI);

    // --- the view's commands: one block per group, each with its part of the message map in its
    // own file; the parts chain in the order of the blocks (an earlier part wins) ---

    // --- commands of frames and tables disabled until their engines come (cmd_disabled.cpp) ---
    afx_msg void OnUpdateDisabled(CCmdUI* pCmdUI);
    // --- end of disabled commands ---

    // --- table commands (cmd_table.cpp): the Table menu, the table toolbar and their keys run the
    // document's table engine on its current table ---
    afx_msg void OnTableCommand(UINT nID);
    afx_msg void OnUpdateTableCommand(CCmdUI* pCmdUI);
    // New Table (Ctrl+Shift+N): the new-table dialog, then the table at the caret or the table tool.
    afx_msg void OnTableNew();

    // --- frame commands (cmd_frames.cpp) ---
    // Alt+A: the one selected frame is placed in the text or released onto its page; a frame other
    // than a table with no outer margins gets 1 mm on every side first.
    afx_msg void OnFrameAnchor();
    afx_msg void OnUpdateFrameAnchor(CCmdUI* pCmdUI);
    // --- end of frame commands ---
    // --- the frame dialogs: drawing attributes, colours, text flow, line width
    // (cmd_frame_dialogs.cpp) ---
    afx_msg void OnDrawAttributes();
    afx_msg void OnUpdateDrawAttributes(CCmdUI* pCmdUI);
    afx_msg void OnFrameColor();
    afx_msg void OnFrameTextFlow();
    afx_msg void OnLineWidthDialog();
    // --- editing the selected frames: flips, order, groups, border, point editing, line width and
    // style (cmd_frame_edit.cpp) ---
    afx_msg void OnFlipVertical();
    afx_msg void OnUpdateFlipVertical(CCmdUI* pCmdUI);
    afx_msg void OnFrameBorder();
    afx_msg void OnUpdateFrameBorder(CCmdUI* pCmdUI);
    afx_msg void OnFrameGroup();
    afx_msg void OnUpdateFrameGroup(CCmdUI* pCmdUI);
    afx_msg void OnFrameUngroup();
    afx_msg void OnUpdateFrameUngroup(CCmdUI* pCmdUI);
    afx_msg void OnShapeEdit();
    afx_msg void OnUpdateShapeEdit(CCmdUI* pCmdUI);
    afx_msg void OnFrameOrder(UINT nID);
    afx_msg void OnUpdateFrameOrder(CCmdUI* pCmdUI);
    afx_msg void OnLineWidth(UINT nID);
    afx_msg void OnUpdateLineWidth(CCmdUI* pCmdUI);
    afx_msg void OnLineStyle(UINT nID);
    afx_msg void OnUpdateLineStyle(CCmdUI* pCmdUI);
    // --- end of editing the selected frames ---

    // --- editing commands (cmd_edit.cpp) ---
    afx_msg void OnEditUndo();
    afx_msg void OnEditRedo();
    // Copy and Cut (cmd_copy.cpp): the selection becomes the internal clip and is offered on the
    // system clipboard.
    afx_msg void OnEditCut();
    afx_msg void OnEditCopy();
    // Paste (cmd_paste.cpp): the internal clip, else the desktop's text at the caret.
    afx_msg void OnEditPaste();
    afx_msg void OnEditClear();
    afx_msg void OnEditSelectAll();
    afx_msg void OnFindReplace();
    afx_msg void OnHanjaConvert();
    afx_msg void OnBracketPair(UINT nID);
    afx_msg void OnSpecialChar();
    afx_msg void OnUpdateEditUndo(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditRedo(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditCut(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditCopy(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditPaste(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditClear(CCmdUI* pCmdUI);
    // Undo or redo the last step; a step that fails clears the whole history.
    void UndoOrRedo(BOOL bRedo);
    // Frames selected, or a text selection holding a character.
    BOOL CanCopy() const;
    // The table engine has a current table with a block of cells selected.
    static BOOL HasCellBlock(TLTalOp* op);
    // --- end of editing commands ---

    // --- pasting the internal clip (paste_clip.cpp) ---
    void PasteClipData();
    // A text box for text pasted while there is no caret; FALSE when the context has no caret.
    BOOL CreatePasteTextFrame();
    // Scrolls a device rectangle outside the client area into view; FALSE when it overlaps it.
    BOOL ScrollRectIntoView(const RECT& rc);
    // The steps of a paste, on the paste's own copy of the clip; FALSE when nothing was pasted.
    // paste_frames.cpp: the frames anchored at the caret (one) or dropped onto the current page.
    BOOL PasteClipFrames(TLClipData* copy);
    // paste_frames.cpp: the copied cells into the selected cell block.
    BOOL PasteClipCells(TLClipData* copy);
    // paste_text.cpp: the text spliced in at the caret as a stream or as a column.
    BOOL PasteClipText(TLClipData* copy);
    // The selection's lines invalidated and the selection deleted with undo; FALSE, with the
    // message that the selection refuses it, when it may not be deleted.
    BOOL DeleteSelectionForPaste();
    // The frame selection's marks erased and the set emptied.
    void ClearFrameSelectionForPaste();
    // --- end of pasting ---

    // --- mode, tool, key and file commands (cmd_tools.cpp, cmd_keys.cpp) ---
    // The user latched frame selection; a drawing tool (not the table tool).
    BOOL IsFrameSelectLocked() const;
    BOOL IsDrawingToolLocked() const;
    // The view's context state goes into the document's before it is written.
    afx_msg void OnFileSave();
    afx_msg void OnFileSaveAs();
    // Frame selection from any other mode, text editing from frame selection.
    afx_msg void OnModeSwitch();
    afx_msg void OnUpdateModeSwitch(CCmdUI* pCmdUI);
    // 5000-5499: modes and tools, caret keys, word and line deletion, alignment, bullet levels.
    afx_msg void OnToolCommand(UINT nID);
    afx_msg void OnUpdateToolCommand(CCmdUI* pCmdUI);
    // Ctrl+Alt+arrows: the neighbouring cell in a table, else the view scrolls by an inch.
    afx_msg void OnCellOrScrollKey(UINT nID);
    afx_msg void OnSpecialSpaceA();
    afx_msg void OnSpecialSpaceB();
    afx_msg void OnUpdateKeyCommand(CCmdUI* pCmdUI);
    afx_msg void OnSelectCurrentCell();
    // Ctrl+Shift with a caret key.
    afx_msg void OnBlockExtendKey(UINT nID);
    // --- end of mode, tool, key and file commands ---

    // --- formatting commands (cmd_format.cpp) ---
    // Command 4200 (cmd_font_dialog.cpp) and 4321 (cmd_para_dialog.cpp).
    afx_msg void OnFont();
    afx_msg void OnParagraph();
    // 4201-4207: plain, or one style bit toggled from the target's current state.
    afx_msg void OnCharStyle(UINT nID);
    afx_msg void OnUpdateCharStyle(CCmdUI* pCmdUI);
    // 4231-4233: normal, superscript, subscript.
    afx_msg void OnScript(UINT nID);
    afx_msg void OnUpdateScript(CCmdUI* pCmdUI);
    // 4300-4308 and 4310-4319: the spacing presets; 4309 and 4320 their dialogs.
    afx_msg void OnCharSpacingPreset(UINT nID);
    afx_msg void OnUpdateCharSpacingPreset(CCmdUI* pCmdUI);
    afx_msg void OnCharSpacingDialog();
    afx_msg void OnLineSpacingPreset(UINT nID);
    afx_msg void OnUpdateLineSpacingPreset(CCmdUI* pCmdUI);
    afx_msg void OnLineSpacingDialog();
    // 4324-4326: text at the top, centre or bottom of its frame.
    afx_msg void OnVerticalAlign(UINT nID);
    afx_msg void OnUpdateVerticalAlign(CCmdUI* pCmdUI);
    // 4327 and 4328.
    afx_msg void OnBulletInsert();
    afx_msg void OnBulletDelete();
    afx_msg void OnUpdateBullet(CCmdUI* pCmdUI);
    // --- end of formatting commands ---

    // --- page setup, paper form and break commands (cmd_page_setup.cpp) ---
    // 4344 and 4239: the page and column sheet, opened on its paper or on its column page.
    afx_msg void OnPageSetup();
    afx_msg void OnColumnSetup();
    afx_msg void OnUpdatePageSetup(CCmdUI* pCmdUI);
    afx_msg void OnUpdateColumnSetup(CCmdUI* pCmdUI);
    // 4619-4621: that paper form on, or off when it is the one in force.
    afx_msg void OnPaperForm(UINT nID);
    afx_msg void OnUpdatePaperForm(CCmdUI* pCmdUI);
    // 4622 (cmd_page_form.cpp): the form settings dialog on the document's form, or on one proposed
    // for the current page's paper.
    afx_msg void OnFormSettings();
    afx_msg void OnUpdateFormSettings(CCmdUI* pCmdUI);
    afx_msg void OnColumnBreak();
    afx_msg void OnPageBreak();
    // --- end of page setup commands ---

    // --- page commands (cmd_pages.cpp) ---
    // 4234 before, 4235 after the current page.
    afx_msg void OnInsertPage(UINT nID);
    // The page dialogs (cmd_page_dialogs.cpp): delete, copy and paste pages.
    afx_msg void OnDeletePages();
    afx_msg void OnCopyPages();
    afx_msg void OnPastePages();
    afx_msg void OnUpdateCopyPages(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePastePages(CCmdUI* pCmdUI);
    // The page number dialog (cmd_page_number.cpp) on the section of the current page.
    afx_msg void OnPageNumber();
    afx_msg void OnUpdatePageNumber(CCmdUI* pCmdUI);
    // 4297 next, 4298 previous page.
    afx_msg void OnNextPage();
    afx_msg void OnPrevPage();
    afx_msg void OnUpdateNextPage(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePrevPage(CCmdUI* pCmdUI);
    // --- end of page commands ---

    // --- master page and header/footer commands (cmd_master.cpp) ---
    afx_msg void OnMasterPageEdit();
    afx_msg void OnUpdateMasterPageEdit(CCmdUI* pCmdUI);
    afx_msg void OnMasterPageApply();
    afx_msg void OnUpdateMasterPageApply(CCmdUI* pCmdUI);
    afx_msg void OnMasterPageSettings();
    // The header and footer sheet (cmd_header_footer.cpp).
    afx_msg void OnHeaderFooter();
    afx_msg void OnUpdateHeaderFooter(CCmdUI* pCmdUI);
    // --- end of master page commands ---

    // --- zoom and view-option commands (cmd_zoom.cpp) ---
    afx_msg void OnZoomPreset(UINT nID);
    afx_msg void OnUpdateZoomPreset(CCmdUI* pCmdUI);
    afx_msg void OnFitZoom(UINT nID);
    afx_msg void OnFullScreen();
    afx_msg void OnUpdateFullScreen(CCmdUI* pCmdUI);
    afx_msg void OnMultiPageView();
    // The multi-page view off, the pages stacked again from page 1.
    void LeaveMultiPageView();
    // The zoom popup menu: the presets, the fits, full screen and the multi-page view.
    static HMENU CreateZoomMenu();
    // Shows the zoom popup at a screen point; the chosen item comes to the main frame as a command.
    BOOL ShowZoomMenu(POINT ptScreen);
    // Rulers, paragraph marks, frame outlines and the guide options (cmd_view_options.cpp).
    afx_msg void OnViewOption(UINT nID);
    afx_msg void OnUpdateViewOption(CCmdUI* pCmdUI);
    afx_msg void OnClearGuides();
    afx_msg void OnUpdateClearGuides(CCmdUI* pCmdUI);
    // --- end of zoom commands ---

    // Screen position of the last step of a Ctrl + middle-button drag.
    POINT m_ptHandScroll = {0, 0};
    int m_nScaleX = 0;
    int m_nScaleY = 0;
    int m_nZoomX = 0;
    int m_nZoomY = 0;
    // The mode lock of a mode the user latched with its button or key.
    static constexpr BYTE kModeLatched = 2;
    BYTE m_nModeLock = 0;  // kModeLatched once the user latched frame selection or a creation tool
    // Device pixels by which the work area is shifted when it is narrower or lower than the client.
    int m_nCentreX = 0;
    int m_nCentreY = 0;
    RECT m_rcDragFeedback = {0, 0, 0, 0};  // x, y, width, height
    BOOL m_bDragFeedbackShown = FALSE;

  protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMButtonUp(UINT nFlags, CPoint point);

  private:
    std::unique_ptr<TLTalOp> m_pTalOp;
    // The context put aside while the document's contents are gone (DetachContents).
    std::unique_ptr<TLTalOp> m_pDetachedOp;
    CTalRuler* m_pHorzRuler = nullptr;
    CTalRuler* m_pVertRuler = nullptr;
    // Breaks the cycle between OnEscape and EndCurrentTool.
    BOOL m_bEndingTool = FALSE;

    DECLARE_MESSAGE_MAP()
    DECLARE_MESSAGE_MAP_PART(DisabledCommandMap)
    DECLARE_MESSAGE_MAP_PART(FrameDialogCommandMap)
    DECLARE_MESSAGE_MAP_PART(TableCommandMap)
    DECLARE_MESSAGE_MAP_PART(FrameCommandMap)
    DECLARE_MESSAGE_MAP_PART(FrameEditCommandMap)
    DECLARE_MESSAGE_MAP_PART(EditCommandMap)
    DECLARE_MESSAGE_MAP_PART(ToolCommandMap)
    DECLARE_MESSAGE_MAP_PART(KeyCommandMap)
    DECLARE_MESSAGE_MAP_PART(FormatCommandMap)
    DECLARE_MESSAGE_MAP_PART(PageSetupCommandMap)
    DECLARE_MESSAGE_MAP_PART(PageCommandMap)
    DECLARE_MESSAGE_MAP_PART(MasterCommandMap)
    DECLARE_MESSAGE_MAP_PART(ZoomCommandMap)
};
