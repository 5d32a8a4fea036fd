// Tests on the text of a line that decide the automatic indent of manuscript paper: numbered
// paragraphs, quotations and the word endings that continue a sentence after a quotation.
#pragma once

#include "platform/win/types.h"

class TLLine;

class TLAutoFormat {
  public:
    // One to three digits and a full stop begin the line.
    static BOOL StartsWithNumber(const TLLine* line);
    // The line's first three characters hold one of the endings that continue a quoted sentence.
    static BOOL StartsWithEnding(const TLLine* line);
    // The character before the line's last node (its paragraph mark) is a closing quotation mark.
    static BOOL EndsWithCloseQuote(const TLLine* line);
    // 1 when the quotation marks opened from the paragraph's first line through this line are not all
    // closed (their balance is odd).
    static BOOL QuoteBalance(const TLLine* line);
};
