/*
 * Tests the qr_decode command end to end. Each test builds a picture with the fakes and encodes it
 * as base64, bare or behind a data-address prefix. It dispatches the command through a
 * CommandTable filled by register_slip_commands and blocks on a promise until the asynchronous
 * reply arrives. A good reply carries the decoded texts and the picture's width and height; a
 * failed one carries an error whose start names the failing stage. A last test checks
 * qr_scan_region, which cuts one of the kQrScanTries areas out of a gray picture and enlarges it.
 */
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "commands/slip_commands.h"
#include "fakes/fake_secret_store.h"
#include "fakes/payment_qr.h"
#include "fakes/test_pictures.h"
#include "ocr/qr_scan.h"

namespace tavelon {
namespace {

using fakes::QrPlacement;

// Wraps the picture's PNG bytes as a base64 data address, the form the command takes in "image".
std::string png_url(const RgbaImage& img) { return "data:image/png;base64," + fakes::base64_of(fakes::png_bytes(img)); }

class QrDecode : public ::testing::Test {
 protected:
  // The command must be in the table before any call, or dispatch_async has nothing named
  // "qr_decode" to run.
  void SetUp() override { register_slip_commands(table, setup); }

  // Blocks on the future until the reply callback has run, so the promise it captures by reference
  // is still alive when it is set. The callback also records its own thread, so a caller can check
  // where the reply was sent from.
  Outcome call(const Json& args, std::thread::id* replied_on = nullptr) {
    std::promise<std::pair<Outcome, std::thread::id>> answer;
    auto done = answer.get_future();
    table.dispatch_async("qr_decode", args, [&answer](Outcome o) { answer.set_value({std::move(o), std::this_thread::get_id()}); });
    auto [outcome, thread] = done.get();
    if (replied_on) *replied_on = thread;
    return outcome;
  }

  fakes::FakeSecretStore secrets;
  // SlipCommandSetup needs a key store; this one sits in a test temp folder over the fake secret
  // store.
  SlipKeyStore keys{::testing::TempDir() + "/qr-decode-unused", {&secrets}};
  SerialWorker pictures, service;
  // Declared after keys, pictures and service because it is built from references to them, and
  // members are constructed in declaration order.
  SlipCommandSetup setup{keys, "https://slip.invalid", pictures, service};
  CommandTable table;
};

struct PaymentCase {
  const char* what;
  std::string payload;
  QrPlacement at;
};

TEST_F(QrDecode, ReadsShopPaymentCodesOnTheWorker) {
  // Modules of one and a half pixels, smoothed as in a scaled-down photo, near the corner.
  const QrPlacement tiny_corner{2400, 1800, 1.5, 2400 - 100, 1800 - 100, false};
  // An empty placement {} takes the fakes' defaults; the light-on-dark case passes true in its
  // last field.
  const PaymentCase cases[] = {
      {"phone, no amount", fakes::emv_payload(fakes::promptpay("01", "0066812345678"), ""), {}},
      {"national ID with amount", fakes::emv_payload(fakes::promptpay("02", "1234567890123"), "250.00"), {}},
      {"e-wallet", fakes::emv_payload(fakes::promptpay("03", "140000812345678"), ""), {}},
      {"biller with amount", fakes::emv_payload(fakes::bill_payment("010753600031508", "INV2026"), "1999.50"), {}},
      {"light on dark", fakes::emv_payload(fakes::promptpay("01", "0066898765432"), "50"), {400, 400, 4, -1, -1, true}},
      {"tiny in the lower right corner", fakes::emv_payload(fakes::promptpay("01", "0066811112222"), "100.00"), tiny_corner},
  };
  for (const auto& c : cases) {
    const RgbaImage picture = fakes::qr_picture(c.payload, c.at);
    std::thread::id replied_on;
    // mode "account" is passed along with the picture; the expected reply is the same raw payload
    // text.
    const Outcome r = call(Json{{"image", png_url(picture)}, {"mode", "account"}}, &replied_on);
    ASSERT_TRUE(r.ok) << c.what << ": " << r.error;
    // Exactly one text, equal to the whole EMV payload, so the decoder neither drops nor repeats a
    // code.
    EXPECT_EQ(r.value["texts"], Json::array({c.payload})) << c.what;
    EXPECT_EQ(r.value["width"], picture.width) << c.what;
    EXPECT_EQ(r.value["height"], picture.height) << c.what;
    // The reply must not come on the test's own thread, which shows the decoding runs on a worker
    // rather than inside dispatch_async.
    EXPECT_NE(replied_on, std::this_thread::get_id()) << c.what;
  }
}

TEST_F(QrDecode, JpegPicturesAndBarePictureTextAreRead) {
  const std::string payload = fakes::emv_payload(fakes::promptpay("02", "3100500123456"), "");
  const RgbaImage picture = fakes::qr_picture(payload, {});
  const std::string b64 = fakes::base64_of(fakes::jpeg_bytes(picture));
  // The same JPEG base64 is sent once with its data prefix and once bare, so both forms must be
  // accepted.
  for (const std::string& image : {"data:image/jpeg;base64," + b64, b64}) {
    const Outcome r = call(Json{{"image", image}});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.value["texts"], Json::array({payload}));
  }
}

TEST_F(QrDecode, APictureWithoutACodeAnswersNoTexts) {
  const Outcome r = call(Json{{"image", png_url(fakes::pattern_picture(300, 200))}});
  ASSERT_TRUE(r.ok) << r.error;
  // A readable picture without a code is a success with an empty list, not an error, and still
  // reports its size.
  EXPECT_EQ(r.value["texts"], Json::array());
  EXPECT_EQ(r.value["width"], 300);
}

TEST_F(QrDecode, PicturesThatCannotBeReadFailWithTheDecodersWords) {
  const struct {
    std::string image;
    const char* error_start;
  } cases[] = {
      {"data:image/png;base64,not base64!", "bad_image"},
      {"data:image/png;base64," + fakes::base64_of(std::string("plain text, not a picture")), "decode"},
  };
  for (const auto& c : cases) {
    const Outcome r = call(Json{{"image", c.image}});
    EXPECT_FALSE(r.ok);
    // rfind with position 0 only matches at the start, so this checks that the error begins with
    // the expected stage name.
    EXPECT_EQ(r.error.rfind(c.error_start, 0), 0u) << r.error;
  }
  EXPECT_FALSE(call(Json::object()).ok);  // the picture is required
}

TEST(QrScanRegion, CutsAndEnlargesWithoutSmoothing) {
  GrayImage g{10, 10, std::vector<std::uint8_t>(100)};
  for (int i = 0; i < 100; ++i) g.pixels[i] = static_cast<std::uint8_t>(i);
  // The lower right try starts at (round(4.5), 3) = (5, 3); its 6 x 7 pixels are cut
  // to the 5 x 7 inside the picture, then doubled.
  const GrayImage r = qr_scan_region(g, kQrScanTries[3]);
  EXPECT_EQ(r.width, 10);
  EXPECT_EQ(r.height, 14);
  // Each source pixel becomes a 2 x 2 block, so result pixel (x, y) comes from source (5 + x/2, 3
  // + y/2).
  EXPECT_EQ(r.at(0, 0), g.at(5, 3));
  EXPECT_EQ(r.at(1, 1), g.at(5, 3));  // nearest neighbour: no blending
  // The far corner (9, 13) maps to (5 + 4, 3 + 6) = (9, 9), the last pixel inside the 10 x 10
  // picture.
  EXPECT_EQ(r.at(9, 13), g.at(9, 9));
}

}  // namespace
}  // namespace tavelon
