#include "ocr/ocr_engine.h"

#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <omp.h>

#include <cstdlib>
#include <filesystem>

namespace tavelon {

namespace {

// Tesseract's progress hook takes no user data; recognitions run one at a time on the
// worker, so the current listener lives here.
const OcrProgress* g_listener = nullptr;

bool report_progress(tesseract::ETEXT_DESC* monitor, int, int, int, int) {
  if (g_listener && *g_listener) (*g_listener)("recognizing text", monitor->progress / 100.0);
  return false;
}

}  // namespace

std::string tessdata_folder() {
  if (const char* prefix = std::getenv("TESSDATA_PREFIX"); prefix && *prefix) return prefix;
  for (const char* folder : {"/usr/share/tesseract-ocr/5/tessdata", "/usr/share/tesseract-ocr/4.00/tessdata",
                             "/usr/share/tessdata"})
    if (std::filesystem::exists(std::filesystem::path(folder) / "tha.traineddata")) return folder;
  return "/usr/share/tesseract-ocr/5/tessdata";
}

OcrEngine::OcrEngine() = default;
OcrEngine::~OcrEngine() {
  if (api_) api_->End();
}

std::optional<std::string> OcrEngine::start(const OcrProgress& progress) {
  if (started_) return std::nullopt;
  if (progress) progress("initializing tesseract", 0.0);
  // The recognizer reads on one thread. Its OpenMP teams spin on every core while they
  // wait for one another, which on a busy two-core machine made a slip four times
  // slower and took the window's core as well.
  omp_set_max_active_levels(0);
  auto api = std::make_unique<tesseract::TessBaseAPI>();
  if (progress) progress("loading language traineddata", 0.1);
  const std::string folder = tessdata_folder();
  if (api->Init(folder.c_str(), "tha+eng", tesseract::OEM_LSTM_ONLY) != 0)
    return "ocr_unavailable: the Thai and English trained data could not be loaded from " + folder;
  if (progress) progress("initializing api", 0.9);
  api->SetPageSegMode(tesseract::PSM_SINGLE_BLOCK);
  api_ = std::move(api);
  started_ = true;
  if (progress) progress("initializing api", 1.0);
  return std::nullopt;
}

std::string OcrEngine::read(const RgbaImage& picture, const OcrProgress& progress) {
  api_->SetImage(picture.pixels.data(), picture.width, picture.height, 4, picture.width * 4);
  return recognise(progress);
}

std::string OcrEngine::read(const GrayImage& picture, const OcrProgress& progress) {
  api_->SetImage(picture.pixels.data(), picture.width, picture.height, 1, picture.width);
  return recognise(progress);
}

std::string OcrEngine::recognise(const OcrProgress& progress) {
  tesseract::ETEXT_DESC monitor;
  monitor.progress_callback2 = &report_progress;
  g_listener = &progress;
  if (progress) progress("recognizing text", 0.0);
  const int failed = api_->Recognize(&monitor);
  g_listener = nullptr;
  std::string text;
  if (!failed) {
    char* utf8 = api_->GetUTF8Text();
    if (utf8) text = utf8;
    delete[] utf8;
  }
  api_->Clear();
  if (progress) progress("recognizing text", 1.0);
  return text;
}

}  // namespace tavelon
