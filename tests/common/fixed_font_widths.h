// Fonts that measure predictably: while it lives, the font cache gives chosen fonts one width for
// every single-byte code and measures the others as before. The cache is emptied on both ends, so
// that no width table measured the other way is used.
#pragma once

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "model/document/font_cache.h"

class FixedFontWidths : public TLFontMeasurer {
  public:
    FixedFontWidths() : m_pNext(g_FontCache.SetMeasurer(this)) { g_FontCache.RemoveAll(); }
    ~FixedFontWidths() override {
        g_FontCache.RemoveAll();
        g_FontCache.SetMeasurer(m_pNext);
    }
    FixedFontWidths(const FixedFontWidths&) = delete;
    FixedFontWidths& operator=(const FixedFontWidths&) = delete;

    // Fonts made from lf measure width for each single-byte code.
    void Fix(const LOGFONTW& lf, WORD width) { m_fixed.emplace_back(lf, width); }

    BOOL MeasureWidths(CDC* pDC, CFont* pFont, const LOGFONTW& lf, WORD* pWidths) override {
        for (const auto& [fixed, width] : m_fixed) {
            if (std::memcmp(&fixed, &lf, sizeof(LOGFONTW)) != 0) continue;
            std::fill(pWidths, pWidths + 256, width);
            return TRUE;
        }
        return m_pNext->MeasureWidths(pDC, pFont, lf, pWidths);
    }

  private:
    TLFontMeasurer* m_pNext;
    std::vector<std::pair<LOGFONTW, WORD>> m_fixed;
};
