/*
 * Reads and writes frame lists, frames and the content they carry, and mirrors x values in frame
 * bodies. A list reads a frame's record first, picks the holder from it and hands it over; the
 * frame then uses tags and flag bytes in that record to decide which further records follow.
 * Content of kind 1 is itself a frame list, so reading recurses, and a shared counter limits the
 * depth. Storing uses the holders already in place and takes list counts from the items held.
 */
#include "files/rec_frame.h"

#include <cstdint>

#include "files/rec_table.h"
#include "model/document/ole_item.h"
#include "model/records/legacy_records.h"
#include "model/records/record_tags.h"
#include "platform/afx/archive.h"
#include "platform/afx/exceptions.h"

namespace {

const DWORD kRecFrameSize = 124;
const DWORD kRecLineSize = 28;
const DWORD kRecImageSize = 308;
const int kRecMaxGroupDepth = 32;

// Frame lists read inside groups, counted while one is read.
int g_nRecFrameDepth = 0;

struct RecFrameDepth {
    RecFrameDepth() {
        // The test comes before the increment because a constructor that throws runs no
        // destructor; the counter stays balanced. The outermost list counts too, so with 32 lists
        // open the next one throws.
        if (g_nRecFrameDepth >= kRecMaxGroupDepth) AfxThrowUserException();
        ++g_nRecFrameDepth;
    }
    ~RecFrameDepth() { --g_nRecFrameDepth; }
    RecFrameDepth(const RecFrameDepth&) = delete;
    RecFrameDepth& operator=(const RecFrameDepth&) = delete;
};

// The embedded object of a frame of kind 14, stored by its own holder.
class TLRecOleContent final : public TLRecObject {
  public:
    void Serialize(CArchive& ar) override { m_item.Serialize(ar); }
    TLOleItem m_item;
};

// The count a list record holds, written from the items held when storing.
DWORD ListCount(CArchive& ar, TLRecBytes& count, size_t held) {
    // Storing replaces a stale count with the number of items held, so the record agrees with the
    // items written after it.
    if (ar.IsStoring()) {
        if (!count.HasBody()) count.Alloc(4);
        count.SetDword(0, DWORD(held));
    }
    return count.Dword(0);
}

}  // namespace

void TLRecLineList::Serialize(CArchive& ar) {
    if (ar.IsStoring()) ListCount(ar, m_count, m_lines.size());
    m_count.Serialize(ar, TAG_LINELIST, 4, TLRecExtra::None());
    if (ar.IsLoading()) {
        const DWORD n = m_count.Dword(0);
        // The count comes from the archive, so it is checked before it sizes the vector. Clearing
        // before the resize keeps lines of an earlier load from surviving.
        CheckRecCount(ar, n, kRecMinBlock);
        m_lines.clear();
        m_lines.resize(n);
    }
    for (Line& l : m_lines) {
        l.line.Serialize(ar, TAG_LINE, kRecLineSize, TLRecExtra::None());
        if (!l.line.Byte(24)) continue;
        if (ar.IsStoring()) {
            // Nodes take 8 bytes each and the length of the body is the only count of them: 24
            // bytes are three nodes, while 12 bytes or none throw.
            if (l.nodes.body.empty() || l.nodes.body.size() % 8) AfxThrowUserException();
            l.nodes.Store(ar, TAG_CHARNODES, DWORD(l.nodes.body.size()), TLRecExtra::None());
        } else {
            l.nodes.Load(ar, TAG_CHARNODES, 0);
        }
    }
}

TLRecFrame::~TLRecFrame() = default;

std::unique_ptr<TLRecDrawObj> TLRecFrame::CreateShapeObject(DWORD tag) {
    switch (tag) {
        case TAG_TEMPLATE:
        case TAG_BORDER:
        case TAG_STAR:
            return std::make_unique<TLRecTemplate>();
        case TAG_PLACARD:
            return std::make_unique<TLRecPlacard>();
        case TAG_TAG:
            return std::make_unique<TLRecTag>();
        case TAG_BLOCKARROW:
            return std::make_unique<TLRecBlockArrow>();
        default:
            return nullptr;
    }
}

std::unique_ptr<TLRecObject> TLRecFrame::CreateContent(BYTE kind) {
    switch (kind) {
        case 1:
            return std::make_unique<TLRecFrameArray>();
        case 2:
        case 3:
        case 16:
        case 18:
        case 19:
        case 20:
            return std::make_unique<TLRecLineList>();
        case 4:
            return std::make_unique<TLRecShape>();
        case 5:
        case 6:
        case 7:
        case 8:
        case 9:
        case 10:
            return std::make_unique<TLRecDrawObj>();
        case 14:
            return std::make_unique<TLRecOleContent>();
        case 15:
            return std::make_unique<TLRecTable>();
        case 21:
            return std::make_unique<TLRecLinker>();
        case 22:
            return std::make_unique<TLRecTexture>();
        default:
            return nullptr;
    }
}

