// Cell sizes of the block made equal, as large as the largest or as small as the smallest.
#include "model/base/error_reporter.h"
#include "res/string_ids.h"
#include "tables/table_op.h"

namespace {

enum { BSZ_TOP = 0, BSZ_LEFT = 1, BSZ_BOTTOM = 2, BSZ_RIGHT = 3 };
constexpr UINT kNoCaption = 2346;
// The low 16 bits of the flags ask for widths, any higher bit for heights: 0x10000 means heights
// only, 0x10001 both.
constexpr int kWidthFlags = 0xFFFF;

// Question 2255: whether to take the widths of a reference row when the block is not rectangular.
bool AskAlignToBaseRow() {
    return TalMessageBoxId(IDS_ASK_ALIGN_TO_BASE_ROW, kNoCaption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

}  // namespace

// Gives the cells their average size. Answering no to the question returns 0 before the heights
// are touched, so nothing changes.
int TLTableOP::EqualizeBlock(int flags) {
    const int kind = GetBlockKind();
    if (kind == BLOCK_NONE) return 0;
    const int* b = m_Block;
    // Heights are averaged over the block but set across all columns, so the cells of a row stay
    // equally high.
    const int rows[4] = {b[BSZ_TOP], 0, b[BSZ_BOTTOM], m_nCols - 1};
    if (kind >= BLOCK_PARTIAL && kind <= BLOCK_COLUMNS) {
        if (flags & kWidthFlags) {
            if (IsRangeAligned(b)) {
                SetRangeWidth(b, GetAverageCellWidth(b));
                BalanceRowWidths(b);
            } else {
                if (!AskAlignToBaseRow()) return 0;
                CopyRowGeometry(b, b[BSZ_TOP]);
            }
        }
        if (flags & ~kWidthFlags) SetRangeHeight(rows, GetAverageCellHeight(b), TRUE);
    } else if (kind == BLOCK_TABLE) {
        if (flags & kWidthFlags) SetRangeWidth(b, GetAverageCellWidth(b));
        if (flags & ~kWidthFlags) SetRangeHeight(b, GetAverageCellHeight(b), TRUE);
    }
    return 1;
}

namespace {

int ResizeBlockToExtreme(TLTableOP* op, int flags, bool largest) {
    const int kind = op->GetBlockKind();
    if (kind == BLOCK_NONE) return 0;
    if (kind < BLOCK_PARTIAL || kind > BLOCK_TABLE) return 1;
    const int* b = op->m_Block;
    // The width is measured in the block but set on these columns through all rows of the table,
    // so the alignment test covers them too.
    const int columns[4] = {0, b[BSZ_LEFT], op->m_nTotalRows - 1, b[BSZ_RIGHT]};
    const int rows[4] = {b[BSZ_TOP], 0, b[BSZ_BOTTOM], op->m_nCols - 1};
    const int leftColumn[4] = {b[BSZ_TOP], b[BSZ_LEFT], b[BSZ_BOTTOM], b[BSZ_LEFT]};
    if (flags & kWidthFlags) {
        int row = b[BSZ_TOP];
        // Also reports in row where the extreme width was found; that row is the model for
        // CopyRowGeometry when the columns are not aligned.
        const int width = largest ? op->GetMaxCellWidth(b, &row) : op->GetMinCellWidth(b, &row);
        if (kind == BLOCK_TABLE || op->IsRangeAligned(columns)) {
            op->SetRangeWidth(columns, width);
        } else {
            if (!AskAlignToBaseRow()) return 0;
            op->CopyRowGeometry(b, row);
        }
    }
    if (flags & ~kWidthFlags) {
        // Only the block's left column is measured, while the height goes to the full rows.
        const int height = largest ? op->GetMaxCellHeight(leftColumn) : op->GetMinCellHeight(leftColumn);
        op->SetRangeHeight(rows, height, TRUE);
    }
    return 1;
}

}  // namespace

int TLTableOP::EnlargeBlock(int flags) {
    return ResizeBlockToExtreme(this, flags, true);
}

int TLTableOP::ShrinkBlock(int flags) {
    return ResizeBlockToExtreme(this, flags, false);
}
