// A view that keeps the update hints its document sends. A hint whose object is a page carries a
// rectangle in page twips that lives only as long as the call: a copy of it is kept.
#pragma once

#include <algorithm>
#include <vector>

#include "model/document/page.h"
#include "platform/afx/view.h"

class HintView : public CView {
  public:
    struct PageRect {
        const TLPage* page;
        RECT rect;
    };

    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM hint, CObject* object) override {
        hints.push_back(hint);
        const TLPage* page = dynamic_cast<const TLPage*>(object);
        if (page && hint) rects.push_back({page, *reinterpret_cast<const RECT*>(hint)});
    }
    int Count(LPARAM hint) const { return int(std::count(hints.begin(), hints.end(), hint)); }

    std::vector<LPARAM> hints;
    std::vector<PageRect> rects;
};
