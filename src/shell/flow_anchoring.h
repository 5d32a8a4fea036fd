// The text-flow fields the frame dialogs share with the selection: the check box that places a
// single selected frame in the text, and the flow settings going back to the selected frames.
#pragma once

class TLTalOp;
struct TLTextFlowFields;

// The fields from the selection's flow settings; the anchoring box is shown for a single frame and
// ticked when it stands in the text.
void LoadFlowFields(TLTalOp* op, TLTextFlowFields* flow);
// The flow settings as the fields left them, unless master pages are being edited; whether they
// changed.
bool StoreFlowFields(TLTalOp* op, const TLTextFlowFields& flow);
// A single frame placed in the text or released as the box says (an undo entry of its own), unless
// master pages are being edited.
void StoreAnchoringBox(TLTalOp* op, const TLTextFlowFields& flow);
