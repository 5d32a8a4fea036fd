/*
 * Lays out the text area of a page as groups of columns inside four margins, and converts that
 * layout to and from a fixed byte block. In horizontal layout groups stack downwards and columns
 * run left to right; with m_bVertical set, groups run from the right edge leftwards and columns
 * downwards. The number of groups is not stored: groups end at the first zero column count. The
 * editing methods share out lengths and gaps through DivideEqually, and rectangles, hit tests and
 * divider lines are computed from those on each call.
 */
#include "model/settings/column_block.h"

#include <cstring>
#include <type_traits>

#include "model/base/error_reporter.h"
#include "model/base/mem_helpers.h"
#include "model/records/record_fields.h"
#include "model/settings/app_env.h"
#include "model/settings/paper_size.h"

namespace {

// Col is TLColumn, const when storing.
template <class Io, class Col>
void ColumnBlockFields(Io& io, Col& col) {
    static_assert(std::is_same_v<std::remove_const_t<Col>, TLColumn>);
    // One list of offsets serves ToBytes and FromBytes, so the two directions cannot drift apart.
    io.U16(0, col.m_wTop);
    io.U16(2, col.m_wBottom);
    io.U16(4, col.m_wLeft);
    io.U16(6, col.m_wRight);
    io.Bytes(8, col.m_nColumns, MAX_COLUMN_GROUPS);
    io.U8(14, col.m_bVertical);
    io.U8(15, col.m_nReserved15);
    for (DWORD g = 0; g < MAX_COLUMN_GROUPS; ++g) {
        io.U16(16 + 2 * g, col.m_wGroupSize[g]);
        io.U16(28 + 2 * g, col.m_wGroupGap[g]);
        for (DWORD c = 0; c < MAX_GROUP_COLUMNS; ++c) {
            // Rows are laid end to end: group 2, column 3 is cell 19, with its length at 78, its
            // gap at 174 and its number at 251.
            const DWORD i = g * MAX_GROUP_COLUMNS + c;
            io.U16(40 + 2 * i, col.m_wLength[g][c]);
            io.U16(136 + 2 * i, col.m_wGap[g][c]);
            io.U8(232 + i, col.m_nNumber[g][c]);
        }
    }
    io.U8(280, col.m_nGroupLineStyle);
    io.U8(281, col.m_nColumnLineStyle);
    io.Bytes(282, col.m_nReserved282, 2);
    io.I32(284, col.m_nGroupLineWidth);
    io.I32(288, col.m_nColumnLineWidth);
    io.I32(292, col.m_nGroupLineColor);
    io.I32(296, col.m_nColumnLineColor);
}

}  // namespace

// Shares length among count parts with a gap between neighbours; the first parts take the
// remainder. Length 101, count 3 and gap 5 leave 91, giving parts 31, 30, 30 and gaps 5, 5. The
// gap entry after the last part is not written and keeps its old value.
void DivideEqually(WORD* parts, WORD* gaps, int count, int length, int gap) {
    if (count <= 0) return;
    if (count == 1) {
        parts[0] = WORD(length);
        return;
    }
    const int avail = length - (count - 1) * gap;
    const int base = int(float(avail) / float(count));
    const int rest = avail % count;
    for (int i = 0; i < count; ++i) {
        parts[i] = WORD(i < rest ? base + 1 : base);
        if (i + 1 < count) gaps[i] = WORD(gap);
    }
}

TLColumn::TLColumn() {
    // Must not be LoadDefault: that reads g_AppEnv, which creates TLColumn objects while it is
    // itself being built.
    SetDefaults();
}

void TLColumn::Clear() {
    BYTE zero[COLUMN_BLOCK_SIZE] = {};
    FromBytes(zero);
}

void TLColumn::SetDefaults() {
    Clear();
    m_wTop = m_wBottom = WORD(MmToTwip(25));
    m_wLeft = m_wRight = WORD(MmToTwip(20));
    m_nColumns[0] = 1;
    // The default page is 210 x 297 mm: margins of 25 mm above and below and 20 mm at the sides
    // leave a single column of about 170 x 247 mm.
    m_wGroupSize[0] = WORD(MmToTwip(297) - m_wBottom - m_wTop);
    m_wLength[0][0] = WORD(MmToTwip(210) - m_wRight - m_wLeft);
    m_nNumber[0][0] = 1;
    m_nGroupLineStyle = m_nColumnLineStyle = 1;
}

