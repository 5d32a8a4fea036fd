// Font-name and font-size combo boxes: the fillers of a plain combo from the installed font tables, and
// the controls "talfontcombo" (a list of faces) and "talfontsize" (point sizes with one decimal, typed
// sizes remembered). Both tell their parent of a choice with WM_NOTIFY, code NM_CLICK, an NMVALUE.
#pragma once

#include "platform/afx/gdi_object.h"
#include "platform/win/types.h"
#include "ui/drop_combo.h"

struct TLFontEntry;

// Adds every face of the Hangul (bHangul) or Latin table to the combo box, each with its table entry
// as item data; without bAll the vertical "@" faces are left out. Returns the number added.
int FillFontComboBox(HWND hCombo, BOOL bHangul, BOOL bAll);

// Sets the drop-down width to the widest item in the combo's font plus room for the scroll bar and
// borders; returns that width, 0 for an empty combo.
int SetFontComboDropWidth(HWND hCombo);

// A list of installed faces; each item's data is its TLFontEntry. The notified value is that entry, -1
// for none.
class CTalFontCombo : public CTalDropCombo {
  public:
    // Font kinds: which faces the list holds.
    enum { kHangulAndLatin = 0, kHangulOnly = 1 };

    CTalFontCombo();
    ~CTalFontCombo() override;

    // Refills the list with the faces of nKind and selects the first; another kind leaves it empty.
    void SetFontKind(int nKind, BOOL bAll);
    int GetFontKind() const { return m_nFontKind; }
    // Selects the item of the same face name; nullptr clears the selection. Nothing while dropped down.
    // A face the list does not hold (one a document names but the system lacks) is listed first, in an
    // item of its own whose data is the combo's copy of the entry, and selected, so that the box shows
    // the face the text has and choosing it again keeps that face.
    void SelectFont(const TLFontEntry* pEntry);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

  protected:
    // A combo made by the object is owner-drawn; a subclassed one keeps the drawing style it has.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The extended interface: Down opens a closed list, F4 does not.
    void OnControlCreated() override;
    // Enter on an open list notifies the parent.
    void OnEnter(BOOL bWasDropped) override;
    // Sends the NMVALUE notification with the selected item's entry.
    void NotifyParent() override;

    afx_msg void OnCloseUpReflect();

    // Removes the item of a face the list does not hold, when there is one.
    void RemoveMissingFace();

    short m_nFontKind = kHangulOnly;
    BOOL m_bAllFaces = FALSE;
    // The face SelectFont listed without it being installed, and whether item 0 is that face.
    TLFontEntry* m_pMissingFace = nullptr;
    BOOL m_bMissingListed = FALSE;
    // Resource 4014: three font-type glyphs side by side.
    CBitmap m_bmFontType;

    DECLARE_MESSAGE_MAP()
};

// An editable list of point sizes shown as whole points with tenths when there are any ("12", "12.5");
// the notified value is GetSize, never -1.
class CTalFontSizeCombo : public CTalDropCombo {
  public:
    enum { kMaxSizes = 40, kStandardSizes = 22 };

    CTalFontSizeCombo();
    ~CTalFontSizeCombo() override;

    // Reloads the standard sizes and selects nTwips (added as typed when not standard); below 1 clears.
    void SetSize(int nTwips);
    // The selected size in twips, -1 when none or its text has more than one decimal.
    int GetSize();
    // Reads a size text in tenths of a point; *pMoreDecimals (optional) is set when it has two or more.
    static int ParseSize(LPCWSTR lpszText, BOOL* pMoreDecimals);
    // Adds a typed size and selects it; FALSE when the text is out of range or memory fails.
    BOOL AddSize(LPCWSTR lpszText);

  protected:
    // Fills the list.
    void OnControlCreated() override;
    // Enter takes a typed size (the list being closed), then notifies the parent.
    void OnEnter(BOOL bWasDropped) override;
    // Sends the NMVALUE notification with GetSize; nothing when that is -1.
    void NotifyParent() override;
    // Fills the list from the sizes, sorted; FALSE when memory fails.
    BOOL FillList();
    // Adds the edit text (up to 19 characters) as a size.
    void AddEditText();

    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnKillFocusReflect();

    int m_nCount = 0;
    // Sizes in tenths of a point: the standard ones, then the typed ones, most recent first.
    int* m_pSizes = nullptr;
    // Twips, -1 when none.
    int m_nCurSize = -1;
    HWND m_hListWnd = nullptr;
    HWND m_hEditWnd = nullptr;

    DECLARE_MESSAGE_MAP()
};

// Register "talfontcombo" and "talfontsize" as global copies of "combobox".
void RegisterFontComboClass(HINSTANCE hInstance);
void RegisterFontSizeClass(HINSTANCE hInstance);
