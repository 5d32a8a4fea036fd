/*
 * Keeps pages in order, converts between 1-based numbers and vector slots, and deletes the pages
 * with itself.
 */
#include "model/page_array.h"

#include <algorithm>

#include "model/page.h"

TLPageArray::~TLPageArray() {
    for (TLPage* page : m_pages) delete page;
}

TLPage* TLPageArray::GetPage(int n) const {
    // With 3 pages, 3 gives slot 2, while 0 and 4 give nullptr.
    return n >= 1 && n <= GetCount() ? m_pages[size_t(n - 1)] : nullptr;
}

short TLPageArray::IndexOf(const TLPage* page) const {
    auto it = std::find(m_pages.begin(), m_pages.end(), page);
    return it == m_pages.end() ? 0 : short(it - m_pages.begin() + 1);
}

void TLPageArray::Add(TLPage* page) {
    m_pages.push_back(page);
    page->m_pPageArray = this;
}