void TLColumn::LoadDefault(int kind) {
    const TLColumn* src = kind == 1 ? g_AppEnv.m_pColumn.get() : g_AppEnv.m_pColumn2.get();
    if (!src) {
        SetDefaults();
        return;
    }
    BYTE bytes[COLUMN_BLOCK_SIZE];
    src->ToBytes(bytes);
    FromBytes(bytes);
}

void TLColumn::ToBytes(BYTE out[COLUMN_BLOCK_SIZE]) const {
    std::memset(out, 0, COLUMN_BLOCK_SIZE);
    WriteFields(out, [this](auto& io) { ColumnBlockFields(io, *this); });
}

void TLColumn::FromBytes(const BYTE in[COLUMN_BLOCK_SIZE]) {
    ReadFields(in, [this](auto& io) { ColumnBlockFields(io, *this); });
}

int TLColumn::GetMargin(int code) const {
    switch (code) {
        case 0:
            return m_wLeft;
        case 1:
            return m_wRight;
        case 7:
            return m_wTop;
        case 8:
            return m_wBottom;
        default:
            return 0;
    }
}

int TLColumn::GetGroupCount() const {
    int n = 0;
    while (n < MAX_COLUMN_GROUPS && m_nColumns[n] != 0) ++n;
    return n;
}

int TLColumn::GetColumnCount(int group) const {
    if (group < 0 || group >= MAX_COLUMN_GROUPS) return 0;
    // A stored count above eight would index past the group's columns.
    return m_nColumns[group] > MAX_GROUP_COLUMNS ? MAX_GROUP_COLUMNS : m_nColumns[group];
}

void TLColumn::GetColumnRects(RECT out[MAX_COLUMN_GROUPS][MAX_GROUP_COLUMNS], int paperWidth) const {
    const int groups = GetGroupCount();
    if (!m_bVertical) {
        int y = m_wTop;
        for (int g = 0; g < groups; ++g) {
            int x = m_wLeft;
            const int n = GetColumnCount(g);
            for (int c = 0; c < n; ++c) {
                out[g][c] = {x, y, x + m_wLength[g][c], y + m_wGroupSize[g]};
                if (c + 1 < n) x += m_wLength[g][c] + m_wGap[g][c];
            }
            if (g + 1 < groups) y += m_wGroupSize[g] + m_wGroupGap[g];
        }
    } else {
        // With paper 12000 wide, a right margin of 1000, a group size of 4000 and a gap of 500,
        // the first group spans 7000 to 11000 and the second ends at 6500.
        int x = paperWidth - m_wRight;
        for (int g = 0; g < groups; ++g) {
            int y = m_wTop;
            const int n = GetColumnCount(g);
            for (int c = 0; c < n; ++c) {
                out[g][c] = {x - m_wGroupSize[g], y, x, y + m_wLength[g][c]};
                if (c + 1 < n) y += m_wLength[g][c] + m_wGap[g][c];
            }
            if (g + 1 < groups) x -= m_wGroupSize[g] + m_wGroupGap[g];
        }
    }
}

int TLColumn::FindColumnOfFrame(const RECT& r, int paperWidth, int* group, int* column) const {
    const int groups = GetGroupCount();
    if (groups == 0) return 0;
    RECT rects[MAX_COLUMN_GROUPS][MAX_GROUP_COLUMNS];
    GetColumnRects(rects, paperWidth);
    // The frame's centre decides, so a frame larger than its column can still be found. Edges
    // count as inside and the first match wins; when nothing matches, group and column are not
    // written.
    const int cx = r.left + (r.right - r.left) / 2;
    const int cy = r.top + (r.bottom - r.top) / 2;
    for (int g = 0; g < groups; ++g) {
        for (int c = 0; c < GetColumnCount(g); ++c) {
            const RECT& q = rects[g][c];
            if (cx >= q.left && cx <= q.right && cy >= q.top && cy <= q.bottom) {
                if (group) *group = g;
                if (column) *column = c;
                return 1;
            }
        }
    }
    return 0;
}

void TLColumn::NumberColumns() {
    int n = 1;
    for (int g = 0; g < GetGroupCount(); ++g) {
        for (int c = 0; c < GetColumnCount(g); ++c) m_nNumber[g][c] = BYTE(n++);
    }
}

void TLColumn::ClearGroupsFrom(int group) {
    for (int g = group < 0 ? 0 : group; g < MAX_COLUMN_GROUPS; ++g) {
        m_nColumns[g] = 0;
        m_wGroupSize[g] = 0;
        m_wGroupGap[g] = 0;
        for (int c = 0; c < MAX_GROUP_COLUMNS; ++c) {
            m_wLength[g][c] = 0;
            m_wGap[g][c] = 0;
            m_nNumber[g][c] = 0;
        }
    }
}

