#include "commands/ocr_commands.h"

#include "commands/picture_codec.h"

namespace tavelon {

void register_ocr_commands(CommandTable& table, OcrWorker& worker, ClipboardReader& clipboard) {
  // {image, job?, prepare?}: the text and the QR code's text of a slip picture.
  table.add_async("ocr_slip", {{"image", ArgType::Text}}, [&worker](const Json& a, Reply reply) {
    OcrJob job{a.at("image").get<std::string>(), {}, true};
    if (const auto id = a.find("job"); id != a.end() && id->is_string()) job.id = id->get<std::string>();
    if (const auto prep = a.find("prepare"); prep != a.end() && prep->is_boolean()) job.prepare = prep->get<bool>();
    worker.submit(std::move(job), std::move(reply));
  });
  table.add("ocr_progress", {}, [&worker](const Json&) {
    const OcrStatus s = worker.status();
    return Outcome::success(Json{{"job", s.job},
                                 {"stage", s.stage.empty() ? Json(nullptr) : Json(s.stage)},
                                 {"fraction", s.fraction},
                                 {"waiting", s.waiting}});
  });
  // The first picture on the clipboard as a PNG data address, or null when there is none.
  table.add_async("clipboard_read_image", {}, [&clipboard](const Json&, Reply reply) {
    clipboard.read_image([reply](std::optional<RgbaImage> picture) {
      if (!picture || picture->width <= 0 || picture->height <= 0) return reply(Outcome::success(nullptr));
      std::string why;
      const auto png = encode_png(*picture, why);
      if (!png) return reply(Outcome::failure("encode: " + why));
      reply(Outcome::success("data:image/png;base64," + base64_encode(*png)));
    });
  });
}

void register_ocr_commands(CommandTable& table) {
  // Never destroyed: the engine's trained data is cached in the OCR library's own
  // statics, which may be gone by the time this would be destroyed at exit.
  static OcrWorker* worker = new OcrWorker;
  register_ocr_commands(table, *worker, gtk_clipboard_reader());
}

}  // namespace tavelon
