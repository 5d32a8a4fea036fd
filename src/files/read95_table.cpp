// The reader's part for tables and charts: a table is read into rows of cells, each with its text
// frame; a chart is read whole and dropped, so that the file stays in step.
#include <limits>

#include "files/read95_reader.h"
#include "platform/afx/exceptions.h"

void CREAD95::ReadTable(TL95Frame& f) {
    auto table = std::make_unique<TL95Table>();
    TL95Table& t = *table;
    ReadExact(t.raw.data(), t.raw.size());
    const LONGLONG rows = t.RowCount();
    const LONGLONG columns = t.ColumnCount();
    if (rows < 0 || columns < 0 || rows * columns > std::numeric_limits<int>::max()) AfxThrowUserException();
    // Without cells there is nothing to read; the rows would be empty nodes.
    if (rows * columns > 0) {
        for (LONGLONG r = 0; r < rows; ++r) {
            t.rows.emplace_back();
            std::vector<TL95Cell>& cells = t.rows.back().cells;
            for (LONGLONG c = 0; c < columns; ++c) {
                cells.emplace_back();
                TL95Cell& cell = cells.back();
                ReadExact(cell.raw.data(), cell.raw.size());
                if (GetDw(&cell.raw[128])) {
                    cell.record.resize(kTL95CellRecordSize);
                    ReadExact(cell.record.data(), cell.record.size());
                    PutDw(&cell.raw[128], 1);
                }
                cell.frame = ReadFrame(f.page);
                cell.frame->SetKind(kTL95CellText);
            }
        }
        // The cells have their final places now.
        for (TL95Row& row : t.rows)
            for (TL95Cell& cell : row.cells) cell.frame->cell = &cell;
    }
    t.frame = &f;
    f.table = std::move(table);
}

namespace {

// A signed 16-bit count of the chart; negative ones fail.
LONGLONG ChartCount95(const BYTE* p) {
    const short n = short(GetW(p));
    if (n < 0) AfxThrowUserException();
    return n;
}

}  // namespace

void CREAD95::ReadChart() {
    std::vector<BYTE> chart(kTL95ChartSize);
    ReadExact(chart.data(), chart.size());
    const BYTE* c = chart.data();
    const short type = short(GetW(c + 32));
    const LONGLONG nr = ChartCount95(c + 380), nc = ChartCount95(c + 382);
    const LONGLONG nr2 = ChartCount95(c + 384), nc2 = ChartCount95(c + 386);

    Skip(ULONGLONG(nc * nr * 8));
    switch (type) {
        case 0:
        case 10:
        case 12:
            Skip(12 + 132);
            break;
        case 1:
        case 11:
            Skip(12);
            break;
        case 2:
        case 4:
        case 6:
        case 8:
        case 22:
            Skip(132);
            break;
        case 13:
            Skip(132 + 22);
            break;
        case 14:
            Skip(22);
            break;
        case 15:
            Skip(24);
            break;
        case 17:
            Skip(6);
            break;
        case 18:
            Skip(10);
            break;
        case 19:
            Skip(4);
            break;
        default:
            break;
    }
    BYTE rec[376];
    for (int at : {416, 426})
        if (GetW(c + at)) {
            ReadExact(rec, 258);
            Skip(WORD(GetW(rec)));
        }
    if (GetW(c + 428)) {
        Skip(260);
        ULONGLONG total = 0;
        for (LONGLONG i = 0; i < nc; ++i) {
            ReadExact(rec, 2);
            total += WORD(GetW(rec));
        }
        Skip(total);
    }
    // Label records: the second group's texts come first.
    std::vector<WORD> first, second;
    for (LONGLONG i = 0; i < nc2 * nc; ++i) {
        ReadExact(rec, 240);
        first.push_back(GetW(rec));
    }
    for (LONGLONG i = 0; i < nr2 * nr; ++i) {
        ReadExact(rec, 240);
        second.push_back(GetW(rec));
    }
    for (WORD n : second) Skip(n);
    for (WORD n : first) Skip(n);

    // Axis records inside the chart record, handled in the order 0, 1, 3, 2.
    static const int kAxisAt[4] = {454, 1048, 1642, 2236};
    for (int index : {0, 1, 3, 2}) {
        const BYTE* axis = c + kAxisAt[index];
        if (index == 0 && !(type >= 16 && type <= 19)) Skip(8);
        if (index == 1) Skip(type == 21 || type == 22 ? 28 : 22);
        if (index == 2 && (type == 0 || type == 1 || type == 20)) Skip(22);
        if (index == 3 && type == 0) Skip(8);
        if (GetW(c + 418 + 2 * index)) Skip(WORD(GetW(axis + 104)));
        if (GetW(axis + 588)) Skip(WORD(GetW(axis + 588)));
    }

    for (LONGLONG s = 0; s < nc; ++s) {
        ReadExact(rec, 376);
        const short seriesType = short(GetW(rec));
        Skip(WORD(GetW(rec + 86)));
        std::vector<BYTE> points(size_t(nr) * 268);
        ReadExact(points.data(), points.size());
        for (LONGLONG p = 0; p < nr; ++p) {
            const BYTE* point = &points[size_t(p) * 268];
            Skip(ULONGLONG(WORD(GetW(point))) + WORD(GetW(point + 248)) + WORD(GetW(point + 250)));
        }
        Skip(ULONGLONG(nr) * 146);
        if (seriesType == 0 || seriesType == 1) Skip(6);
        if (seriesType == 27 || seriesType == 28) Skip(16);
    }
    Skip(GetDw(c + 8));
}
