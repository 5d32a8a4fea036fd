// Services: what a lower folder needs of a higher one. The lower folder declares a struct of
// services, each a TLService named after the function that does the work; InstallServices
// (shell/services.h) fills every struct once at start-up, and the test, benchmark and fuzz mains call
// it the same way. Code at or above the providing folder calls the function itself; code below it
// calls the service.
#pragma once

#include <type_traits>
#include <utility>

// A service called before it was installed: a debug build stops with its name, a release build
// goes on.
void ReportMissingService(const char* name);

template <class Signature>
class TLService;

template <class R, class... Params>
class TLService<R(Params...)> {
  public:
    using Function = R (*)(Params...);

    explicit constexpr TLService(const char* name) : m_pszName(name) {}
    TLService& operator=(Function fn) {
        m_pfn = fn;
        return *this;
    }
    Function Get() const { return m_pfn; }

    // The installed function's result; without one, the least: nothing, and a zero result.
    R operator()(Params... args) const {
        if (!m_pfn) {
            ReportMissingService(m_pszName);
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        return m_pfn(std::forward<Params>(args)...);
    }

  private:
    const char* m_pszName;
    Function m_pfn = nullptr;
};
