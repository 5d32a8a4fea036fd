// Entering and leaving master-page editing.
#pragma once

#include "platform/win/types.h"

class TLTalOp;

// Enters (bEnter) or leaves master-page editing for the context's document: the current page array
// becomes the master pages or the body pages, each shown from where the context left it, the caret
// and the frame selection are dropped, and the views hear of it. 0 when already so or without a
// document.
int EditMasterPage(TLTalOp* op, BOOL bEnter);
