/*
 * Lays a grid of writing cells on a page and answers position queries against it. A form kind and
 * a paper size give the column and row counts, the cell size and the margins; Layout then turns
 * margins and counts into two arrays of positions in twips, measured from the top left margin
 * corner. The snap and row methods read these arrays, so Layout must run after a change to paper,
 * margins, counts or gaps. Saving writes the arrays along with the fields, and loading lays the
 * grid out again only when they do not match it.
 */
#include "model/settings/page_form.h"

#include <algorithm>
#include <vector>

#include "model/base/error_reporter.h"
#include "model/base/mem_helpers.h"
#include "model/records/record_block.h"
#include "model/records/record_fields.h"
#include "model/records/record_tags.h"
#include "platform/afx/archive.h"
#include "platform/afx/exceptions.h"
#include "platform/afx/msgbox.h"
#include "platform/win/rect.h"
#include "res/string_ids.h"

IMPLEMENT_SERIAL(TLFormInfo, CObject, VERSIONABLE_SCHEMA | 0)

namespace {

const DWORD kPageFormBodySize = 68;

// Preset values of one form kind. The cell size is in twips, the gap is a percentage of the cell
// height, and clearFlags are removed before setFlags are added.
struct FormKind {
    WORD columns[2];  // portrait, landscape
    WORD rows[2];
    int cell;
    BYTE gapPercent;
    WORD clearFlags;
    WORD setFlags;
    COLORREF color;
};

// A kind above FORM_KIND_USER gets the row of FORM_KIND_USER. MulDiv (v, 144, 254) takes
// hundredths of a millimetre: 650, or 6.5 mm, gives 369 twips and 550 gives 312.
const FormKind& KindValues(BYTE kind) {
    static const FormKind kinds[] = {
        {{10, 20}, {20, 10}, MmToTwip(10), 40, 0, 0x48, 0x0000FF},
        {{20, 25}, {20, 16}, MmToTwip(8), 25, 0, 0x48, 0x0000FF},
        {{20, 30}, {30, 20}, MulDiv(650, 144, 254), 20, 0, 0x48, 0x0000FF},
        {{25, 40}, {40, 25}, MulDiv(550, 144, 254), 10, 0, 0x48, 0x0000FF},
        {{1, 1}, {26, 20}, MmToTwip(8), 0, 0x08, 0x40, 0xC0C0C0},
        {{34, 52}, {52, 34}, MmToTwip(5), 0, 0x48, 0, 0xC0DCC0},
        {{20, 20}, {20, 10}, MmToTwip(10), 0, 0x48, 0, 0x808080},
    };
    return kinds[std::min<int>(kind, FORM_KIND_USER)];
}

// The form's fields; the counts of the position arrays at 64 and 66 size the variable part and are
// handled by each direction.
template <class Io>
void PageFormFields(Io& io, TLFormInfo& form) {
    // The numbers are byte offsets in the stored body, shared by writer and reader, so changing
    // one makes existing records unreadable.
    io.I32(0, form.m_nPaperWidth);
    io.I32(4, form.m_nPaperHeight);
    io.I32(8, form.m_rcMargins.left);
    io.I32(12, form.m_rcMargins.top);
    io.I32(16, form.m_rcMargins.right);
    io.I32(20, form.m_rcMargins.bottom);
    io.U16(24, form.m_wColumns);
    io.U16(26, form.m_wRows);
    io.U8(28, form.m_byKind);
    io.U8(29, form.m_byRowGapPercent);
    io.U16(30, form.m_wFlags);
    io.U8(32, form.m_byOutlineStyle);
    io.U8(33, form.m_byInnerStyle);
    io.U8(34, form.m_byOutlineWidth);
    io.U8(35, form.m_byInnerWidth);
    io.U8(36, form.m_byOutlineCap);
    io.U8(37, form.m_byInnerCap);
    io.U16(38, form.m_wSpare);
    io.U32(40, form.m_crOutline);
    io.U32(44, form.m_crInner);
    io.I32(48, form.m_nCellWidth);
    io.I32(52, form.m_nCellHeight);
    io.I32(56, form.m_nRowGap);
    io.I32(60, form.m_nNoteHeight);
}

}  // namespace

TLFormInfo::TLFormInfo() {
    SetDefaults();
}

