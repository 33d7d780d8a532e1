#include "commands/picture_codec.h"

#include <gtest/gtest.h>

#include "fakes/test_pictures.h"

namespace tavelon {
namespace {

bool starts_with(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

TEST(Base64Fault, AcceptsOnlyStandardPaddedBase64) {
  const std::pair<const char*, const char*> cases[] = {
      {"", nullptr},
      {"QUJD", nullptr},
      {"QUI=", nullptr},
      {"QQ==", nullptr},
      {"ab+/", nullptr},
      {"QQ=", "invalid length 3 (not a multiple of 4)"},
      {"Q===", "invalid character '=' at offset 1"},
      {"=QUJ", "invalid character '=' at offset 0"},
      {"QU JD", "invalid character byte 32 at offset 2"},
      {"QUJD\n", "invalid character byte 10 at offset 4"},
      {"ab-_", "invalid character '-' at offset 2"},  // the URL-safe alphabet is not base64 here
  };
  for (const auto& [text, fault] : cases) {
    const auto got = base64_fault(text);
    if (fault) {
      EXPECT_EQ(got.value_or("(none)"), fault) << text;
    } else {
      EXPECT_FALSE(got) << text << ": " << *got;
    }
  }
}

TEST(PictureFromText, DataAddressAndBareBase64GiveTheSamePicture) {
  const RgbaImage original = fakes::pattern_picture(5, 4);
  const std::string b64 = fakes::base64_of(fakes::png_bytes(original));
  const auto bare = picture_from_text(b64);
  const auto address = picture_from_text("data:image/png;base64," + b64);
  const auto odd_prefix = picture_from_text("a,b,c," + b64);  // only the text after the last comma counts
  ASSERT_TRUE(bare.ok()) << bare.error;
  ASSERT_TRUE(address.ok()) << address.error;
  ASSERT_TRUE(odd_prefix.ok()) << odd_prefix.error;
  EXPECT_EQ(bare.image.pixels, original.pixels);
  EXPECT_EQ(address.image.pixels, original.pixels);
  EXPECT_EQ(odd_prefix.image.pixels, original.pixels);
}

TEST(PictureFromText, DecodesJpegToOpaqueRgba) {
  const auto jpeg = fakes::jpeg_bytes(fakes::pattern_picture(17, 9));
  const auto got = picture_from_text("data:image/jpeg;base64," + fakes::base64_of(jpeg));
  ASSERT_TRUE(got.ok()) << got.error;
  EXPECT_EQ(got.image.width, 17);
  EXPECT_EQ(got.image.height, 9);
  ASSERT_EQ(got.image.pixels.size(), 17u * 9 * 4);
  EXPECT_EQ(got.image.pixels[3], 255);
}

TEST(PictureFromText, RefusesWhatIsNotAUsablePicture) {
  const auto png = fakes::png_bytes(fakes::pattern_picture(8, 8));
  const std::pair<std::string, std::string> cases[] = {
      {"@@@@", "bad_image: invalid character '@' at offset 0"},
      {fakes::base64_of(std::string("hello, this is a text file\n")),
       "decode: the picture format could not be recognised (PNG or JPEG expected)"},
      {"", "decode: the picture format could not be recognised (PNG or JPEG expected)"},
      {fakes::base64_of(std::string("<svg xmlns='http://www.w3.org/2000/svg'/>")),
       "decode: the picture format could not be recognised (PNG or JPEG expected)"},
      {fakes::base64_of(fakes::png_declaring(100000, 100000)), "decode: the picture is too large (100000 x 100000 pixels)"},
      {fakes::base64_of(std::vector<std::uint8_t>(png.begin(), png.begin() + 40)), "decode: "},
  };
  for (const auto& [text, error] : cases) {
    const auto got = picture_from_text(text);
    EXPECT_TRUE(starts_with(got.error, error)) << got.error;
    EXPECT_GT(got.error.size(), std::string("decode: ").size()) << "a description follows the code word";
  }
}

// Pictures whose header announces a huge size are refused from the decoder's own
// header read, before any pixel memory is taken.
TEST(DecodePicture, RefusesHugePicturesBeforeTheirPixelsGetMemory) {
  const std::pair<std::vector<std::uint8_t>, std::string> cases[] = {
      {fakes::png_declaring(65535, 65535), "decode: the picture is too large (65535 x 65535 pixels)"},
      {fakes::png_declaring(4097, 4096), "decode: the picture is too large (4097 x 4096 pixels)"},
      {fakes::png_declaring(16385, 100), "decode: the picture is too large (16385 x 100 pixels)"},
      // A stray byte before the frame header hides the size from a simple marker walk.
      {fakes::jpeg_declaring(9000, 9000, /*stray_byte=*/true), "decode: the picture is too large (9000 x 9000 pixels)"},
      {fakes::jpeg_declaring(9000, 9000, /*stray_byte=*/false), "decode: the picture is too large (9000 x 9000 pixels)"},
      {fakes::jpeg_declaring(65500, 65500, /*stray_byte=*/true), "decode: the picture is too large (65500 x 65500 pixels)"},
  };
  for (const auto& [bytes, error] : cases) {
    const DecodedPicture got = decode_picture(bytes);
    EXPECT_EQ(got.error, error);
    EXPECT_FALSE(got.pixels_allocated) << error;
    EXPECT_TRUE(got.image.pixels.empty());
  }
}

TEST(DecodePicture, TheLimitCountsPixels) {
  const auto png = fakes::png_bytes(fakes::pattern_picture(8, 8));
  const auto jpeg = fakes::jpeg_bytes(fakes::pattern_picture(8, 8));
  for (const auto& bytes : {png, jpeg}) {
    const auto at_limit = decode_picture(bytes, 64);
    EXPECT_TRUE(at_limit.ok()) << at_limit.error;
    EXPECT_TRUE(at_limit.pixels_allocated);
    const auto over = decode_picture(bytes, 63);
    EXPECT_EQ(over.error, "decode: the picture is too large (8 x 8 pixels)");
    EXPECT_FALSE(over.pixels_allocated);
  }
  // A stray byte before the frame header of a small picture still decodes.
  const auto stray = decode_picture(fakes::jpeg_declaring(0, 0, /*stray_byte=*/true));
  EXPECT_TRUE(stray.ok()) << stray.error;
}

TEST(PictureFromText, SurvivesLongGarbage) {
  const std::string huge(3 * 1024 * 1024, 'A');  // valid base64 of zero bytes, not a picture
  EXPECT_TRUE(starts_with(picture_from_text(huge).error, "decode: "));
  EXPECT_TRUE(starts_with(picture_from_text(huge + "!").error, "bad_image: "));
}

TEST(EncodePng, RoundTripsRgba) {
  RgbaImage img = fakes::pattern_picture(3, 2);
  img.pixels[3] = 10;  // some transparency survives
  std::string why;
  const auto png = encode_png(img, why);
  ASSERT_TRUE(png) << why;
  const auto back = picture_from_text(base64_encode(*png));
  ASSERT_TRUE(back.ok()) << back.error;
  EXPECT_EQ(back.image.pixels, img.pixels);
  EXPECT_FALSE(encode_png(RgbaImage{}, why));
}

}  // namespace
}  // namespace tavelon
