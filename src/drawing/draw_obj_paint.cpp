// Drawing objects on a device through a draw scale. The painting itself belongs to the drawing
// code's painting; these keep the interface the frames draw through.
#include "drawing/draw_obj.h"
#include "layout/draw_scale.h"
#include "shapes/texture.h"

int TLDrawObj::ScaleToRect(HRGN* out, TLDrawScale*, int, int, int, int) {
    if (out) *out = nullptr;
    return 0;
}

void TLDrawObj::DrawAt(CDC*, int, int, int, int, TLDrawScale*, int) {}

int TLTexture::DrawToFrame(int, int, TLDrawScale*, const RECT&) {
    return 0;
}