// The measures fill a landscape A4 sheet exactly: 297 - 48 - 49 leaves 200 mm for 20 columns of 10
// mm, and 210 - 33 - 33 leaves 144 mm for 10 rows of 10 mm with 11 gaps of 4 mm. Layout works the
// cell sizes out again from the margins.
void TLFormInfo::SetDefaults() {
    m_nPaperWidth = MmToTwip(297);
    m_nPaperHeight = MmToTwip(210);
    SetRect(&m_rcMargins, MmToTwip(48), MmToTwip(33), MmToTwip(49), MmToTwip(33));
    m_wColumns = 20;
    m_wRows = 10;
    m_byKind = FORM_KIND_200;
    m_byRowGapPercent = 40;
    m_wFlags = 0x3C;
    m_byOutlineStyle = 1;
    m_byInnerStyle = 1;
    m_byOutlineWidth = BYTE(MulDiv(20, 144, 254));
    m_byInnerWidth = BYTE(MulDiv(10, 144, 254));
    m_byOutlineCap = 2;
    m_byInnerCap = 2;
    m_wSpare = 0;
    m_crOutline = 0x0000FF;
    m_crInner = 0x0000FF;
    m_nCellWidth = MmToTwip(10);
    m_nCellHeight = MmToTwip(10);
    m_nRowGap = MmToTwip(4);
    m_nNoteHeight = MmToTwip(15);
    Layout();
}

// Compares the fields but not the position arrays, so two equal forms may still hold different
// stored positions. A null form is unequal.
bool TLFormInfo::IsEqual(const TLFormInfo* other) const {
    if (!other) return false;
    return m_nPaperWidth == other->m_nPaperWidth && m_nPaperHeight == other->m_nPaperHeight &&
           EqualRect(&m_rcMargins, &other->m_rcMargins) && m_wColumns == other->m_wColumns &&
           m_wRows == other->m_wRows && m_byKind == other->m_byKind &&
           m_byRowGapPercent == other->m_byRowGapPercent && m_wFlags == other->m_wFlags &&
           m_byOutlineStyle == other->m_byOutlineStyle && m_byInnerStyle == other->m_byInnerStyle &&
           m_byOutlineWidth == other->m_byOutlineWidth && m_byInnerWidth == other->m_byInnerWidth &&
           m_byOutlineCap == other->m_byOutlineCap && m_byInnerCap == other->m_byInnerCap &&
           m_wSpare == other->m_wSpare && m_crOutline == other->m_crOutline &&
           m_crInner == other->m_crInner && m_nCellWidth == other->m_nCellWidth &&
           m_nCellHeight == other->m_nCellHeight && m_nRowGap == other->m_nRowGap &&
           m_nNoteHeight == other->m_nNoteHeight;
}

// Each step uses the results of the one before: the grid depends on the paper's orientation, the
// margins on the counts, cell size and flags, and Layout on the margins.
void TLFormInfo::SetFormKind(int width, int height, BYTE kind) {
    m_nPaperWidth = width;
    m_nPaperHeight = height;
    m_byKind = kind;
    // FORM_KIND_200 is kept landscape and the other kinds up to FORM_KIND_1000 portrait, so a 210
    // x 297 sheet becomes 297 x 210 for the first. Later kinds keep the orientation given.
    const bool swap = kind == FORM_KIND_200    ? width < height
                      : kind <= FORM_KIND_1000 ? width > height
                                               : false;
    if (swap) {
        m_nPaperWidth = height;
        m_nPaperHeight = width;
    }
    SetGridByKind();
    SetStyleByKind();
    FitMarginsToGrid();
    Layout();
}

void TLFormInfo::SetGridByKind() {
    const FormKind& k = KindValues(m_byKind);
    const int side = IsPortrait() ? 0 : 1;
    if (m_byKind < FORM_KIND_USER) {
        m_wColumns = k.columns[side];
        m_wRows = k.rows[side];
        return;
    }
    // A user form keeps its own counts while they lie in 1 to 200; otherwise the preset for the
    // orientation is used.
    if (m_wColumns < 1 || m_wColumns > 200) m_wColumns = k.columns[side];
    if (m_wRows < 1 || m_wRows > 200) m_wRows = k.rows[side];
}

