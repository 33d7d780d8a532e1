#include "commands/ocr_commands.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "fakes/slip_pictures.h"
#include "fakes/test_pictures.h"
#include "ocr/picture_prep.h"

namespace tavelon {
namespace {

class FakeClipboardReader : public ClipboardReader {
 public:
  std::optional<RgbaImage> picture;
  void read_image(std::function<void(std::optional<RgbaImage>)> done) override { done(picture); }
};

// One worker for the whole file: the engine loads its trained data once, as in the program.
// Never destroyed, like the program's (the library's caches go first at exit).
OcrWorker& worker() {
  static OcrWorker* w = new OcrWorker;
  return *w;
}

class OcrCommands : public ::testing::Test {
 protected:
  void SetUp() override { register_ocr_commands(table, worker(), clipboard); }

  // Dispatches as the bridge does and waits for the reply; notes the replying thread.
  Outcome call(const std::string& name, const Json& args, std::thread::id* replied_on = nullptr) {
    std::promise<std::pair<Outcome, std::thread::id>> answer;
    auto done = answer.get_future();
    table.dispatch_async(name, args, [&answer](Outcome o) { answer.set_value({std::move(o), std::this_thread::get_id()}); });
    auto [outcome, thread] = done.get();
    if (replied_on) *replied_on = thread;
    return outcome;
  }

  FakeClipboardReader clipboard;
  CommandTable table;
};

const char* const kSlipLines[] = {"จาก นาย สมชาย ใจดี", "จำนวนเงิน 1,234.50 บาท", "รหัสอ้างอิง: ABC123456789"};

std::string png_url(const RgbaImage& img) { return "data:image/png;base64," + fakes::base64_of(fakes::png_bytes(img)); }

TEST_F(OcrCommands, ReadsASlipOnTheWorkerAndAnswersLater) {
  fakes::SlipDrawing slip;
  slip.lines.assign(std::begin(kSlipLines), std::end(kSlipLines));
  std::thread::id replied_on;
  const Outcome r = call("ocr_slip", Json{{"image", png_url(fakes::draw_slip(slip))}, {"job", "a"}}, &replied_on);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_NE(replied_on, std::this_thread::get_id());
  const std::string text = r.value["text"];
  EXPECT_NE(text.find("1,234.50"), std::string::npos) << text;
  EXPECT_NE(text.find("ABC123456789"), std::string::npos) << text;
  EXPECT_NE(text.find("สมชาย"), std::string::npos) << text;
  EXPECT_TRUE(r.value["qr"].is_null());
}

TEST_F(OcrCommands, DateAndReferenceLinesComeOutWhole) {
  fakes::SlipDrawing slip;
  slip.lines = {"14 ก.ย. 2569 - 13:17", "จำนวนเงิน 500.00 บาท", "รหัสอ้างอิง: 20260514G2Z0590N94"};
  const Outcome r = call("ocr_slip", Json{{"image", png_url(fakes::draw_slip(slip))}});
  ASSERT_TRUE(r.ok) << r.error;
  const std::string text = r.value["text"];
  EXPECT_NE(text.find("\nรหัสอ้างอิง: 20260514G2Z0590N94"), std::string::npos) << text;
  EXPECT_NE(text.find("2569 - 13:17"), std::string::npos) << text;
}

TEST_F(OcrCommands, ReadsTheBandAndTheQrCode) {
  fakes::SlipDrawing slip;
  slip.band = "Krungthai NEXT";
  slip.lines = {"จำนวนเงิน 500.00 บาท", "", ""};
  slip.qr = "0040000600000101030060219ABCDEF12345678901235102TH9104ABCD";
  const RgbaImage picture = fakes::draw_slip(slip);
  const Outcome r = call("ocr_slip", Json{{"image", png_url(picture)}});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.value["qr"], slip.qr);
  EXPECT_NE(r.value["text"].get<std::string>().find("Krungthai"), std::string::npos) << r.value["text"];
}

TEST_F(OcrCommands, PicturesQueueAndAnswerInOrder) {
  // Shared with the answers, which run on the worker: the last one may still be
  // leaving its lock when this test has already ended.
  struct Answers {
    std::mutex m;
    std::vector<std::string> order;
    std::promise<void> both;
    int left = 2;
  };
  auto answers = std::make_shared<Answers>();
  std::future<void> both = answers->both.get_future();
  for (const char* amount : {"100.00", "200.00"}) {
    fakes::SlipDrawing slip;
    slip.lines = {std::string("จำนวนเงิน ") + amount};
    table.dispatch_async("ocr_slip", Json{{"image", png_url(fakes::draw_slip(slip))}}, [answers, amount](Outcome o) {
      bool last = false;
      {
        std::lock_guard lock(answers->m);
        answers->order.push_back(o.ok && o.value["text"].get<std::string>().find(amount) != std::string::npos ? amount : "?");
        last = --answers->left == 0;
      }
      if (last) answers->both.set_value();
    });
  }
  both.wait();
  std::lock_guard lock(answers->m);
  EXPECT_EQ(answers->order, (std::vector<std::string>{"100.00", "200.00"}));
}

TEST_F(OcrCommands, RefusesWhatIsNoPicture) {
  // A PNG header that declares 0 x 0 pixels.
  std::vector<std::uint8_t> empty = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                     0, 0, 0, 0, 0, 0, 0, 0, 8, 6, 0, 0, 0, 0, 0, 0, 0};
  const std::pair<std::string, std::string> cases[] = {
      {fakes::base64_of(std::string("just some text, not a picture")), "decode: "},
      {"data:image/png;base64,@@@", "bad_image: "},
      {"data:image/png;base64," + fakes::base64_of(empty), "empty_image: "},
  };
  for (const auto& [image, error] : cases) {
    const Outcome r = call("ocr_slip", Json{{"image", image}});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.rfind(error, 0), 0u) << r.error;
  }
  EXPECT_NE(call("ocr_slip", Json{{"image", 5}}).error.find("ocr_slip"), std::string::npos);
}

