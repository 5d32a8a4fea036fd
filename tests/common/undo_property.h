// The exactness of undo and redo. After every edit the document is laid out whole and saved to its
// storage; undoing k steps must give back the saved streams of k edits before, and redoing must
// give the later ones again, at every step. The view-state record and the changed mark are left out
// of the comparison, and the frame-id counter may only grow (it is compared apart); so may the
// table-name counter, which undoing an inserted table leaves as it is (names stay unique).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/lzw_bytes.h"
#include "layout/typesetter.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "platform/ole/storage.h"
#include "platform/win/scoped_override.h"
#include "tables/table_op.h"
#include "undo/undo_manager.h"

namespace undoprop {

using Streams = std::map<std::u16string, std::vector<BYTE>>;

struct Snapshot {
    Streams streams;
    DWORD lastFrameId = 0;
    int tableNames = 0;
};

// The body text laid out again from the first page on, from one line per paragraph: the typesetter's
// line breaks depend on the breaks it found before (a line that pulls taller text up may stay split
// where a line that held it moves on whole), so each paragraph starts over from a single line.
inline void LayOutWhole(CTalDoc* doc) {
    TLPage* first = doc->m_pBodyPages->GetPage(1);
    TLLine* line = first ? first->GetFirstLine() : nullptr;
    if (!line) return;
    for (TLLine* l = line; l; l = l->NextInFlow()) {
        while (!l->IsParaEnd()) {
            TLLine* next = l->NextInFlow();
            if (!next || next->IsParaStart()) break;
            // The caret and the selection anchor follow their text into the joined line.
            TLCaret* caret = doc->m_pCaret.get();
            const int at = l->GetCharCount();
            if (caret->m_pLine == next) caret->SetPosition(l, WORD(at + caret->m_nIndex), 255, FALSE, FALSE);
            if (caret->m_pAnchorLine == next) {
                caret->m_pAnchorLine = l;
                caret->m_nAnchorIndex = WORD(at + caret->m_nAnchorIndex);
            }
            if (next->m_pNodes) l->EnsureNodes()->Append(*next->m_pNodes);
            l->m_byFlags[0] |= next->m_byFlags[0] & LINE_PARA_END;
            next->Delete();
        }
        l->SetFlag(LF_DIRTY, 1);
        l->SetFlag(LF_XPOSVALID, 0);
    }
    const ScopedOverride bulk(g_bBulkEdit, BYTE(1));
    TE::Reformat(doc, line, nullptr);
}

inline void ReadStorage(IStorage* storage, const std::u16string& prefix, Streams* out) {
    IEnumSTATSTG* items = nullptr;
    if (FAILED(storage->EnumElements(0, nullptr, 0, &items)) || !items) return;
    STATSTG stat;
    ULONG fetched = 0;
    while (items->Next(1, &stat, &fetched) == S_OK && fetched == 1) {
        const std::u16string name = prefix + stat.pwcsName;
        if (stat.type == STGTY_STORAGE) {
            IStorage* sub = nullptr;
            if (SUCCEEDED(storage->OpenStorage(stat.pwcsName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE,
                                               nullptr, 0, &sub))) {
                ReadStorage(sub, name + u"/", out);
                sub->Release();
            }
        } else {
            IStream* stream = nullptr;
            if (SUCCEEDED(storage->OpenStream(stat.pwcsName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0,
                                              &stream))) {
                std::vector<BYTE>& bytes = (*out)[name];
                BYTE buffer[4096];
                ULONG got = 0;
                while (SUCCEEDED(stream->Read(buffer, sizeof buffer, &got)) && got)
                    bytes.insert(bytes.end(), buffer, buffer + got);
                stream->Release();
            }
        }
        CoTaskMemFree(stat.pwcsName);
    }
    items->Release();
}

// Lays the document out whole and saves it to its own storage (a new document has a nameless one).
// The view state is saved from a fresh context, the frame-id and table-name counters as 0 and the
// document as unchanged.
inline Snapshot Take(CTalDoc* doc) {
    LayOutWhole(doc);
    Snapshot shot;
    shot.lastFrameId = doc->m_nLastFrameId;
    TLTableOP* tables = doc->m_pTableOP.get();
    shot.tableNames = tables ? tables->m_nNameCounter : 0;
    const ScopedOverride names(tables ? tables->m_nNameCounter : shot.tableNames, 0);
    std::unique_ptr<TLTalOp> fresh = std::make_unique<TLTalOp>();
    fresh->m_pDoc = doc;
    std::swap(doc->m_pTalOp, fresh);
    const DWORD flags = doc->m_dwFlags;
    doc->m_nLastFrameId = 0;
    doc->m_dwFlags &= ~DWORD(DOC_CHANGED);
    doc->SaveToStorage(nullptr);
    doc->m_nLastFrameId = shot.lastFrameId;
    doc->m_dwFlags = flags;
    std::swap(doc->m_pTalOp, fresh);
    ReadStorage(doc->GetStorage(), u"", &shot.streams);
    return shot;
}

// The bytes from a little before at, in hex.
inline std::string Around(const std::vector<BYTE>& bytes, size_t at) {
    std::string out;
    char hex[4];
    for (size_t i = at > 8 ? at - 8 : 0; i < bytes.size() && i < at + 16; ++i) {
        snprintf(hex, sizeof hex, i == at ? "[%02x" : " %02x", bytes[i]);
        out += hex;
    }
    return out;
}

// "" when equal, else the first stream that differs, where, and the bytes around it.
inline std::string Compare(const Snapshot& want, const Snapshot& got) {
    for (const auto& [name, bytes] : want.streams) {
        const auto it = got.streams.find(name);
        const std::string n(name.begin(), name.end());
        if (it == got.streams.end()) return "stream " + n + " missing";
        const std::vector<BYTE>& other = it->second;
        if (bytes == other) continue;
        // The streams are compressed: where the plain bytes part tells more ("Contents" is stored
        // plain).
        std::vector<BYTE> plain = lzwbytes::Expand(bytes), otherPlain = lzwbytes::Expand(other);
        if (plain.empty() && otherPlain.empty()) plain = bytes, otherPlain = other;
        size_t at = 0;
        while (at < plain.size() && at < otherPlain.size() && plain[at] == otherPlain[at]) ++at;
        return "stream " + n + " differs at plain byte " + std::to_string(at) + " (plain sizes " +
               std::to_string(plain.size()) + ", " + std::to_string(otherPlain.size()) +
               "): " + Around(plain, at) + " / " + Around(otherPlain, at);
    }
    for (const auto& [name, bytes] : got.streams)
        if (!want.streams.count(name)) return "extra stream " + std::string(name.begin(), name.end());
    return "";
}

// The seeds first to last, or the range the environment variable names ("first-last", as
// scripts/soak sets it) for a longer soak.
inline std::vector<unsigned> SeedRange(const char* variable, unsigned first, unsigned last) {
    if (const char* range = getenv(variable)) {
        unsigned a = 0, b = 0;
        if (sscanf(range, "%u-%u", &a, &b) == 2 && a <= b)
            first = a, last = b;
        else
            fprintf(stderr, "%s=%s: want first-last\n", variable, range);
    }
    std::vector<unsigned> seeds;
    for (unsigned seed = first; seed <= last; ++seed) seeds.push_back(seed);
    return seeds;
}

// The edits of a run that made steps, newest first and numbered (undo k undoes the k-th of them).
inline std::string NewestFirst(const std::vector<std::string>& steps) {
    std::string out;
    for (size_t k = steps.size(); k > 0; --k)
        out += std::to_string(steps.size() - k + 1) + " " + steps[k - 1] + "; ";
    return out;
}

// Snapshots after each edit of a run, and the walk back and forth through the history.
class History {
  public:
    History(CTalDoc* doc, TLTalOp* op) : m_doc(doc), m_op(op) {}

