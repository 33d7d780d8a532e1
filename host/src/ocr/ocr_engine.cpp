/*
 * Wraps Tesseract for reading pictures and bank slips. `start` loads one Thai-plus-English reader
 * for whole blocks and three single-line readers: Thai, Latin limited to a character set, and
 * English. Every read sets a picture on the block reader and goes through `recognise`, which runs
 * the recognition with a progress monitor and takes the text. For a slip, `recognise` then sends
 * that text through `reread_lines` and the lexicon's look-alike repair before clearing the
 * picture. The reads use `api_` directly, so `start` must have succeeded first.
 */
#include "ocr/ocr_engine.h"

#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>
#include <omp.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "ocr/picture_prep.h"
#include "ocr/slip_lines.h"
#include "ocr/thai_lexicon.h"

namespace tavelon {

namespace {

// Tesseract's progress hook takes no user data; recognitions run one at a time on the
// worker, so the current listener lives here.
const OcrProgress* g_listener = nullptr;

// Tesseract reports percent done in `monitor->progress`, so dividing by 100 gives the 0 to 1
// fraction the listener expects (45 becomes 0.45). Both the pointer and the function it holds are
// checked, because `recognise` always points here, even when the caller's function is empty.
bool report_progress(tesseract::ETEXT_DESC* monitor, int, int, int, int) {
  if (g_listener && *g_listener) (*g_listener)("recognizing text", monitor->progress / 100.0);
  return false;
}

// Reference values: capitals and digits. Lower case would only add look-alikes (l, o).
constexpr const char* kReferenceCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// Account numbers: digit groups, some masked with x, joined by dashes; times of day.
// "@" is how the Latin model reads the slashed zero of some typefaces (read_latin makes it 0).
constexpr const char* kAccountCharacters = "0123456789xX-@";
// Takes "@" for the same reason as the account set; `read_latin` turns it into 0.
constexpr const char* kTimeCharacters = "0123456789:@";

// Null when the language's trained data does not load. Single-line mode makes every later read
// treat its rectangle or crop as one line of text.
std::unique_ptr<tesseract::TessBaseAPI> line_reader(const std::string& folder, const char* language) {
  auto api = std::make_unique<tesseract::TessBaseAPI>();
  if (api->Init(folder.c_str(), language, tesseract::OEM_LSTM_ONLY) != 0) return nullptr;
  api->SetPageSegMode(tesseract::PSM_SINGLE_LINE);
  return api;
}

// Takes ownership of a string Tesseract allocated and frees it with `delete[]`; a null pointer
// becomes empty text.
std::string owned_text(char* text) {
  std::string s = text ? text : "";
  delete[] text;
  return s;
}

// The lines of the last recognition with the boxes of their words.
std::vector<OcrLine> lines_of(tesseract::TessBaseAPI& api) {
  std::vector<OcrLine> lines;
  std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
  if (!it) return lines;
  // Walks word by word. `continue` in a do-while still evaluates `Next`, so an empty word is
  // skipped without ending the walk.
  do {
    if (it->Empty(tesseract::RIL_WORD)) continue;
    // The `lines.empty()` test starts a line even when the first non-empty word is not at a line
    // start, so `lines.back()` below always exists.
    if (lines.empty() || it->IsAtBeginningOf(tesseract::RIL_TEXTLINE)) {
      std::string line = owned_text(it->GetUTF8Text(tesseract::RIL_TEXTLINE));
      while (!line.empty() && line.back() == '\n') line.pop_back();
      lines.push_back(OcrLine{line, {}});
    }
    OcrWord word{owned_text(it->GetUTF8Text(tesseract::RIL_WORD)), {}, it->Confidence(tesseract::RIL_WORD)};
    it->BoundingBox(tesseract::RIL_WORD, &word.box.left, &word.box.top, &word.box.right, &word.box.bottom);
    lines.back().words.push_back(std::move(word));
  } while (it->Next(tesseract::RIL_WORD));
  return lines;
}

// Reads one line of the picture already set on `api`.
std::string read_box(tesseract::TessBaseAPI& api, const OcrBox& box) {
  // The rectangle is given as left, top, width, height, so right and bottom are turned into a
  // size. The picture stays whatever was last set on `api`.
  api.SetRectangle(box.left, box.top, box.right - box.left, box.bottom - box.top);
  return trimmed(owned_text(api.GetUTF8Text()));
}

}  // namespace

// A non-empty TESSDATA_PREFIX wins outright. Otherwise the first folder holding the Thai model is
// used. If none holds it, the first folder is returned, so `start`'s error message still names a
// path.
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

// Returns at once once started, so a second call costs nothing. On failure nothing is kept and
// `started_` stays false, so the call can be made again.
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
  // Both languages are loaded into the one block reader, so a mixed Thai and English slip is read
  // in a single pass.
  if (api->Init(folder.c_str(), "tha+eng", tesseract::OEM_LSTM_ONLY) != 0)
    return "ocr_unavailable: the Thai and English trained data could not be loaded from " + folder;
  auto thai = line_reader(folder, "tha");
  auto latin = line_reader(folder, "eng");
  // `latin` and `english` load the same model. Only `latin` gets a character whitelist; `english`
  // stays open for the Latin names on header bands.
  auto english = line_reader(folder, "eng");
  if (!thai || !latin || !english) return "ocr_unavailable: the Thai and English trained data could not be loaded from " + folder;
  // The reference set is `latin_`'s resting whitelist: `read_latin` swaps in its own set and puts
  // this one back.
  latin->SetVariable("tessedit_char_whitelist", kReferenceCharacters);
  if (progress) progress("initializing api", 0.9);
  api->SetPageSegMode(tesseract::PSM_SINGLE_BLOCK);
  // The members are filled only after all four readers have loaded, so a failure part way leaves
  // the engine as it was.
  api_ = std::move(api);
  thai_ = std::move(thai);
  latin_ = std::move(latin);
  english_ = std::move(english);
  started_ = true;
  if (progress) progress("initializing api", 1.0);
  return std::nullopt;
}