void TLFormInfo::SetStyleByKind() {
    const FormKind& k = KindValues(m_byKind);
    // Flags named in neither mask keep their value.
    m_wFlags = WORD((m_wFlags & ~k.clearFlags) | k.setFlags);
    m_crOutline = m_crInner = k.color;
    if (m_byKind < FORM_KIND_USER) {
        m_byRowGapPercent = k.gapPercent;
        m_nCellWidth = m_nCellHeight = k.cell;
        return;
    }
    // A user form keeps its row gap percentage and any positive cell size.
    if (m_nCellWidth < 1) m_nCellWidth = k.cell;
    if (m_nCellHeight < 1) m_nCellHeight = k.cell;
}

void TLFormInfo::FitMarginsToGrid() {
    const int tenMm = MmToTwip(10);
    if (m_nCellWidth < 1) m_nCellWidth = tenMm;
    if (m_nCellHeight < 1) m_nCellHeight = tenMm;
    // The gap follows the cell height: 40 percent of 567 twips is 226.
    m_nRowGap = (m_wFlags & FORM_ROW_GAPS) ? LONG((long long)m_byRowGapPercent * m_nCellHeight / 100) : 0;
    const LONG note = (m_wFlags & FORM_NOTE_AREA) ? m_nNoteHeight : 0;

    // 64-bit sums: the cell sizes are only bounded below.
    if (m_wColumns == 1) {
        // A single column has no cell width to respect; Layout stretches it between these fixed
        // margins.
        m_rcMargins.left = m_rcMargins.right = MmToTwip(28);
    } else {
        long long leftover = (long long)m_nPaperWidth - (long long)m_wColumns * m_nCellWidth;
        if (leftover < 1) {
            m_rcMargins.left = m_rcMargins.right = 0;
        } else {
            // An odd twip goes to the left margin: 5501 splits into 2751 left and 2750 right.
            m_rcMargins.right = LONG(leftover / 2);
            m_rcMargins.left = LONG(leftover - m_rcMargins.right);
        }
    }
    if (m_wRows == 1) {
        // Layout takes the note area off the height again, so lowering each margin by half of it
        // keeps the row about as tall as without notes.
        m_rcMargins.top = m_rcMargins.bottom = MmToTwip(40) - note / 2;
    } else {
        long long available = (long long)m_nPaperHeight - note;
        // There is one more gap than rows, since a gap also precedes the first row.
        long long leftover =
            available - (long long)(m_wRows + 1) * m_nRowGap - (long long)m_wRows * m_nCellHeight;
        if (leftover < 1) {
            m_rcMargins.top = m_rcMargins.bottom = 0;
        } else {
            m_rcMargins.bottom = LONG(leftover / 2);
            m_rcMargins.top = LONG(leftover - m_rcMargins.bottom);
        }
    }
    // No margin stays under 10 mm. This can leave less room than the cells asked for, and Layout
    // then shrinks the cells.
    LONG* margins[] = {&m_rcMargins.left, &m_rcMargins.top, &m_rcMargins.right, &m_rcMargins.bottom};
    for (LONG* m : margins)
        if (*m < tenMm) *m = tenMm;
}

