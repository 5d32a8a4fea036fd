// 95/4.5 document trees built in memory, as the reader would leave them, for the conversion tests.
#pragma once

#include <array>
#include <initializer_list>
#include <memory>
#include <vector>

#include "files/read95_tree.h"
#include "model/base/byte_order.h"

namespace tree95 {

inline TL95Char Char(BYTE kind, DWORD value, WORD attr = 0) {
    TL95Char c;
    c.raw[0] = kind;
    c.SetValue(value);
    c.SetAttr(attr);
    return c;
}

// Plain characters from (kind, value, attribute) triples.
inline std::vector<TL95Char> Chars(std::initializer_list<std::array<DWORD, 3>> triples) {
    std::vector<TL95Char> chars;
    for (const auto& s : triples) chars.push_back(Char(BYTE(s[0]), s[1], WORD(s[2])));
    return chars;
}

inline TL95Line Line(std::vector<TL95Char> chars, WORD paraAtt = 0, short pos = 0) {
    TL95Line l;
    for (TL95Char& c : chars) l.chars.push_back(std::move(c));
    l.SetParaAtt(paraAtt);
    PutW(&l.raw[20], WORD(pos));
    PutW(&l.raw[25], 12);
    PutW(&l.raw[22], WORD(l.chars.size()));
    return l;
}

inline std::unique_ptr<TL95Frame> Frame(BYTE kind, LONG left, LONG top, LONG right, LONG bottom,
                                        DWORD serial) {
    auto f = std::make_unique<TL95Frame>();
    f->raw[0] = kind;
    PutDw(&f->raw[1], DWORD(left));
    PutDw(&f->raw[5], DWORD(top));
    PutDw(&f->raw[9], DWORD(right));
    PutDw(&f->raw[13], DWORD(bottom));
    f->serial = serial;
    return f;
}

// A document of body pages first..last (master pages 10000 and 10001, slot 1 left out in mode 1),
// A4 paper and pages with 20 mm margins, one paragraph and two character attributes, one font.
struct Tree {
    explicit Tree(WORD first = 1, WORD last = 1, BYTE masterMode = 0) {
        BYTE* h = doc.header.data();
        const float a4w = 210, a4h = 297;
        std::memcpy(h + 261, &a4w, 4);
        std::memcpy(h + 265, &a4h, 4);
        PutW(h + 270, first);
        PutW(h + 272, last);
        h[281] = masterMode;
        PutW(h + 343, 1);
        doc.paraAtts.resize(1);
        doc.charAtts.resize(2);
        doc.fonts.resize(1);
        for (int s = 0; s < doc.SlotCount(); ++s) {
            if (s == 1 && masterMode == 1) {
                doc.pages.push_back(nullptr);
                continue;
            }
            auto page = std::make_unique<TL95Page>();
            PutW(&page->raw[0], WORD(s < 2 ? 10000 + s : first + s - 2));
            std::memcpy(&page->raw[3], &a4w, 4);
            std::memcpy(&page->raw[7], &a4h, 4);
            for (int at : {14, 16, 18, 20}) PutW(&page->raw[size_t(at)], 20);
            page->slot = s;
            doc.pages.push_back(std::move(page));
        }
    }

    TL95Page& Body(int i = 0) { return *doc.pages[size_t(i + 2)]; }
    // Adds a frame to a list of a page; the frame belongs to the page.
    TL95Frame& Add(std::vector<std::unique_ptr<TL95Frame>>& list, TL95Page& page,
                   std::unique_ptr<TL95Frame> f) {
        f->page = &page;
        list.push_back(std::move(f));
        return *list.back();
    }
    DWORD NextSerial() { return ++doc.lastSerial; }

    TL95Document doc;
};

}  // namespace tree95
