// The storage of a line's nodes: a vector whose front can be let go of in constant time, so that
// the long rest of a line can pass to the next line without moving, and whose first few nodes are
// held in place, so that a short line (an empty paragraph, a cell's text) needs no block for them.
#pragma once

#include <cstddef>
#include <utility>

#include "model/document/char_node.h"
#include "platform/afx/in_place_store.h"

// The nodes let go of stay in the vector's front until they outnumber the rest; the rest then
// moves down once, which makes letting go linear overall. Everything else acts as on a vector.
class TLCharNodeStore {
  public:
    using value_type = TLCharNode;
    using iterator = TLCharNode*;
    using const_iterator = const TLCharNode*;

    TLCharNodeStore() = default;
    template <class It>
    TLCharNodeStore(It first, It last) : m_nodes(first, last) {}
    TLCharNodeStore(const TLCharNodeStore& other) : m_nodes(other.begin(), other.end()) {}
    TLCharNodeStore& operator=(const TLCharNodeStore& other) {
        if (this != &other) {
            m_nodes.assign(other.begin(), other.end());
            m_nFront = 0;
        }
        return *this;
    }
    TLCharNodeStore(TLCharNodeStore&& other) noexcept { swap(other); }
    TLCharNodeStore& operator=(TLCharNodeStore&& other) noexcept {
        swap(other);
        return *this;
    }

    size_t size() const { return m_nodes.size() - m_nFront; }
    bool empty() const { return size() == 0; }
    size_t capacity() const { return m_nodes.capacity() - m_nFront; }
    void reserve(size_t n) {
        if (n <= capacity()) return;
        Compact();
        m_nodes.reserve(n);
    }
    void resize(size_t n) { m_nodes.resize(m_nFront + n); }
    void shrink_to_fit() {
        Compact();
        m_nodes.shrink_to_fit();
    }
    void swap(TLCharNodeStore& other) noexcept {
        m_nodes.swap(other.m_nodes);
        std::swap(m_nFront, other.m_nFront);
    }

    TLCharNode& operator[](size_t i) { return m_nodes[m_nFront + i]; }
    const TLCharNode& operator[](size_t i) const { return m_nodes[m_nFront + i]; }
    TLCharNode* data() { return m_nodes.data() + m_nFront; }
    const TLCharNode* data() const { return m_nodes.data() + m_nFront; }
    iterator begin() { return m_nodes.begin() + std::ptrdiff_t(m_nFront); }
    iterator end() { return m_nodes.end(); }
    const_iterator begin() const { return m_nodes.begin() + std::ptrdiff_t(m_nFront); }
    const_iterator end() const { return m_nodes.end(); }
    iterator erase(const_iterator first, const_iterator last) { return m_nodes.erase(first, last); }
    iterator insert(const_iterator at, const_iterator first, const_iterator last) {
        return m_nodes.insert(at, first, last);
    }

    // The first n nodes are gone.
    void DropFront(size_t n) {
        m_nFront += n;
        if (m_nFront >= m_nodes.size()) {
            m_nodes.clear();
            m_nFront = 0;
        } else if (m_nFront > size()) {
            Compact();
        }
    }

  private:
    void Compact() {
        m_nodes.erase(m_nodes.begin(), m_nodes.begin() + std::ptrdiff_t(m_nFront));
        m_nFront = 0;
    }

    // A node array's first step of growth is held in place.
    TLInPlaceStore<TLCharNode, 10> m_nodes;
    size_t m_nFront = 0;  // nodes let go of at the vector's front
};
