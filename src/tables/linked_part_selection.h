// Table frames that hold one part of a table split over pages.
#pragma once

#include "platform/win/types.h"

class TLFrame;
class TLTalOp;

// Whether the frame is a table frame holding one part of a table split over pages.
BOOL IsLinkedTablePart(TLTalOp* op, TLFrame* frame);
