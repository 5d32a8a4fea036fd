// Character classes the model asks the editing code about.
#pragma once

#include "platform/win/types.h"

struct TLCharNode;

// A node that stands for a character of the text: kinds 0 and 7, and fields that stand for one.
BOOL IsTextCharNode(const TLCharNode* node);
