// The running program with the document's current table at hand: its cells, their points in the
// view's client pixels and on the screen, and whether a point of the view shows dark (inverted).
#pragma once

#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"

class TableShellFixture : public ShellFixture {
  protected:
    static TLTableOP* Tables() { return Doc()->m_pTableOP.get(); }
    static TLCell* Cell(int row, int col) { return Tables()->GetCell(row, col); }
    // A page point (twips) of the cell's page in the view's client pixels.
    static POINT Client(const TLCell* cell, int x, int y) {
        Op()->DocToScreen(cell->m_pFrame->m_pPage, &x, &y);
        return POINT{x, y};
    }
    static POINT Centre(int row, int col) {
        const TLCell* c = Cell(row, col);
        return Client(c, c->m_nX + c->m_nWidth / 2, c->m_nY + c->m_nHeight / 2);
    }
    static POINT OnScreen(POINT client) {
        View()->ClientToScreen(&client);
        return client;
    }
    bool Dark(POINT client) const {
        const COLORREF c = ViewPixel(client.x, client.y);
        return GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128;
    }
};