TEST_F(OcrCommands, ProgressIsIdleBetweenPictures) {
  const Outcome r = call("ocr_progress", Json::object());
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(r.value["stage"].is_null());
  EXPECT_EQ(r.value["waiting"], 0);
}

TEST(OcrEngine, ReportsTheStartStagesOnceThenOnlyReading) {
  OcrEngine engine;
  std::vector<std::string> stages;
  const OcrProgress note = [&](const char* stage, double) {
    if (stages.empty() || stages.back() != stage) stages.push_back(stage);
  };
  fakes::SlipDrawing slip;
  slip.lines = {"จำนวนเงิน 1.00"};
  const OcrJob job{"data:image/png;base64," + fakes::base64_of(fakes::png_bytes(fakes::draw_slip(slip))), "j", true};
  ASSERT_TRUE(read_slip_picture(engine, job, note).ok);
  EXPECT_EQ(stages, (std::vector<std::string>{"initializing tesseract", "loading language traineddata", "initializing api",
                                              "recognizing text"}));
  stages.clear();
  ASSERT_TRUE(read_slip_picture(engine, job, note).ok);
  EXPECT_EQ(stages, (std::vector<std::string>{"recognizing text"}));
}

TEST_F(OcrCommands, ClipboardPictureAsPngOrNull) {
  EXPECT_TRUE(call("clipboard_read_image", Json::object()).value.is_null());
  clipboard.picture = fakes::pattern_picture(3, 2);
  const Outcome r = call("clipboard_read_image", Json::object());
  ASSERT_TRUE(r.ok) << r.error;
  const auto back = picture_from_text(r.value.get<std::string>());
  ASSERT_TRUE(back.ok()) << back.error;
  EXPECT_EQ(r.value.get<std::string>().rfind("data:image/png;base64,", 0), 0u);
  EXPECT_EQ(back.image.pixels, clipboard.picture->pixels);
}

TEST(PicturePrep, LightTextOnADarkBandBecomesDarkOnWhite) {
  GrayImage g{10, 2, {}};
  // Row 0: background 40 with one light pixel; row 1: background 230 with one dark pixel.
  g.pixels = {40, 40, 40, 250, 40, 40, 40, 40, 40, 40, 230, 230, 20, 230, 230, 230, 230, 230, 230, 230};
  whiten_backgrounds(g);
  EXPECT_EQ(g.at(0, 0), 255);
  EXPECT_LT(g.at(3, 0), 30);
  EXPECT_EQ(g.at(0, 1), 255);
  EXPECT_LT(g.at(2, 1), 30);
}

TEST(PicturePrep, TellsWhichRowsWereOnADarkBand) {
  fakes::SlipDrawing slip;
  slip.band = "Bualuang mBanking";
  slip.lines = {"จำนวนเงิน 1,234.50"};
  const RgbaImage picture = fakes::draw_slip(slip);  // band: rows 0 to 79
  for (const int width : {720, 1440}) {                // as drawn, and scaled up twofold
    std::vector<bool> dark;
    const GrayImage prepared = prepare_for_ocr(picture, width, &dark);
    ASSERT_EQ(dark.size(), static_cast<size_t>(prepared.height));
    const int scale = prepared.width / picture.width;
    EXPECT_TRUE(dark[5 * scale] && dark[75 * scale]) << width;
    EXPECT_FALSE(dark[85 * scale] || dark[prepared.height - 1]) << width;
  }
}

TEST(PicturePrep, CropsKeepTheirPixelsAndStayInsideThePicture) {
  GrayImage g{4, 3, {0, 1, 2, 3, 10, 11, 12, 13, 20, 21, 22, 23}};
  const GrayImage inner = cropped(g, 1, 1, 3, 3);
  EXPECT_EQ(inner.width, 2);
  EXPECT_EQ(inner.height, 2);
  EXPECT_EQ(inner.pixels, (std::vector<std::uint8_t>{11, 12, 21, 22}));
  const GrayImage edge = cropped(g, -5, 2, 9, 9);  // reaches past every side but the top
  EXPECT_EQ(edge.width, 4);
  EXPECT_EQ(edge.pixels, (std::vector<std::uint8_t>{20, 21, 22, 23}));
  const GrayImage none = cropped(g, 3, 1, 2, 1);  // right before left: nothing
  EXPECT_EQ(none.width * none.height, 0);
  EXPECT_TRUE(none.pixels.empty());
}

TEST(PicturePrep, SmallPicturesAreScaledUp) {
  fakes::SlipDrawing small;
  small.lines = {"จำนวนเงิน 1,234.50", "รหัสอ้างอิง ABC123"};
  small.font_px = 10;
  small.width = 300;
  const RgbaImage picture = fakes::draw_slip(small);
  const GrayImage prepared = prepare_for_ocr(picture);
  EXPECT_GT(prepared.width, picture.width);
  fakes::SlipDrawing large = small;
  large.font_px = 40;
  large.width = 1080;
  EXPECT_EQ(prepare_for_ocr(fakes::draw_slip(large)).width, 1080);
}

}  // namespace
}  // namespace tavelon
