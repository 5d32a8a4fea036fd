#include "drawing/draw_line.h"

#include <algorithm>

#include "model/record_block.h"
#include "platform/afx/archive.h"
#include "res/string_ids.h"

IMPLEMENT_SERIAL(TLDrawLine, CObject, VERSIONABLE_SCHEMA)

namespace {

struct RecordKind {
    DWORD tag;
    DWORD bodySize;
    UINT idFailure;
};

const RecordKind kRecords[TLDrawLine::kRecordCount] = {
    {0x11010400, 4, IDS_ERR_READ_GRAPATT},  {0x11010500, 20, IDS_ERR_READ_PEN},
    {0x11010600, 32, IDS_ERR_READ_BRUSH},   {0x11010700, 12, IDS_ERR_READ_SHADE},
    {0x11010900, 76, IDS_ERR_READ_DRAWOBJ}, {0x11010800, 28, IDS_ERR_READ_ARROW},
    {0x11010800, 28, IDS_ERR_READ_ARROW},
};

void Put(std::vector<BYTE>& body, size_t offset, DWORD value, int width) {
    for (int i = 0; i < width; ++i) body[offset + size_t(i)] = BYTE(value >> (8 * i));
}

}  // namespace

TLDrawLine::TLDrawLine() {
    for (int i = 0; i < kRecordCount; ++i) {
        m_records[i].tag = kRecords[i].tag;
        m_records[i].body.assign(kRecords[i].bodySize, 0);
    }
    Put(m_records[0].body, 0, 200, 4);  // corner radius
    std::vector<BYTE>& pen = m_records[1].body;
    Put(pen, 0, 6, 4);  // width
    Put(pen, 8, 0x00FFFFFF, 4);
    Put(pen, 12, 1, 2);  // solid
    Put(pen, 16, 2, 1);  // paint mode
    std::vector<BYTE>& fill = m_records[2].body;
    Put(fill, 4, 50, 4);
    Put(fill, 8, 50, 4);
    Put(fill, 12, 30, 2);
    Put(fill, 14, 1, 1);
    Put(fill, 24, 0x00FFFFFF, 4);
    Put(fill, 30, 2, 1);
    std::vector<BYTE>& shade = m_records[3].body;
    Put(shade, 0, 0x00808080, 4);
    Put(shade, 8, 2, 1);
    for (int arrow = 5; arrow <= 6; ++arrow) {
        Put(m_records[arrow].body, 16, 50, 4);  // length
        Put(m_records[arrow].body, 20, 40, 4);  // width
    }
}

TLDrawLine::~TLDrawLine() = default;

void TLDrawLine::Serialize(CArchive& ar) {
    for (int i = 0; i < kRecordCount; ++i) {
        const RecordKind& kind = kRecords[i];
        RawRecord& raw = m_records[i];
        TLRecordBlock block(kind.tag);
        if (ar.IsStoring()) {
            block.AllocBody(kind.bodySize);
            block.SetBytes(0, raw.body.data(), DWORD(std::min<size_t>(raw.body.size(), kind.bodySize)));
            block.SetExtra(raw.extra.data(), DWORD(raw.extra.size()));
            block.Write(ar);
            continue;
        }
        block.Read(ar, kind.bodySize, kind.idFailure);
        raw.body.resize(kind.bodySize);
        block.GetBytes(0, raw.body.data(), kind.bodySize);
        const BYTE* extra = block.Extra();
        raw.extra.assign(extra, extra + (extra ? block.ExtraSize() : 0));
    }
}