void TLColumn::SplitColumns(int group, int count, int length, int gap) {
    if (group < 0 || group >= MAX_COLUMN_GROUPS) return;
    if (count > MAX_GROUP_COLUMNS) count = MAX_GROUP_COLUMNS;
    if (count <= 0) {
        // A group with no columns would end the list anyway, so the groups after it are cleared
        // with it.
        ClearGroupsFrom(group);
        return;
    }
    m_nColumns[group] = BYTE(count);
    DivideEqually(m_wLength[group], m_wGap[group], count, length, gap);
}

void TLColumn::SplitGroupWidths(const RECT* paper, int count, int gap) {
    if (count <= 0) {
        ClearGroupsFrom(0);
        return;
    }
    if (count > MAX_COLUMN_GROUPS) count = MAX_COLUMN_GROUPS;
    // The paper's right and bottom serve as its width and height, so its left and top are taken to
    // be 0.
    const int across = paper->right - m_wRight - m_wLeft;
    const int down = paper->bottom - m_wBottom - m_wTop;
    const int extent = m_bVertical ? across : down;
    const int columnExtent = m_bVertical ? down : across;
    DivideEqually(m_wGroupSize, m_wGroupGap, count, extent, gap);
    int lastValid = 1;
    for (int g = 0; g < MAX_COLUMN_GROUPS; ++g) {
        if (g >= count) {
            m_nColumns[g] = 0;
        } else if (m_nColumns[g] == 0 || m_nColumns[g] > MAX_GROUP_COLUMNS) {
            // A group without a usable count copies the nearest usable one before it, or 1 when
            // there is none: counts 2, 0, 0 split into three groups become 2, 2, 2. Groups with a
            // usable count keep their columns and lengths.
            SplitColumns(g, lastValid, columnExtent, gap);
        } else {
            lastValid = m_nColumns[g];
        }
    }
}

void TLColumn::SplitAllGroups(const RECT* paper, int group, int count, int gap) {
    const int extent = m_bVertical ? paper->bottom - m_wBottom - m_wTop : paper->right - m_wRight - m_wLeft;
    // Here group counts from 1, and 0 means all existing groups.
    if (group != 0) {
        SplitColumns(group - 1, count, extent, gap);
        return;
    }
    const int groups = GetGroupCount();
    if (groups == 0) {
        ClearGroupsFrom(0);
        return;
    }
    for (int g = groups - 1; g >= 0; --g) SplitColumns(g, count, extent, gap);
}

// Shares the paper out again among the groups and columns that exist; how many there are does not
// change. A negative gap keeps the spacing found in the first gap entry.
void TLColumn::SetGroupCount(int mode, const RECT* paper, int groupGap, int columnGap) {
    const int groups = GetGroupCount();
    if (groups == 0) {
        ClearGroupsFrom(0);
        return;
    }
    const BOOL vertical = m_bVertical == 1;
    if (mode < 0 || mode > 2) {
        g_ErrorReporter.ShowUnexpectedError(vertical ? kErrColumnBlockFirst + 1 : kErrColumnBlockFirst);
        return;
    }
    const int across = paper->right - m_wRight - m_wLeft;
    const int down = paper->bottom - m_wBottom - m_wTop;
    const int groupExtent = vertical ? across : down;
    const int columnExtent = vertical ? down : across;
    // Mode 1 is the horizontal extent, mode 2 the vertical one.
    const BOOL doGroups = mode == 0 || mode == (vertical ? 1 : 2);
    // Horizontal groups are stacked, so mode 2 resizes them and mode 1 their columns; in vertical
    // layout the two swap.
    const BOOL doColumns = mode == 0 || mode == (vertical ? 2 : 1);
    if (doGroups) {
        const int gap = groupGap < 0 ? m_wGroupGap[0] : groupGap;
        DivideEqually(m_wGroupSize, m_wGroupGap, groups, groupExtent, gap);
    }
    if (doColumns) {
        for (int g = 0; g < groups; ++g) {
            const int gap = columnGap < 0 ? m_wGap[g][0] : columnGap;
            DivideEqually(m_wLength[g], m_wGap[g], GetColumnCount(g), columnExtent, gap);
        }
    }
}

