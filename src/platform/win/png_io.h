// Surfaces to and from PNG files.
#pragma once

#include <string>

#include "platform/win/gdi_surface.h"

bool WriteSurfacePng(const GdiSurface& surface, const std::string& path);
// Reads an 8-bit RGB or RGBA (or anything libpng can expand to it) PNG into a new surface.
bool ReadSurfacePng(const std::string& path, GdiSurface& out);
