// Payment QR codes as Thai shops print them (EMVCo "000201..." with PromptPay or bill
// payment data and a CRC), drawn into pictures for the QR tests.
#pragma once

#define ZX_USE_UTF8 1
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/rgba_image.h"

namespace tavelon::fakes {

inline std::string tlv(const std::string& tag, const std::string& value) {
  char length[3];
  std::snprintf(length, sizeof length, "%02zu", value.size());
  return tag + length + value;
}

// CRC-16/CCITT-FALSE, as the payload's tag 63 carries it.
inline std::string crc16_hex(const std::string& data) {
  std::uint16_t crc = 0xFFFF;
  for (unsigned char c : data) {
    crc ^= static_cast<std::uint16_t>(c << 8);
    for (int i = 0; i < 8; ++i) crc = (crc & 0x8000) ? static_cast<std::uint16_t>((crc << 1) ^ 0x1021) : static_cast<std::uint16_t>(crc << 1);
  }
  char hex[5];
  std::snprintf(hex, sizeof hex, "%04X", crc);
  return hex;
}

// `merchant` is the tag-29 (PromptPay) or tag-30 (bill payment) template; an empty
// amount leaves tag 54 out (the payer types it).
inline std::string emv_payload(const std::string& merchant, const std::string& amount) {
  std::string p = tlv("00", "01") + tlv("01", amount.empty() ? "11" : "12") + merchant + tlv("58", "TH") + tlv("53", "764");
  if (!amount.empty()) p += tlv("54", amount);
  p += "6304";
  return p + crc16_hex(p);
}

inline std::string promptpay(const std::string& sub_tag, const std::string& proxy) {
  return tlv("29", tlv("00", "A000000677010111") + tlv(sub_tag, proxy));
}

inline std::string bill_payment(const std::string& biller, const std::string& ref1) {
  return tlv("30", tlv("00", "A000000677010112") + tlv("01", biller) + tlv("02", ref1));
}

struct QrPlacement {
  int picture_width = 400, picture_height = 400;
  double module = 4;     // pixels per module; fractions are drawn smoothed, as a scaled-down photo
  int left = -1, top = -1;  // of the code's quiet zone; -1: centred
  bool inverted = false;    // light modules on a dark picture
};

inline RgbaImage qr_picture(const std::string& text, const QrPlacement& at) {
  const auto bits = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode).setMargin(4).encode(text, 0, 0);
  const int side = static_cast<int>(bits.width() * at.module + 0.999);
  const int left = at.left >= 0 ? at.left : (at.picture_width - side) / 2;
  const int top = at.top >= 0 ? at.top : (at.picture_height - side) / 2;
  const std::uint8_t paper = at.inverted ? 20 : 255, ink = at.inverted ? 240 : 0;
  RgbaImage img{at.picture_width, at.picture_height,
                std::vector<std::uint8_t>(static_cast<size_t>(at.picture_width) * at.picture_height * 4, paper)};
  for (size_t i = 3; i < img.pixels.size(); i += 4) img.pixels[i] = 255;
  constexpr int kSamples = 4;  // per pixel side: the share of the pixel the dark modules cover
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const int px = left + x, py = top + y;
      if (px < 0 || py < 0 || px >= img.width || py >= img.height) continue;
      int dark = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const int mx = static_cast<int>((x + (sx + 0.5) / kSamples) / at.module);
          const int my = static_cast<int>((y + (sy + 0.5) / kSamples) / at.module);
          if (mx < bits.width() && my < bits.height() && bits.get(mx, my)) ++dark;
        }
      std::uint8_t* p = &img.pixels[(static_cast<size_t>(py) * img.width + px) * 4];
      p[0] = p[1] = p[2] = static_cast<std::uint8_t>(paper + (ink - paper) * dark / (kSamples * kSamples));
    }
  return img;
}

}  // namespace tavelon::fakes
