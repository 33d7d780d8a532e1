/*
 * Builds an RGB picture in memory and compresses it to JPEG bytes with libjpeg, one scanline per
 * call.
 */
#include "test_jpeg.h"

#include <cstdio>
#include <jpeglib.h>

#include <random>
#include <vector>

namespace cloudtest {

std::string make_jpeg(unsigned w, unsigned h, bool noisy, int quality) {
  std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
  // A fixed seed, so noisy pictures are the same on every run.
  std::mt19937 rng(7);
  // Smooth pixels use their column as every colour value: with w=4, pixel 5 is column 1; noise
  // fills each byte at random.
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = noisy ? static_cast<unsigned char>(rng()) : static_cast<unsigned char>(i / 3 % w);
  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = w;
  c.image_height = h;
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, quality, TRUE);
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < h) {
    unsigned char* row = rgb.data() + static_cast<size_t>(c.next_scanline) * w * 3;
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  // Copied out before libjpeg's output buffer is released.
  std::string bytes(reinterpret_cast<char*>(out), size);
  jpeg_destroy_compress(&c);
  free(out);
  return bytes;
}

}  // namespace cloudtest
