/*
 * Checks the attribute set, which bundles a corner radius, pen, brush and shadow, mainly through
 * its archive form. Storing yields four records in a fixed order, and the tests compare them byte
 * by byte, load them back, and alter or cut them to see which error message results. Edits by byte
 * offset rely on the record layouts written out in the default-set test. Further tests cover fill
 * kinds and presets, the colour buffer, copying, the painted pen width, and how a device context
 * reports printing.
 */
#include <gtest/gtest.h>

#include "common/block_list.h"
#include "model/format/grap_att.h"
#include "platform/afx/dc.h"
#include "platform/afx/exceptions.h"
#include "platform/win/gdi.h"
#include "platform/win/gdi_device.h"
#include "platform/win/msgbox.h"
#include "platform/win/resource.h"
#include "res/string_ids.h"

namespace {

using namespace memarchive;

Bytes StoreSet(TLGrapAtt& att) {
    return Store([&](CArchive& ar) { att.Serialize(ar); });
}

}  // namespace

// Pins the layout and the default values together, so changing a default breaks this test even if
// the format stays the same.
TEST(GrapAtt, DefaultSetStoresItsFourRecordsByteForByte) {
    TLGrapAtt att;
    const std::vector<StoredBlock> blocks = SplitBlocks(StoreSet(att));
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_EQ(blocks[0].tag, DWORD(TAG_GRAPATT));
    EXPECT_EQ(blocks[0].body, Le32({200}));

    EXPECT_EQ(blocks[1].tag, DWORD(TAG_DPEN));
    // The pen body is three 32-bit values (width 6 and two colours), two words, and a tail that
    // starts at offset 12 + 4 = 16 with the paint mode.
    Bytes pen = Le32({6, 0x000000, 0xFFFFFF});
    PutWord(pen, 1);  // style
    PutWord(pen, 0);  // auxiliary value
    pen = Concat(pen, {2, 0, 0, 0});
    EXPECT_EQ(blocks[1].body, pen);

    EXPECT_EQ(blocks[2].tag, DWORD(TAG_DBRUSH));
    // Offsets in this body matter to later tests: the angle and centre fill bytes 0 to 11, the
    // steps 12 and 13, the flags are at 14, the spare byte at 15, the colour count at 16 and the
    // fill kind at 28.
    Bytes fill = Le32({0, 50, 50});
    PutWord(fill, 30);
    fill = Concat(fill, {0x01, 0});
    fill = Concat(fill, Le32({0, 0x000000, 0xFFFFFF}));
    fill = Concat(fill, {0, 0, 2, 0});
    EXPECT_EQ(blocks[2].body, fill);
    EXPECT_TRUE(blocks[2].extra.empty());

    EXPECT_EQ(blocks[3].tag, DWORD(TAG_DSHADE));
    EXPECT_EQ(blocks[3].body, Concat(Le32({0x808080}), {0, 0, 0, 0, 2, 0, 0, 0}));
}

