// Deep copies of frames, line lists, pages and page arrays that share nothing with their source.
// The clone family works for a document (new ids, anchored frames, bookmarks, a clipboard object
// being filled); the plain family needs none and keeps ids as they are.
#pragma once

class CTalDoc;
class TLClipData;
class TLFrame;
class TLFrameList;
class TLLineList;
class TLPage;
class TLPageArray;

TLFrameList* CloneFrameList(CTalDoc* doc, TLFrameList* source, TLClipData* context);
TLLineList* CloneLineList(CTalDoc* doc, TLLineList* source, TLClipData* context);
TLPage* ClonePage(CTalDoc* doc, TLPage* source, TLClipData* context);

TLFrame* CopyFrame(TLFrame* source);
TLFrameList* CopyFrameList(TLFrameList* source);
TLLineList* CopyLineList(TLLineList* source);
TLPage* CopyPage(TLPage* source);
// The paper, column block, header and footer settings and run-around list of source, into copy.
void CopyPageSettings(TLPage* copy, const TLPage* source);
TLPageArray* CopyPageArray(TLPageArray* source);
