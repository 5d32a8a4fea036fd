#include "model/document/page_array.h"

#include <memory>
#include <string>
#include <vector>

#include "model/base/error_reporter.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "model/document/para_index.h"
#include "model/records/record_block.h"
#include "platform/afx/archive.h"
#include "platform/afx/exceptions.h"
#include "platform/afx/msgbox.h"
#include "platform/win/wsprintf.h"
#include "res/string_ids.h"

IMPLEMENT_SERIAL(TLPageArray, CObArray, VERSIONABLE_SCHEMA | 0)

namespace {
const int kPageArrayGrowBy = 10;

// The stream of page i (from 0) of the array whose names start with prefix.
std::u16string PageStreamName(LPCWSTR prefix, int i) {
    WCHAR name[32];
    wsprintfW(name, u"%sPAGE%d", prefix, i);
    return name;
}
}  // namespace

TLPageArray::TLPageArray() : TLPageArray(nullptr) {}

TLPageArray::TLPageArray(CTalDoc* doc) : m_pDocument(doc) {
    SetSize(0, kPageArrayGrowBy);
    Add(new TLPage(this));
}

TLPageArray::~TLPageArray() {
    DeleteAll();
}

TLPage* TLPageArray::GetPage(int n) const {
    return n >= 1 && n <= GetSize() ? static_cast<TLPage*>(GetAt(n - 1)) : nullptr;
}

void TLPageArray::InsertAfter(int n, TLPage* page) {
    if (!page || n < 0) return;
    if (n > GetSize()) n = int(GetSize());
    page->m_pPageArray = this;
    if (PageMovesFlow(page)) TLParaIndex::NoteFlowRelinked();
    InsertAt(n, page);
    SetNumbers(n + 1);
}

void TLPageArray::InsertBefore(int n, TLPage* page) {
    if (!page || n < 1) return;
    if (n > GetSize() + 1) n = int(GetSize()) + 1;
    page->m_pPageArray = this;
    if (PageMovesFlow(page)) TLParaIndex::NoteFlowRelinked();
    InsertAt(n - 1, page);
    SetNumbers(n);
}

void TLPageArray::RemovePages(int first, int count, BOOL deletePages) {
    if (first < 1 || count <= 0 || first > GetSize()) return;
    // Only the pages that exist are removed.
    if (first - 1 + count > GetSize()) count = int(GetSize()) - (first - 1);
    TLParaIndex::NoteFlowRelinked();
    if (deletePages) {
        for (int i = first - 1; i < first - 1 + count; ++i) delete static_cast<TLPage*>(GetAt(i));
    }
    RemoveAt(first - 1, count);
    Renumber(first > GetSize() ? int(GetSize()) : first);
}

void TLPageArray::DeleteAll() {
    TLParaIndex::NoteFlowRelinked();
    for (INT_PTR i = 0; i < GetSize(); ++i) delete static_cast<TLPage*>(GetAt(i));
    RemoveAll();
}

void TLPageArray::Renumber(int from) {
    TLParaIndex::NoteFlowRelinked();
    SetNumbers(from);
}

// A page added with no lines in its body frames leaves the order of the flow's lines as it was.
BOOL TLPageArray::PageMovesFlow(TLPage* page) {
    if (!page->m_pBodyFrames) return FALSE;
    for (TLFrame* f = page->m_pBodyFrames->GetFirst(); f; f = page->m_pBodyFrames->GetNext(f))
        if (TLParaIndex::FrameMovesFlow(f)) return TRUE;
    return FALSE;
}

void TLPageArray::SetNumbers(int from) {
    if (from < 1 || from > GetSize() || !m_pDocument) return;
    for (int i = from; i <= GetSize(); ++i) {
        TLPage* page = GetPage(i);
        if (!page) break;
        page->m_nPageNumber = short(i);
    }
    m_pDocument->UpdateAllViews(nullptr, 1, this);
    // The pages before from kept their numbers and places.
    m_pDocument->LayoutPageOrigins(this, from);
}

void TLPageArray::ClearMasterRefs() {
    for (int i = 1; i <= GetSize(); ++i) {
        TLPage* page = GetPage(i);
        page->m_nMasterIndex = 0;
        page->m_dwFlags &= ~DWORD(PF_MASTER_APPLIES);
    }
}

void TLPageArray::Serialize(CArchive& ar) {
    const BOOL master = m_pDocument && m_pDocument->m_pMasterPages.get() == this;
    LPCWSTR prefix = master ? u"Master" : u"";
    TLRecordBlock block(TAG_PAGEARRAY);
    if (ar.IsStoring()) {
        block.AllocBody(4);
        block.SetDword(0, DWORD(GetSize()));
        block.Write(ar);
        if (!m_pDocument) return;
        std::vector<std::u16string> names;
        std::vector<CObject*> pages;
        for (int i = 0; i < GetSize(); ++i) {
            names.push_back(PageStreamName(prefix, i));
            pages.push_back(GetPage(i + 1));
        }
        // A page missing from the file would keep the whole document from opening: the save fails as
        // a file that could not be processed, and reports it with the name of the file it writes.
        if (m_pDocument->WriteObjectStreams(names, pages) < pages.size())
            AfxThrowFileException(CFileException::generic);
        return;
    }
    DeleteAll();
    block.Read(ar, 4, IDS_ERR_READ_PAGEARRAY);
    LoadPages(prefix, block.GetDword(0));
}

void TLPageArray::LoadPages(LPCWSTR prefix, DWORD count) {
    // The count sizes the array and names the streams: one beyond the page numbers or the streams
    // present is a damaged array, not a reason to open thousands of streams. Pages are read from
    // their document's streams: an array without one has nothing to read them from.
    const DWORD present = m_pDocument ? m_pDocument->CountStreams() : 0;
    if (!m_pDocument || count > MAX_PAGES || count > present) {
        AfxMessageBox(IDS_ERR_READ_PAGEARRAY, MB_OK);
        AfxThrowUserException();
    }
    SetSize(0, kPageArrayGrowBy);
    std::vector<std::u16string> names;
    std::vector<std::unique_ptr<TLPage>> pages;
    std::vector<CObject*> objects;
    for (DWORD i = 0; i < count; ++i) {
        names.push_back(PageStreamName(prefix, int(i)));
        pages.push_back(std::make_unique<TLPage>());
        objects.push_back(pages.back().get());
    }
    // A stream that is not there throws out of the load; the array keeps only whole pages.
    BOOL reported = FALSE;
    m_pDocument->ReadObjectStreams(names, objects, [&](size_t i, BOOL read) {
        if (read) {
            pages[i]->m_pPageArray = this;
            Add(pages[i].release());
            return;
        }
        pages[i].reset();
        // A stream that failed while being read: one message per load, however many pages.
        if (!reported) {
            TalMessageBoxId(IDS_ERR_PAGE_REPLACED, 0, MB_OK);
            reported = TRUE;
        }
        Add(new TLPage(this));
    });
}
