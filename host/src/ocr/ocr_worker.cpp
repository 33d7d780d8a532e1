/*
 * Turns a picture sent by the pages into slip text and the slip's QR text, and queues those jobs
 * on one background thread. `read_slip_picture` rejects pictures without pixels, decodes the
 * picture, starts the engine if needed, reads the QR code and then reads either the prepared grey
 * slip or the raw picture. `OcrWorker` shares its queue and status with callers under `mutex_`.
 * `submit` starts the thread on its first job; `run` takes jobs in arrival order, routes progress
 * into the status and calls the reply from the worker thread.
 */
#include "ocr/ocr_worker.h"

#include <glib.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "commands/picture_codec.h"
#include "ocr/picture_prep.h"
#include "ocr/slip_qr_reader.h"

namespace tavelon {

namespace {

// Whether the picture's header declares no pixels at all, which the decoder would only
// report as damage.
bool declares_no_pixels(const std::string& text) {
  // The text after the last comma drops a data-address header; bare base64 has no comma and is
  // used whole.
  const size_t comma = text.rfind(',');
  const std::string b64 = comma == std::string::npos ? text : text.substr(comma + 1);
  // Malformed base64 or a non-PNG returns false, leaving the error to the decoder.
  if (base64_fault(b64)) return false;
  gsize n = 0;
  guchar* raw = g_base64_decode(b64.c_str(), &n);
  const std::vector<std::uint8_t> bytes(raw, raw + n);
  g_free(raw);
  // A PNG names its width and height in the first chunk (IHDR), bytes 16 to 23.
  static const std::uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < 24 || !std::equal(std::begin(png), std::end(png), bytes.begin())) return false;
  const auto be32 = [&](size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) | (std::uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
  };
  // The width is at bytes 16 to 19 and the height at 20 to 23, both big-endian; either one at zero
  // means no pixels.
  return be32(16) == 0 || be32(20) == 0;
}

}  // namespace

Outcome read_slip_picture(OcrEngine& engine, const OcrJob& job, const OcrProgress& progress) {
  // Checked before decoding, so an empty PNG gets a clear error instead of a damage report.
  if (declares_no_pixels(job.image)) return Outcome::failure("empty_image: the picture has no pixels (0 x 0)");
  DecodedPicture picture = picture_from_text(job.image);
  if (!picture.ok()) return Outcome::failure(picture.error);
  if (picture.image.width <= 0 || picture.image.height <= 0) return Outcome::failure("empty_image: the picture has no pixels");
  // The engine is started only after the picture has passed its checks, so a bad picture never
  // pays for loading the trained data.
  if (auto fault = engine.start(progress)) return Outcome::failure(*fault);
  // The QR code is read from the original colour picture, before its area is painted out.
  const auto qr = read_slip_qr(picture.image);
  std::string text;
  if (job.prepare) {
    // The code's modules read as stray letters beside the names; the pages have its text.
    if (qr) blank_area(picture.image, qr->left, qr->top, qr->right, qr->bottom);
    std::vector<bool> dark_rows;
    const GrayImage prepared = prepare_for_ocr(picture.image, job.min_width, &dark_rows);
    text = engine.read_slip(prepared, progress, dark_rows);
  } else {
    text = engine.read(picture.image, progress);
  }
  return Outcome::success(Json{{"text", text}, {"qr", qr ? Json(qr->text) : Json(nullptr)}});
}

OcrWorker::~OcrWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void OcrWorker::submit(OcrJob job, Reply reply) {
  {
    std::lock_guard lock(mutex_);
    queue_.emplace_back(std::move(job), std::move(reply));
    ++status_.waiting;
    // The thread is created on the first submitted job, under the lock, so two submits cannot both
    // start it.
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  }
  wake_.notify_one();
}

OcrStatus OcrWorker::status() const {
  std::lock_guard lock(mutex_);
  return status_;
}

void OcrWorker::report(const std::string& job, const char* stage, double fraction) {
  std::lock_guard lock(mutex_);
  status_.job = job;
  status_.stage = stage;
  status_.fraction = fraction;
}

void OcrWorker::run() {
  for (;;) {
    std::pair<OcrJob, Reply> next;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // After a stop the loop still drains the queue, so every job queued before destruction gets
      // its answer.
      if (queue_.empty()) return;  // stopping, nothing left to answer
      next = std::move(queue_.front());
      queue_.pop_front();
      --status_.waiting;
      status_.job = next.first.id;
      status_.stage = "recognizing text";
      status_.fraction = 0;
    }
    const std::string id = next.first.id;
    Outcome answer;
    try {
      // The engine is used only here, on the worker thread.
      answer = read_slip_picture(engine_, next.first, [this, &id](const char* stage, double f) { report(id, stage, f); });
    } catch (const std::exception& e) {
      // An exception becomes a failed answer, so the thread survives and the caller is still
      // answered.
      answer = Outcome::failure(std::string("ocr: ") + e.what());
    }
    {
      // An empty stage is what the status shows while idle.
      std::lock_guard lock(mutex_);
      status_.stage.clear();
      status_.fraction = 0;
    }
    // The reply is called outside the lock, so a reply that calls `status` or `submit` does not
    // deadlock.
    next.second(std::move(answer));
  }
}

}  // namespace tavelon
