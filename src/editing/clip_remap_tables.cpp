/*
 * Gives a pasted table part its name and link id in the target document and renews the frames in
 * its cells. The clip remembers the source link, new link and name of the last table named, so
 * that further parts of that table join it. The cell walk hands each text frame's lines to
 * RemapText and carries the anchored-frame cursor on from cell to cell, row by row.
 */
#include "editing/clip_remap.h"
#include "model/context/clip_data.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "tables/table.h"
#include "tables/table_attach.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"
#include "tables/table_row.h"

namespace {

// Cuts the name to units - 1 characters so that the terminator fits; units must be at least 1.
void CopyName(WCHAR* dst, int units, const WCHAR* src) {
    int i = 0;
    for (; i < units - 1 && src[i]; ++i) dst[i] = src[i];
    dst[i] = 0;
}

TLTable* TablePart(TLFrame* frame) {
    return frame && frame->m_nKind == FRAME_TABLE ? static_cast<TLTable*>(frame->m_pContent) : nullptr;
}

}  // namespace

void RenamePastedTable(TLClipData* clip, CTalDoc* doc, TLFrame* tableFrame) {
    TLTable* part = TablePart(tableFrame);
    if (!part || !doc) return;
    // A table was named from this clip already (the link starts at -1 with no name to give).
    if (clip->m_nNewTableLink != -1 && part->m_nLinkId == clip->m_nSourceTableLink) {
        part->SetName(clip->m_szTableName);
        part->m_nLinkId = clip->m_nNewTableLink;
        return;
    }
    if (!doc->m_pTableOP) return;
    WCHAR name[32] = {};
    int number = 0;
    doc->m_pTableOP->MakeTableName(name, &number);
    // The source link has to be saved before the part's own is overwritten: with source link 5 and
    // new number 9, a second part that still carries 5 matches the test above and takes 9.
    clip->m_nSourceTableLink = part->m_nLinkId;
    part->SetName(name);
    part->m_nLinkId = number;
    CopyName(clip->m_szTableName, int(sizeof clip->m_szTableName / sizeof clip->m_szTableName[0]), name);
    clip->m_nNewTableLink = number;
}

TLFrame* TLClipData::RemapTableCells(CTalDoc* doc, TLFrame* table, TLFrame* cursor) {
    TLTable* part = TablePart(table);
    if (!doc || !part || !part->m_pRows) return cursor;
    // Rows and cells form rings: each walk starts after the head and ends on coming back to it.
    for (TLTableRow* row = part->m_pRows->m_pNext; row != part->m_pRows; row = row->m_pNext) {
        if (!row->m_pCells) continue;
        for (TLCell* cell = row->m_pCells->m_pNext; cell != row->m_pCells; cell = cell->m_pNext) {
            // The frames anchored to a cell stayed in the source: the copy keeps no ids of them.
            if (m_nCopyMode != CLIP_MODE_MOVE) {
                if (cell->m_pAttach) {
                    cell->m_pAttach->DeleteAll();
                    delete cell->m_pAttach;
                    cell->m_pAttach = nullptr;
                }
                cell->m_nAttachCount = 0;
            }
            if (TLFrame* text = cell->m_pFrame) {
                text->m_nId = ++doc->m_nLastFrameId;
                cursor = RemapText(doc, text->GetLineList(), cursor);
            }
        }
    }
    return cursor;
}
