// Frames of the record model: frame lists, frames with their shape object and content, line lists,
// and the image entry that marks a frame of an older release.
#pragma once

#include <memory>
#include <vector>

#include "files/rec_bytes.h"
#include "files/rec_draw.h"

class TLRec11040000;

// Text lines of a text frame: record 0x11010200 (the count), then per line 0x11010100 and, when byte
// 24 of the line says so, its character nodes 0x11010101 (8 bytes a node).
class TLRecLineList final : public TLRecObject {
  public:
    struct Line {
        TLRecBytes line;   // 28 bytes
        TLRecBytes nodes;  // 8 bytes a node, no extra part
    };

    void Serialize(CArchive& ar) override;

    TLRecBytes m_count;  // 4 bytes
    std::vector<Line> m_lines;
};

// One frame: record 0x11010000 (124 bytes), then its shape object (tag at 116), the frame-extra
// record (byte 120), the text-art record (byte 121) and its content (byte 122).
class TLRecFrame : public TLRecObject {
  public:
    ~TLRecFrame() override;

    // Storing writes the frame record and what follows it; loading expects m_body to hold the
    // record its list has read and reads what follows.
    void Serialize(CArchive& ar) override;

    // The shape holder of a shape tag, none for tags outside the templates the loader knows.
    static std::unique_ptr<TLRecDrawObj> CreateShapeObject(DWORD tag);
    // The content holder of a frame kind, none for kinds without content.
    static std::unique_ptr<TLRecObject> CreateContent(BYTE kind);

    TLRecBytes m_body;  // 124 bytes
    std::unique_ptr<TLRecDrawObj> m_pShape;
    TLRecBytes m_frameExtra;  // 24 bytes of 0x11060000
    TLRecBytes m_textArt;     // 48 bytes of 0x11012200 and its pieces
    std::unique_ptr<TLRecObject> m_pContent;
};

// A frame an older release marked as an image (bit 0x8000 at 112): the frame, then the 308-byte
// image record 0x11030000 and, when bit 0x40 of its word at 264 is set, the list 0x11040000.
class TLImageEntry final : public TLRecFrame {
  public:
    TLImageEntry();
    ~TLImageEntry() override;
    void Serialize(CArchive& ar) override;

    TLRecBytes m_image;  // 308 bytes
    std::unique_ptr<TLRec11040000> m_pList;
};

// A frame list: record 0x11020000 with the count, then each frame. Reading chooses the holder of a
// frame by its image mark; groups nest lists at most 32 deep.
class TLRecFrameArray final : public TLRecObject {
  public:
    void Serialize(CArchive& ar) override;
    // Reads one frame record and the frame it opens: a plain frame or an image entry.
    static std::unique_ptr<TLRecFrame> ReadFrame(CArchive& ar);

    TLRecBytes m_count;  // 4 bytes
    std::vector<std::unique_ptr<TLRecFrame>> m_frames;
};

// The two layouts of a frame body whose x values are mirrored about the frame's extent (corners at
// 72 to 96, extent at 24 and 32; or corners at 76 to 100, extent at 28 and 36). 1 when mirrored, 0
// with no body or a zero flag.
int MirrorBodyX(TLRecBytes& frame, int flag);
int MirrorBodyX2(TLRecBytes& frame, int flag);

const DWORD kRecFrameImageMark = 0x8000;