std::string OcrEngine::read(const RgbaImage& picture, const OcrProgress& progress) {
  // Four bytes a pixel, so each row is `width * 4` bytes.
  api_->SetImage(picture.pixels.data(), picture.width, picture.height, 4, picture.width * 4);
  return recognise(progress);
}

std::string OcrEngine::read(const GrayImage& picture, const OcrProgress& progress) {
  // One byte a pixel, rows packed tightly.
  api_->SetImage(picture.pixels.data(), picture.width, picture.height, 1, picture.width);
  return recognise(progress);
}

std::string OcrEngine::read_slip(const GrayImage& picture, const OcrProgress& progress, const std::vector<bool>& dark_rows) {
  api_->SetImage(picture.pixels.data(), picture.width, picture.height, 1, picture.width);
  // The same grey picture is handed on, so the second readings crop exactly the pixels that were
  // recognised.
  return recognise(progress, &picture, &dark_rows);
}

// Reads a crop rather than a rectangle, since `latin_` holds no picture of its own. The whitelist
// is restored and the reader cleared so the reference reads that follow use capitals and digits
// again. For example, "1@:3@" comes back as "10:30".
std::string OcrEngine::read_latin(const GrayImage& picture, const OcrBox& box, const char* characters) {
  const GrayImage crop = cropped(picture, box.left, box.top, box.right, box.bottom);
  latin_->SetVariable("tessedit_char_whitelist", characters);
  latin_->SetImage(crop.pixels.data(), crop.width, crop.height, 1, crop.width);
  std::string text = trimmed(owned_text(latin_->GetUTF8Text()));
  std::replace(text.begin(), text.end(), '@', '0');
  latin_->SetVariable("tessedit_char_whitelist", kReferenceCharacters);
  latin_->Clear();
  return text;
}