void TLFormInfo::Layout() {
    // With no columns or rows both arrays are emptied, which makes RowCount and ColumnCount return
    // -1.
    if (m_wColumns == 0 || m_wRows == 0) {
        g_ErrorReporter.ShowUnexpectedError(1000);
        m_xPositions.RemoveAll();
        m_yPositions.RemoveAll();
        return;
    }
    // Sums in 64 bits: a damaged form may hold any margins.
    const long long thirdW = m_nPaperWidth / 3;
    // Margins that leave less than a third of the paper are both replaced by a third: on a width
    // of 9000, margins of 4000 and 3000 leave 2000, so each becomes 3000.
    if ((long long)m_nPaperWidth - m_rcMargins.left - m_rcMargins.right < thirdW)
        m_rcMargins.left = m_rcMargins.right = LONG(thirdW);
    const long long thirdH = m_nPaperHeight / 3;
    if ((long long)m_nPaperHeight - m_rcMargins.top - m_rcMargins.bottom < thirdH)
        m_rcMargins.top = m_rcMargins.bottom = LONG(thirdH);

    long long usableW64 = (long long)m_nPaperWidth - m_rcMargins.left - m_rcMargins.right;
    long long usableH64 = (long long)m_nPaperHeight - m_rcMargins.top - m_rcMargins.bottom;
    if (m_wFlags & FORM_NOTE_AREA) usableH64 -= m_nNoteHeight;
    const long long kMaxUsable = 0x3FFFFFFF;
    // At least one twip remains even if the margins or the note area use up the page, which keeps
    // the divisions and remainders below from going negative.
    const LONG usableW = LONG(std::clamp(usableW64, 1LL, kMaxUsable));
    const LONG usableH = LONG(std::clamp(usableH64, 1LL, kMaxUsable));

    const int cols = m_wColumns, rows = m_wRows;
    // Each array has one entry more than there are cells, the last being the end of the grid.
    m_xPositions.SetSize(cols + 1);
    m_yPositions.SetSize(rows + 1);

    if (cols == 1) {
        m_nCellWidth = usableW;
        m_xPositions[0] = 0;
        m_xPositions[1] = DWORD(usableW);
    } else {
        m_nCellWidth = usableW / cols;
        // Left-over twips go one each to the first columns: 1003 over 20 columns gives a cell
        // width of 50, with the first three columns 51 wide.
        const int r = usableW % cols;
        LONG x = 0;
        m_xPositions[0] = 0;
        for (int i = 0; i < cols; ++i) {
            x += m_nCellWidth + (i < r ? 1 : 0);
            m_xPositions[i + 1] = DWORD(x);
        }
    }

    if (rows == 1) {
        m_nCellHeight = usableH;
        m_nRowGap = 0;
        m_yPositions[0] = 0;
        m_yPositions[1] = DWORD(usableH);
    } else if ((m_wFlags & FORM_ROW_GAPS) && m_byRowGapPercent) {
        const int p = m_byRowGapPercent;
        // Solves usable height = rows cells + (rows + 1) gaps, with each gap p percent of a cell.
        // For 14400 twips, 10 rows and 40 percent this is 1440000 / 1440 = 1000, with a gap of
        // 400.
        m_nCellHeight = LONG((long long)usableH * 100 / ((long long)(rows + 1) * p + (long long)rows * 100));
        m_nRowGap = LONG((long long)m_nCellHeight * p / 100);
        const int r = int(((long long)usableH - (long long)(m_nRowGap + m_nCellHeight) * rows) % rows);
        LONG y = m_nRowGap;
        // Positions are row tops below their gap: 400, 1800, 3200 and so on in that example,
        // ending at 14400.
        m_yPositions[0] = DWORD(y);
        for (int i = 0; i < rows; ++i) {
            y += m_nRowGap + m_nCellHeight + (i < r ? 1 : 0);
            m_yPositions[i + 1] = DWORD(y);
        }
    } else {
        m_nRowGap = 0;
        m_nCellHeight = usableH / rows;
        const int r = usableH % rows;
        LONG y = 0;
        m_yPositions[0] = 0;
        for (int i = 0; i < rows; ++i) {
            y += m_nCellHeight + (i < r ? 1 : 0);
            m_yPositions[i + 1] = DWORD(y);
        }
    }
}

// Taking the smaller count keeps every index up to the result inside the array, even if m_wRows
// has changed since the last Layout. An empty array gives -1.
int TLFormInfo::RowCount() const {
    const int present = int(m_yPositions.GetSize()) - 1;
    return present < m_wRows ? present : m_wRows;
}

int TLFormInfo::ColumnCount() const {
    const int present = int(m_xPositions.GetSize()) - 1;
    return present < m_wColumns ? present : m_wColumns;
}

// Rounds y up to a row position: with tops at 400 and 1800, 400 stays and 401 becomes 1800. Past
// the end it gives the last position, and without positions y itself.
int TLFormInfo::SnapY(int y) const {
    const int rows = RowCount();
    if (rows < 0) return y;
    // Above the first row the next position is the first row's.
    if (y < int(m_yPositions[0])) return int(m_yPositions[0]);
    for (int r = 0; r < rows; ++r) {
        const int pos = int(m_yPositions[r]);
        if (y == pos) return pos;
        if (y > pos && y <= int(m_yPositions[r + 1])) return int(m_yPositions[r + 1]);
    }
    return int(m_yPositions[rows]);
}

