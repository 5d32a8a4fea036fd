// Frames, text lines and pages of a 95/4.5 document as holders of the record model: every frame
// record of the tree becomes a frame holder with its shape, text-art record and content; text frames
// get their lines and character nodes; a page gets its frame lists and its area frames (the column
// area and the header and footer, whose three parts are merged into one frame).
#pragma once

#include <memory>
#include <vector>

#include "files/convert95_doc.h"
#include "files/read95_tree.h"
#include "files/rec_frame.h"

struct TLRecDocument;
class TLRecPage;

class TL95Converter {
  public:
    // The conversion of doc's frames into rec (bookmarks go to its typesetting information).
    TL95Converter(TL95Document& doc, TLRecDocument& rec);

    // The frame holder of a 95 frame, on the page given (none: the frame's own page).
    void ConvertFrame97(TLRecFrame& dst, TL95Frame& src, TL95Page* page);
    // Every frame of a 95 list but headers and footers, in order, on the page.
    void ConvertFrameListTo97(TL95Page& page, TLRecFrameArray& dst,
                              const std::vector<std::unique_ptr<TL95Frame>>& list);
    // The line record and character nodes of a 95 line of a frame of the kind given.
    void ConvertTextTo97(TLRecLineList::Line& dst, TL95Line& line, BYTE frameKind);
    // The page record, its header and footer settings, its two frame lists and its area frames.
    void ConvertPageTo97(TL95Page& page, WORD number, TLRecPage& dst);

    const TL95PageForm& Form() const { return m_form; }

  private:
    void ConvertContent(TLRecFrame& dst, TL95Frame& src, TL95Page* page);
    void ConvertLines(TLRecLineList& dst, TL95Frame& src);
    void AppendNodes(std::vector<BYTE>& nodes, TL95Line& line);
    // The line's paragraph attribute, 0 past the table.
    WORD ParaAttIndex(const TL95Line& line) const;
    void ConvertColumnArea(TL95Page& page, TLRecPage& dst);
    // The merged header (footer true: footer) of the page; none without a first part.
    std::unique_ptr<TLRecFrame> MergeHeaderFooter(TL95Page& page, TLRecPage& dst, bool footer);

    TL95Document& m_doc;
    TLRecDocument& m_rec;
    TL95PageForm m_form;
    const TL95AnchoredIndex m_anchored;
    int m_depth = 0;
};
