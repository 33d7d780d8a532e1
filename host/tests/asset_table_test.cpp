/*
 * Checks the asset table. It covers how request paths resolve to stored keys and the fallback to
 * the start page. It also covers content types chosen by extension or by leading bytes, and the
 * failures for bad stored data and for a table without a start page. The fixture stores every file
 * Brotli-compressed, so matching bodies show that serve_asset returns them decompressed.
 */
#include "assets/asset_table.h"

#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavelon {
namespace {

std::vector<std::uint8_t> compress(const std::string& s) {
  // The extra 16 bytes are headroom beyond Brotli's stated bound; n goes in as the capacity and
  // comes back as the compressed length.
  std::vector<std::uint8_t> out(BrotliEncoderMaxCompressedSize(s.size()) + 16);
  size_t n = out.size();
  EXPECT_TRUE(BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, s.size(),
                                    reinterpret_cast<const std::uint8_t*>(s.data()), &n, out.data()));
  out.resize(n);
  return out;
}

struct Fixture {
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
  std::vector<AssetEntry> entries;
  void add(std::string key, const std::string& content) { files.emplace_back(std::move(key), compress(content)); }
  // Rebuilds entries from files on each call, so a second call does not double them; the fixture
  // owning both outlives the table built from them.
  AssetTable table() {
    entries.clear();
    for (auto& [k, v] : files) entries.push_back({k, v});
    return AssetTable(entries);
  }
};

// A gzip file as stored content; the test below expects it served with this layer still on, so
// only the Brotli layer is removed.
const std::string kGzip = std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00", 8) + "payload";

class AssetLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    f.add("/index.html", "<html>start</html>");
    f.add("/about.html", "about");
    f.add("/docs/index.html", "docs");
    f.add("/app.js", "js");
    f.add("/ocr/tha.traineddata.gz", kGzip);
    table_entries = f.table();
  }
  Fixture f;
  // Starts as a table over no entries and is replaced in SetUp.
  AssetTable table_entries{std::span<const AssetEntry>{}};
};

TEST_F(AssetLookup, ResolvesByTheLookupRule) {
  struct Case { const char* request; const char* key; };
  // Empty and relative requests resolve like absolute ones. A path without an extension finds its
  // .html file or its folder's index.html. Unknown paths, a doubled leading slash included, fall
  // back to the start page.
  const Case cases[] = {
      {"/", "/index.html"},          {"", "/index.html"},         {"/app.js", "/app.js"},
      {"app.js", "/app.js"},         {"/about", "/about.html"},   {"/docs", "/docs/index.html"},
      {"/no/such/file.png", "/index.html"}, {"//app.js", "/index.html"},
  };
  for (const auto& c : cases) {
    auto a = serve_asset(table_entries, c.request);
    ASSERT_TRUE(a) << c.request;
    EXPECT_EQ(a->key, c.key) << c.request;
  }
}

TEST_F(AssetLookup, UnknownPathGivesTheStartPageBody) {
  auto a = serve_asset(table_entries, "/missing");
  ASSERT_TRUE(a);
  EXPECT_EQ(std::string(a->body.begin(), a->body.end()), "<html>start</html>");
  EXPECT_EQ(a->content_type, "text/html; charset=utf-8");
}

TEST_F(AssetLookup, GzipFileKeepsItsGzipLayer) {
  auto a = serve_asset(table_entries, "/ocr/tha.traineddata.gz");
  ASSERT_TRUE(a);
  EXPECT_EQ(std::string(a->body.begin(), a->body.end()), kGzip);
  EXPECT_EQ(a->content_type, "application/gzip");
}

TEST(AssetContentType, ByExtensionOrContent) {
  auto bytes = [](const std::string& s) { return std::vector<std::uint8_t>(s.begin(), s.end()); };
  struct Case { const char* key; std::string body; const char* type; };
  // Cases with empty bodies are typed by extension, which is matched without regard to case, as
  // /upper.JS shows. The rest carry leading bytes, and /a.bin shows the content deciding when the
  // extension says nothing.
  const Case cases[] = {
      {"/index.html", "", "text/html; charset=utf-8"},
      {"/ocr/worker.min.js", "", "text/javascript; charset=utf-8"},
      {"/fonts.css", "", "text/css; charset=utf-8"},
      {"/data.json", "", "application/json"},
      {"/icon.svg", "", "image/svg+xml"},
      {"/banks/kbank.png", "\x89PNG\r\n\x1a\nrest", "image/png"},
      {"/a.bin", "\xff\xd8\xff\xe0", "image/jpeg"},
      {"/fonts/Kanit-400-thai.woff2", "wOF2rest", "font/woff2"},
      {"/ocr/core.wasm", std::string("\0asm\1\0\0\0", 8), "application/wasm"},
      {"/pic.webp", "RIFF1234WEBPVP8 ", "image/webp"},
      {"/unknown.dat", "plain", "application/octet-stream"},
      {"/upper.JS", "", "text/javascript; charset=utf-8"},
  };
  for (const auto& c : cases) EXPECT_EQ(content_type_for(c.key, bytes(c.body)), c.type) << c.key;
}

TEST(AssetBrotli, CorruptStoredBytesGiveNothing) {
  const std::vector<std::uint8_t> junk = {1, 2, 3, 4, 5};
  EXPECT_FALSE(brotli_decompress(junk));
}

TEST(AssetLookupMissingStart, NoIndexGivesNothing) {
  // Without /index.html there is no fallback, so even the root gives nothing.
  AssetTable empty{std::span<const AssetEntry>{}};
  EXPECT_FALSE(serve_asset(empty, "/"));
}

}  // namespace
}  // namespace tavelon
