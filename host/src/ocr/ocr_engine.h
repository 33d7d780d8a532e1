// One Tesseract engine: LSTM recognizer only, Thai and English, the picture read as one
// uniform block of text. Creating it loads the trained data (about a second), so the
// program makes one and keeps it. Beside it, the Thai and the English models alone, for
// second readings of single lines of a slip (see slip_lines.h).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ocr/gray_image.h"
#include "ocr/slip_lines.h"
#include "platform/rgba_image.h"

namespace tesseract {
class TessBaseAPI;
}

namespace tavelon {

// A stage name ("initializing tesseract", "loading language traineddata",
// "initializing api", "recognizing text") and the fraction done, 0 to 1.
using OcrProgress = std::function<void(const char* stage, double fraction)>;

class OcrEngine {
 public:
  OcrEngine();
  ~OcrEngine();
  OcrEngine(const OcrEngine&) = delete;
  OcrEngine& operator=(const OcrEngine&) = delete;

  // Loads the trained data; an error text when it cannot. Safe to call again after a failure.
  std::optional<std::string> start(const OcrProgress& progress);
  bool started() const { return started_; }

  // The recognised text, lines separated by line feeds.
  std::string read(const RgbaImage& picture, const OcrProgress& progress);
  std::string read(const GrayImage& picture, const OcrProgress& progress);
  // As `read`, then the slip's date line and reference lines read again one by one, Latin
  // look-alikes of Thai words read again with the Thai model alone, and lines on
  // `dark_rows` (header bands, where banks print their names in Latin letters) read again
  // with the English model alone, that reading added below the line. Last, Thai words
  // misread by one look-alike letter are put right (see thai_lexicon.h).
  std::string read_slip(const GrayImage& picture, const OcrProgress& progress, const std::vector<bool>& dark_rows = {});

 private:
  // Recognises the picture set on the engine; with the slip picture, also its lines read again.
  std::string recognise(const OcrProgress& progress, const GrayImage* slip = nullptr, const std::vector<bool>* dark_rows = nullptr);
  // Reads a box of the picture with the Latin model and only `characters`; "@" comes back as 0.
  std::string read_latin(const GrayImage& picture, const OcrBox& box, const char* characters);
  std::string reread_lines(const GrayImage& picture, const std::vector<bool>& dark_rows, std::string text);
  std::unique_ptr<tesseract::TessBaseAPI> api_;
  std::unique_ptr<tesseract::TessBaseAPI> thai_;
  std::unique_ptr<tesseract::TessBaseAPI> latin_;
  std::unique_ptr<tesseract::TessBaseAPI> english_;
  bool started_ = false;
};

// Where the trained data is looked for: TESSDATA_PREFIX when set, else the system's folder.
std::string tessdata_folder();

}  // namespace tavelon
