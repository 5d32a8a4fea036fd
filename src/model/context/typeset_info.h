// The document-wide typesetting objects that are not pages, frames or attribute tables: footnote and
// endnote settings, bookmarks, frame captions and attached documents.
#pragma once

#include <memory>

#include "platform/afx/object.h"
#include "platform/win/types.h"

class CArchive;
class TLBkMkArray;
class TLBookBindArray;
class TLCapEnvArray;
class TLNote;

class TLTypesetInfo : public CObject {
    DECLARE_SERIAL(TLTypesetInfo)
  public:
    TLTypesetInfo();
    ~TLTypesetInfo() override;
    TLTypesetInfo(const TLTypesetInfo&) = delete;
    TLTypesetInfo& operator=(const TLTypesetInfo&) = delete;

    // Creates the members: footnotes numbered "<#>", endnotes "(#)", empty lists.
    void Init();
    // No record of its own: bookmarks, footnotes, endnotes, captions, attached documents.
    void Serialize(CArchive& ar) override;

    // Never nullptr after construction.
    std::unique_ptr<TLNote> m_pFootnote;
    std::unique_ptr<TLNote> m_pEndnote;
    std::unique_ptr<TLBkMkArray> m_pBookmarks;
    std::unique_ptr<TLCapEnvArray> m_pCaptions;
    std::unique_ptr<TLBookBindArray> m_pBookBinds;
    // Lines whose note number lies above it are not pulled back during layout; never stored.
    WORD m_wNoteLayoutMark;
};
