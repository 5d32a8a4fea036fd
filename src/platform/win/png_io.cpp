/*
 * Writes a surface to a PNG file as 8-bit RGB and reads a PNG back into a surface. Pixels are
 * 32-bit words with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. libpng reports
 * errors by jumping back to the setjmp in each function, which frees the libpng structures and
 * returns false.
 */
#include "platform/win/png_io.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Lets unique_ptr close the file on whichever return is taken.
struct FileCloser {
    void operator()(FILE* f) const {
        if (f) std::fclose(f);
    }
};

// Images larger than this are refused when read.
const png_uint_32 kPngIoMaxSide = 1 << 14;

}  // namespace

bool WriteSurfacePng(const GdiSurface& s, const std::string& path) {
    if (s.m_cx <= 0 || s.m_cy <= 0) return false;
    std::unique_ptr<FILE, FileCloser> f(std::fopen(path.c_str(), "wb"));
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // Built before setjmp, so that an error jump does not skip its construction or destruction.
    std::vector<png_byte> row(static_cast<size_t>(s.m_cx) * 3);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, f.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(s.m_cx), static_cast<png_uint_32>(s.m_cy), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < s.m_cy; ++y) {
        const uint32_t* src = s.Row(y);
        for (int x = 0; x < s.m_cx; ++x) {
            row[static_cast<size_t>(x) * 3] = static_cast<png_byte>(src[x] >> 16);
            row[static_cast<size_t>(x) * 3 + 1] = static_cast<png_byte>(src[x] >> 8);
            row[static_cast<size_t>(x) * 3 + 2] = static_cast<png_byte>(src[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered data may still fail to reach the file, on a full disk for example, so the flush
    // decides the result.
    return std::fflush(f.get()) == 0;
}

// The surface is resized before the pixels are decoded, so after a false return it may no longer
// be what it was.
bool ReadSurfacePng(const std::string& path, GdiSurface& out) {
    std::unique_ptr<FILE, FileCloser> f(std::fopen(path.c_str(), "rb"));
    if (!f) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    std::vector<png_byte> row;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
    }
    // Set before the header is read, so that an oversized image fails there, before memory is
    // taken for it.
    png_set_user_limits(png, kPngIoMaxSide, kPngIoMaxSide);
    png_init_io(png, f.get());
    png_read_info(png, info);
    png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    // These steps bring palette, grey, 16-bit and alpha images to three bytes a pixel.
    // png_read_update_info must come after them, so that the row size checked below is the
    // converted one.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_strip_alpha(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 3 ||
        !out.Allocate(static_cast<int>(w), static_cast<int>(h))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    std::vector<png_byte> image(static_cast<size_t>(w) * 3 * h);
    std::vector<png_bytep> rows(h);
    // An interlaced image is decoded in several passes over all rows, so libpng gets pointers to
    // the whole image.
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = image.data() + static_cast<size_t>(y) * w * 3;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    for (png_uint_32 y = 0; y < h; ++y)
        for (png_uint_32 x = 0; x < w; ++x) {
            const png_byte* p = rows[y] + x * 3;
            out.Row(static_cast<int>(y))[x] =
                (static_cast<uint32_t>(p[0]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[2];
        }
    return true;
}
