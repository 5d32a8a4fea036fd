#include "files/read95_tree.h"

bool TL95Char::IsParagraphEnd() const {
    if (Kind() == kTL95Plain) return Code() == 10;
    return IsControl80() || IsControl81();
}

std::vector<BYTE> TL95Char::BookmarkName() const {
    std::vector<BYTE> name;
    for (size_t i = kTL95BookmarkSize; i < bookmark.size() && bookmark[i]; ++i) name.push_back(bookmark[i]);
    return name;
}

std::vector<BYTE> TL95Field::Text(int i) const {
    static const int kAt[4] = {1, 261, 521, 781};
    static const int kEnd[4] = {261, 521, 781, 831};
    std::vector<BYTE> text;
    if (i < 0 || i > 3) return text;
    for (int at = kAt[i]; at < kEnd[i] && at < kAt[i] + 260 && raw[size_t(at)]; ++at) text.push_back(raw[size_t(at)]);
    return text;
}

TL95Cell* TL95Table::Cell(int row, int column) {
    if (row < 0 || column < 0 || size_t(row) >= rows.size()) return nullptr;
    std::vector<TL95Cell>& cells = rows[size_t(row)].cells;
    return size_t(column) < cells.size() ? &cells[size_t(column)] : nullptr;
}

bool TL95Frame::IsTextKind(BYTE kind) {
    switch (kind) {
        case 2: case 3: case 12: case 16: case 18: case 19: case 20: return true;
        default: return false;
    }
}

float TL95Page::Width() const {
    return Float95At(&raw[3]);
}

float TL95Page::Height() const {
    return Float95At(&raw[7]);
}

float TL95Document::PaperWidth() const {
    return Float95At(&header[261]);
}

float TL95Document::PaperHeight() const {
    return Float95At(&header[265]);
}

int TL95Document::PageIndex(const TL95Page& page) const {
    int number = page.Number();
    if (number < 10000) return number - int(FirstPage()) + 1;
    return number <= 10001 ? -1 : -2;
}

TL95Frame* TL95Document::AnchoredFrame(DWORD serial) const {
    for (const auto& frame : anchored)
        if (frame->serial == serial) return frame.get();
    return nullptr;
}