    // The state before the first edit; the history is cleared.
    void Baseline() {
        m_doc->m_pUndoManager->Reset();
        m_shots.clear();
        m_shots.push_back(Take(m_doc));
        m_entries.assign(1, 0);
        m_top = nullptr;
        m_pos = 0;
    }
    // The state after an edit. An edit that extended the top entry (a typing or removal run going
    // on) is one step with the edit before it: its state replaces that one's. An edit may also add
    // more than one entry (a Backspace run going back over a paragraph end starts a new entry in
    // the paragraph before); its step is undone and redone entry by entry, and checked at its ends.
    // An edit after steps were undone (StepBack) drops them, as it drops their redo entries.
    void Edited() {
        m_shots.resize(size_t(m_pos) + 1);
        m_entries.resize(size_t(m_pos) + 1);
        const TLUndoEntry* top = m_doc->m_pUndoManager->GetUndoTop();
        if (top == m_top && m_shots.size() > 1) {
            m_shots.pop_back();
        } else {
            int added = 0;
            for (const TLUndoEntry* e = top; e && e != m_top; e = e->next) ++added;
            m_entries.push_back(added);
        }
        m_top = top;
        m_shots.push_back(Take(m_doc));
        m_pos = int(m_shots.size()) - 1;
    }
    // The steps recorded since the baseline and standing (not undone by StepBack).
    int GetEditCount() const { return m_pos; }