TEST(GrapAtt, EveryStoredValueComesBack) {
    TLGrapAtt att;
    att.m_nCornerRadius = -7;
    att.m_pen.m_nStyle = 9;
    att.m_pen.m_nWidth = 77;
    att.m_pen.m_crLine = 0x010203;
    att.m_pen.m_crSecond = 0x040506;
    att.m_pen.m_nPaintMode = -3;
    att.m_pen.m_nAuxValue = 0xBEEF;
    // Kind 20 is not kept as such: it becomes kind 2 with the colour list flag set, as the checks
    // after loading show.
    att.m_brush.SetFillKind(20);
    att.m_brush.m_nPattern = 9;
    att.m_brush.m_nAngle = 135;
    att.m_brush.m_nCenterX = 100;
    att.m_brush.m_nCenterY = 0;
    att.m_brush.m_wSteps = 0xFFFF;
    att.m_brush.m_bFlags |= 0x80;
    att.m_brush.m_bSpare = 0x5A;
    for (int c : {0x111111, 0x222222, 0x333333}) att.m_brush.m_colors.Add(c);
    att.m_shade.m_crShade = 0x0000FF;
    att.m_shade.m_nKind = 7;
    att.m_shade.m_nOffsetX = -30;
    att.m_shade.m_nOffsetY = 40;
    att.m_shade.m_bShown = 1;
    const Bytes stored = StoreSet(att);
    // The brush's colours form the variable part of its record, 4 bytes each in list order.
    EXPECT_EQ(SplitBlocks(stored)[2].extra, Le32({0x111111, 0x222222, 0x333333}));

    TLGrapAtt back;
    Loader in(stored);
    back.Serialize(in.ar);
    EXPECT_EQ(back.m_nCornerRadius, -7);
    EXPECT_EQ(back.m_pen.m_nStyle, 9);
    EXPECT_EQ(back.m_pen.m_nWidth, 77);
    EXPECT_EQ(back.m_pen.m_crSecond, 0x040506u);
    EXPECT_EQ(back.m_pen.m_nPaintMode, -3);
    EXPECT_EQ(back.m_pen.m_nAuxValue, 0xBEEF);
    EXPECT_EQ(back.m_brush.m_nFillKind, 2);
    // 0x83 combines the default 0x01, the 0x80 added above and the colour list bit 0x02 set
    // through the fill kind.
    EXPECT_EQ(back.m_brush.m_bFlags, 0x83);
    EXPECT_EQ(back.m_brush.m_bSpare, 0x5A);
    EXPECT_EQ(back.m_brush.m_wSteps, 0xFFFF);
    ASSERT_EQ(back.m_brush.m_colors.GetSize(), 3);
    EXPECT_EQ(back.m_brush.m_colors.GetAt(2), 0x333333);
    EXPECT_EQ(back.m_shade.m_nOffsetX, -30);
    EXPECT_EQ(back.m_shade.m_nKind, 7);
    EXPECT_EQ(back.m_shade.m_bShown, 1);
    EXPECT_EQ(StoreSet(back), stored);
}

TEST(GrapAtt, ShortAndOddRecordsLoad) {
    TLGrapAtt att;
    const Bytes stored = StoreSet(att);
    // A pen record of 16 bytes has no paint mode: the line is not painted.
    Bytes pen = SplitBlocks(stored)[1].body;
    // Cutting at 16 drops the paint mode and keeps all the fields before it, so the width still
    // loads as 6. The mode becomes 0, not the default 2 that a new pen has.
    pen.resize(16);
    {
        TLGrapAtt back;
        Loader in(ReplaceBlock(stored, 1, pen));
        back.Serialize(in.ar);
        EXPECT_EQ(back.m_pen.m_nPaintMode, 0);
        EXPECT_EQ(back.m_pen.m_nWidth, 6);
    }
    // A stored gradation kind of 17 or more uses the colour list; the special fill does not.
    for (WORD kind : {18, 21}) {
        Bytes fill = SplitBlocks(stored)[2].body;
        // Clearing the stored flags first means that a colour list bit seen after loading was set
        // by the load itself.
        fill[14] = 0;
        fill[28] = BYTE(kind);
        TLGrapAtt back;
        Loader in(ReplaceBlock(stored, 2, fill));
        back.Serialize(in.ar);
        // Loading keeps kind 18 as stored, whereas SetFillKind(18) turns it into 2.
        EXPECT_EQ(back.m_brush.m_nFillKind, kind);
        EXPECT_EQ(back.m_brush.m_bFlags, kind == 18 ? GRADF_COLORLIST : 0) << kind;
    }
}

TEST(GrapAtt, DamagedRecordsFailWithTheirOwnMessage) {
    TLGrapAtt att;
    // One real colour gives the brush record a variable part of one entry, which the count edits
    // below contradict.
    att.m_brush.m_colors.Add(0x123456);
    const Bytes stored = StoreSet(att);
    const std::vector<StoredBlock> blocks = SplitBlocks(stored);
    Bytes fillCountTooBig = blocks[2].body;
    // Byte 16 is the low byte of the colour count, so the record now claims two colours while the
    // replacement list holds one.
    fillCountTooBig[16] = 2;
    Bytes badSum = stored;
    // Byte 12 is the first byte of the set record's body. The sum is left as it was and no longer
    // matches.
    badSum[12] ^= 1;  // the corner radius, under the set record's sum
    Bytes fillCountHuge = blocks[2].body;
    for (int i = 16; i < 20; ++i) fillCountHuge[size_t(i)] = 0xFF;
    struct Case {
        const char* what;
        Bytes bytes;
        UINT message;
    } cases[] = {
        {"set sum", badSum, IDS_ERR_READ_GRAPATT},
        {"pen cut short", Bytes(stored.begin(), stored.begin() + 30), IDS_ERR_READ_PEN},
        {"colour count beyond the list", ReplaceBlock(stored, 2, fillCountTooBig, Le32({1})),
         IDS_ERR_READ_BRUSH},
        {"huge colour count", ReplaceBlock(stored, 2, fillCountHuge, Le32({1})), IDS_ERR_READ_BRUSH},
        {"shadow cut short", Bytes(stored.begin(), stored.end() - 1), IDS_ERR_READ_SHADE},
    };
    // Each case damages one record, and the text must name that record and not the set as a whole.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TLGrapAtt back;
        EXPECT_EQ(RefusalText(back, c.bytes), FindResourceString(c.message));
    }
}

