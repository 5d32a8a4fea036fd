/*
 * Keeps an array of heap-allocated vectors, stores it as a count plus 8 bytes per vector, and
 * marks its content with a stamp. Each change takes a fresh number from a shared counter, while
 * CopyFrom takes over the source's number, so equal stamps let a later copy be skipped.
 */
#include "model/records/vector_array.h"

#include <atomic>
#include <vector>

#include "model/records/record_block.h"
#include "platform/afx/archive.h"
#include "platform/afx/exceptions.h"
#include "platform/afx/msgbox.h"
#include "res/string_ids.h"

IMPLEMENT_SERIAL(TLVectorArray, CPtrArray, VERSIONABLE_SCHEMA | 0)

namespace {
// An inch is 1440 twips or 25.4 mm, so 1 mm is 56.7 twips, rounded to 57.
const LONG kOneMm = 57;

// The last stamp given to any vector array.
std::atomic<uint64_t> g_lastVectorArrayStamp{0};
}  // namespace

TLVectorArray::TLVectorArray() {
    SetSize(0, 10);
    AddVector(kOneMm, kOneMm);
}

TLVectorArray::~TLVectorArray() {
    RemoveAll();
}

void TLVectorArray::TakeNewStamp() {
    // The atomic increment gives arrays changed on different threads different stamps.
    m_nStamp = ++g_lastVectorArrayStamp;
}

const TLVector* TLVectorArray::GetAt(int n) const {
    if (n < 1 || n > GetSize()) return nullptr;
    return static_cast<const TLVector*>(CPtrArray::GetAt(n - 1));
}

void TLVectorArray::SetVector(int n, LONG x, LONG y) {
    if (n < 1 || n > GetSize()) return;
    TLVector* v = static_cast<TLVector*>(CPtrArray::GetAt(n - 1));
    // Unchanged values keep the stamp, so copies of this array still compare as equal.
    if (v->x == x && v->y == y) return;
    *v = {x, y};
    TakeNewStamp();
}

void TLVectorArray::AddVector(LONG x, LONG y) {
    Add(new TLVector{x, y});
    TakeNewStamp();
}

void TLVectorArray::RemoveAll() {
    // The base array holds bare pointers and frees only its own storage, so the vectors are
    // deleted first.
    for (INT_PTR i = 0; i < GetSize(); ++i) delete static_cast<TLVector*>(CPtrArray::GetAt(i));
    CPtrArray::RemoveAll();
    TakeNewStamp();
}

void TLVectorArray::RemoveRange(int first, int count) {
    if (first < 1 || first > GetSize() || count <= 0) return;
    // Cuts the range at the end of the array: with 5 vectors, first 4 and count 10 leave a count
    // of 2.
    if (first - 1 + count > GetSize()) count = int(GetSize()) - first + 1;
    for (int i = first - 1; i < first - 1 + count; ++i) delete static_cast<TLVector*>(CPtrArray::GetAt(i));
    RemoveAt(first - 1, count);
    TakeNewStamp();
}

void TLVectorArray::CopyFrom(const TLVectorArray& src) {
    if (&src == this || src.m_nStamp == m_nStamp) return;
    // With equal counts the existing vectors are overwritten in place, without new allocations.
    if (src.GetSize() == GetSize()) {
        for (int n = 1; n <= GetSize(); ++n) {
            TLVector* to = static_cast<TLVector*>(CPtrArray::GetAt(n - 1));
            const TLVector* from = src.GetAt(n);
            if (to && from) *to = *from;
        }
    } else {
        RemoveAll();
        for (int n = 1; n <= src.GetSize(); ++n) {
            const TLVector* from = src.GetAt(n);
            AddVector(from ? from->x : 0, from ? from->y : 0);
        }
    }
    // Must come last, because RemoveAll and AddVector above have given this array stamps of its
    // own.
    m_nStamp = src.m_nStamp;
}

void TLVectorArray::Serialize(CArchive& ar) {
    TLRecordBlock block(TAG_VECTORARRAY);
    if (ar.IsStoring()) {
        const DWORD count = DWORD(GetSize());
        block.AllocBody(4);
        block.SetDword(0, count);
        if (count) {
            // Each vector takes 8 bytes, x then y, low byte first; y of the second vector starts
            // at byte 12.
            std::vector<BYTE> extra(size_t(count) * 8);
            for (DWORD i = 0; i < count; ++i) {
                const TLVector* v = GetAt(int(i) + 1);
                const DWORD xy[2] = {DWORD(v ? v->x : 0), DWORD(v ? v->y : 0)};
                for (int k = 0; k < 2; ++k)
                    for (int b = 0; b < 4; ++b)
                        extra[i * 8 + DWORD(k) * 4 + DWORD(b)] = BYTE(xy[k] >> (8 * b));
            }
            block.SetExtra(extra.data(), DWORD(extra.size()));
        }
        block.Write(ar);
        return;
    }
    block.Read(ar, 4, IDS_ERR_READ_VECTORARRAY);
    const DWORD count = block.GetDword(0);
    // The count must fit the variable part that was stored with it.
    if (count > block.ExtraSize() / 8) {
        FailRecordRead(IDS_ERR_READ_VECTORARRAY);
    }
    // Reached only once the count has been checked, so a failed read leaves the old vectors in
    // place. It also drops the vector the constructor added.
    RemoveAll();
    SetSize(0, 10);
    const BYTE* e = block.Extra();
    auto at = [e](DWORD off) {
        return LONG(DWORD(e[off]) | DWORD(e[off + 1]) << 8 | DWORD(e[off + 2]) << 16 |
                    DWORD(e[off + 3]) << 24);
    };
    for (DWORD i = 0; i < count; ++i) AddVector(at(8 * i), at(8 * i + 4));
}
