// A store for CArray: a vector whose first few elements live in the store itself, for arrays that
// are mostly short (a rectangle's outline, a line's few characters) and many: they then need no
// block of their own.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <new>
#include <type_traits>
#include <utility>

// Acts as a vector, capacity included: room reserved beyond the elements held in place is taken
// only when the elements outgrow them.
template <class T, size_t N>
class TLInPlaceStore {
    static_assert(std::is_trivially_copyable_v<T>, "the elements are moved as bytes");

  public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    TLInPlaceStore() = default;
    template <class It>
    TLInPlaceStore(It first, It last) {
        assign(first, last);
    }
    TLInPlaceStore(const TLInPlaceStore& other) { assign(other.begin(), other.end()); }
    TLInPlaceStore& operator=(const TLInPlaceStore& other) {
        if (this != &other) assign(other.begin(), other.end());
        return *this;
    }
    TLInPlaceStore(TLInPlaceStore&& other) noexcept { swap(other); }
    TLInPlaceStore& operator=(TLInPlaceStore&& other) noexcept {
        swap(other);
        return *this;
    }
    ~TLInPlaceStore() {
        if (m_pHeap) ::operator delete(m_pHeap);
    }

    size_t size() const { return m_nSize; }
    bool empty() const { return m_nSize == 0; }
    size_t capacity() const { return m_nCapacity; }
    void reserve(size_t n) {
        if (n <= m_nCapacity) return;
        m_nCapacity = n;
        if (m_pHeap) MoveTo(n);
    }
    void resize(size_t n) {
        const size_t room = Room();
        if (n > m_nCapacity) m_nCapacity = n > 2 * m_nSize ? n : 2 * m_nSize;
        if (n > room) MoveTo(m_nCapacity);
        if (n > m_nSize) std::memset(static_cast<void*>(data() + m_nSize), 0, (n - m_nSize) * sizeof(T));
        m_nSize = n;
    }
    void clear() { m_nSize = 0; }
    // The range may not lie in this store.
    template <class It>
    void assign(It first, It last) {
        const size_t n = size_t(std::distance(first, last));
        m_nSize = 0;
        reserve(n);
        if (n > Room()) MoveTo(m_nCapacity);
        std::copy(first, last, data());
        m_nSize = n;
    }
    void shrink_to_fit() {
        if (m_pHeap && m_nSize < m_nCapacity) MoveTo(m_nSize);
        m_nCapacity = m_nSize;
    }
    void swap(TLInPlaceStore& other) noexcept {
        if (this == &other) return;
        if (!m_pHeap || !other.m_pHeap) {
            unsigned char held[sizeof(m_inPlace)];
            std::memcpy(held, m_inPlace, sizeof(held));
            std::memcpy(m_inPlace, other.m_inPlace, sizeof(held));
            std::memcpy(other.m_inPlace, held, sizeof(held));
        }
        std::swap(m_pHeap, other.m_pHeap);
        std::swap(m_nSize, other.m_nSize);
        std::swap(m_nCapacity, other.m_nCapacity);
    }

    T& operator[](size_t i) { return data()[i]; }
    const T& operator[](size_t i) const { return data()[i]; }
    T* data() { return m_pHeap ? m_pHeap : InPlace(); }
    const T* data() const { return m_pHeap ? m_pHeap : reinterpret_cast<const T*>(m_inPlace); }
    iterator begin() { return data(); }
    iterator end() { return data() + m_nSize; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + m_nSize; }
    iterator erase(const_iterator first, const_iterator last) {
        T* at = begin() + (first - begin());
        const size_t n = size_t(last - first);
        std::memmove(static_cast<void*>(at), at + n, size_t(end() - (at + n)) * sizeof(T));
        m_nSize -= n;
        return at;
    }

    // The range may not lie in this store.
    iterator insert(const_iterator at, const_iterator first, const_iterator last) {
        const size_t index = size_t(at - begin());
        const size_t n = size_t(last - first);
        const size_t room = Room();
        if (m_nSize + n > m_nCapacity) m_nCapacity = m_nSize + (n > m_nSize ? n : m_nSize);
        if (m_nSize + n > room) MoveTo(m_nCapacity);
        T* pos = data() + index;
        std::memmove(static_cast<void*>(pos + n), pos, (m_nSize - index) * sizeof(T));
        if (n) std::memcpy(static_cast<void*>(pos), first, n * sizeof(T));
        m_nSize += n;
        return pos;
    }

  private:
    // The elements the storage in use holds.
    size_t Room() const { return m_pHeap ? m_nCapacity : N; }
    // The elements move to a block of room for n, or in place when n fits there.
    void MoveTo(size_t n) {
        T* const old = m_pHeap;
        if (n > N) {
            m_pHeap = static_cast<T*>(::operator new(n * sizeof(T)));
            if (m_nSize) std::memcpy(static_cast<void*>(m_pHeap), old ? old : InPlace(), m_nSize * sizeof(T));
        } else {
            m_pHeap = nullptr;
            if (old && m_nSize) std::memcpy(static_cast<void*>(InPlace()), old, m_nSize * sizeof(T));
        }
        if (old) ::operator delete(old);
    }
    T* InPlace() { return reinterpret_cast<T*>(m_inPlace); }

    T* m_pHeap = nullptr;  // owned; the elements are in place while it is null
    size_t m_nSize = 0;
    size_t m_nCapacity = 0;
    alignas(T) unsigned char m_inPlace[N * sizeof(T)] = {};  // zeroed: a swap copies it whole
};
