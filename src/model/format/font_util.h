// Faces for documents converted from the older format, whose face names may not be installed.
#pragma once

#include "model/format/installed_fonts.h"

class TLFontUtil {
  public:
    // serif takes the first installed face of 바탕, 바탕체, 명조, 굴림, 굴림체, Times New Roman, Courier,
    // System; sans the first of 돋움, 돋움체, 고딕, 굴림, 굴림체, Times New Roman, Courier, System. A
    // LOGFONT whose list finds nothing is left as it was. Returns 1.
    static int FindFallbackFonts(LOGFONTW* serif, LOGFONTW* sans, HDC hdc = nullptr,
                                 TLEnumFamiliesProc enumerate = EnumFontsW);
};
