/*
 * Keeps the service key sealed on disk and opens it on demand. save trims and checks the key and
 * sets aside a sealed file that no keeper opens. It then seals the key with an existing or a fresh
 * data key and replaces the file. load reads the file and tries each keeper's data key in order.
 * Data keys are kept base64-encoded under one name, and each plain copy of a key or data key is
 * wiped after use.
 */
#include "commands/slip_key_store.h"

#include <glib.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "util/atomic_file.h"
#include "util/sealed_box.h"

namespace tavelon {

namespace {

constexpr const char* kDataKeyName = "slip-key-protection";
// key_opening treats a file that does not start with this prefix as unopenable.
constexpr const char* kSealedPrefix = "tavelon-sealed-1:";
// Bound into the sealed value, so that a value sealed for another purpose never opens as the key.
constexpr const char* kContext = "tavelon easyslip api key";
constexpr size_t kMaxKeyLength = 1024;

std::string trimmed(const std::string& s) {
  const char* blanks = " \t\r\n\f\v";
  const size_t first = s.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  // Both ends lose spaces, tabs and line breaks. An all-blank key becomes empty, which save treats
  // as removal.
  return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// The key goes into a request header: a line break or other control character in it
// could add headers of its own.
bool fit_for_header(const std::string& key) {
  if (key.size() > kMaxKeyLength) return false;
  for (unsigned char c : key)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

std::string b64(const std::string& raw) {
  gchar* text = g_base64_encode(reinterpret_cast<const guchar*>(raw.data()), raw.size());
  std::string out = text;
  g_free(text);
  return out;
}

std::string unb64(const std::string& text) {
  gsize n = 0;
  guchar* raw = g_base64_decode(text.c_str(), &n);
  std::string out(reinterpret_cast<const char*>(raw), n);
  // The decoded buffer is zeroed before it is freed, because it may hold a data key.
  if (n) std::memset(raw, 0, n);
  g_free(raw);
  return out;
}

}  // namespace

SlipKeyStore::SlipKeyStore(std::string folder, std::vector<SecretStore*> keepers)
    : folder_(std::move(folder)), keepers_(std::move(keepers)) {}

std::optional<std::string> SlipKeyStore::read_sealed() const {
  std::ifstream in(sealed_path(), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::optional<std::string> SlipKeyStore::key_opening(const std::string& sealed) const {
  // rfind at position 0 tests only whether the text starts with the prefix.
  if (sealed.rfind(kSealedPrefix, 0) != 0) return std::nullopt;
  const std::string raw = unb64(sealed.substr(std::strlen(kSealedPrefix)));
  for (SecretStore* keeper : keepers_) {
    auto kept = keeper->lookup(kDataKeyName);
    if (!kept) continue;
    std::string data_key = unb64(*kept);
    wipe(*kept);
    auto plain = open_sealed(data_key, raw, kContext);
    wipe(data_key);
    // A data key that does not open the value moves on to the next keeper, and a keeper without
    // one is skipped.
    if (plain) return plain;
  }
  return std::nullopt;
}

std::optional<std::string> SlipKeyStore::load() {
  const auto sealed = read_sealed();
  if (!sealed) return std::nullopt;
  return key_opening(*sealed);
}

std::optional<std::string> SlipKeyStore::any_data_key() const {
  for (SecretStore* keeper : keepers_) {
    auto kept = keeper->lookup(kDataKeyName);
    if (!kept) continue;
    std::string data_key = unb64(*kept);
    wipe(*kept);
    // Only a data key of exactly kSealKeyBytes is reused. Any other length is wiped and the next
    // keeper is asked.
    if (data_key.size() == kSealKeyBytes) return data_key;
    wipe(data_key);
  }
  return std::nullopt;
}

std::optional<std::string> SlipKeyStore::new_data_key() {
  std::string data_key = random_bytes(kSealKeyBytes);
  if (data_key.size() != kSealKeyBytes) return std::nullopt;
  std::string kept = b64(data_key);
  for (SecretStore* keeper : keepers_)
    if (keeper->store(kDataKeyName, kept)) {
      wipe(kept);
      return data_key;
    }
  wipe(kept);
  wipe(data_key);
  return std::nullopt;
}

// A sealed key that no kept data key opens (the secret store was reset, or the file was
// damaged) is renamed, not overwritten: it may open again once the secret store is back.
void SlipKeyStore::keep_unreadable_aside() const {
  // The millisecond suffix keeps repeated set-asides from overwriting each other.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  const std::string aside = sealed_path() + ".unreadable-" + std::to_string(ms);
  std::rename(sealed_path().c_str(), aside.c_str());
}

std::optional<std::string> SlipKeyStore::save(const std::string& given) {
  std::string key = trimmed(given);
  if (!fit_for_header(key)) {
    wipe(key);
    return "bad_key";
  }
  const auto sealed_before = read_sealed();
  bool opens = false;
  if (sealed_before) {
    auto old = key_opening(*sealed_before);
    opens = old.has_value();
    if (old) wipe(*old);
    // An unopenable file is moved aside before anything else, even when the new key is empty, so
    // the later remove or replace cannot destroy it.
    if (!opens) keep_unreadable_aside();
  }
  if (key.empty()) {
    // Only a file that opened is removed here, since one set aside no longer sits at sealed_path.
    // A file already missing counts as removed.
    if (opens && std::remove(sealed_path().c_str()) != 0 && errno != ENOENT)
      return std::string("write_failed: ") + std::strerror(errno);
    return std::nullopt;
  }
  // The folder is created with mode 0700 when it is missing.
  if (g_mkdir_with_parents(folder_.c_str(), 0700) != 0) {
    wipe(key);
    return std::string("write_failed: ") + std::strerror(errno);
  }
  auto data_key = any_data_key();
  if (!data_key) data_key = new_data_key();
  if (!data_key) {
    wipe(key);
    return "key_store_failed";
  }
  auto sealed = seal(*data_key, key, kContext);
  wipe(*data_key);
  wipe(key);
  if (!sealed) return "key_store_failed";
  // The file holds the prefix followed by base64 of the sealed bytes, the form key_opening
  // expects.
  const std::string text = kSealedPrefix + b64(*sealed);
  // A nonzero answer is an errno value, turned into text by strerror.
  if (const int code = replace_private_file(sealed_path(), std::vector<std::uint8_t>(text.begin(), text.end())))
    return std::string("write_failed: ") + std::strerror(code);
  return std::nullopt;
}

std::string masked_key_hint(const std::string& key) {
  if (key.empty()) return "";
  // A short key would be mostly given away by its last four characters.
  if (key.size() < 12) return "••••••••";
  // A 20-character key ending in "wxyz" shows eight dots then "wxyz"; an 11-character key shows
  // only the dots.
  return "••••••••" + key.substr(key.size() - 4);
}

}  // namespace tavelon