// Finds the first row whose cell ends at or below y, so a y in a gap belongs to the row under it.
// With tops at 400 and 1800 and cells of 1000, 1500 gives 2800. Past the last row y comes back
// unchanged.
int TLFormInfo::GetRowBottom(int y) const {
    const int rows = RowCount();
    for (int r = 0; r < rows; ++r) {
        const int bottom = int(m_yPositions[r]) + m_nCellHeight;
        if (y <= bottom) return bottom;
    }
    return y;
}

// Exact rounds right to the next position; otherwise the result is the left edge of the column
// holding x. With columns of 500, 700 gives 1000 when exact and 500 when not.
int TLFormInfo::SnapX(int x, bool exact) const {
    const int cols = ColumnCount();
    if (cols < 0) return x;
    for (int c = 0; c < (exact ? cols + 1 : cols); ++c) {
        const int pos = int(m_xPositions[c]);
        if (exact ? pos >= x : pos + m_nCellWidth > x) return pos;
    }
    return int(m_xPositions[cols]);
}

// Picks the row as GetRowBottom does, so the offset is negative in the gap above a row: 1500 with
// a top at 1800 gives -300.
int TLFormInfo::GetOffsetInRow(int y) const {
    const int rows = RowCount();
    if (rows < 0) return y;
    for (int r = 0; r < rows; ++r) {
        const int pos = int(m_yPositions[r]);
        if (y <= pos + m_nCellHeight) return y - pos;
    }
    return y - int(m_yPositions[rows]);
}

// Checks the array sizes and that some usable area remains, not the position values themselves.
bool TLFormInfo::PositionsFit() const {
    if (m_wColumns == 0 || m_wRows == 0) return false;
    if (m_xPositions.GetSize() != m_wColumns + 1 || m_yPositions.GetSize() != m_wRows + 1) return false;
    long long usableW = (long long)m_nPaperWidth - m_rcMargins.left - m_rcMargins.right;
    long long usableH = (long long)m_nPaperHeight - m_rcMargins.top - m_rcMargins.bottom;
    if (m_wFlags & FORM_NOTE_AREA) usableH -= m_nNoteHeight;
    return usableW > 0 && usableH > 0;
}

void TLFormInfo::Serialize(CArchive& ar) {
    TLRecordBlock block(TAG_FORMINFO);
    if (ar.IsStoring()) {
        const int nx = int(m_xPositions.GetSize()), ny = int(m_yPositions.GetSize());
        block.AllocBody(kPageFormBodySize);
        TLFieldWriter out(block);
        PageFormFields(out, *this);
        block.SetWord(64, WORD(nx));
        block.SetWord(66, WORD(ny));
        if (nx + ny > 0) {
            std::vector<BYTE> extra(size_t(4) * size_t(nx + ny));
            auto put = [&](size_t at, DWORD v) {
                // Positions are stored low byte first, the columns' before the rows'.
                for (int i = 0; i < 4; ++i) extra[at + size_t(i)] = BYTE(v >> (8 * i));
            };
            for (int i = 0; i < nx; ++i) put(size_t(4) * size_t(i), m_xPositions[i]);
            for (int i = 0; i < ny; ++i) put(size_t(4) * size_t(nx + i), m_yPositions[i]);
            block.SetExtra(extra.data(), DWORD(extra.size()));
        }
        block.Write(ar);
        return;
    }

    block.Read(ar, kPageFormBodySize, IDS_ERR_READ_FORMINFO);
    const DWORD nx = block.GetWord(64), ny = block.GetWord(66);
    // Runs before any field is read, so a record too short for its counts leaves the form as it
    // was. Both counts come from 16-bit fields, so the product cannot overflow.
    if (4 * (nx + ny) > block.ExtraSize()) {
        AfxMessageBox(IDS_ERR_READ_FORMINFO, MB_OK);
        AfxThrowUserException();
    }
    TLFieldReader in(block);
    PageFormFields(in, *this);
    const BYTE* extra = block.Extra();
    auto get = [&](DWORD at) {
        const BYTE* p = extra + 4 * at;
        return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
    };
    m_xPositions.SetSize(INT_PTR(nx));
    for (DWORD i = 0; i < nx; ++i) m_xPositions[INT_PTR(i)] = get(i);
    m_yPositions.SetSize(INT_PTR(ny));
    for (DWORD i = 0; i < ny; ++i) m_yPositions[INT_PTR(i)] = get(nx + i);
    // Stored positions are kept as they are; only a grid they cannot describe is laid out again.
    if (!PositionsFit()) Layout();
}
