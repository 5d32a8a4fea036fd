#include "files/read95_tree.h"

#include <algorithm>

#include "model/document/char_node_array.h"

bool TL95Char::IsParagraphEnd() const {
    if (Kind() == kTL95Plain) return Code() == 10;
    return IsControl80() || IsControl81();
}

std::vector<BYTE> TL95Char::BookmarkName() const {
    std::vector<BYTE> name;
    for (size_t i = kTL95BookmarkSize; i < bookmark.size() && bookmark[i]; ++i) name.push_back(bookmark[i]);
    return name;
}

std::vector<BYTE> FieldText95(const BYTE* p, size_t size) {
    size_t n = 0;
    while (n < size && p[n]) ++n;
    return std::vector<BYTE>(p, p + n);
}

std::vector<BYTE> TL95Field::Text(int i) const {
    static const size_t kAt[4] = {1, 261, 521, 781};
    static const size_t kSize[4] = {260, 260, 260, 50};
    if (i < 0 || i > 3) return {};
    return FieldText95(&raw[kAt[i]], kSize[i]);
}

TL95Cell* TL95Table::Cell(int row, int column) {
    if (row < 0 || column < 0 || size_t(row) >= rows.size()) return nullptr;
    std::vector<TL95Cell>& cells = rows[size_t(row)].cells;
    return size_t(column) < cells.size() ? &cells[size_t(column)] : nullptr;
}

bool TL95Frame::IsTextKind(BYTE kind) {
    return IsTextFrameKind(kind) != FALSE;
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

TL95AnchoredIndex::TL95AnchoredIndex(const TL95Document& doc) {
    m_frames.reserve(doc.anchored.size());
    for (const auto& frame : doc.anchored) m_frames.emplace(frame->serial, frame.get());
}

TL95Frame* TL95AnchoredIndex::Find(DWORD serial) const {
    const auto found = m_frames.find(serial);
    return found != m_frames.end() ? found->second : nullptr;
}

std::vector<BYTE> TL95Document::DocText() const {
    return hasDocText ? FieldText95(docText.data(), docText.size()) : std::vector<BYTE>();
}

std::vector<BYTE> TL95Document::FootnoteMark() const {
    return FieldText95(&header[326], 6);
}

std::vector<BYTE> TL95Document::StyleName(size_t style, int which) const {
    if (style >= styles.size() || which < 0 || which > 2) return {};
    return FieldText95(&styles[style][size_t(20 * which)], 20);
}

std::vector<std::vector<BYTE>> TL95Document::BookBindNameList() const {
    std::vector<std::vector<BYTE>> names;
    size_t at = 0;
    for (WORD i = 0, count = GetW(&header[664]); i < count; ++i) {
        names.push_back(FieldText95(bookBindNames.data() + at, bookBindNames.size() - at));
        at = std::min(bookBindNames.size(), at + names.back().size() + 1);
    }
    return names;
}
