/*
 * Fills, shares and frees the contents of a clip. CopyAttributeTables clones a document's tables
 * into it, while CopyFrom sets up a clip that borrows the tables and bookmarks of its source but
 * owns deep copies of the lines, frames and pages. The destructor deletes every member pointer, so
 * a clip filled by CopyFrom must go through ReleaseAttributeTables before it dies, or the borrowed
 * tables would be freed twice. MakePlainText only reads the clip.
 */
#include "model/context/clip_data.h"

#include <cstring>

#include "model/context/bookmark.h"
#include "model/context/deep_copy.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page_array.h"
#include "model/format/bullet.h"
#include "model/format/font_array.h"
#include "model/format/para_att_array.h"
#include "model/format/style_att_array.h"
#include "model/format/text_att_array.h"
#include "platform/win/global_memory.h"

IMPLEMENT_DYNCREATE(TLClipData, CObject)

TLClipData::TLClipData() = default;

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

// The pointers are overwritten without deleting what they held, so the clip should not own tables
// yet. m_bUsesBullets has to be set before the call, as it decides whether the bullets are copied.
void TLClipData::CopyAttributeTables(CTalDoc* doc) {
    if (!doc) return;
    if (doc->m_pParaAttArray) {
        m_pParaAtts = new TLParaAttArray;
        m_pParaAtts->Copy(*doc->m_pParaAttArray);
    }
    if (doc->m_pTextAttArray) {
        m_pTextAtts = new TLTextAttArray;
        m_pTextAtts->Copy(*doc->m_pTextAttArray);
    }
    if (doc->m_pFontArray) {
        m_pFonts = new TLFontArray;
        m_pFonts->Copy(*doc->m_pFontArray);
    }
    if (doc->m_pStyleAttArray) {
        m_pStyles = new TLStyleAttArray;
        // Emptied first so that the style at index i of the document lands at index i here; an
        // entry already present would shift the rest.
        m_pStyles->DeleteAll();
        for (INT_PTR i = 0; i < doc->m_pStyleAttArray->GetSize(); ++i) {
            TLStyleAtt* style = new TLStyleAtt;
            style->Copy(*doc->m_pStyleAttArray->GetStyle(i));
            m_pStyles->Add(style);
        }
    }
    if (m_bUsesBullets && doc->m_pBulletArray) {
        m_pBullets = new TLBulletArray;
        for (INT_PTR i = 0; i < doc->m_pBulletArray->GetSize(); ++i) {
            TLBullet* set = new TLBullet;
            set->Copy(*doc->m_pBulletArray->GetBullet(i));
            m_pBullets->Add(set);
        }
    }
}

// Existing members are replaced without being freed, so this is meant for an empty clip. The
// source must outlive the use of the borrowed tables.
int TLClipData::CopyFrom(const TLClipData* source) {
    if (!source) return 0;
    m_nKind = source->m_nKind;
    m_pParaAtts = source->m_pParaAtts;
    m_pTextAtts = source->m_pTextAtts;
    m_pStyles = source->m_pStyles;
    m_pFonts = source->m_pFonts;
    m_pBookmarks = source->m_pBookmarks;
    m_pBullets = source->m_pBullets;
    // A paste translates the indices held in the text and frames, so it needs its own copies; the
    // source then stays unchanged for the next paste.
    m_pLines = CopyLineList(source->m_pLines);
    m_pFootnoteLines = CopyLineList(source->m_pFootnoteLines);
    m_pEndnoteLines = CopyLineList(source->m_pEndnoteLines);
    // The leading :: selects the free function, which the member CopyFrameList would otherwise
    // hide.
    m_pAnchoredFrames = ::CopyFrameList(source->m_pAnchoredFrames);
    m_pFrames = ::CopyFrameList(source->m_pFrames);
    m_pPages = CopyPageArray(source->m_pPages);
    m_nPageCount = source->m_nPageCount;
    m_nSourceDoc = source->m_nSourceDoc;
    m_bOffered = source->m_bOffered;
    return 1;
}

// On a clip that owns its tables this would leak them, since nothing else here keeps the pointers.
void TLClipData::ReleaseAttributeTables() {
    m_pParaAtts = nullptr;
    m_pTextAtts = nullptr;
    m_pStyles = nullptr;
    m_pFonts = nullptr;
    m_pBookmarks = nullptr;
    m_pBullets = nullptr;
}

// Works in two passes: the first counts nodes to size the block, the second writes the bytes. For
// the nodes A, 0xB0A1 and a line end the capacity is 7; the text takes 1 + 2 + 2 = 5 bytes, so a
// block of 6 with the final zero is returned.
HLOCAL TLClipData::MakePlainText() const {
    if ((m_nKind != CLIP_TEXT && m_nKind != CLIP_COLUMN_TEXT) || !m_pLines) return nullptr;
    SIZE_T nodeCount = 0;
    for (TLLine* line = m_pLines->GetFirst(); line; line = m_pLines->GetNext(line))
        nodeCount += SIZE_T(line->GetCharCount());
    if (nodeCount == 0) return nullptr;
    // Every node gives at most two bytes.
    const SIZE_T capacity = 2 * nodeCount + 1;
    HLOCAL block = ::LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, capacity);
    if (!block) return nullptr;
    BYTE* text = static_cast<BYTE*>(::LocalLock(block));
    if (!text) {
        ::LocalFree(block);
        return nullptr;
    }
    SIZE_T used = 0;
    for (TLLine* line = m_pLines->GetFirst(); line; line = m_pLines->GetNext(line)) {
        for (int i = 0; i < line->GetCharCount(); ++i) {
            const TLCharNode* node = line->GetNodeAt(i);
            // Tested before the plain-node check so that an anchored frame leaves a space between
            // its neighbours; other nodes that are not plain give no output.
            if (node->IsFrameAnchor()) {
                text[used++] = CODE_SPACE;
                continue;
            }
            if (!TLCharNodeArray::IsPlainNode(node)) continue;
            const WORD code = WORD(node->value);
            if (code == CODE_LINEEND) {
                text[used++] = 13;
                text[used++] = 10;
            } else if (code >> 8) {
                // High byte first, the order in which a double-byte character is stored: 0xB0A1
                // becomes B0, then A1.
                text[used++] = BYTE(code >> 8);
                text[used++] = BYTE(code);
            } else {
                text[used++] = BYTE(code);
            }
        }
    }
    text[used] = 0;
    // True only when every node gave two bytes; the block then already has the exact size.
    if (used + 1 == capacity) {
        ::LocalUnlock(block);
        return block;
    }
    // The block keeps only what was used.
    HLOCAL shrunk = ::LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, used + 1);
    if (BYTE* to = shrunk ? static_cast<BYTE*>(::LocalLock(shrunk)) : nullptr) {
        std::memcpy(to, text, used + 1);
        ::LocalUnlock(shrunk);
    } else if (shrunk) {
        ::LocalFree(shrunk);
        shrunk = nullptr;
    }
    ::LocalUnlock(block);
    // If the smaller block could not be allocated or locked, the larger one is returned; it holds
    // the same text and final zero, with unused bytes behind.
    if (!shrunk) return block;
    ::LocalFree(block);
    return shrunk;
}
