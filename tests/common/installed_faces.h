// Gives a test a device with its own installed font families, and the real ones back afterwards.
#pragma once

#include <string>
#include <vector>

#include "model/base/face_classes.h"
#include "model/format/font_entry.h"
#include "model/format/installed_fonts.h"

struct FakeFamily {
    std::u16string name;
    DWORD type = TRUETYPE_FONTTYPE;
};

inline std::vector<FakeFamily>& FakeFamilies() {
    static std::vector<FakeFamily> families;
    return families;
}

// EnumFontFamiliesW and EnumFontsW of the fake device: all families, or those of one name.
inline int EnumFakeFamilies(HDC, LPCWSTR family, FONTENUMPROCW proc, LPARAM lParam) {
    for (const FakeFamily& f : FakeFamilies()) {
        if (family && CompareFaceNames(family, f.name.c_str()) != 0) continue;
        LOGFONTW lf{};
        lf.lfHeight = 16;
        lf.lfWidth = 7;
        lf.lfWeight = FW_BOLD;
        lf.lfItalic = 1;
        lf.lfCharSet = HANGUL_CHARSET;
        for (size_t i = 0; i < f.name.size() && i < LF_FACESIZE - 1; ++i) lf.lfFaceName[i] = f.name[i];
        TEXTMETRICW tm{};
        if (!proc(&lf, &tm, f.type, lParam)) return 0;
    }
    return 1;
}

struct InstalledFacesScope {
    explicit InstalledFacesScope(const std::vector<FakeFamily>& families) {
        FakeFamilies() = families;
        ScanInstalledFonts(nullptr, EnumFakeFamilies);
    }
    ~InstalledFacesScope() {
        FakeFamilies().clear();
        ScanInstalledFonts();
    }
};

inline TLFontEntry Face(LPCWSTR name, BYTE kind = FK_HANGUL | FK_TRUETYPE) {
    return TLFontEntry::Make(name, 0, kind);
}
