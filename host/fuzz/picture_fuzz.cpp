// libFuzzer target: picture bytes through the decoder the LINE and clipboard commands use.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "commands/picture_codec.h"

using namespace tavelon;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const DecodedPicture got = decode_picture(std::vector<std::uint8_t>(data, data + size));
  if (got.ok()) {
    // A decoded picture is within the limit and holds exactly its pixels.
    const auto pixels = static_cast<std::int64_t>(got.image.width) * got.image.height;
    if (got.image.width <= 0 || got.image.height <= 0 || pixels > kMaxPicturePixels ||
        got.image.pixels.size() != static_cast<std::size_t>(pixels) * 4)
      __builtin_trap();
  } else if (got.pixels_allocated && got.error.rfind("decode: the picture is too large", 0) == 0) {
    __builtin_trap();  // refused only after the memory was taken
  }
  return 0;
}
