// HWP objects turned into frames: pictures (empty rectangles of their size), lines and the drawings
// of 3.00 with their lines, rectangles, ellipses, arcs, polygons, text boxes and groups, each
// placed by its anchor and given its pen and fill; captions become text at the caret.
#pragma once

#include <vector>

#include "hwp/hwp_anchor.h"
#include "hwp/hwp_frame_ops.h"
#include "platform/win/types.h"

class HwpImporter;

class HwpObjectImporter {
  public:
    explicit HwpObjectImporter(HwpImporter& importer) : m_importer(importer) {}

    // The picture or drawing (code 11) and the line (code 14) whose item starts at offset; the item
    // has been measured to fit in size. A damaged item marks the import damaged.
    void ConvertPicture(const BYTE* data, DWORD size, DWORD offset, int depth);
    void ConvertLine(const BYTE* data, DWORD offset);

  private:
    // The caret noted (put in place first when it has none) and the object's anchor from the fields
    // a picture's information and a line item share (kind, offsets).
    HwpAnchor BeginObject(const BYTE* fields);
    // The drawing's objects from offset to end, the frames made collected; FALSE when damaged.
    BOOL ConvertDrawing(const BYTE* data, DWORD offset, DWORD end, const HwpAnchor& anchor, int depth);
    // One object at *at; its frame's identifier (0 none) and *at moved behind it; FALSE when damaged.
    BOOL ConvertDrawingObject(const BYTE* data, DWORD* at, DWORD end, const HwpAnchor& anchor, int depth,
                              int* frameId);
    // The drawing's frame (the group, or each frame made) placed in the text or behind it.
    void PlaceDrawing(const std::vector<int>& frames);
    void ConvertCaption(const BYTE* data, DWORD size, DWORD offset, const BYTE* info, int depth);
    void MarkDamaged();

    HwpImporter& m_importer;
    HwpCaretPlace m_noted;
    int m_nPlacement = HWP_INLINE;
    BOOL m_bGroup = FALSE;
};