void TLColumn::MergeGroups() {
    const int groups = GetGroupCount();
    if (groups < 2) return;
    const int last = groups - 1;
    const BYTE columns = m_nColumns[last];
    WORD lengths[MAX_GROUP_COLUMNS], gaps[MAX_GROUP_COLUMNS];
    std::memcpy(lengths, m_wLength[last], sizeof lengths);
    std::memcpy(gaps, m_wGap[last], sizeof gaps);
    int total = 0;
    for (int g = 0; g < groups; ++g) {
        // The merged group also covers the gaps: sizes 4000 and 3000 with 500 between them, and 0
        // after the last, become 7500.
        total += m_wGroupSize[g];
        if (g < MAX_COLUMN_GROUPS - 1) total += m_wGroupGap[g];
        m_nColumns[g] = 0;
        m_wGroupSize[g] = m_wGroupGap[g] = 0;
        std::memset(m_wLength[g], 0, sizeof m_wLength[g]);
        std::memset(m_wGap[g], 0, sizeof m_wGap[g]);
    }
    m_nColumns[0] = columns;
    m_wGroupSize[0] = WORD(total);
    m_wGroupGap[0] = 0;
    std::memcpy(m_wLength[0], lengths, sizeof lengths);
    std::memcpy(m_wGap[0], gaps, sizeof gaps);
    NumberColumns();
}

int TLColumn::GroupOffset(int group) const {
    int o = 0;
    for (int g = 0; g < group; ++g) o += m_wGroupSize[g] + m_wGroupGap[g];
    return o;
}

// Gives the two ends of the line midway in the gap after the group, not a rectangle. In horizontal
// layout a top margin of 1000, size 4000 and gap 500 put it at 5250 for the first group. A group
// that does not exist returns 0 with both points at 0, 0.
int TLColumn::GetGroupRect(int group, const SIZE* paper, POINT* a, POINT* b) const {
    *a = *b = {0, 0};
    if (group < 0 || group >= GetGroupCount()) return 0;
    const int o = GroupOffset(group) + m_wGroupSize[group] + (m_wGroupGap[group] >> 1);
    if (!m_bVertical) {
        *a = {m_wLeft, m_wTop + o};
        *b = {paper->cx - m_wRight, m_wTop + o};
    } else {
        const int x = paper->cx - m_wRight - o;
        *a = {x, m_wTop};
        *b = {x, paper->cy - m_wBottom};
    }
    return 1;
}

int TLColumn::GetColumnRect(int group, int column, const SIZE* paper, POINT* a, POINT* b) const {
    *a = *b = {0, 0};
    if (group < 0 || group >= GetGroupCount() || column < 0 || column >= GetColumnCount(group)) return 0;
    int p = 0;
    for (int c = 0; c < column; ++c) p += m_wLength[group][c] + m_wGap[group][c];
    // The line lies in the middle of the gap after the column: in horizontal layout a left margin
    // of 1000, length 3000 and gap 200 put the first one at 4100.
    p += m_wLength[group][column] + (m_wGap[group][column] >> 1);
    const int go = GroupOffset(group);
    if (!m_bVertical) {
        const int y0 = m_wTop + go;
        *a = {m_wLeft + p, y0};
        *b = {m_wLeft + p, y0 + m_wGroupSize[group]};
    } else {
        const int x0 = paper->cx - m_wRight - go;
        *a = {x0 - m_wGroupSize[group], m_wTop + p};
        *b = {x0, m_wTop + p};
    }
    return 1;
}

void TLColumn::ConvertLengths(int num, int den) {
    auto conv = [num, den](WORD& v) { v = WORD(MulDiv(v, num, den)); };
    conv(m_wTop);
    conv(m_wBottom);
    conv(m_wLeft);
    conv(m_wRight);
    const int groups = GetGroupCount();
    for (int g = 0; g < groups; ++g) {
        conv(m_wGroupSize[g]);
        if (g + 1 < groups) conv(m_wGroupGap[g]);
        const int n = GetColumnCount(g);
        for (int c = 0; c < n; ++c) {
            conv(m_wLength[g][c]);
            if (c + 1 < n) conv(m_wGap[g][c]);
        }
    }
}

void TLColumn::MmToTwips() {
    // 14400 twips are 10 inches or 254 mm, so 25 mm becomes 1417.
    ConvertLengths(14400, 254);
}

void TLColumn::TwipsToMm() {
    // Rounds to whole millimetres, so a round trip can shift a length: 1430 twips become 25 mm and
    // then 1417 twips.
    ConvertLengths(254, 14400);
}
