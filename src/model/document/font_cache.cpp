/*
 * Finds or makes a font for a document face or a face-code class, and supplies the advances of its
 * first 256 codes. Both kinds of request build a LOGFONT, search the cache for it and, on a miss,
 * put a new entry in front. Width queries then find the entry by the font pointer and measure it
 * on first use. The paths share m_nLastHit, which lets repeated requests skip the search. The
 * cache owns its fonts, so a returned pointer may dangle after a later lookup or RemoveAll.
 */
#include "model/document/font_cache.h"

#include <algorithm>
#include <cstring>

#include "model/base/char_widths.h"
#include "model/base/error_reporter.h"
#include "model/document/document.h"
#include "model/format/font_array.h"
#include "model/format/installed_fonts.h"
#include "model/format/text_att.h"
#include "platform/afx/dc.h"

TLFontCache g_FontCache;

namespace {

const int kErrWidthTable = kErrTextMetricsFirst + 1;
const int kErrNoEntry = kErrTextMetricsFirst + 2;  // also GetFont without a document
const int kErrNoFontTable = kErrTextMetricsFirst + 3;
const int kErrSpecialNoDoc = kErrTextMetricsFirst + 4;
const int kErrSpecialNoFontTable = kErrTextMetricsFirst + 5;

// Only these style bits make a different font: bold, italic, underline, strikeout and the script
// bits, which halve the height.
const WORD kCachedFontStyleMask = TS_BOLD | TS_ITALIC | TS_UNDERLINE | TS_STRIKEOUT | TS_SCRIPT;

const INT_PTR kWidthCount = 256;

// Compares whole structures, including the face name's characters after its terminator: a
// difference there gives a separate entry.
bool SameLogFont(const LOGFONTW& a, const LOGFONTW& b) {
    return std::memcmp(&a, &b, sizeof(LOGFONTW)) == 0;
}

class TLContextFontMeasurer : public TLFontMeasurer {
  public:
    BOOL MeasureWidths(CDC* pDC, CFont* pFont, const LOGFONTW&, WORD* pWidths) override {
        CFont* pOld = pDC->SelectObject(pFont);
        if (!pOld) return FALSE;
        TEXTMETRICW tm{};
        BOOL ok = pDC->GetTextMetrics(&tm);
        if (ok) {
            int widths[kWidthCount] = {};
            GetCharWidths(pDC->m_hDC, 0, kWidthCount - 1, widths);
            // The clamp keeps the difference within a WORD: width 12 with overhang 1 gives 11,
            // while width 0 with overhang 1 gives 0 instead of wrapping to 65535.
            for (INT_PTR c = 0; c < kWidthCount; ++c)
                pWidths[c] = WORD(std::clamp(widths[c] - int(tm.tmOverhang), 0, 0xFFFF));
        }
        // The old font goes back even when the metrics failed, since the context must not keep a
        // font the cache may delete.
        pDC->SelectObject(pOld);
        return ok;
    }
};

TLContextFontMeasurer g_ContextFontMeasurer;

}  // namespace

TLFontCacheEntry::TLFontCacheEntry(const LOGFONTW& lf, CFont* pFont) : m_lf(lf), m_pFont(pFont) {}

// The entry owns its font, so deleting an entry invalidates each pointer handed out for it.
TLFontCacheEntry::~TLFontCacheEntry() {
    delete m_pFont;
    m_widths.RemoveAll();
}

BOOL TLFontCacheEntry::FillWidths(CDC* pDC, TLFontMeasurer& measurer) {
    if (!m_pFont || !pDC) return FALSE;
    m_widths.SetSize(kWidthCount);
    return measurer.MeasureWidths(pDC, m_pFont, m_lf, m_widths.GetData());
}

TLFontCache::~TLFontCache() {
    RemoveAll();
}

CFont* TLFontCache::FindFont(const LOGFONTW& lf) {
    // Trimming waits for a lookup, so the array may hold 21 entries after an insertion; the next
    // lookup then deletes index 20. A hit does not move an entry forward, so even a font in steady
    // use is dropped once 20 newer ones stand before it.
    if (GetSize() > kMaxFonts) {
        for (INT_PTR i = kMaxFonts; i < GetSize(); ++i) delete GetEntry(i);
        SetSize(kMaxFonts);
        // The remembered font may be among those deleted, and a new font could get the same
        // address.
        m_pLastRequestFont = nullptr;
    }
    if (m_nLastHit < GetSize() && SameLogFont(GetEntry(m_nLastHit)->m_lf, lf))
        return GetEntry(m_nLastHit)->m_pFont;
    // A miss must leave 0 here, because FindOrCreate inserts the new entry at index 0 and the next
    // lookup then hits it at once.
    m_nLastHit = 0;
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        if (SameLogFont(GetEntry(i)->m_lf, lf)) {
            m_nLastHit = i;
            return GetEntry(i)->m_pFont;
        }
    }
    return nullptr;
}

TLFontCacheEntry* TLFontCache::CreateEntry(const LOGFONTW& lf) {
    CFont* pFont = new CFont;
    if (!pFont->CreateFontIndirect(&lf)) {
        delete pFont;
        return nullptr;
    }
    return new TLFontCacheEntry(lf, pFont);
}