// Each kind of second reading is capped, so one slip triggers only a handful of extra reads.
std::string OcrEngine::reread_lines(const GrayImage& picture, const std::vector<bool>& dark_rows, std::string text) {
  constexpr size_t kMaxReferenceLines = 3;
  constexpr size_t kMaxBandLines = 2;
  constexpr size_t kMaxMixedLines = 4;
  constexpr size_t kMaxAccountLines = 2;
  constexpr int kSurerBy = 5;  // confidence points, 0 to 100
  constexpr double kReferenceSizes[] = {1.0, 1.5, 2.0};
  const std::vector<OcrLine> lines = lines_of(*api_);
  const OcrLine* date = nullptr;
  std::vector<std::pair<const OcrLine*, ReferenceLine>> references;
  std::vector<const OcrLine*> bands;
  std::vector<std::pair<const OcrLine*, WordSpan>> mixed;
  std::vector<const OcrLine*> accounts;
  // Each line joins the first group it fits, in this order: dark band, the first date line,
  // reference, Latin words in a Thai line, account. A group that is full lets the line fall
  // through to the later tests, so a third band line can still become the date line.
  for (const auto& line : lines) {
    const OcrBox box = box_around(line.words.begin(), line.words.end());
    // A line whose middle row lies outside `dark_rows` (for example when the vector is empty)
    // never counts as a band.
    const size_t middle = static_cast<size_t>((box.top + box.bottom) / 2);
    if (middle < dark_rows.size() && dark_rows[middle] && bands.size() < kMaxBandLines) bands.push_back(&line);
    else if (!date && looks_like_date_line(line.text)) date = &line;
    else if (auto r = reference_line(line); r && references.size() < kMaxReferenceLines) references.emplace_back(&line, *r);
    else if (auto span = latin_words_in_thai_line(line); span && mixed.size() < kMaxMixedLines) mixed.emplace_back(&line, *span);
    else if (looks_like_account_line(line) && accounts.size() < kMaxAccountLines) accounts.push_back(&line);
  }
  // A box is grown by its height divided by `part`, but by at least 2 pixels. A 40-pixel line with
  // part 4 grows by 10; a 6-pixel line grows by 2.
  const auto margin = [](const OcrBox& b, int part) { return std::max(2, b.height() / part); };
  std::vector<std::pair<const OcrLine*, std::string>> replaced;  // line as read, line read again
  if (date || !mixed.empty()) {
    // The whole picture is set on the Thai reader once; the date and the mixed lines then read
    // rectangles of it.
    thai_->SetImage(picture.pixels.data(), picture.width, picture.height, 1, picture.width);
    if (date) {
      const OcrBox box = box_around(date->words.begin(), date->words.end());
      const std::string again = read_box(*thai_, grown(box, margin(box, 4), picture.width, picture.height));
      // The month is taken from the Thai reading only when that reading still looks like a date;
      // otherwise the original line is kept.
      std::string line = looks_like_date_line(again) ? with_month_of(date->text, again) : date->text;
      // The time, with the Latin model and digits only: small type confuses 0 and 9.
      if (const OcrWord& last = date->words.back(); looks_like_time(last.text)) {
        // With part 1 the time's box grows by its full height on each side.
        const std::string time = read_latin(picture, grown(last.box, margin(last.box, 1), picture.width, picture.height), kTimeCharacters);
        // Only a digit read differently counts; a digit lost is the second reading's fault.
        if (looks_like_time(time) && time.size() == last.text.size()) line = with_time_of(line, time);
      }
      // Only lines that actually changed are recorded for replacement.
      if (line != date->text) replaced.emplace_back(date, line);
    }
    for (const auto& [line, span] : mixed) {
      const auto first = line->words.begin() + static_cast<std::ptrdiff_t>(span.first);
      const auto last = line->words.begin() + static_cast<std::ptrdiff_t>(span.last);
      const OcrBox box = box_around(first, last);
      const std::string again = read_box(*thai_, grown(box, margin(box, 4), picture.width, picture.height));
      // A Latin name the mixed reading got right reads clearly surer than its Thai
      // look-alikes (which also hold digits and signs, so fail the shape check).
      float latin = 0;
      // The mean confidence of the words in the span, first included and last excluded.
      for (auto w = first; w != last; ++w) latin += w->confidence / static_cast<float>(span.last - span.first);
      // The Thai reading wins if its mean confidence plus 5 reaches the Latin mean. With a Latin
      // mean of 80, a Thai reading at 76 is taken (81) and one at 74 is not (79).
      if (looks_like_thai_words(again) && static_cast<float>(thai_->MeanTextConf() + kSurerBy) >= latin)
        replaced.emplace_back(line, with_words_replaced(*line, span, again));
    }
    thai_->Clear();
  }
  if (!references.empty()) {
    api_->SetPageSegMode(tesseract::PSM_SINGLE_LINE);
    for (const auto& [line, parts] : references) {
      std::string label = read_box(*api_, grown(parts.label_box, margin(parts.label_box, 4), picture.width, picture.height));
      if (!looks_like_label(label)) label = parts.label;
      // Not so far left that the label's colon comes in.
      OcrBox value_box = grown(parts.value_box, margin(parts.value_box, 2), picture.width, picture.height);
      // The value box may start no further left than midway between the label's right edge and the
      // value's left edge. With 200 and 240 that is (200 + 240 + 1) / 2 = 220.
      value_box.left = std::max(value_box.left, (parts.label_box.right + parts.value_box.left + 1) / 2);
      const GrayImage crop = cropped(picture, value_box.left, value_box.top, value_box.right, value_box.bottom);
      std::vector<std::string> readings;
      // The value is read at 1, 1.5 and 2 times its size. A reading that fails the reference shape
      // becomes empty, and `agreed_reading` decides among the three; when it yields nothing, the
      // first reading's value is kept.
      for (const double size : kReferenceSizes) {
        const GrayImage image = size == 1.0 ? crop : scaled(crop, size);
        latin_->SetImage(image.pixels.data(), image.width, image.height, 1, image.width);
        std::string value = trimmed(owned_text(latin_->GetUTF8Text()));
        readings.push_back(looks_like_reference(value) ? std::move(value) : std::string());
      }
      std::string value = agreed_reading(readings);
      replaced.emplace_back(line, label + " " + (value.empty() ? parts.value : value));
    }
    api_->SetPageSegMode(tesseract::PSM_SINGLE_BLOCK);
    latin_->Clear();
  }
  for (const OcrLine* line : accounts) {
    const OcrBox box = box_around(line->words.begin(), line->words.end());
    const std::string value = read_latin(picture, grown(box, margin(box, 2), picture.width, picture.height), kAccountCharacters);
    // An account line that reads as an account is replaced whole by that reading.
    if (looks_like_account(value)) replaced.emplace_back(line, value);
  }
  if (!bands.empty()) {
    english_->SetImage(picture.pixels.data(), picture.width, picture.height, 1, picture.width);
    for (const OcrLine* line : bands) {
      const OcrBox box = box_around(line->words.begin(), line->words.end());
      const std::string again = read_box(*english_, grown(box, margin(box, 4), picture.width, picture.height));
      // The English reading is added on its own line below the original, and only when it differs
      // and looks like Latin words.
      if (looks_like_latin_words(again) && again != line->text) replaced.emplace_back(line, line->text + "\n" + again);
    }
    english_->Clear();
  }
  // The pointers all point into `lines`, which holds lines in iterator order, so sorting by
  // pointer puts the replacements in reading order. Each search starts at the position the
  // previous replacement returned.
  std::sort(replaced.begin(), replaced.end());  // in reading order
  size_t from = 0;
  for (const auto& [was, now] : replaced) from = replace_line(text, was->text, now, from);
  return text;
}

std::string OcrEngine::recognise(const OcrProgress& progress, const GrayImage* slip, const std::vector<bool>* dark_rows) {
  tesseract::ETEXT_DESC monitor;
  monitor.progress_callback2 = &report_progress;
  // Recognitions run one at a time, so the single global listener is set for just this call and
  // cleared after it.
  g_listener = &progress;
  if (progress) progress("recognizing text", 0.0);
  // A non-zero result means the recognition failed; the text then stays empty and no second
  // readings run.
  const int failed = api_->Recognize(&monitor);
  g_listener = nullptr;
  std::string text;
  if (!failed) {
    text = owned_text(api_->GetUTF8Text());
    if (slip) {
      // Without dark rows an empty vector is passed, so no line counts as a band.
      text = reread_lines(*slip, dark_rows ? *dark_rows : std::vector<bool>{}, std::move(text));
      text = with_lookalikes_repaired(text, ThaiLexicon::system());
    }
  }
  // Cleared only after the second readings, which rely on both the iterator results and the
  // picture set on `api_`.
  api_->Clear();
  if (progress) progress("recognizing text", 1.0);
  return text;
}

}  // namespace tavelon
