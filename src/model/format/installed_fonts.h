// The fonts installed on the device: two sorted tables, Hangul faces and Latin faces, built once from
// the system's font families. Everything that needs a face by name looks it up here.
#pragma once

#include "model/format/font_entry.h"
#include "platform/win/gdi.h"

// Lists a lookup may name.
enum TLFontList {
    FONTLIST_HANGUL = 0,
    FONTLIST_LATIN = 1,
    FONTLIST_EXTENSION = 2,  // never filled: lookups in it find nothing
};

// Face-code classes of the character renderer.
enum TLFaceCode {
    FACECODE_SERIF_EXT = 30000,  // + 6 * family + extension font, for 30 codes
    FACECODE_JAPANESE = 30100,
    FACECODE_OLD_HANGUL_OWN = 30200,
    FACECODE_BRUSH_SCRIPT = 30300,
    FACECODE_OLD_HANGUL_SERIF = 30400,
    FACECODE_OLD_HANGUL_SANS = 30401,
    FACECODE_SYMBOL = 30500,
};

typedef int (*TLEnumFamiliesProc)(HDC hdc, LPCWSTR family, FONTENUMPROCW proc, LPARAM lParam);

// Builds the tables at start-up unless a lookup already did.
void InitInstalledFonts();
// Builds the tables from the families enumerate reports (the system's names, normally). Entries of earlier
// scans stay valid; lookups see only the new tables. 0 when both tables are empty, else 1.
int ScanInstalledFonts(HDC hdc = nullptr, TLEnumFamiliesProc enumerate = EnumFontFamilyNamesW);
// Appends one reported family to its table, classified; lParam is unused. Always 1 (go on).
int EnumFontFamProc(const LOGFONTW* plf, const TEXTMETRICW* ptm, DWORD fontType, LPARAM lParam);
// Sort order of the tables: non-empty names first, then horizontal before "@" faces, then the names
// with ASCII letters folded.
int CompareFaceEntries(const void* a, const void* b);

// The installed table of a list code (0, 3, 4 Hangul; 1 Latin; 2 the empty third), or nullptr.
const TLFontEntry* GetInstalledFaces(int nList, int* pnCount, int* pnVertical = nullptr);

// In the Hangul table, then the Latin table; nullptr for an empty or unknown name.
const TLFontEntry* FindFace(LPCWSTR name);
const TLFontEntry* FindFaceInList(LPCWSTR name, int nList);
// "바탕", else "바탕체", else the system font's face; never nullptr.
const TLFontEntry* GetDefaultFace();
const TLFontEntry* FindFaceOrDefault(LPCWSTR name);
// The first installed of "바탕", "바탕체", "명조" (of "돋움", "돋움체", "고딕"), or nullptr.
const TLFontEntry* FindDefaultSerifFace();
const TLFontEntry* FindDefaultSansFace();
const TLFontEntry* FindBrushScriptFace();
const TLFontEntry* FindOldHangulFace(BOOL bSerif);
const TLFontEntry* FindSymbolFace();

// FACECODE_SERIF_EXT + 6 * i for extension family i, else FACECODE_SERIF_EXT.
int GetSerifFaceCode(LPCWSTR name);
// The installed face of a face code; the default face when it is not installed, except for the
// old-Hangul serif and symbol codes, which give nullptr.
const TLFontEntry* FindFaceForCodeClass(int nCode);