    // Undoes (back) or redoes (forward) up to count whole steps in the middle of a run, checking the
    // state after each when asked; the steps undone stay for StepForward until the next edit. "" on
    // success, else what went wrong; *moved gets the steps made.
    std::string StepBack(int count, int* moved, bool compare = true) {
        return Step(count, false, compare, moved);
    }
    std::string StepForward(int count, int* moved, bool compare = true) {
        return Step(count, true, compare, moved);
    }

    // Undoes as far as the history goes (at most the edits made, and only whole steps), checking
    // each state; then redoes everything undone, checking again. "" on success, else what went
    // wrong.
    std::string UndoAllRedoAll() {
        TLUndoManager* manager = m_doc->m_pUndoManager.get();
        const int edits = GetEditCount();
        int undone = 0;
        DWORD lastId = m_shots[size_t(m_pos)].lastFrameId;
        int names = m_shots[size_t(m_pos)].tableNames;
        while (undone < edits) {
            const int entries = m_entries[size_t(edits - undone)];
            if (entries < 1 || manager->GetUndoCount() < entries) break;
            for (int i = 0; i < entries; ++i)
                if (!manager->Undo(m_op)) return "undo " + std::to_string(undone + 1) + " failed";
            ++undone;
            const Snapshot now = Take(m_doc);
            const std::string diff = Compare(m_shots[size_t(edits - undone)], now);
            if (!diff.empty()) return "after undo " + std::to_string(undone) + ": " + diff;
            if (now.lastFrameId < lastId) return "the frame-id counter went back";
            if (now.tableNames < names) return "the table-name counter went back";
            lastId = now.lastFrameId;
            names = now.tableNames;
        }
        m_undone = undone;
        m_undoneEntries = 0;
        for (int k = 0; k < undone; ++k) m_undoneEntries += m_entries[size_t(edits - k)];
        for (int k = undone - 1; k >= 0; --k) {
            for (int i = 0; i < m_entries[size_t(edits - k)]; ++i)
                if (!manager->Redo(m_op)) return "redo " + std::to_string(undone - k) + " failed";
            const Snapshot now = Take(m_doc);
            const std::string diff = Compare(m_shots[size_t(edits - k)], now);
            if (!diff.empty()) return "after redo " + std::to_string(undone - k) + ": " + diff;
            if (now.lastFrameId < lastId) return "the frame-id counter went back";
            if (now.tableNames < names) return "the table-name counter went back";
            lastId = now.lastFrameId;
            names = now.tableNames;
        }
        m_top = manager->GetUndoTop();
        return "";
    }

