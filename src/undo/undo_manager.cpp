#include "undo/undo_manager.h"

#include <new>
#include <vector>

#include "model/base/open_flags.h"
#include "model/document/document.h"
#include "undo/context_refs.h"

void TLUndoEntryStack::Push(TLUndoEntry* entry) {
    ++m_nCount;
    if (int(m_nCount) > m_nLimit && m_pTop) {
        TLUndoEntry** link = &m_pTop;
        while ((*link)->next) link = &(*link)->next;
        delete *link;
        *link = nullptr;
        --m_nCount;
    }
    entry->next = m_pTop;
    m_pTop = entry;
}

TLUndoEntry* TLUndoEntryStack::Pop(BOOL destroy) {
    TLUndoEntry* entry = m_pTop;
    if (!entry) return nullptr;
    m_pTop = entry->next;
    entry->next = nullptr;
    --m_nCount;
    if (destroy) {
        delete entry;
        return nullptr;
    }
    return entry;
}

void TLUndoEntryStack::Clear() {
    while (m_pTop) Pop(TRUE);
}

TLUndoManager::TLUndoManager(int undoLimit) : m_undo(undoLimit), m_redo(512) {}

TLUndoManager::~TLUndoManager() = default;

BOOL TLUndoManager::CanUndo() const {
    return m_nEnabled != 0 && m_undo.Top() && !m_bBusy && !m_bAbort;
}

BOOL TLUndoManager::CanRedo() const {
    return m_nEnabled != 0 && m_redo.Top() && !m_bBusy && !m_bAbort;
}

BOOL TLUndoManager::IsRecording(BOOL wanted) const {
    return wanted && !g_bNoUndo && m_nEnabled != 0;
}

void TLUndoManager::Reset() {
    if (m_nEnabled == 0) return;
    if (m_bBusy) {
        m_bAbort = TRUE;
        return;
    }
    m_undo.Clear();
    m_redo.Clear();
    m_bReplaceTop = FALSE;
    // A group still open goes on in a new entry, from the state the history now starts at.
    m_pGroup = nullptr;
}

TLUndoStepGroup* TLUndoManager::OpenGroupRecord() const {
    return m_pGroup ? static_cast<TLUndoStepGroup*>(m_pGroup->record) : nullptr;
}

const TLUndoEntry* TLUndoManager::GetUndoTop() const {
    if (const TLUndoStepGroup* group = OpenGroupRecord())
        if (group->m_entries.Top()) return group->m_entries.Top();
    return m_undo.Top();
}

const TLUndoEntry* TLUndoManager::RunTop() const {
    if (m_nGroupDepth == 0) return m_undo.Top();
    const TLUndoStepGroup* group = OpenGroupRecord();
    return group ? group->m_entries.Top() : nullptr;
}

void TLUndoManager::PushEntry(TLUndoEntry* entry) {
    m_redo.Clear();
    m_bReplaceTop = FALSE;
    if (m_nGroupDepth > 0 && !m_pGroup) {
        auto* group = new (std::nothrow) TLUndoStepGroup;
        auto* groupEntry = group ? new (std::nothrow) TLUndoEntry : nullptr;
        if (groupEntry) {
            groupEntry->code = UNDO_STEP_GROUP;
            groupEntry->record = group;
            m_undo.Push(groupEntry);
            m_pGroup = groupEntry;
        } else {
            delete group;
        }
    }
    if (TLUndoStepGroup* group = OpenGroupRecord())
        group->m_entries.Push(entry);
    else
        m_undo.Push(entry);
}

void TLUndoManager::BeginGroup() {
    ++m_nGroupDepth;
}

void TLUndoManager::EndGroup() {
    if (m_nGroupDepth == 0 || --m_nGroupDepth > 0) return;
    TLUndoStepGroup* group = OpenGroupRecord();
    m_pGroup = nullptr;
    if (!group || m_undo.Top() == nullptr || m_undo.Top()->record != group) return;
    if (group->m_entries.GetCount() == 1) {
        TLUndoEntry* single = group->m_entries.Pop(FALSE);
        m_undo.Pop(TRUE);
        m_undo.Push(single);
    }
}

void TLUndoManager::NoteTopExtended() {
    m_redo.Clear();
    m_bReplaceTop = FALSE;
}

BOOL TLUndoManager::AddUndo(int code, TLUndoRecord* record) {
    if (m_nEnabled == 0) return FALSE;
    TLUndoEntry* entry = new (std::nothrow) TLUndoEntry;
    if (!entry) return FALSE;
    entry->code = code;
    entry->record = record;
    PushEntry(entry);
    return TRUE;
}

BOOL TLUndoManager::AddUndoReplaceable(int code, TLUndoRecord* record) {
    if (m_nEnabled == 0) return FALSE;
    if (m_nGroupDepth > 0) return AddUndo(code, record);
    if (m_bReplaceTop) {
        m_undo.Pop(TRUE);
        m_bReplaceTop = FALSE;
    }
    TLUndoEntry* entry = new (std::nothrow) TLUndoEntry;
    if (!entry) return FALSE;
    m_redo.Clear();
    entry->code = code;
    entry->record = record;
    m_bReplaceTop = TRUE;
    m_undo.Push(entry);
    return TRUE;
}

namespace {

// Marks the manager busy while an applier runs. Both flags end clear however the applier ends: one
// that throws (memory running out) must not leave Undo and Redo disabled for the document's life.
class BusyScope {
  public:
    explicit BusyScope(TLUndoManager* manager) : m_manager(manager) { m_manager->m_bBusy = TRUE; }
    ~BusyScope() {
        m_manager->m_bBusy = FALSE;
        m_manager->m_bAbort = FALSE;
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    TLUndoManager* m_manager;
};

// Runs the undo or redo applier of from's top entry; on success the entry moves onto to.
BOOL UndoManagerApply(TLUndoManager* manager, TLTalOp* op, TLUndoEntryStack& from, TLUndoEntryStack& to,
                      bool undo) {
    TLUndoEntry* entry = from.Top();
    if (!entry->record) return FALSE;
    manager->m_bReplaceTop = FALSE;
    // Where the context stands before the record changes what it names: the check after it looks
    // there first.
    const std::vector<TLContextPage> stood = NoteContextPages(op);
    const TLUndoAppliers* appliers = FindUndoAppliers(entry->code);
    TLUndoApplier applier = appliers ? (undo ? appliers->undo : appliers->redo) : nullptr;
    bool done = false;
    {
        BusyScope busy(manager);
        done = applier && applier(manager, op, entry->record) && !manager->m_bAbort;
    }
    // Done or not, the record may now hold what the context still names; it is freed later.
    KeepContextInDocument(op, stood);
    if (!done) return FALSE;
    to.Push(from.Pop(FALSE));
    return TRUE;
}

}  // namespace

BOOL TLUndoManager::Undo(TLTalOp* op) {
    if (!CanUndo()) return FALSE;
    // The history is walked: an open group's entry holds what it has, later changes start another.
    m_pGroup = nullptr;
    return UndoManagerApply(this, op, m_undo, m_redo, true);
}

BOOL TLUndoManager::Redo(TLTalOp* op) {
    if (!CanRedo()) return FALSE;
    m_pGroup = nullptr;
    return UndoManagerApply(this, op, m_redo, m_undo, false);
}

TLUndoManager* NewUndoManager() {
    return new TLUndoManager(64);
}

void DeleteUndoManager(TLUndoManager* manager) {
    delete manager;
}

void ResetUndoHistory(TLUndoManager* manager) {
    if (manager) manager->Reset();
}
