// Pages of the record model: the page record with its header and footer settings and its three frame
// lists, each page in a stream of its own.
#pragma once

#include <memory>
#include <vector>

#include "files/rec_bytes.h"
#include "files/rec_draw.h"
#include "files/rec_frame.h"

// Header or footer settings: record 0x11011300 (20 bytes), then the separator line.
class TLRecHeaderFooter final : public TLRecObject {
  public:
    void Serialize(CArchive& ar) override;

    TLRecBytes m_body;
    TLRecShape m_separator;
};

// One page: record 0x11000000 (436 bytes), the run-around record (byte 432), the legacy part (byte
// 433), header and footer settings, and the object, body and area frame lists.
class TLRecPage final : public TLRecObject {
  public:
    void Serialize(CArchive& ar) override;

    TLRecBytes m_body;
    TLRecBytes m_runAround;  // 4 bytes of 0x11011700
    TLRecHeaderFooter m_header;
    TLRecHeaderFooter m_footer;
    TLRecFrameArray m_frames[3];
};
