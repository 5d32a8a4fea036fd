// The master or body pages of a document, in page order; owns its pages.
#pragma once

#include <vector>

#include "platform/afx/object.h"
#include "platform/win/types.h"

class CTalDoc;
class TLPage;

class TLPageArray : public CObject {
  public:
    TLPageArray() = default;
    ~TLPageArray() override;

    short GetCount() const { return short(m_pages.size()); }
    // Page n (1-based), nullptr outside 1..count.
    TLPage* GetPage(int n) const;
    // 1-based number of the page, 0 when not held.
    short IndexOf(const TLPage* page) const;
    void Add(TLPage* page);

    CTalDoc* m_pDocument = nullptr;

  private:
    std::vector<TLPage*> m_pages;
};
