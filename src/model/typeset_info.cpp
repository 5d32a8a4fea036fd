/*
 * Owns the note settings, bookmarks, captions and book binds as five heap objects, which Init
 * creates and the destructor deletes. Serialize hands the archive to each in turn, and
 * m_wNoteLayoutMark stays out of the stream.
 */
#include "model/typeset_info.h"

#include "model/book_bind_array.h"
#include "model/bookmark.h"
#include "model/caption.h"
#include "model/note_settings.h"
#include "platform/afx/archive.h"

IMPLEMENT_SERIAL(TLTypesetInfo, CObject, VERSIONABLE_SCHEMA)

TLTypesetInfo::TLTypesetInfo()
    : m_pFootnote(nullptr),
      m_pEndnote(nullptr),
      m_pBookmarks(nullptr),
      m_pCaptions(nullptr),
      m_pBookBinds(nullptr),
      m_wNoteLayoutMark(0) {
    // The pointers must be null by now, because Init deletes whatever they hold.
    Init();
}

TLTypesetInfo::~TLTypesetInfo() {
    delete m_pFootnote;
    delete m_pEndnote;
    delete m_pBookmarks;
    delete m_pCaptions;
    delete m_pBookBinds;
}

void TLTypesetInfo::Init() {
    // Re-creating members replaces the old ones.
    delete m_pFootnote;
    delete m_pEndnote;
    delete m_pBookmarks;
    delete m_pCaptions;
    delete m_pBookBinds;
    m_pFootnote = new TLNote;
    m_pEndnote = new TLNote;
    m_pEndnote->m_strFormat = u"(#)";
    m_pBookmarks = new TLBkMkArray;
    m_pCaptions = new TLCapEnvArray;
    m_pBookBinds = new TLBookBindArray;
    m_wNoteLayoutMark = 0;
}

void TLTypesetInfo::Serialize(CArchive& ar) {
    // This order is the stored format, for reading as well as writing.
    m_pBookmarks->Serialize(ar);
    m_pFootnote->Serialize(ar);
    m_pEndnote->Serialize(ar);
    m_pCaptions->Serialize(ar);
    m_pBookBinds->Serialize(ar);
}
