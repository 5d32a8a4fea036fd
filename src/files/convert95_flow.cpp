/*
 * Drives the conversion from the read tree to the record model and from there into the storage. A
 * single TL95Converter handles the anchored frames, the master pages and the body pages, so they
 * share its page form and nesting count.
 */
#include "files/convert95_flow.h"

#include <memory>

#include "files/convert95_doc.h"
#include "files/convert95_frames.h"
#include "files/dlg_convert_progress.h"
#include "files/read95_reader.h"
#include "files/rec_document.h"
#include "files/rec_storage_writer.h"
#include "files/tal_file.h"
#include "platform/afx/exceptions.h"

void ConvertDocument95toDocument97(TL95Document& doc, TLRecDocument& rec) {
    // ConvertColumnArea later reads the footnote settings from rec, so the document attributes
    // come before any page.
    ConvertDocAttributes95(doc, rec);
    TL95Converter converter(doc, rec);

    rec.m_pAnchored = std::make_unique<TLRecFrameArray>();
    rec.m_pAnchored->m_count.Alloc(4);
    for (auto& frame : doc.anchored) {
        rec.m_pAnchored->m_frames.push_back(std::make_unique<TLRecFrame>());
        // No page is given, so ConvertFrame97 falls back to the frame's own page.
        converter.ConvertFrame97(*rec.m_pAnchored->m_frames.back(), *frame, nullptr);
    }

    // Mode 2 has odd and even master pages; any other mode one.
    const int masters = doc.MasterMode() == 2 ? 2 : 1;
    for (int i = 0; i < masters; ++i) {
        rec.m_masterPages.m_pages.push_back(std::make_unique<TLRecPage>());
        TL95Page* page = doc.Page(i);
        if (!page) AfxThrowUserException();
        converter.ConvertPageTo97(*page, WORD(i + 1), *rec.m_masterPages.m_pages.back());
    }
    // Slots 0 and 1 belong to master pages even when one is used. Five slots give three bodies,
    // with slot 2 numbered 1.
    const int bodies = doc.SlotCount() - 2;
    for (int i = 0; i < bodies; ++i) {
        rec.m_bodyPages.m_pages.push_back(std::make_unique<TLRecPage>());
        TL95Page* page = doc.Page(i + 2);
        // An empty slot ends the conversion.
        if (!page) AfxThrowUserException();
        converter.ConvertPageTo97(*page, WORD(i + 1), *rec.m_bodyPages.m_pages.back());
    }

    ConvertPageForm95(doc, rec);
}

void WriteDoc97(CREAD95& reader, IStorage* storage, TLConvertProgress* progress) {
    TLRecDocument rec;
    rec.m_pStorage = storage;
    ConvertDocument95toDocument97(reader.m_doc, rec);
    if (progress) progress->SetPos(70);
    rec.m_pStreamFile = std::make_unique<CTalFile>();
    WriteConvertedStorage(rec);
    if (progress) progress->SetPos(90);
}
