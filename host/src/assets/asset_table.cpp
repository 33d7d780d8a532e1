/*
 * Serves the pages packed into the executable. A request path is turned into candidate keys, and
 * the first entry found is brotli-decompressed whole into memory. The entry is then given a media
 * type, by extension for text formats and by leading magic bytes for binary ones. AssetTable only
 * borrows its entries' spans, so the data must outlive it.
 */
#include "assets/asset_table.h"

#include <brotli/decode.h>

#include <algorithm>
#include <cstring>

namespace tavelon {

// Linear scan; with duplicate keys the first entry wins.
const AssetEntry* AssetTable::find(std::string_view key) const {
  for (const auto& e : entries_)
    if (e.key == key) return &e;
  return nullptr;
}

// Decodes in rounds: each round fills at most one 64 KiB chunk and appends what was written,
// repeating while the decoder reports its output full.
std::optional<std::vector<std::uint8_t>> brotli_decompress(std::span<const std::uint8_t> stored) {
  BrotliDecoderState* st = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
  if (!st) return std::nullopt;
  std::vector<std::uint8_t> out;
  std::uint8_t chunk[1 << 16];
  size_t avail_in = stored.size();
  const std::uint8_t* next_in = stored.data();
  BrotliDecoderResult r;
  do {
    size_t avail_out = sizeof chunk;
    std::uint8_t* next_out = chunk;
    r = BrotliDecoderDecompressStream(st, &avail_in, &next_in, &avail_out, &next_out, nullptr);
    // next_out minus chunk is the number of bytes produced this round; zero is fine.
    out.insert(out.end(), chunk, next_out);
  } while (r == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT);
  BrotliDecoderDestroyInstance(st);
  // A stream that runs out of stored bytes before its end ends with NEEDS_MORE_INPUT, and that
  // counts as failure like an error.
  if (r != BROTLI_DECODER_RESULT_SUCCESS) return std::nullopt;
  return out;
}

namespace {

bool ends_with(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

bool starts_with_bytes(std::span<const std::uint8_t> b, std::string_view magic, size_t at = 0) {
  return b.size() >= at + magic.size() && std::memcmp(b.data() + at, magic.data(), magic.size()) == 0;
}

}  // namespace

std::string content_type_for(std::string_view key, std::span<const std::uint8_t> body) {
  // Lower-cased first so that "PAGE.HTML" matches ".html".
  std::string lower(key);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (ends_with(lower, ".html") || ends_with(lower, ".htm")) return "text/html; charset=utf-8";
  if (ends_with(lower, ".js") || ends_with(lower, ".mjs")) return "text/javascript; charset=utf-8";
  if (ends_with(lower, ".css")) return "text/css; charset=utf-8";
  if (ends_with(lower, ".json")) return "application/json";
  if (ends_with(lower, ".svg")) return "image/svg+xml";

  // Reached only when the extension matched none of the above; an entry named "icon.png" is typed
  // by its PNG signature, not its name.
  if (starts_with_bytes(body, "\x89PNG\r\n\x1a\n")) return "image/png";
  if (starts_with_bytes(body, "\xff\xd8\xff")) return "image/jpeg";
  if (starts_with_bytes(body, "GIF87a") || starts_with_bytes(body, "GIF89a")) return "image/gif";
  // WebP is a RIFF file with "WEBP" at byte offset 8, after the 4-byte tag and 4-byte size.
  if (starts_with_bytes(body, "RIFF") && starts_with_bytes(body, "WEBP", 8)) return "image/webp";
  if (starts_with_bytes(body, "wOF2")) return "font/woff2";
  if (starts_with_bytes(body, "wOFF")) return "font/woff";
  // Explicit length 4, since the leading NUL would otherwise give an empty magic that matches
  // every body.
  if (starts_with_bytes(body, std::string_view("\0asm", 4))) return "application/wasm";
  if (starts_with_bytes(body, "\x1f\x8b")) return "application/gzip";
  return "application/octet-stream";
}

std::optional<ServedAsset> serve_asset(const AssetTable& table, std::string_view request_path) {
  std::string path(request_path);
  // Only one slash is dropped: "//x" becomes "/x" and is looked up as "//x".
  if (!path.empty() && path.front() == '/') path.erase(0, 1);
  if (path.empty()) path = "index.html";

  // For "settings": "/settings", "/settings.html", "/settings/index.html", then "/index.html"; any
  // unknown path thus gets the index page with key "/index.html".
  const std::string candidates[] = {"/" + path, "/" + path + ".html", "/" + path + "/index.html", "/index.html"};
  for (const auto& key : candidates) {
    const AssetEntry* e = table.find(key);
    if (!e) continue;
    auto body = brotli_decompress(e->stored);
    // A corrupt entry ends the search instead of trying the next candidate.
    if (!body) return std::nullopt;
    ServedAsset a{key, std::move(*body), {}};
    a.content_type = content_type_for(a.key, a.body);
    return a;
  }
  return std::nullopt;
}

}  // namespace tavelon