TEST(GrapAtt, FillKindsAndPresets) {
    TLDBrush brush;
    // Kind 18 maps to kind 2 plus the colour list flag. Kind 21, the special fill, is stored
    // unchanged and leaves the flag clear.
    brush.SetFillKind(18);
    EXPECT_EQ(brush.m_nFillKind, 2);
    EXPECT_TRUE(brush.m_bFlags & GRADF_COLORLIST);
    brush.SetFillKind(21);
    EXPECT_EQ(brush.m_nFillKind, 21);
    EXPECT_FALSE(brush.m_bFlags & GRADF_COLORLIST);

    TLGrapAtt att;
    att.m_brush.m_nAngle = 30;
    // Preset numbers are not fill kinds: 9 selects kind 8 and moves the centre to (100, 0), but
    // leaves the angle at 30. Preset 14 selects kind 3 and does set the angle, to 315.
    EXPECT_EQ(att.SetBrushKindPreset(9), 1);
    EXPECT_EQ(att.m_brush.m_nFillKind, 8);
    EXPECT_EQ(att.m_brush.m_nAngle, 30);
    EXPECT_EQ(att.m_brush.m_nCenterX, 100);
    EXPECT_EQ(att.m_brush.m_nCenterY, 0);
    EXPECT_EQ(att.SetBrushKindPreset(14), 1);
    EXPECT_EQ(att.m_brush.m_nFillKind, 3);
    EXPECT_EQ(att.m_brush.m_nAngle, 315);
    // The flag and an odd centre are planted so that preset 1 can be seen clearing the first and
    // leaving the second.
    att.m_brush.m_bFlags |= GRADF_COLORLIST;
    att.m_brush.m_nCenterX = 7;
    EXPECT_EQ(att.SetBrushKindPreset(1), 1);
    EXPECT_EQ(att.m_brush.m_nFillKind, 1);
    EXPECT_EQ(att.m_brush.m_nCenterX, 7);
    EXPECT_FALSE(att.m_brush.m_bFlags & GRADF_COLORLIST);
    // An unknown preset returns 0 and leaves the brush as it was.
    EXPECT_EQ(att.SetBrushKindPreset(24), 0);
    EXPECT_EQ(att.m_brush.m_nFillKind, 1);
}

TEST(GrapAtt, ColourListsAndTheirBuffer) {
    TLDBrush brush;
    brush.m_crPattern = 0x0000FF;
    TLIntBuffer out;
    // The 99 must be gone afterwards: the output buffer is replaced, not appended to. With no
    // colours of its own, the brush supplies two, its pattern colour first.
    out.Add(99);
    brush.GetColorList(out);
    ASSERT_EQ(out.GetSize(), 2);
    EXPECT_EQ(out.GetAt(0), 0x0000FF);
    EXPECT_EQ(out.GetAt(1), 0xFFFFFF);

    TLIntBuffer buf;
    buf.SetSize(10, 10);
    buf.GetData()[9] = 5;
    // Needing an eleventh element grows the capacity by the step of 10, from 10 to 20, and the old
    // elements are carried over.
    buf.SetSize(11, 10);
    EXPECT_EQ(buf.m_nMaxSize, 20);
    EXPECT_EQ(buf.GetAt(9), 5);
    EXPECT_EQ(buf.GetAt(10), 0);
    // Shrinking keeps the buffer, growing again shows zeros, not the old values.
    buf.GetData()[10] = 8;
    buf.SetSize(5, -1);
    buf.SetSize(11, -1);
    EXPECT_EQ(buf.m_nMaxSize, 20);
    EXPECT_EQ(buf.GetAt(10), 0);
    // Size 0 releases the buffer, unlike the shrink to 5, which kept the capacity of 20.
    buf.SetSize(0, -1);
    EXPECT_EQ(buf.m_pData, nullptr);
}

