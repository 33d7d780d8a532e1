/*
 * Tests turning slip picture bytes or data addresses into a checked data address. PNG and JPEG
 * bytes must come back as base64 of exactly the same bytes under the right media type. Empty
 * input, other formats, truncated files, oversize dimensions and inputs over kMaxSlipPictureBytes
 * are refused with an empty address.
 */
#include "commands/slip_picture.h"

#include <gtest/gtest.h>

#include "commands/picture_codec.h"
#include "fakes/test_pictures.h"

namespace tavelon {
namespace {

TEST(SlipPicture, PngAndJpegBecomeDataAddressesOfTheSameBytes) {
  const auto png = fakes::png_bytes(fakes::pattern_picture(6, 5));
  const auto jpeg = fakes::jpeg_bytes(fakes::pattern_picture(16, 16));
  EXPECT_EQ(slip_picture_from_bytes(png).address, "data:image/png;base64," + base64_encode(png));
  EXPECT_EQ(slip_picture_from_bytes(jpeg).address, "data:image/jpeg;base64," + base64_encode(jpeg));
  // A valid JPEG data address comes back unchanged.
  EXPECT_EQ(slip_picture_from_data_address("data:image/jpeg;base64," + base64_encode(jpeg)).address,
            "data:image/jpeg;base64," + base64_encode(jpeg));
}

TEST(SlipPicture, RefusesWhatIsNoWholePictureWithinTheLimits) {
  const auto jpeg = fakes::jpeg_bytes(fakes::pattern_picture(16, 16));
  // The first 20 JPEG bytes pass a format check by signature but are no whole picture.
  const std::vector<std::uint8_t> header_only(jpeg.begin(), jpeg.begin() + 20);
  const std::vector<std::vector<std::uint8_t>> refused = {
      {},
      {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0},
      {'<', 's', 'v', 'g', '>'},
      header_only,
      fakes::png_declaring(100000, 100000),
  };
  for (const auto& bytes : refused) {
    const auto got = slip_picture_from_bytes(bytes);
    EXPECT_FALSE(got.ok()) << bytes.size();
    // A refusal never leaves a partial address behind.
    EXPECT_TRUE(got.address.empty());
  }
  // One byte over the limit is refused whatever the bytes are.
  EXPECT_FALSE(slip_picture_from_bytes(std::vector<std::uint8_t>(kMaxSlipPictureBytes + 1, 0xff)).ok());
}

TEST(SlipPicture, DataAddressesMustBeBase64Pictures) {
  const std::string png64 = base64_encode(fakes::png_bytes(fakes::pattern_picture(4, 4)));
  for (const std::string& address : {
           std::string(""), std::string("data:"), std::string(","), std::string("data:image/png,") + png64,
           std::string("data:image/png;base64,") + png64 + "!", std::string("http://x/;base64,") + png64,
           std::string("data:text/plain;base64,") + base64_encode(std::vector<std::uint8_t>{'h', 'i'})}) {
    // Refused: empty or prefix-only text, no ";base64", a bad base64 character, a non-data scheme
    // and a non-image media type.
    EXPECT_FALSE(slip_picture_from_data_address(address).ok()) << address;
  }
  EXPECT_TRUE(slip_picture_from_data_address("data:image/png;base64," + png64).ok());
}

}  // namespace
}  // namespace tavelon
