/*
 * Extends the base sample document with what the seeds need: a table with a merged area on the
 * second page, a further entry in the font, text and paragraph tables, and a storage. That storage
 * works directly on the root of the shared docfile, the same tree StorageBytes builds its compound
 * file from.
 */
#include "seeds/sample_document.h"

#include "model/format/font_array.h"
#include "model/format/font_entry.h"
#include "model/format/para_att_array.h"
#include "model/format/style_att_array.h"
#include "model/format/text_att_array.h"
#include "platform/ole/compound_file.h"
#include "platform/ole/stg_storage.h"

CSampleDocument::CSampleDocument()
    : table(MakeTableFrame(2, 3)), docfile(std::make_shared<CDocfile>()), storage(nullptr) {
    p2->AddObjectFrame(table);
    MergeArea(TableOf(table), 0, 1, 1, 2);

    TLFontEntry face = TLFontEntry::Make(u"바탕");
    doc.m_pFontArray->FindOrAdd(&face);
    // A local copy is changed, so the default entry itself stays as it was.
    TLTextAtt text = doc.m_pTextAttArray->DefaultAtt();
    text.m_wHanSize = text.m_wLatSize = 240;
    text.m_crText = 0x0000FF;
    doc.m_pTextAttArray->FindOrAdd(&text);
    TLParaAtt para = doc.m_pParaAttArray->DefaultAtt();
    para.m_nIndent = 400;
    para.m_lineBlock.m_byBorderSides = 0x03;
    doc.m_pParaAttArray->FindOrAdd(&para);
    doc.m_pStyleAttArray->CreateDefaultStyles();

    docfile->m_grfMode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
    storage = new CStgStorage(docfile, &docfile->m_root, docfile->m_grfMode);
    doc.SetStorage(storage);
}

CSampleDocument::~CSampleDocument() {
    // The document outlives this body as a base class member, so it must let go of the storage
    // before the release.
    doc.SetStorage(nullptr);
    storage->Release();
}

std::vector<BYTE> CSampleDocument::StorageBytes() const {
    std::vector<BYTE> bytes;
    CompoundFileBuild(docfile->m_root, bytes);
    return bytes;
}
