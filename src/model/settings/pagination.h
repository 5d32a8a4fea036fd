// How the pages of a document are numbered: sections of pages, each with its first number, number
// style, prefix and suffix, place on the page, font and colours. The document stores one as the first
// record of its attribute stream; the settings keep another as the default for new documents. A page
// number is drawn by the layout (TLPagination::DrawPageNumber, layout/pagination_draw.cpp).
#pragma once

#include <vector>

#include "platform/afx/object.h"
#include "platform/win/types.h"

class CArchive;

#define PAGINATION_SECTION_SIZE 176
#define PAGINATION_PREFIX_SIZE 40
#define PAGINATION_FACE_SIZE 32
// Callers format page numbers into buffers of this size.
#define PAGINATION_TEXT_SIZE 256

// Vertical positions.
enum TLPageNumberPos {
    PNPOS_ABOVE = 0,
    PNPOS_MIDDLE = 1,
    PNPOS_BELOW = 2,
    PNPOS_HEADER = 5,
    PNPOS_FOOTER = 6,
};
// Horizontal alignments.
enum TLPageNumberAlign {
    PNALIGN_LEFT = 0,
    PNALIGN_CENTER = 1,
    PNALIGN_RIGHT = 2,
    PNALIGN_INSIDE = 3,   // inside of facing pages
    PNALIGN_OUTSIDE = 4,  // outside of facing pages
};
// m_wFlags.
enum TLPageNumberFlag {
    PNF_SHOW = 0x0001,
    PNF_RULE = 0x0004,
};

// One section, stored as 176 little-endian bytes.
struct TLPaginationSection {
    short m_nStart;  // 1-based first page; below 1 is unset
    short m_nCount;  // 0: to the end of the document
    short m_nFirstNumber;
    BYTE m_byVertPos;
    BYTE m_byHorzAlign;
    WORD m_wDistance;  // from the body, twips
    WORD m_wFlags;
    WORD m_wFontSize;  // 1/20 pt
    WORD m_wStyle;     // style bits as FillLogFont takes them
    BYTE m_byNumberStyle;
    BYTE m_byRuleStyle;
    BYTE m_byRuleWidth;
    BYTE m_byRuleKind;
    BYTE m_byReserved1[4];
    COLORREF m_crRule;
    COLORREF m_crText;
    char m_szPrefix[PAGINATION_PREFIX_SIZE];  // CP949, always NUL-terminated
    char m_szSuffix[PAGINATION_PREFIX_SIZE];
    char m_szFace[PAGINATION_FACE_SIZE];
    BYTE m_byReserved2[32];

    static void ToRecord(const TLPaginationSection* section, BYTE* out);
    // The text fields are cut to their size and terminated.
    static void FromRecord(TLPaginationSection* section, const BYTE* in);
};

class TLPagination : public CValueObject {
    DECLARE_SERIAL(TLPagination)
  public:
    TLPagination();
    ~TLPagination() override;
    TLPagination(const TLPagination&) = default;
    TLPagination& operator=(const TLPagination&) = default;

    // One default section covering the whole document, flags and reserved word 0.
    void Reset();
    static void InitSection(TLPaginationSection* section);
    void ResetSection(int index);
    int GetCount() const { return int(m_sections.size()); }
    TLPaginationSection* GetSection(int index);
    const TLPaginationSection* GetSection(int index) const;
    TLPaginationSection* GetSectionOfPage(short page);
    static int GetSectionLastPage(const TLPaginationSection* section, int pageCount);
    // The number that page shows, 0 for none.
    int GetDisplayedNumber(int page, int pageCount);
    // 1 for the pages of the first side of a double-sided document, 0 for the others and for every
    // page of a single-sided one.
    int GetPageSide(int page) const;

    // NULL or empty text leaves the field empty; a longer text is cut at a character boundary so
    // that the field keeps its terminator.
    static void SetPrefix(TLPaginationSection* section, const char* text);
    static void SetSuffix(TLPaginationSection* section, const char* text);
    static void SetFontFace(TLPaginationSection* section, const char* name);
    // prefix + number + suffix in CP949 into a buffer of PAGINATION_TEXT_SIZE bytes; 0 and no text for
    // a number below 1.
    static int FormatPageNumber(const TLPaginationSection* section, char* out, int number, BOOL withPrefix,
                                BOOL withSuffix);

    // Draws the number of one page (with prefix and suffix) in its box beside the body rectangle;
    // device lengths are twips times scale.
    static void DrawPageNumber(const TLPaginationSection* section, HDC dc, const RECT* body, int number,
                               float scale, BOOL rightPage);

    // Adds a section: later sections it covers are dropped, one it overlaps continues behind it with
    // its numbering carried on, and the section counts are made to meet.
    void InsertSection(const TLPaginationSection* newSection, BOOL replaceAll);
    int FindInsertIndex(const TLPaginationSection* newSection);

    void CopyFrom(const TLPagination& src) { *this = src; }
    BOOL IsEqual(const TLPagination* other) const;
    void Serialize(CArchive& ar) override;
    // Called before and after an insertion; nothing to check here.
    virtual void Validate() {}

    BYTE m_byDoubleSided;
    BYTE m_byStartSide;  // 1: the first page takes the first page-side layout
    WORD m_wSectionSize;
    WORD m_wReserved;

  private:
    std::vector<TLPaginationSection> m_sections;
};
