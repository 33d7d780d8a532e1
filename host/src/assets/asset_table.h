// The pages stored inside the executable: each file brotli-compressed, looked up by
// its path ("/index.html", "/fonts/Kanit-400-thai.woff2").
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavelon {

struct AssetEntry {
  std::string_view key;                  // path with its leading "/"
  std::span<const std::uint8_t> stored;  // brotli-compressed bytes
};

class AssetTable {
 public:
  explicit AssetTable(std::span<const AssetEntry> entries) : entries_(entries) {}

  // The table compiled into this executable.
  static const AssetTable& builtin();

  const AssetEntry* find(std::string_view key) const;
  std::size_t size() const { return entries_.size(); }

 private:
  std::span<const AssetEntry> entries_;
};

struct ServedAsset {
  std::string key;
  std::vector<std::uint8_t> body;  // decompressed file
  std::string content_type;
};

// Resolves a request path with the lookup rule: drop one leading "/", empty means
// index.html; then the path, the path + ".html", the path + "/index.html", and last
// index.html itself. Nothing when even index.html is missing or cannot be unpacked.
std::optional<ServedAsset> serve_asset(const AssetTable& table, std::string_view request_path);

// Media type: by extension for html, js, css, json and svg; by content otherwise.
std::string content_type_for(std::string_view key, std::span<const std::uint8_t> body);

// Brotli decompression; nothing on corrupt input.
std::optional<std::vector<std::uint8_t>> brotli_decompress(std::span<const std::uint8_t> stored);

}  // namespace tavelon
