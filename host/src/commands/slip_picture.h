// A picture taken from a chat for the slip panel ("check this slip"): PNG or JPEG
// bytes, checked by decoding them within the picture limits, answered as the data
// address the panel reads. Anything else is refused with a text for the user.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tavelon {

// A slip screenshot is a few hundred kilobytes; far larger is no slip.
constexpr std::size_t kMaxSlipPictureBytes = 20u << 20;

struct SlipPicture {
  std::string address;  // data:image/png|jpeg;base64,...
  std::string error;    // empty on success
  bool ok() const { return error.empty(); }
};

SlipPicture slip_picture_from_bytes(const std::vector<std::uint8_t>& bytes);

// A picture the chat page holds inline (a data: address with base64 content).
SlipPicture slip_picture_from_data_address(const std::string& address);

}  // namespace tavelon