int TLFontCache::GetCharWidth(CDC* pDC, CFont* pFont, WORD wCode) {
    if (wCode >= kWidthCount) return 0;
    const WORD* widths = GetCharWidths(pDC, pFont);
    return widths ? widths[wCode] : 0;
}

const WORD* TLFontCache::GetCharWidths(CDC* pDC, CFont* pFont) {
    TLFontCacheEntry* entry = nullptr;
    if (m_nLastHit < GetSize() && GetEntry(m_nLastHit)->m_pFont == pFont) {
        entry = GetEntry(m_nLastHit);
    } else {
        for (INT_PTR i = 0; i < GetSize() && !entry; ++i) {
            if (GetEntry(i)->m_pFont == pFont) {
                m_nLastHit = i;
                entry = GetEntry(i);
            }
        }
    }
    if (!entry) {
        g_ErrorReporter.ShowUnexpectedError(kErrNoEntry);
        return nullptr;
    }
    // FillWidths sets the size before it measures, so a failed table must be emptied below;
    // otherwise its size of 256 would pass for a measured one.
    if (entry->m_widths.GetSize() != kWidthCount &&
        !entry->FillWidths(pDC, m_pMeasurer ? *m_pMeasurer : g_ContextFontMeasurer)) {
        g_ErrorReporter.ShowUnexpectedError(kErrWidthTable);
        entry->m_widths.RemoveAll();
        return nullptr;
    }
    return entry->m_widths.GetData();
}

TLFontMeasurer* TLFontCache::SetMeasurer(TLFontMeasurer* pMeasurer) {
    // Tables already filled keep their widths. The measurer is not owned and must outlive its use
    // here.
    TLFontMeasurer* pPrevious = m_pMeasurer ? m_pMeasurer : &g_ContextFontMeasurer;
    m_pMeasurer = pMeasurer;
    return pPrevious;
}

void TLFontCache::RemoveAll() {
    for (INT_PTR i = 0; i < GetSize(); ++i) delete GetEntry(i);
    // Qualified, since the plain name would call this method again.
    CObArray::RemoveAll();
    m_nLastHit = 0;
    m_pLastRequestFont = nullptr;
}

CFont* TLFontCache::GetFont(CTalDoc* pDoc, WORD nFontIndex, WORD nSize, WORD wStyle, WORD wWidthPercent,
                            WORD wAngle) {
    if (!pDoc) {
        g_ErrorReporter.ShowUnexpectedError(kErrNoEntry);
        return nullptr;
    }
    if (!pDoc->m_pFontArray) {
        g_ErrorReporter.ShowUnexpectedError(kErrNoFontTable);
        return nullptr;
    }
    static_assert(sizeof(TLFontRequest) == sizeof(LOGFONTW) + 4 * sizeof(WORD), "requests compare as bytes");
    const TLFontArray& fonts = *pDoc->m_pFontArray;
    if (fonts.IsEmpty()) return nullptr;
    // An index past the table is compared as face 0: with 3 fonts, index 7 stands for index 0.
    // Masking the style lets runs that differ only in other style bits share the request.
    const TLFontRequest request = {fonts.GetAt(nFontIndex < fonts.GetSize() ? nFontIndex : 0).m_logFont,
                                   nSize, WORD(wStyle & kCachedFontStyleMask), wWidthPercent, wAngle};
    // The font found last is still the one at m_nLastHit (no font was deleted or moved since), so the
    // lookup would end there.
    if (m_pLastRequestFont && m_nLastHit < GetSize() && GetSize() <= kMaxFonts &&
        GetEntry(m_nLastHit)->m_pFont == m_pLastRequestFont &&
        std::memcmp(&request, &m_lastRequest, sizeof(request)) == 0)
        return m_pLastRequestFont;
    LOGFONTW lf;
    if (!fonts.GetLogFont(&lf, nFontIndex, nSize, request.style, wWidthPercent, wAngle)) return nullptr;
    // A failed creation stores nullptr, which keeps the shortcut above from using the request
    // saved next.
    m_pLastRequestFont = FindOrCreate(lf);
    m_lastRequest = request;
    return m_pLastRequestFont;
}

CFont* TLFontCache::GetSpecialFont(CTalDoc* pDoc, int nFaceCode, WORD nSize, WORD wStyle, WORD wWidthPercent,
                                   WORD wAngle) {
    if (!pDoc) {
        g_ErrorReporter.ShowUnexpectedError(kErrSpecialNoDoc);
        return nullptr;
    }
    if (!pDoc->m_pFontArray) {
        g_ErrorReporter.ShowUnexpectedError(kErrSpecialNoFontTable);
        return nullptr;
    }
    const TLFontEntry* face = FindFaceForCodeClass(nFaceCode);
    if (!face) return nullptr;
    // A copy, so that filling in size and style leaves the shared face entry unchanged.
    LOGFONTW lf = face->m_logFont;
    FillLogFont(&lf, nSize, wStyle & kCachedFontStyleMask, wWidthPercent, wAngle);
    return FindOrCreate(lf);
}

CFont* TLFontCache::FindOrCreate(const LOGFONTW& lf) {
    if (CFont* pFont = FindFont(lf)) return pFont;
    TLFontCacheEntry* entry = CreateEntry(lf);
    if (!entry) return nullptr;
    // In front: the limit drops the fonts created longest ago.
    InsertAt(0, entry);
    return entry->m_pFont;
}
