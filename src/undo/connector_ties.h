// The ties between connectors and the shapes they join, as frames leaving the document cut them: a
// connector that goes leaves the lists of the shapes that stay, and a shape that goes frees the ends
// of the connectors that stay. The record that takes the frames out keeps what it cut and puts it
// back when the frames come back, each pair at its place in its list.
#pragma once

#include <vector>

#include "geometry/point_array.h"
#include "platform/win/types.h"

class CTalDoc;
class TLFrame;

// The frame and, for a group, its members depth first after it.
void AddFrameTree(TLFrame* frame, std::vector<TLFrame*>* out);

class TLCutTies {
  public:
    // Cuts every tie between the frames of gone (with the members of groups) and the frames that
    // stay; what an earlier cut kept is forgotten. Runs while the frames that stay are in the
    // document. Frames that leave the document keep their side of the ties; frames that go on
    // living elsewhere (another page: goneLive) let go of their side as well.
    void Cut(CTalDoc* doc, const std::vector<TLFrame*>& gone, bool goneLive = false);
    // Puts back what the last cut took, once the frames are in the document again.
    void Restore(CTalDoc* doc);

  private:
    // A pair taken out of the list of the shape frame of shapeId, from place.
    struct ListedPair {
        DWORD shapeId;
        TLPair pair;
        INT_PTR place;
    };
    // An end of the connector frame of connectorId freed of shapeId.
    struct TiedEnd {
        DWORD connectorId;
        BOOL last;
        DWORD shapeId;
    };
    std::vector<ListedPair> m_pairs;  // in the order they were taken
    std::vector<TiedEnd> m_ends;
};
