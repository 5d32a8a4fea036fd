// The record of the geometry of frames moved, resized or reshaped with the pointer (8487). Each item
// keeps one frame's own fields and a copy of its drawing object or shape object (a connector's
// also what the frames at its ends know of it); applying the record exchanges them with the frame's
// current ones, so the next application reverses it. Items
// are paired with their frames by id; the members of a recorded group follow the group.
#pragma once

#include <memory>
#include <new>
#include <vector>

#include "undo/undo_manager.h"

class CObject;
class CTalDoc;
class TLSelectionSet;

class TLUndoFrameShape : public TLUndoRecord {
  public:
    struct Item {
        Item();
        ~Item();
        Item(const Item&) = delete;
        Item& operator=(const Item&) = delete;

        DWORD id = 0;
        BOOL selected = FALSE;  // a frame of the selection, not a member of a selected group
        // The frame's own fields; no content and no shape object.
        TLFrame* fields = nullptr;
        // A drawing frame's object (drawing frames) or the shape object (other frames); owned.
        CObject* object = nullptr;
        BOOL hasObject = FALSE;  // object is exchanged (even when null: the frame had none)
        // A connector's: the frames its ends name, each with the side it lists the connector by
        // (0 when it does not list it) and where in its list (-1 when it does not). The exchange
        // gives those lists back as they were, each connector in its own place.
        struct EndTie {
            DWORD frameId;
            DWORD side;
            INT_PTR place;
        };
        std::vector<EndTie> ends;
        // A table frame's cells, row by row: the exchange gives their places and sizes back as they
        // were, not fitted to the frame's rectangle (which would make every row's height its
        // minimum). Empty for other frames.
        struct CellSize {
            int x;
            int y;
            int width;
            int height;
            int minHeight;
        };
        std::vector<CellSize> cells;
        // With the cells, the table's painted extent as it was stored, not worked out again from
        // the cells.
        RECT tableBounds = {0, 0, 0, 0};
    };

    std::vector<std::unique_ptr<Item>> m_items;
};

// What the items copy of the frames' objects: every object, or only those a move of the frames can
// change (the others stay out of the item and out of the exchange).
enum class TLShapeCopy { Whole, ForMove };
// Items for the connectors tied to frame's sides that the record does not hold yet; false when a
// copy could not be made.
bool AddTiedConnectorItems(TLUndoFrameShape* record, CTalDoc* doc, TLFrame* frame);
// An item for frame alone (not a group's members); false when a copy could not be made.
bool AddFrameShapeItem(TLUndoFrameShape* record, TLFrame* frame);
// Items for the selected frames and the members of selected groups, in selection order; false when a
// copy could not be made.
bool AddSelectionShapeItems(TLUndoFrameShape* record, TLSelectionSet* selection,
                            TLShapeCopy copy = TLShapeCopy::Whole);
// Exchanges every item with the frame of its id (frames not found keep their items), then refits
// the changed frames; selects nothing.
void ExchangeShapeItems(CTalDoc* doc, TLUndoFrameShape* record);
// A new record of the class with items for the selection; nullptr for none or when a copy could
// not be made.
template <class Record>
Record* NewSelectionShapeRecord(TLSelectionSet* selection) {
    auto* record = new (std::nothrow) Record;
    if (!record) return nullptr;
    if (!AddSelectionShapeItems(record, selection)) {
        delete record;
        return nullptr;
    }
    return record;
}
