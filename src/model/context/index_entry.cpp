/*
 * Stores and loads an index entry as one tagged record followed by its character nodes. The record
 * body holds three text lengths and a flag for the nodes, and the texts follow joined together as
 * the record's extra bytes. Serialize reads the block before calling SerializeBody when loading;
 * when storing, SerializeBody fills and writes the block itself. The two branches of SerializeBody
 * must agree on byte positions and on the order of record and nodes.
 */
#include "model/context/index_entry.h"

#include <memory>
#include <string>

#include "model/document/char_node_array.h"
#include "model/records/record_block.h"
#include "model/records/record_tags.h"
#include "model/records/record_text.h"
#include "platform/afx/archive.h"
#include "platform/afx/msgbox.h"
#include "res/string_ids.h"

IMPLEMENT_SERIAL(TLIndex, CObject, VERSIONABLE_SCHEMA)

namespace {

const DWORD kIndexEntryBodySize = 8;

}  // namespace

TLIndex::TLIndex() : m_pNodes(nullptr) {}

TLIndex::~TLIndex() {
    delete m_pNodes;
}

void TLIndex::Serialize(CArchive& ar) {
    TLRecordBlock block(TAG_INDEXENTRY);
    if (!ar.IsStoring()) block.Read(ar, kIndexEntryBodySize, IDS_ERR_READ_INDEX);
    SerializeBody(ar, block);
}

void TLIndex::SerializeBody(CArchive& ar, TLRecordBlock& block) {
    if (ar.IsStoring()) {
        std::string texts[3];
        for (int i = 0; i < 3; ++i) texts[i] = ToRecordText(m_strText[i], 0xFFFF);
        block.AllocBody(kIndexEntryBodySize);
        for (int i = 0; i < 3; ++i) block.SetWord(DWORD(2 * i), WORD(texts[i].size()));
        // The node writer refuses an empty array, so only nodes that exist follow.
        const bool withNodes = m_pNodes && !m_pNodes->IsEmpty();
        block.SetByte(6, withNodes ? 1 : 0);
        std::string extra = texts[0] + texts[1] + texts[2];
        block.SetExtra(extra.data(), DWORD(extra.size()));
        block.Write(ar);
        if (withNodes) m_pNodes->Serialize(ar);
        return;
    }

    DWORD lengths[3] = {block.GetWord(0), block.GetWord(2), block.GetWord(4)};
    // The lengths are WORDs, so their sum is at most 196605 and cannot wrap a DWORD. It is checked
    // before a text is taken through the running offset.
    if (lengths[0] + lengths[1] + lengths[2] > block.ExtraSize()) {
        FailRecordRead(IDS_ERR_READ_INDEX);
    }
    DWORD offset = 0;
    for (int i = 0; i < 3; ++i) {
        // An empty stored text keeps the current one.
        if (lengths[i]) m_strText[i] = FromRecordText(block.Extra() + offset, lengths[i]);
        offset += lengths[i];
    }
    // The array is reused when the entry already has one; a cleared flag leaves the current nodes
    // untouched.
    if (block.GetByte(6)) {
        if (!m_pNodes) m_pNodes = new TLCharNodeArray;
        m_pNodes->Serialize(ar);
    }
}

DWORD TLIndex::GetStoredSize() const {
    DWORD size = 32;
    for (const CString& text : m_strText) size += DWORD(ToRecordText(text, 0xFFFF).size());
    if (m_pNodes) size += 24 + m_pNodes->GetStoredSize();
    return size;
}
