/*
 * Turns chat pictures into data addresses for the slip panel. Raw bytes are checked for size, for
 * PNG or JPEG leading bytes and by a full decode. A data address is first checked for its head,
 * its length and its base64 form, then decoded and passed to the byte path. Refusals carry a text
 * for the user.
 */
#include "commands/slip_picture.h"

#include <glib.h>

#include "commands/picture_codec.h"

namespace tavelon {

namespace {

const char* const kUnreadable = "อ่านรูปนี้ไม่ได้ (รับเฉพาะรูป PNG หรือ JPEG)";

const char* mime_of(const std::vector<std::uint8_t>& b) {
  if (b.size() >= 8 && b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G') return "image/png";
  if (b.size() >= 3 && b[0] == 0xff && b[1] == 0xd8 && b[2] == 0xff) return "image/jpeg";
  return nullptr;
}

}  // namespace

SlipPicture slip_picture_from_bytes(const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty()) return {{}, kUnreadable};
  if (bytes.size() > kMaxSlipPictureBytes) return {{}, "รูปใหญ่เกินไป"};
  const char* mime = mime_of(bytes);
  // Decoding proves the bytes are a whole picture within the size limits before the
  // panel and the OCR get them.
  if (!mime || !decode_picture(bytes).ok()) return {{}, kUnreadable};
  return {std::string("data:") + mime + ";base64," + base64_encode(bytes), {}};
}

SlipPicture slip_picture_from_data_address(const std::string& address) {
  const auto comma = address.find(',');
  // Without a comma the head is empty, and it fails the "data:" test below.
  const std::string head = address.substr(0, comma == std::string::npos ? 0 : comma);
  const std::string marker = ";base64";
  if (head.rfind("data:", 0) != 0 || head.size() < marker.size() ||
      head.compare(head.size() - marker.size(), marker.size(), marker) != 0)
    return {{}, kUnreadable};
  const std::string b64 = address.substr(comma + 1);
  // Base64 takes 4 characters for every 3 bytes, so this is the longest text whose bytes could
  // still fit. With 20,971,520 bytes that is 6,990,506 * 4 + 4 = 27,962,028 characters.
  if (b64.size() > kMaxSlipPictureBytes / 3 * 4 + 4) return {{}, "รูปใหญ่เกินไป"};
  if (base64_fault(b64)) return {{}, kUnreadable};
  gsize n = 0;
  guchar* raw = g_base64_decode(b64.c_str(), &n);
  std::vector<std::uint8_t> bytes(raw, raw + n);
  g_free(raw);
  return slip_picture_from_bytes(bytes);
}

}  // namespace tavelon