void TLRecFrame::Serialize(CArchive& ar) {
    if (ar.IsStoring()) m_body.Store(ar, TAG_FRAME, kRecFrameSize, TLRecExtra::None());
    const DWORD shapeTag = m_body.Dword(116);
    if (ar.IsLoading()) {
        // Holders are made only when loading, from the record already in m_body. A zero tag or
        // flag drops the holder of an earlier load.
        m_pShape = shapeTag ? CreateShapeObject(shapeTag) : nullptr;
        m_pContent = m_body.Byte(122) ? CreateContent(m_body.Byte(12)) : nullptr;
    }
    if (shapeTag && m_pShape) m_pShape->Serialize(ar);
    if (m_body.Byte(120)) m_frameExtra.Serialize(ar, TAG_FRAME_EXTRA, 24, TLRecExtra::None());
    if (m_body.Byte(121)) {
        // Four 16-bit counts at 40 to 46 add up to the bytes of the extra part: 10, 0, 5 and 1
        // give 16.
        const ULONGLONG pieces =
            ULONGLONG(m_textArt.Word(40)) + m_textArt.Word(42) + m_textArt.Word(44) + m_textArt.Word(46);
        m_textArt.Serialize(ar, TAG_TEXTART_SETTINGS, 48, TLRecExtra::Length(pieces));
    }
    if (m_body.Byte(122) && m_pContent) m_pContent->Serialize(ar);
}

// The constructor and destructor are defined here because the list's type is only declared in the
// header, and destroying the unique_ptr needs the complete type.
TLImageEntry::TLImageEntry() = default;
TLImageEntry::~TLImageEntry() = default;

void TLImageEntry::Serialize(CArchive& ar) {
    TLRecFrame::Serialize(ar);
    if (ar.IsStoring()) {
        if (!m_body.HasBody()) return;
        m_image.Store(ar, TAG_OLD_IMAGE, kRecImageSize, TLRecExtra::None());
    } else {
        m_image.Load(ar, TAG_OLD_IMAGE, kRecImageSize);
    }
    // The image record must be handled first, since its flag word says whether a list follows:
    // 0x41 has the bit, 0x81 does not.
    if (!(m_image.Word(264) & 0x40)) return;
    if (ar.IsLoading()) m_pList = std::make_unique<TLRec11040000>();
    if (m_pList) m_pList->Serialize(ar);
}

std::unique_ptr<TLRecFrame> TLRecFrameArray::ReadFrame(CArchive& ar) {
    TLRecBytes body;
    body.Load(ar, TAG_FRAME, kRecFrameSize);
    std::unique_ptr<TLRecFrame> frame;
    if (body.Dword(112) & kRecFrameImageMark)
        frame = std::make_unique<TLImageEntry>();
    else
        frame = std::make_unique<TLRecFrame>();
    // The body moves in before Serialize runs, because loading does not read the frame record
    // again and takes its tag and flags from m_body.
    frame->m_body = std::move(body);
    frame->Serialize(ar);
    return frame;
}

void TLRecFrameArray::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ListCount(ar, m_count, m_frames.size());
        m_count.Store(ar, TAG_FRAMELIST, 4, TLRecExtra::None());
        for (auto& f : m_frames) {
            if (!f) AfxThrowUserException();
            f->Serialize(ar);
        }
        return;
    }
    // Lives until the function returns, so lists read inside the loop below count as nested in
    // this one. Storing returns before it and is not limited.
    RecFrameDepth depth;
    m_count.Load(ar, TAG_FRAMELIST, 4);
    const DWORD n = m_count.Dword(0);
    CheckRecCount(ar, n, kRecMinBlock);
    m_frames.clear();
    for (DWORD i = 0; i < n; ++i) m_frames.push_back(ReadFrame(ar));
}

namespace {

int MirrorX(TLRecBytes& frame, int flag, DWORD corners, DWORD extent) {
    if (!flag || !frame.HasBody()) return 0;
    // In 64 bits: the stored values may be anything; the results keep their low 32 bits.
    const int64_t l = LONG(frame.Dword(extent));
    const int64_t r = LONG(frame.Dword(extent + 8));
    // The sum is made even, then raised by 1 for an even width. Extent 10 to 20 gives c = 31, so x
    // 10 becomes 21; extent 10 to 21 gives c = 30, so 10 becomes 20. The extent is unchanged, so a
    // second call restores the corners.
    int64_t c = (l + r) & ~int64_t(1);
    if ((r - l) % 2 == 0) c += 1;
    for (DWORD i = 0; i < 4; ++i) {
        const DWORD at = corners + 8 * i;
        frame.SetDword(at, DWORD(c - LONG(frame.Dword(at))));
    }
    return 1;
}

}  // namespace

int MirrorBodyX(TLRecBytes& frame, int flag) {
    return MirrorX(frame, flag, 72, 24);
}

int MirrorBodyX2(TLRecBytes& frame, int flag) {
    return MirrorX(frame, flag, 76, 28);
}
