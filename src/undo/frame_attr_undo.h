// The records of the graphic attributes (8488) and frame borders (8283) of the selected frames.
// Each item keeps one frame's own fields, its shape object and its drawing attributes as they were;
// applying a record exchanges them with the frame's current ones in place, so the next application
// reverses it. The frame objects themselves stay where they are.
#pragma once

#include <memory>
#include <vector>

#include "undo/undo_manager.h"

class TLGrapAtt;

class TLUndoFrameAttrs : public TLUndoRecord {
  public:
    struct Item {
        Item();
        ~Item();
        Item(const Item&) = delete;
        Item& operator=(const Item&) = delete;

        DWORD id = 0;
        BOOL groupMember = FALSE;
        // The frame's own fields; no content, and m_pShape the item's own shape object (or none).
        TLFrame* fields = nullptr;
        // fields.m_pShape is exchanged with the frame's shape object (frames whose shape object
        // could be copied, or had none).
        BOOL ownsShape = FALSE;
        // A drawing frame's whole object, exchanged with the frame's.
        CObject* object = nullptr;
        // The attributes of a drawing object or shape object that could not be copied whole.
        TLGrapAtt* attrs = nullptr;
    };

    std::vector<std::unique_ptr<Item>> m_items;  // in selection order, group members before their group
};

class TLUndoGrapAtt : public TLUndoFrameAttrs {};
class TLUndoFrameBorder : public TLUndoFrameAttrs {};
