// A storage behind a wrapper that fails the n-th stream it is asked to create, or the n-th commit,
// as a full disk would.
#pragma once

#include "platform/ole/storage.h"

// Forwards storage calls to m_inner, but CreateStream and Commit first advance their own counter
// and return STG_E_MEDIUMFULL on the call whose number was chosen.
class FailingStorage : public IStorage {
  public:
    // Takes no reference, so inner must stay alive while calls go through the wrapper.
    explicit FailingStorage(IStorage* inner) : m_inner(inner) {}

    int m_nCreated = 0;
    int m_nFailAt = 0;  // 0: none fails
    int m_nCommits = 0;
    int m_nFailCommitAt = 0;  // 0: none fails

    // References are counted on the inner storage alone; Release never deletes the wrapper itself.
    ULONG AddRef() override { return m_inner->AddRef(); }
    ULONG Release() override { return m_inner->Release(); }
    HRESULT CreateStream(LPCOLESTR name, DWORD mode, DWORD r1, DWORD r2, IStream** stream) override {
        // Counting comes before the compare, so numbers start at 1. With m_nFailAt = 2 the second
        // call fails, leaving *stream unset, and the third is forwarded again.
        if (++m_nCreated == m_nFailAt) return STG_E_MEDIUMFULL;
        return m_inner->CreateStream(name, mode, r1, r2, stream);
    }
    HRESULT OpenStream(LPCOLESTR name, void* r1, DWORD mode, DWORD r2, IStream** stream) override {
        return m_inner->OpenStream(name, r1, mode, r2, stream);
    }
    // The new storage comes back unwrapped: streams and commits made on it are not counted.
    HRESULT CreateStorage(LPCOLESTR name, DWORD mode, DWORD r1, DWORD r2, IStorage** storage) override {
        return m_inner->CreateStorage(name, mode, r1, r2, storage);
    }
    HRESULT OpenStorage(LPCOLESTR name, IStorage* priority, DWORD mode, SNB exclude, DWORD r,
                        IStorage** storage) override {
        return m_inner->OpenStorage(name, priority, mode, exclude, r, storage);
    }
    HRESULT CopyTo(DWORD n, const IID* iids, SNB exclude, IStorage* dest) override {
        return m_inner->CopyTo(n, iids, exclude, dest);
    }
    HRESULT Commit(DWORD flags) override {
        // The failed commit never reaches the inner storage; a retry has the next number and is
        // forwarded.
        if (++m_nCommits == m_nFailCommitAt) return STG_E_MEDIUMFULL;
        return m_inner->Commit(flags);
    }
    HRESULT EnumElements(DWORD r1, void* r2, DWORD r3, IEnumSTATSTG** items) override {
        return m_inner->EnumElements(r1, r2, r3, items);
    }
    HRESULT DestroyElement(LPCOLESTR name) override { return m_inner->DestroyElement(name); }
    HRESULT Stat(STATSTG* stat, DWORD flag) override { return m_inner->Stat(stat, flag); }

  private:
    IStorage* m_inner;
};
