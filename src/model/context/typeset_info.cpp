/*
 * Owns the document-wide settings objects and passes the archive to each of them in turn. The
 * constructor relies on Init to create them, and a later Init replaces them all, so pointers to
 * the old objects must not be kept across it.
 */
#include "model/context/typeset_info.h"

#include "model/context/bookmark.h"
#include "model/settings/book_bind_array.h"
#include "model/settings/caption.h"
#include "model/settings/note_settings.h"
#include "platform/afx/archive.h"

IMPLEMENT_SERIAL(TLTypesetInfo, CObject, VERSIONABLE_SCHEMA)

TLTypesetInfo::TLTypesetInfo() : m_wNoteLayoutMark(0) {
    Init();
}

TLTypesetInfo::~TLTypesetInfo() {
    // In this order, not in the reverse of the declaration.
    m_pFootnote.reset();
    m_pEndnote.reset();
    m_pBookmarks.reset();
    m_pCaptions.reset();
    m_pBookBinds.reset();
}

void TLTypesetInfo::Init() {
    // Re-creating members replaces the old ones.
    m_pFootnote.reset();
    m_pEndnote.reset();
    m_pBookmarks.reset();
    m_pCaptions.reset();
    m_pBookBinds.reset();
    m_pFootnote = std::make_unique<TLNote>();
    m_pEndnote = std::make_unique<TLNote>();
    m_pEndnote->m_strFormat = u"(#)";
    m_pBookmarks = std::make_unique<TLBkMkArray>();
    m_pCaptions = std::make_unique<TLCapEnvArray>();
    m_pBookBinds = std::make_unique<TLBookBindArray>();
    m_wNoteLayoutMark = 0;
}

void TLTypesetInfo::Serialize(CArchive& ar) {
    // Loading and storing both run through these calls, so their order is the file format;
    // changing it would make stored documents unreadable.
    m_pBookmarks->Serialize(ar);
    m_pFootnote->Serialize(ar);
    m_pEndnote->Serialize(ar);
    m_pCaptions->Serialize(ar);
    m_pBookBinds->Serialize(ar);
}
