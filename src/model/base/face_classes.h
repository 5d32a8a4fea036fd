// The fixed face-name tables the installed-font scan classifies faces by, and the names of the faces
// the character renderer asks for by class.
#pragma once

#include "platform/win/types.h"

// m_byCategory of a Hangul face.
enum TLFaceClass {
    FC_SAMMUL = 0x01,        // 샘물체 and 한양샘물
    FC_SUBST_SERIF = 0x02,   // substituted characters come from the serif face
    FC_SUBST_SANS = 0x04,    // substituted characters come from the sans face
    FC_OTHER_SERIF = 0x08,   // a serif face other than the standard ones
    FC_OTHER_SANS = 0x10,    // a sans face other than the standard ones
    FC_BRUSH_SCRIPT = 0x20,  // substituted characters come from the brush-script face
    FC_SERIF = 0x40,
    FC_SANS = 0x80,
};

// The class byte of a Hangul face name (a leading "@" is skipped); 0 for a name in no table.
BYTE ClassifyHangulFace(LPCWSTR name);
// Whether the name (a leading "@" skipped) is one of the symbol faces.
BOOL IsSymbolFaceName(LPCWSTR name);
// A Hangul face: "Gulim_ksc_ce", or a name with a code unit whose low byte is a lead byte of code
// page 949.
BOOL IsHangulFaceName(LPCWSTR name);

// ASCII letters folded, as the C runtime compares outside any locale.
int CompareFaceNames(LPCWSTR a, LPCWSTR b);

// Faces the character renderer asks for by class.
extern const LPCWSTR g_szBrushScriptFaces[2];
extern const LPCWSTR g_szJapaneseFace;
extern const LPCWSTR g_szOldHangulOwnFace;
extern const LPCWSTR g_szOldHangulSerifFace;  // "SinMyungJo Old Hangul"
extern const LPCWSTR g_szOldHangulSansFace;   // "JungGothic Old Hangul"
extern const LPCWSTR g_szSymbolFace;          // "SinMyungJo Symbol"
// Serif families that come with six extension fonts each.
extern const LPCWSTR g_szExtensionFamilies[5];
