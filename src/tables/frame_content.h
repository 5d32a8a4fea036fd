// Frames and their contents: a frame put in another's place.
#pragma once

#include "platform/win/types.h"

class TLFrame;

// Puts newFrame in oldFrame's place in its list (and in *holderFrame when given); the old frame is
// deleted on request without its content and shape object, which the new frame now uses.
void ReplaceFrame(TLFrame** holderFrame, TLFrame* oldFrame, TLFrame* newFrame, BOOL deleteOld);
