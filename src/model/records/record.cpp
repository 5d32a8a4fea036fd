#include "model/records/record.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "model/base/mem_helpers.h"
#include "model/records/record_block.h"
#include "model/records/record_tags.h"
#include "platform/afx/archive.h"
#include "platform/afx/exceptions.h"
#include "platform/afx/msgbox.h"

namespace {

BYTE SumBytes(const BYTE* p, DWORD n, BYTE start) {
    unsigned sum = start;
    for (DWORD i = 0; i < n; ++i) sum += p[i];
    return BYTE(sum);
}

void WriteDword(CArchive& ar, DWORD v) {
    BYTE b[4] = {BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)};
    ar.Write(b, 4);
}

}  // namespace

TLRecord* AllocRecord() {
    return static_cast<TLRecord*>(CheckedCalloc(1, sizeof(TLRecord)));
}

void FreeRecord(TLRecord* rec) {
    if (!rec) return;
    // Callers that keep a buffer clear its pointer first, so whatever is left is owned here, also
    // the buffer of a stored fixed part of zero bytes.
    std::free(rec->body);
    std::free(rec->extra);
    std::free(rec);
}

DWORD ReadArchiveDword(CArchive& ar) {
    if (ar.m_lpBufCur + 4 > ar.m_lpBufMax) ar.FillBuffer(UINT(4 - (ar.m_lpBufMax - ar.m_lpBufCur)));
    const BYTE* p = ar.m_lpBufCur;
    ar.m_lpBufCur += 4;
    return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
}

int ReadRecord(CArchive& ar, TLRecord* rec, BYTE* spare, DWORD spareSize) {
    const DWORD expectedTag = rec->tag;
    const DWORD presetSize = rec->bodySize;
    // The descriptor owns nothing until the buffers below are allocated.
    rec->body = nullptr;
    rec->extra = nullptr;
    rec->bodySize = 0;
    rec->extraSize = 0;

    // A header cut short is a failed read, not an unusable one.
    if (ar.GetBytesLeft() < 12) return 0;
    const DWORD tag = ReadArchiveDword(ar);
    const DWORD total = ReadArchiveDword(ar);
    const DWORD extraSize = ReadArchiveDword(ar);
    rec->tag = tag;
    if (total == 0 || total < extraSize) AfxThrowUserException();
    if (expectedTag != 0 && expectedTag != tag) AfxThrowUserException();
    const DWORD bodySize = total - extraSize;

    // Lengths come from the file: never allocate more than the archive can still deliver.
    if (ar.GetBytesLeft() < ULONGLONG(total) + 1) return 0;

    const DWORD bodyRoom = std::max(presetSize, bodySize);
    BYTE* body = nullptr;
    if (spare && bodyRoom > 0 && bodyRoom <= spareSize) {
        body = spare;
        std::memset(body + bodySize, 0, bodyRoom - bodySize);
    } else {
        body = static_cast<BYTE*>(CheckedCalloc(1, bodyRoom));
        if (!body) return 0;
    }
    rec->body = body;
    rec->bodySize = bodySize;
    const UINT got = ar.Read(body, bodySize);
    if (got != bodySize) {
        // What the archive could not deliver reads as zero, as in a buffer from the heap.
        std::memset(body + got, 0, bodySize - got);
        return 0;
    }

    if (extraSize) {
        BYTE* extra = static_cast<BYTE*>(CheckedCalloc(1, extraSize));
        if (!extra) return 0;
        rec->extra = extra;
        rec->extraSize = extraSize;
        if (ar.Read(extra, extraSize) != extraSize) return 0;
    }

    const BYTE computed = SumBytes(body, bodySize, SumBytes(rec->extra, extraSize, 0));
    BYTE stored;
    if (ar.Read(&stored, 1) != 1) return 0;
    rec->sum = stored;
    return stored == computed ? 1 : 0;
}

void WriteRecord(CArchive& ar, TLRecord* rec) {
    if (rec->bodySize == 0) AfxThrowUserException();
    WriteDword(ar, rec->tag);
    WriteDword(ar, rec->bodySize + rec->extraSize);
    WriteDword(ar, rec->extraSize);
    ar.Write(rec->body, rec->bodySize);
    if (rec->extraSize) ar.Write(rec->extra, rec->extraSize);
    rec->sum = SumBytes(rec->body, rec->bodySize, SumBytes(rec->extra, rec->extraSize, 0));
    ar.Write(&rec->sum, 1);
}

void WriteDummyElement(CArchive& ar, DWORD tag) {
    if (ar.IsLoading()) return;
    DWORD size = 0;
    switch (tag) {
        case TAG_ATTR_STRINGS:
        case TAG_ATTR_ITEMS:
        case TAG_CONTENT_ITEMS:
            size = 4;
            break;
        case TAG_ATTR_RESERVED:
            size = 52;
            break;
        case TAG_ATTR_END_TAIL:
            size = 8;
            break;
        case TAG_ATTR_END:
            size = 76;
            break;
        default:
            AfxMessageBox(u"아직 지원하지 않는 DummyElement를 쓰려고 했습니다.", MB_OK);
            break;
    }
    {
        TLRecordBlock block(tag);
        if (size) block.AllocBody(size);
        block.Write(ar);  // an empty fixed part throws here
    }
    if (tag == TAG_ATTR_END) WriteDummyElement(ar, TAG_ATTR_END_TAIL);
}
