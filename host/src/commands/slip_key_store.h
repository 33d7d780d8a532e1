// The slip-verification service's key, kept sealed at rest: the file holds only the
// key encrypted with a random data key, and the data key is kept apart, in the
// desktop's secret store or, without one, in a file only the user may read. The plain
// key exists only in memory, while a request header is built.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/secret_store.h"

namespace tavelon {

class SlipKeyStore {
 public:
  // `folder` holds the sealed key; `keepers` may keep its data key, most preferred first
  // (they must outlive this object).
  SlipKeyStore(std::string folder, std::vector<SecretStore*> keepers);

  // Seals and keeps `key` (trimmed); an empty key removes the kept one. Answers an error
  // text ("bad_key", "key_store_failed", "write_failed: ...") or nothing.
  std::optional<std::string> save(const std::string& key);

  // The plain key; nothing when none is kept or it cannot be opened here.
  std::optional<std::string> load();

  std::string sealed_path() const { return folder_ + "/easyslip-key.sealed"; }

 private:
  std::optional<std::string> read_sealed() const;
  // The first kept data key that opens `sealed`.
  std::optional<std::string> key_opening(const std::string& sealed) const;
  std::optional<std::string> any_data_key() const;
  std::optional<std::string> new_data_key();
  void keep_unreadable_aside() const;

  std::string folder_;
  std::vector<SecretStore*> keepers_;
};

// What the settings page may show of a key: its last four characters behind dots.
std::string masked_key_hint(const std::string& key);

}  // namespace tavelon