TEST(GrapAtt, CopyTakesTheStoredShadowOnly) {
    TLGrapAtt src;
    src.m_shade.m_crShade = 1;
    src.m_shade.m_nKind = 5;
    src.m_shade.m_nOffsetX = 3;
    src.m_shade.m_nOffsetY = 4;
    src.m_shade.m_bShown = 1;
    // The dash unit is no part of the stored shadow, so the copy must end up with 1 and not this
    // 99.
    src.m_shade.m_nDashUnit = 99;
    src.m_pen.m_nWidth = 1;
    src.m_nStartArrow = 6;
    src.m_brush.m_colors.Add(0x42);
    TLGrapAtt dst;
    // The target starts with two colours, so a copy that appended or left a remainder would not
    // end with exactly one.
    dst.m_brush.m_colors.Add(1);
    dst.m_brush.m_colors.Add(2);
    dst.CopyFrom(src);
    EXPECT_EQ(dst.m_shade.m_nKind, 5);
    EXPECT_EQ(dst.m_shade.m_nOffsetY, 4);
    EXPECT_EQ(dst.m_shade.m_bShown, 1);
    EXPECT_EQ(dst.m_shade.m_nDashUnit, 1);
    EXPECT_EQ(dst.m_pen.m_nHalfWidth, 1);  // a width of 1 paints one unit each side
    EXPECT_EQ(dst.m_nStartArrow, 6);
    ASSERT_EQ(dst.m_brush.m_colors.GetSize(), 1);
    EXPECT_EQ(dst.m_brush.m_colors.GetAt(0), 0x42);
}

// One table gives the width a pen paints with: the multi-line styles have fixed band counts, more
// of them on a printer (thick), no line has none, every other style its width field.
TEST(GrapAtt, PenLineWidthByStyleAndDevice) {
    struct Case {
        int style;
        int screen;
        int thick;
    };
    // The width field is 37 throughout, so any other result comes from the style. Style 6, for
    // example, gives 4 on screen and 16 when thick, while the out-of-range style -1 falls back to
    // the field.
    const Case cases[] = {{0, 0, 0},  {1, 37, 37}, {5, 37, 37},  {6, 4, 16},  {7, 5, 17},
                          {8, 5, 17}, {9, 8, 18},  {10, 37, 37}, {-1, 37, 37}};
    for (const Case& k : cases) {
        TLDPen pen;
        pen.m_nStyle = k.style;
        pen.m_nWidth = 37;
        EXPECT_EQ(pen.GetLineWidth(false), k.screen) << k.style;
        EXPECT_EQ(pen.GetLineWidth(true), k.thick) << k.style;
        // GetWidthForStyle takes no device and must agree with the screen column.
        EXPECT_EQ(pen.GetWidthForStyle(), k.screen) << k.style;
    }
}

// A context over a printer's device counts as printing however it was wrapped.
TEST(GrapAtt, PrintingComesFromTheDevice) {
    HDC printer = GdiCreateRecordingDC(10, 10);
    // The final TRUE is what marks this device as a printer; the screen context is left without
    // it.
    GdiSetDeviceInfo(printer, 600, 600, TRUE);
    HDC screen = GdiCreateRecordingDC(10, 10);
    CDC attached;
    attached.Attach(printer);
    EXPECT_TRUE(attached.IsPrinting());
    EXPECT_TRUE(CDC::FromHandle(printer)->IsPrinting());
    EXPECT_FALSE(CDC::FromHandle(screen)->IsPrinting());
    // The temporary wrappers made by FromHandle are dropped before their handles are deleted.
    // Detach likewise takes the handle away from the CDC, whose destructor would otherwise delete
    // it a second time.
    CDC::DeleteTempMap();
    attached.Detach();
    DeleteDC(printer);
    DeleteDC(screen);
}
