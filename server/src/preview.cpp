/*
 * Makes a smaller JPEG for LINE's preview. shrink_jpeg decodes the original with libjpeg at 1/2,
 * 1/4 and then 1/8 scale, re-encodes each at quality 80, and returns the first that fits.
 * libjpeg's error_exit would normally end the process; here decoding errors longjmp back into
 * decode_scaled.
 */
#include "preview.h"

#include <cstdio>
#include <jpeglib.h>

#include <csetjmp>
#include <vector>

namespace cloud {

// Only checks the start-of-image marker FF D8 and the FF of the next marker; whether the picture
// really decodes is found later by shrink_jpeg.
bool looks_like_jpeg(const std::string& b) {
  return b.size() > 4 && static_cast<unsigned char>(b[0]) == 0xFF && static_cast<unsigned char>(b[1]) == 0xD8 &&
         static_cast<unsigned char>(b[2]) == 0xFF;
}

namespace {
struct ErrorTrap {
  jpeg_error_mgr mgr;
  jmp_buf jump;
};

// cinfo->err points at trap.mgr, the first member of ErrorTrap, so casting it back reaches the
// jmp_buf beside it.
void on_error(j_common_ptr cinfo) { longjmp(reinterpret_cast<ErrorTrap*>(cinfo->err)->jump, 1); }

// Decodes at 1/denom of the size into RGB rows; false on a damaged picture.
bool decode_scaled(const std::string& jpeg, unsigned denom, std::vector<unsigned char>& rgb, unsigned& w,
                   unsigned& h) {
  jpeg_decompress_struct cinfo{};
  ErrorTrap trap{};
  cinfo.err = jpeg_std_error(&trap.mgr);
  trap.mgr.error_exit = on_error;
  // setjmp returns 0 on the first pass; it returns nonzero only when on_error jumps back, and then
  // the decompressor is destroyed.
  if (setjmp(trap.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size());
  jpeg_read_header(&cinfo, TRUE);
  cinfo.scale_num = 1;
  cinfo.scale_denom = denom;
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  w = cinfo.output_width;
  h = cinfo.output_height;
  // Three bytes per RGB pixel: a 4000x3000 picture at denom 2 decodes to 2000x1500, which is
  // 9,000,000 bytes.
  rgb.assign(static_cast<size_t>(w) * h * 3, 0);
  while (cinfo.output_scanline < h) {
    unsigned char* row = rgb.data() + static_cast<size_t>(cinfo.output_scanline) * w * 3;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

std::string encode(const std::vector<unsigned char>& rgb, unsigned w, unsigned h, int quality) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr err{};
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &out, &size);
  cinfo.image_width = w;
  cinfo.image_height = h;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < h) {
    auto* row = const_cast<unsigned char*>(rgb.data() + static_cast<size_t>(cinfo.next_scanline) * w * 3);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  // The bytes are copied out before the compressor is destroyed, and the buffer jpeg_mem_dest
  // allocated is then freed here.
  std::string bytes(reinterpret_cast<char*>(out), size);
  jpeg_destroy_compress(&cinfo);
  free(out);
  return bytes;
}
}  // namespace

std::optional<std::string> shrink_jpeg(const std::string& jpeg, size_t max_bytes) {
  // Each pass decodes from the original again, so smaller scales lose no more quality than their
  // size requires.
  for (unsigned denom : {2u, 4u, 8u}) {
    std::vector<unsigned char> rgb;
    unsigned w = 0, h = 0;
    // A decode failure at one scale ends the search, because the same bytes would fail at every
    // other scale.
    if (!decode_scaled(jpeg, denom, rgb, w, h)) return std::nullopt;
    std::string small = encode(rgb, w, h, 80);
    if (small.size() <= max_bytes) return small;
  }
  return std::nullopt;
}

}  // namespace cloud
