// Reads slip pictures with the program's OCR path (decode, QR, preparation, the one warm
// engine) and prints one JSON line per picture: {"file", "ms", "text", "qr"}.
// Usage: tavelon_ocr [--plain] [--width N] [--dump DIR] PICTURE...
//   --plain: the picture as it is, no preparation; --width N: scale pictures narrower than N pixels up;
//   --dump DIR: also write each prepared picture there as a PGM file (no recognition)
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "commands/picture_codec.h"
#include "ocr/ocr_worker.h"

int main(int argc, char** argv) {
  using namespace tavelon;
  bool prepare = true;
  int min_width = kMinSlipWidth;
  std::string dump;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--plain") prepare = false;
    else if (arg == "--width" && i + 1 < argc) min_width = std::stoi(argv[++i]);
    else if (arg == "--dump" && i + 1 < argc) dump = argv[++i];
    else files.push_back(arg);
  }
  OcrEngine engine;
  if (auto fault = dump.empty() ? engine.start(nullptr) : std::nullopt) {
    std::fprintf(stderr, "%s\n", fault->c_str());
    return 1;
  }
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const OcrJob job{base64_encode(bytes), file, prepare, min_width};
    if (!dump.empty()) {
      const auto picture = picture_from_text(job.image);
      if (!picture.ok()) continue;
      const GrayImage g = prepare_for_ocr(picture.image, min_width);
      const std::string name = dump + "/" + file.substr(file.find_last_of('/') + 1) + ".pgm";
      std::ofstream out(name, std::ios::binary);
      out << "P5\n" << g.width << " " << g.height << "\n255\n";
      out.write(reinterpret_cast<const char*>(g.pixels.data()), static_cast<std::streamsize>(g.pixels.size()));
      continue;
    }
    const auto start = std::chrono::steady_clock::now();
    const Outcome out = read_slip_picture(engine, job, nullptr);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    Json line{{"file", file}, {"ms", ms}};
    if (out.ok) {
      line["text"] = out.value["text"];
      line["qr"] = out.value["qr"];
    } else {
      line["error"] = out.error;
    }
    std::printf("%s\n", line.dump(-1, ' ', false, Json::error_handler_t::replace).c_str());
    std::fflush(stdout);
  }
  return 0;
}
