// The separator line that note and header/footer settings own is a drawing object. The model holds
// it through this pointer, and makes, stores and copies it through the object services
// (model/base/object_services.h), so that the settings need no drawing header.
#pragma once

#include <memory>

class TLDrawLine;

struct TLDrawLineDeleter {
    void operator()(TLDrawLine* line) const;
};
using TLSeparatorLine = std::unique_ptr<TLDrawLine, TLDrawLineDeleter>;
