// HWP objects turned into frames: pictures (empty rectangles of their size), lines and the drawings
// of 3.00 with their lines, rectangles, ellipses, arcs, polygons, text boxes and groups, each
// placed by its anchor and given its pen and fill; captions become text at the caret.
#pragma once

#include <vector>

#include "hwp/hwp_anchor.h"
#include "hwp/hwp_drawing.h"
#include "hwp/hwp_frame_ops.h"
#include "platform/win/types.h"

class HwpImporter;

class HwpObjectImporter {
  public:
    explicit HwpObjectImporter(HwpImporter& importer) : m_importer(importer) {}

    // The picture or drawing (code 11) and the line (code 14) whose item starts at offset; the item
    // has been measured to fit in size. A drawing or an object of it that cannot be read is left
    // out, and the import says at its end that the file is damaged.
    void ConvertPicture(const BYTE* data, DWORD size, DWORD offset, int depth);
    void ConvertLine(const BYTE* data, DWORD offset);

  private:
    // The caret noted (put in place first when it has none) and the object's anchor from the fields
    // a picture's information and a line item share (kind, offsets).
    HwpAnchor BeginObject(const BYTE* fields);
    // The frames of the drawing's objects, grouped when a group marks them, placed in the text or
    // behind it.
    void ConvertDrawing(const BYTE* data, const std::vector<HwpDrawingObject>& objects,
                        const HwpAnchor& anchor, int depth);
    // One object's frame; its identifier, 0 when it makes none (a group, an unknown kind, an object
    // left out).
    int MakeDrawingFrame(const BYTE* data, const HwpDrawingObject& object, const HwpAnchor& anchor,
                         int depth);
    int MakeDrawingTextBox(const BYTE* data, const HwpDrawingObject& object, const RECT& rect, int depth);
    // The drawing's frame (the group, or each frame made) placed in the text or behind it.
    void PlaceDrawing(const std::vector<int>& frames);
    void ConvertCaption(const BYTE* data, DWORD size, DWORD offset, const BYTE* info, int depth);
    // An object that cannot be read: left out, the import told, the caret back at the noted place.
    void LeaveOut();

    HwpImporter& m_importer;
    HwpCaretPlace m_noted;
    int m_nPlacement = HWP_INLINE;
};
