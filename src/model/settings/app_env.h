// The program-wide settings: the defaults every new document takes (paper, page numbering, column
// blocks, attributes and faces, graphic attributes, bullets, styles) and the options that editing,
// layout and drawing consult. One instance, g_AppEnv, holds the built-in defaults for the whole run;
// it can be written to and read from the environment file.
#pragma once

#include <memory>

#include "model/format/dbrush.h"
#include "platform/afx/cstring.h"
#include "platform/afx/object.h"
#include "platform/win/types.h"

class TLPaperSize;
class TLPagination;
class TLColumn;
class TLStyleAttArray;
struct TLParaAtt;
struct TLTextAtt;
class TLGrapAtt;
class TLBulletArray;

#define ENV_GENERAL_SIZE 608
#define ENV_TABLE_SIZE 252
#define ENV_VIEW_SIZE 328
#define ENV_SIGNATURE_SIZE 40
#define ENV_FACE_SIZE 32

// Offsets in the general block of the values that have readers.
#define ENV_BACKUP 0
#define ENV_NEWBOX_FIT_WIDTH 4   // the next drawn text box's width follows its text; once
#define ENV_NEWBOX_FIT_HEIGHT 5  // drawn text boxes' heights follow their text
#define ENV_STYLESHEET_NAME 6    // 258 bytes, CP949, NUL-terminated
#define ENV_STYLESHEET_NAME_SIZE 258
#define ENV_ZOOM 264  // i16
#define ENV_FACING_PAGES 267
#define ENV_FONT_SAMPLE 278
#define ENV_OVERWRITE 282
#define ENV_FONT_OPTION 284
#define ENV_PASTE_DX 285  // i8, mm
#define ENV_PASTE_DY 286
#define ENV_OPTIONS 287  // 34 option bytes
#define ENV_CENTRE_DRAW 302
#define ENV_SMART_PUNCT 344
#define ENV_TYPING_OPTION 350
#define ENV_HANGING 351
#define ENV_LINE_BREAK_RULES 352
#define ENV_HANGING_MARKS 354   // 16 x u16
#define ENV_LINE_START_SET 386  // 32 x u16
#define ENV_LINE_END_SET 450    // 32 x u16
#define ENV_BULLET_OPTION 514
#define ENV_CHAR_OPTION 515
#define ENV_WIDOW_ORPHAN 516
#define ENV_SCROLL_OPTION 519
#define ENV_DOC_FLAG_1000000 521
#define ENV_MASTER_DESK_COLOR 524  // u32 colours from here on
#define ENV_DESK_COLOR 528
#define ENV_PAPER_COLOR 532
#define ENV_GUIDE_COLOR 536
#define ENV_MASTER_GUIDE_COLOR 540
#define ENV_FRAME_OUTLINE_COLOR 560
#define ENV_SHAPE_TEXT_COLOR_A 564
#define ENV_SHAPE_TEXT_COLOR_B 568
#define ENV_SHOW_PAPER_NAME 590
#define ENV_FILL_OPTION 597
#define ENV_HANGUL_INPUT 598

// Offsets in the table and frame block.
#define ENV_CELL_INSETS 0  // 4 x i32
#define ENV_CELL_VALIGN 16
#define ENV_FIRST_PARA_ALIGN 20
#define ENV_CELL_FILL 124  // 84 bytes
#define ENV_CELL_FILL_SIZE 84
#define ENV_CELL_OWN_OBJECT 208
#define ENV_TABLE_COMMAND_OPTION 216
#define ENV_BORDER_LINE_OPTION 220
#define ENV_TABLE_EXTRA_ATTS 221

// Offsets in the view block.
#define ENV_PRINT_ZOOM 2  // i16

#define ENV_HANGING_COUNT 16
#define ENV_BREAK_SET_COUNT 32

class TLAppEnv : public CObject {
    DECLARE_SERIAL(TLAppEnv)
  public:
    TLAppEnv();
    ~TLAppEnv() override;
    TLAppEnv(const TLAppEnv&) = delete;
    TLAppEnv& operator=(const TLAppEnv&) = delete;

    // Creates the owned objects afresh (deleting any held), the bullet table with its built-in sets.
    void CreateMembers();
    // The built-in values; the option bytes that depend on the screen follow the current screen.
    void SetDefaults();
    // As SetDefaults, for a screen cxScreen pixels wide.
    void SetDefaultsForScreen(int cxScreen);
    // The signature, faces, general and table blocks with the cell fill, paper, numbering, columns and
    // attributes; not the view block, styles, graphic attributes or bullets.
    void CopyFrom(const TLAppEnv& src);

    void SetPagination(const TLPagination* src);
    void SetPaperSize(const TLPaperSize* src);
    void SetColumn(const TLColumn* src);
    void SetColumn2(const TLColumn* src);

    // The environment file body.
    void Serialize(CArchive& ar) override;
    // The environment file in the user's configuration folder, and the style sheet it names. A file
    // that cannot be read leaves the built-in values and is not overwritten.
    void ReadEnv();
    void WriteEnv();

    BYTE GetByte(int offset) const { return m_byGeneral[offset]; }
    void SetByte(int offset, BYTE value) { m_byGeneral[offset] = value; }
    short GetShort(int offset) const;
    DWORD GetDword(int offset) const;
    void SetDword(int offset, DWORD value);
    DWORD GetTableDword(int offset) const;
    short GetViewShort(int offset) const;
    // The style-sheet file name of the general block.
    CString GetStyleSheetName() const;

    CString m_strSignature;
    // The raw blocks; the character sets of the general block are held apart in the arrays below
    // and placed at their offsets when the block is stored.
    BYTE m_byGeneral[ENV_GENERAL_SIZE];
    BYTE m_byTable[ENV_TABLE_SIZE];
    BYTE m_byView[ENV_VIEW_SIZE];
    WORD m_wHangingMarks[ENV_HANGING_COUNT];    // 0-terminated
    WORD m_wLineStartSet[ENV_BREAK_SET_COUNT];  // may not begin a line, 0-terminated
    WORD m_wLineEndSet[ENV_BREAK_SET_COUNT];    // may not end a line, 0-terminated
    // The default fill of new table cells. The table block keeps room for it at ENV_CELL_FILL, but
    // the object lives here: its bytes would mean nothing outside this process.
    TLDBrush m_cellFill;

    std::unique_ptr<TLPaperSize> m_pPaper;
    std::unique_ptr<TLPagination> m_pPagination;
    std::unique_ptr<TLColumn> m_pColumn;   // the page-side layout of kind 1
    std::unique_ptr<TLColumn> m_pColumn2;  // the other kinds
    std::unique_ptr<TLStyleAttArray> m_pStyles;
    std::unique_ptr<TLParaAtt> m_pParaAtt;
    std::unique_ptr<TLTextAtt> m_pTextAtt;
    std::unique_ptr<TLGrapAtt> m_pGrapAtt;
    std::unique_ptr<TLBulletArray> m_pBullets;
    CString m_strHanFace;
    CString m_strLatFace;

  private:
    void DeleteMembers();
};

extern TLAppEnv g_AppEnv;

// Writes the settings file path (kind 0 "\Tal.ini", 1 "\Tal99l.Env", otherwise "\") into out, which
// holds cchOut characters, and returns its length; 0 (after the unexpected-error box for a null out)
// when it does not fit.
int GetTalInitEnvPath(WCHAR* out, int cchOut, int kind);
