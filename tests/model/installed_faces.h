// Gives a test its own set of installed faces and puts the usual ones back afterwards.
#pragma once

#include <vector>

#include "model/font_entry.h"
#include "model/installed_fonts.h"

struct InstalledFacesScope {
    InstalledFacesScope(const std::vector<TLFontEntry>& hangul, const std::vector<TLFontEntry>& latin) {
        SetInstalledFaces(hangul, latin);
    }
    ~InstalledFacesScope() {
        SetInstalledFaces({TLFontEntry::Make(u"돋움", 0x80, FK_HANGUL | FK_TRUETYPE),
                           TLFontEntry::Make(u"바탕", 0x40, FK_HANGUL | FK_TRUETYPE)},
                          {});
    }
};

inline TLFontEntry Face(LPCWSTR name, BYTE kind = FK_HANGUL | FK_TRUETYPE) {
    return TLFontEntry::Make(name, 0, kind);
}
