/*
 * Holds a zeroed four-byte block for the object's lifetime and copies it into a tagged record when
 * storing.
 */
#include "files/image_stack.h"

#include <cstdlib>

#include "model/base/mem_helpers.h"
#include "model/records/record_block.h"
#include "platform/afx/archive.h"

namespace {
const DWORD kImageStackTag = 0x11011800;
const DWORD kBlockSize = 4;
}  // namespace

TLImageStack::TLImageStack() : m_pBlock(static_cast<BYTE*>(CheckedCalloc(1, kBlockSize))) {}

TLImageStack::~TLImageStack() {
    std::free(m_pBlock);
}

void TLImageStack::Serialize(CArchive& ar) {
    if (!ar.IsStoring()) return;
    TLRecordBlock block(kImageStackTag);
    block.AllocBody(kBlockSize);
    // With no block the record is still written, its body as AllocBody left it.
    if (m_pBlock) block.SetBytes(0, m_pBlock, kBlockSize);
    block.Write(ar);
}
