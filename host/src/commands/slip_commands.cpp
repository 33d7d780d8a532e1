#include "commands/slip_commands.h"

#include <glib.h>

#include "commands/picture_codec.h"
#include "ocr/qr_scan.h"
#include "util/http_client.h"
#include "util/sealed_box.h"

namespace tavelon {

namespace {

std::string base_of(std::string url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

// The service's reply goes to the pages as JSON text, which must be valid UTF-8.
std::string valid_utf8(const std::string& body) {
  gchar* valid = g_utf8_make_valid(body.data(), static_cast<gssize>(body.size()));
  std::string out = valid;
  g_free(valid);
  return out;
}

Outcome qr_decode(const std::string& image) {
  DecodedPicture picture = picture_from_text(image);
  if (!picture.ok()) return Outcome::failure(picture.error);
  if (picture.image.width <= 0 || picture.image.height <= 0) return Outcome::failure("empty_image: the picture has no pixels");
  const QrScanResult found = scan_for_qr(picture.image);
  return Outcome::success(Json{{"texts", found.texts}, {"width", found.width}, {"height", found.height}});
}

// One request to the service with the kept key; the key is opened here and wiped after.
Outcome ask_service(const SlipCommandSetup& setup, HttpRequest request, const std::string& path) {
  auto key = setup.keys.load();
  if (!key || key->empty()) return Outcome::failure("no_key");
  const std::string base = base_of(setup.service_url);
  if (!fit_for_credentials(base)) {
    wipe(*key);
    return Outcome::failure("insecure_url: the service's address is not https");
  }
  request.url = base + path;
  request.timeout_s = setup.request_timeout_s;
  request.headers.push_back("Authorization: Bearer " + *key);
  wipe(*key);
  const HttpReply reply = http_send(request);
  for (auto& header : request.headers) wipe(header);
  if (!reply.answered) return Outcome::failure("connect_failed");
  return Outcome::success(Json{{"status", reply.status}, {"body", valid_utf8(reply.body)}});
}

// A task for a worker that answers exactly once, also when the work throws.
template <class Work>
std::function<void()> answering(Reply reply, Work work) {
  return [reply = std::move(reply), work = std::move(work)]() mutable {
    try {
      reply(work());
    } catch (const std::exception& e) {
      reply(Outcome::failure(std::string("failed: ") + e.what()));
    } catch (...) {
      reply(Outcome::failure("failed"));
    }
  };
}

}  // namespace

void register_slip_commands(CommandTable& table, const SlipCommandSetup& setup) {
  // Commands the slip pages call (all answer later, from a worker thread):
  //   qr_decode        {image: data URL (or bare base64) of a PNG/JPEG, mode?: "account"}
  //                    -> {texts: string[], width, height}: every code the first
  //                    successful try found (whole, x1.6, right 70% x1.4, lower right x2,
  //                    each also inverted), [] when none; width and height are the
  //                    picture's. Every mode reads the same way. Errors: "bad_image: ...",
  //                    "decode: ...", "empty_image: ..." for pictures that cannot be read.
  //   slip_key_save    {key}  -> {ok: true}; the key is trimmed, an empty one removes the
  //                    kept key. Errors: "bad_key" (control characters, over 1024
  //                    characters), "key_store_failed", "write_failed: ...".
  //   slip_key_status  {}     -> {present: boolean, hint: "••••••••abcd" or ""}
  //   easyslip_info    {}     -> {status, body}: GET /v2/info; body is the reply's text
  //   easyslip_verify  {image: data URL} -> {status, body}: POST /v2/verify/bank with
  //                    {base64: the text after the first comma, checkDuplicate: true}
  // The two service commands fail with "no_key" without a kept key, "connect_failed"
  // when the service cannot be reached or does not answer in time, and
  // "insecure_url: ..." when its address is neither https nor this computer; any HTTP
  // status is an answer. The key never leaves the host: not in answers, errors or logs.
  table.add_async("qr_decode", {{"image", ArgType::Text}}, [&setup](const Json& a, Reply reply) {
    setup.picture_worker.post(answering(std::move(reply), [image = a.at("image").get<std::string>()] { return qr_decode(image); }));
  });

  table.add_async("slip_key_save", {{"key", ArgType::Text}}, [&setup](const Json& a, Reply reply) {
    setup.service_worker.post(answering(std::move(reply), [&setup, key = a.at("key").get<std::string>()]() mutable {
      const auto error = setup.keys.save(key);
      wipe(key);
      return error ? Outcome::failure(*error) : Outcome::success(Json{{"ok", true}});
    }));
  });

  table.add_async("slip_key_status", {}, [&setup](const Json&, Reply reply) {
    setup.service_worker.post(answering(std::move(reply), [&setup] {
      auto key = setup.keys.load();
      const bool present = key && !key->empty();
      const std::string hint = present ? masked_key_hint(*key) : "";
      if (key) wipe(*key);
      return Outcome::success(Json{{"present", present}, {"hint", hint}});
    }));
  });

  table.add_async("easyslip_info", {}, [&setup](const Json&, Reply reply) {
    setup.service_worker.post(answering(std::move(reply), [&setup] { return ask_service(setup, HttpRequest{}, "/v2/info"); }));
  });

  table.add_async("easyslip_verify", {{"image", ArgType::Text}}, [&setup](const Json& a, Reply reply) {
    const std::string image = a.at("image").get<std::string>();
    const size_t comma = image.find(',');
    HttpRequest request;
    request.method = "POST";
    request.headers = {"Content-Type: application/json"};
    request.body = Json{{"base64", comma == std::string::npos ? image : image.substr(comma + 1)}, {"checkDuplicate", true}}.dump();
    setup.service_worker.post(answering(std::move(reply), [&setup, request = std::move(request)]() mutable {
      return ask_service(setup, std::move(request), "/v2/verify/bank");
    }));
  });
}

void register_slip_commands(CommandTable& table, const std::string& service_url, const std::string& profile_dir) {
  // Never destroyed: a request may still be waiting for the network at exit.
  const std::string folder = profile_dir + "/secrets";
  static SecretStore* desktop = desktop_secret_store(folder).release();
  static SecretStore* own_file = user_file_secret_store(folder).release();
  static SlipKeyStore* keys = new SlipKeyStore(folder, {desktop, own_file});
  static SerialWorker* pictures = new SerialWorker;
  static SerialWorker* service = new SerialWorker;
  static SlipCommandSetup* setup = new SlipCommandSetup{*keys, service_url, *pictures, *service};
  register_slip_commands(table, *setup);
}

}  // namespace tavelon
