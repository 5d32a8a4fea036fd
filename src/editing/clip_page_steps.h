// The steps of a page paste that its files share: the notes the clip pages bring.
#pragma once

#include "platform/win/types.h"

class CTalDoc;
class TLLine;
class TLPageArray;

// The footnotes of clip pages: the numbers of their note lines, first..last (0 when none), and the
// first and last body lines whose references became marks.
struct TLClipFootnotes {
    int first = 0;
    int last = 0;
    TLLine* firstMarked = nullptr;
    TLLine* lastMarked = nullptr;
    int GetCount() const { return first ? last - first + 1 : 0; }
};

// Readies the notes of the clip pages whose body text runs from first to last: endnote text at the
// end becomes body text, references whose note text was not copied become marks, and the footnote
// range is found.
TLClipFootnotes PrepareClipNotes(TLPageArray* clipPages, TLLine* first, TLLine* last);
// The clip's footnotes take the numbers from where pages pasted at page firstNew go, and the
// document's later footnotes make room; the first number, 0 when the clip has no footnotes.
int JoinClipFootnotes(CTalDoc* doc, TLPageArray* clipPages, TLLine* first, TLLine* last,
                      const TLClipFootnotes& notes, int firstNew);
