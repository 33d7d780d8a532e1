// The slip reader's worker thread: one OCR engine, created on the first picture and kept
// warm; pictures wait their turn in arrival order. Answers come through the bridge's
// reply path from this thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "bridge/command_table.h"
#include "ocr/ocr_engine.h"
#include "ocr/picture_prep.h"

namespace tavelon {

struct OcrJob {
  std::string image;  // data address or bare base64 of a PNG or JPEG
  std::string id;     // the page's name for the job, echoed by progress reports
  bool prepare = true;
  int min_width = kMinSlipWidth;
};

// What the pages see of the work in hand.
struct OcrStatus {
  std::string job;
  std::string stage;  // empty while idle
  double fraction = 0;
  int waiting = 0;
};

class OcrWorker {
 public:
  OcrWorker() = default;
  ~OcrWorker();
  OcrWorker(const OcrWorker&) = delete;
  OcrWorker& operator=(const OcrWorker&) = delete;

  // Answers {"text": recognised text, "qr": the QR code's text or null}, or an error text.
  void submit(OcrJob job, Reply reply);
  OcrStatus status() const;

 private:
  void run();
  Outcome read(const OcrJob& job);
  void report(const std::string& job, const char* stage, double fraction);

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::pair<OcrJob, Reply>> queue_;
  OcrStatus status_;
  bool stopping_ = false;
  std::thread thread_;
  OcrEngine engine_;  // used on the worker thread only
};

// Reads one picture on the calling thread (the worker, tools and tests use it).
Outcome read_slip_picture(OcrEngine& engine, const OcrJob& job, const OcrProgress& progress);

}  // namespace tavelon