  private:
    std::string Step(int count, bool forward, bool compare, int* moved) {
        TLUndoManager* manager = m_doc->m_pUndoManager.get();
        *moved = 0;
        while (*moved < count) {
            const int step = forward ? m_pos + 1 : m_pos;
            if (step < 1 || step >= int(m_shots.size())) break;
            const int entries = m_entries[size_t(step)];
            if (entries < 1 || (forward ? manager->GetRedoCount() : manager->GetUndoCount()) < entries) break;
            for (int i = 0; i < entries; ++i)
                if (!(forward ? manager->Redo(m_op) : manager->Undo(m_op)))
                    return std::string(forward ? "redo" : "undo") + " of step " + std::to_string(step) +
                           " failed";
            m_pos = forward ? step : step - 1;
            ++*moved;
            if (!compare) continue;
            const std::string diff = Compare(m_shots[size_t(m_pos)], Take(m_doc));
            if (!diff.empty())
                return std::string(forward ? "after a redo" : "after an undo") + " to step " +
                       std::to_string(m_pos) + ": " + diff;
        }
        m_top = manager->GetUndoTop();
        return "";
    }

  public:
    // How many steps the last walk undid, and how many undo entries they had.
    int GetUndone() const { return m_undone; }
    int GetUndoneEntries() const { return m_undoneEntries; }

  private:
    CTalDoc* m_doc;
    TLTalOp* m_op;
    std::vector<Snapshot> m_shots;
    std::vector<int> m_entries;  // the undo entries each step added, from the baseline on
    const TLUndoEntry* m_top = nullptr;
    int m_pos = 0;  // the step the document stands at: m_shots[m_pos] is its state
    int m_undone = 0;
    int m_undoneEntries = 0;
};

// count edits of a run: edit(&what) makes one and says whether it did. An edit that left a new entry
// is a step (its snapshot taken, its name kept); one that emptied a history of fewer than 64 entries
// ends the run with a message. log gets every edit made.
template <class Edit>
std::string RunEdits(CTalDoc* doc, History* history, std::vector<std::string>* steps, std::string* log,
                     int count, Edit edit) {
    std::string made;
    for (int i = 0; i < count; ++i) {
        std::string what;
        TLUndoManager* manager = doc->m_pUndoManager.get();
        const TLUndoEntry* before = manager->GetUndoTop();
        const int n = manager->GetUndoCount();
        if (!edit(&what)) continue;
        made += what + "; ";
        if (manager->GetUndoTop() == before) continue;
        if (manager->GetUndoCount() < n && n < 64) return "history cleared by " + what;
        history->Edited();
        steps->push_back(what);
    }
    *log = made;
    return "";
}

// After a change that resets the history (page setup, paper forms): a string typed and a character
// deleted near the start of the text undo and redo exactly. "" on success, else what went wrong.
inline std::string EditsAfterResetUndoExactly(CTalDoc* doc, TLTalOp* op) {
    History history(doc, op);
    history.Baseline();
    TLCaret* caret = doc->m_pCaret.get();
    caret->SetAnchor(nullptr, 0);
    caret->SetPosition(doc->GetFirstTextLine(), 5, CARET_SHOWN, FALSE, FALSE);
    op->DoInsertString("more words\nand a paragraph ", 27, TRUE);
    history.Edited();
    caret->SetPosition(doc->GetFirstTextLine(), 2, CARET_SHOWN, FALSE, FALSE);
    if (!caret->DeleteChar(TRUE, TRUE)) return "the character was not deleted";
    history.Edited();
    const std::string diff = history.UndoAllRedoAll();
    if (!diff.empty()) return diff;
    return history.GetUndone() == 2 ? "" : "undone " + std::to_string(history.GetUndone()) + " of 2";
}

}  // namespace undoprop
