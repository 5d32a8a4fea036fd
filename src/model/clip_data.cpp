/*
 * Bundles the parts of a copy into one object that owns them. The constructor stores the pointers
 * as given, without copying what they point to, and the destructor deletes them, so whoever builds
 * a clip must pass heap objects that nothing else will free.
 */
#include "model/clip_data.h"

#include "model/bookmark.h"
#include "model/bullet.h"
#include "model/font_array.h"
#include "model/frame_list.h"
#include "model/line_list.h"
#include "model/page_array.h"
#include "model/para_att_array.h"
#include "model/style_att_array.h"
#include "model/text_att_array.h"
#include "platform/win/global_memory.h"

IMPLEMENT_DYNCREATE(TLClipData, CObject)

TLClipData::TLClipData() = default;

// The page count is the array's size at this moment, 0 without an array.
TLClipData::TLClipData(BYTE kind, TLParaAttArray* paraAtts, TLTextAttArray* textAtts, TLStyleAttArray* styles,
                       TLFontArray* fonts, TLLineList* lines, TLLineList* footnoteLines,
                       TLLineList* endnoteLines, TLBkMkArray* bookmarks, TLFrameList* anchoredFrames,
                       TLFrameList* frames, TLPageArray* pages, TLBulletArray* bullets)
    : m_nKind(kind),
      m_pParaAtts(paraAtts),
      m_pTextAtts(textAtts),
      m_pStyles(styles),
      m_pFonts(fonts),
      m_pLines(lines),
      m_pFootnoteLines(footnoteLines),
      m_pEndnoteLines(endnoteLines),
      m_pBookmarks(bookmarks),
      m_pAnchoredFrames(anchoredFrames),
      m_pFrames(frames),
      m_pPages(pages),
      m_pBullets(bullets),
      m_nPageCount(pages ? int(pages->GetSize()) : 0) {}

TLClipData::~TLClipData() {
    // Deleting a null pointer does nothing, so parts the clip was built without need no test.
    delete m_pParaAtts;
    delete m_pTextAtts;
    delete m_pStyles;
    delete m_pFonts;
    delete m_pBookmarks;
    delete m_pAnchoredFrames;
    delete m_pPages;
    delete m_pFrames;
    delete m_pLines;
    delete m_pFootnoteLines;
    delete m_pEndnoteLines;
    delete m_pBullets;
}

// The clip carries no copied lines yet, so the text of a text clip is empty: only the terminating
// zero.
HLOCAL TLClipData::MakePlainText() const {
    if (m_nKind != 2 && m_nKind != 3) return nullptr;
    // The zero-initialised single byte is itself the terminator. The block is moveable, so the
    // caller has to lock the handle to read it and free it with LocalFree.
    return ::LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, 1);
}
