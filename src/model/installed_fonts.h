// Installed faces by name: the lookups the font table and the styles need.
//
// Minimal for now: the start-up scan of the system's font families, the face classes and the
// fallback search come with the drawing layer. Until then the tables hold the faces given to
// SetInstalledFaces, or, when nothing was given, the two Korean faces the platform always maps
// ("바탕" and "돋움").
#pragma once

#include <vector>

#include "model/font_entry.h"
#include "platform/win/types.h"

// Replaces the installed Hangul and Latin tables. Entry pointers handed out before become invalid,
// so this is for start-up and tests only.
void SetInstalledFaces(const std::vector<TLFontEntry>& hangul, const std::vector<TLFontEntry>& latin);

// Case-insensitive, in the Hangul table first; nullptr when not installed or for an empty name.
const TLFontEntry* FindFace(LPCWSTR name);
// "바탕", else "바탕체", else a built-in "바탕" entry; never nullptr.
const TLFontEntry* GetDefaultFace();
const TLFontEntry* FindFaceOrDefault(LPCWSTR name);
// The first installed of "바탕", "바탕체", "명조" (of "돋움", "돋움체", "고딕"), or nullptr.
const TLFontEntry* FindDefaultSerifFace();
const TLFontEntry* FindDefaultSansFace();
