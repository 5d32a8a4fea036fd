// Process-wide state that a test changes for a while through a setter or the environment: the old
// value comes back when the scope ends, also when an assertion fails on the way, so that one failure
// does not leak into later tests. Variables are overridden with ScopedOverride
// (platform/win/scoped_override.h), as the program does.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

// For state changed through a setter: set(saved) runs when the scope ends.
template <class T, class Set>
class ScopedSetter {
  public:
    ScopedSetter(T saved, Set set) : m_saved(std::move(saved)), m_set(std::move(set)) {}
    ~ScopedSetter() { m_set(m_saved); }
    ScopedSetter(const ScopedSetter&) = delete;
    ScopedSetter& operator=(const ScopedSetter&) = delete;

  private:
    T m_saved;
    Set m_set;
};

// An environment variable set (or, with nullptr, unset) for the scope.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        Set(value);
    }
    ~ScopedEnv() { Set(m_old ? m_old->c_str() : nullptr); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

    void Set(const char* value) {
        if (value)
            setenv(m_name.c_str(), value, 1);
        else
            unsetenv(m_name.c_str());
    }

  private:
    std::string m_name;
    std::optional<std::string> m_old;
};
