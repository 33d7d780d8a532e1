// LINE shows a preview picture of at most 1 MB before the full one is opened.
#pragma once
#include <optional>
#include <string>

namespace cloud {

bool looks_like_jpeg(const std::string& bytes);

// A smaller JPEG of the picture (scaled by 1/2, 1/4 or 1/8) that fits max_bytes;
// nullopt when the picture does not decode or cannot be made small enough.
std::optional<std::string> shrink_jpeg(const std::string& jpeg, size_t max_bytes);

}  // namespace cloud
