// Where the search for a table by its link id last found a few tables: the page of each one's first
// part. Only a place to look first: the search checks what it finds there, and without an answer
// there it walks the pages as if it knew nothing. A page number names no object, so nothing that
// happens to the document can make a place unsafe to try; a wrong one costs that page's search.
#pragma once

#include <array>
#include <cstddef>

class TLTablePlaces {
  public:
    // The page of the table last found, 0 when none is kept; master tells which page array.
    short Find(int linkId, bool* master) const {
        for (const Place& p : m_places)
            if (p.linkId == linkId && p.page > 0) {
                *master = p.master;
                return p.page;
            }
        return 0;
    }
    // Keeps the place, in that of the oldest kept when the table has none yet.
    void Note(int linkId, bool master, short page) {
        Place* at = nullptr;
        for (Place& p : m_places)
            if (p.linkId == linkId) at = &p;
        if (!at) {
            at = &m_places[m_nNext];
            m_nNext = (m_nNext + 1) % m_places.size();
        }
        *at = Place{linkId, master, page};
    }

  private:
    struct Place {
        int linkId = 0;
        bool master = false;
        short page = 0;
    };
    std::array<Place, 8> m_places{};
    size_t m_nNext = 0;
};
