// Pages as far as the text model needs them: the three frame lists and the page array that holds
// the page. Paper, numbering, guides and the page record belong to the page code.
#pragma once

#include "platform/afx/object.h"
#include "platform/win/types.h"

class TLFrame;
class TLFrameList;
class TLLine;
class TLPageArray;

class TLPage : public CObject {
  public:
    TLPage();
    ~TLPage() override;

    // 1-based position in the page array, 0 when the page is in none.
    short GetPageNumber() const;
    // First (last) text line of the body frames in list order (from the end).
    TLLine* GetFirstLine() const;
    TLLine* GetLastLine() const;
    // The first note-area frame (kind 18) of the area list, or nullptr.
    TLFrame* GetFirstNoteFrame() const;
    TLFrame* GetLastNoteFrame() const;

    TLFrameList* m_pBodyFrames;
    TLFrameList* m_pObjectFrames;
    TLFrameList* m_pAreaFrames;
    TLPageArray* m_pPageArray = nullptr;
};
