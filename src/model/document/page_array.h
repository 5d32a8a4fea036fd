// The body or master pages of a document, in page order, numbered from 1; owns its pages. Each page
// is stored in a stream of its own ("PAGE0", ... or "MasterPAGE0", ...).
#pragma once

#include "model/records/record_tags.h"
#include "platform/afx/arrays.h"
#include "platform/win/types.h"

class CTalDoc;
class TLPage;

// A page array never holds more pages than page numbers (i16) can count.
#define MAX_PAGES 32767

// The update hint by which the views hear that pages were added or removed.
constexpr LPARAM kHintPageCount = 16;

class TLPageArray : public CObArray {
    DECLARE_SERIAL(TLPageArray)
  public:
    // One empty page, as every new array has.
    TLPageArray();
    explicit TLPageArray(CTalDoc* doc);
    ~TLPageArray() override;
    TLPageArray(const TLPageArray&) = delete;
    TLPageArray& operator=(const TLPageArray&) = delete;

    // The page-array record here, each page in its own stream of the document.
    void Serialize(CArchive& ar) override;

    // Page n (1-based), nullptr outside 1..count.
    TLPage* GetPage(int n) const;
    void InsertAfter(int n, TLPage* page);
    void InsertBefore(int n, TLPage* page);
    // Removes count pages from page first (those that exist), deleting them on request.
    void RemovePages(int first, int count, BOOL deletePages);
    void DeleteAll();
    // Numbers the pages from position from on and tells the document's views.
    void Renumber(int from);
    void ClearMasterRefs();

    CTalDoc* m_pDocument = nullptr;

  private:
    void LoadPages(LPCWSTR prefix, DWORD count);
    static BOOL PageMovesFlow(TLPage* page);
    // Renumber without telling the paragraph indexes.
    void SetNumbers(int from);
};
