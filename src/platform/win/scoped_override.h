// Process-wide state changed for a while: the old value comes back when the scope ends, also on an
// early return or an exception, so that a flag set for one operation never outlives it.
#pragma once

#include <utility>

// Sets target to value, or only keeps it to be restored when no value is given.
template <class T>
class ScopedOverride {
  public:
    explicit ScopedOverride(T& target) : m_target(target), m_saved(target) {}
    template <class U>
    ScopedOverride(T& target, U&& value) : m_target(target), m_saved(target) {
        m_target = std::forward<U>(value);
    }
    ~ScopedOverride() { m_target = std::move(m_saved); }
    ScopedOverride(const ScopedOverride&) = delete;
    ScopedOverride& operator=(const ScopedOverride&) = delete;

  private:
    T& m_target;
    T m_saved;
};

template <class T, class U>
ScopedOverride(T&, U&&) -> ScopedOverride<T>;
