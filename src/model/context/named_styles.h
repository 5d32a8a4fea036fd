// The styles the note, header and footer commands give their text.
#pragma once

#include "platform/afx/cstring.h"
#include "platform/win/types.h"

class CTalDoc;

// The id of the document's style of that name, creating it when the document lacks it, and the
// indices of its character and paragraph attributes in the document's tables. The style is marked
// used. 0, with the indices untouched, when the style cannot be had.
WORD GetNamedStyleAtts(CTalDoc* doc, const CString& name, WORD* textAtt, WORD* paraAtt);
