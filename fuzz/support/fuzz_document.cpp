/*
 * Gives the document a storage at construction and, at destruction, detaches it before dropping
 * the one reference held here.
 */
#include "support/fuzz_document.h"

#include "platform/ole/storage.h"

CFuzzDocument::CFuzzDocument() {
    const DWORD mode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE | STGM_DELETEONRELEASE;
    if (StgCreateDocfile(nullptr, mode, 0, &m_pStorage) == S_OK) doc.SetStorage(m_pStorage);
}

CFuzzDocument::~CFuzzDocument() {
    doc.SetStorage(nullptr);
    if (m_pStorage) m_pStorage->Release();
}
