// Authenticated encryption of small secrets (AES-256-GCM): a sealed value is useless
// without its key, and any change to it is found on opening.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace tavelon {

inline constexpr size_t kSealKeyBytes = 32;

// Bytes from the system's cryptographic random source; empty when it fails.
std::string random_bytes(size_t count);

// Nonce, cipher text and tag in one string of bytes; `context` is bound to the sealed
// value (opening with another context fails). Nothing when `key` is not 32 bytes or the
// cipher fails.
std::optional<std::string> seal(const std::string& key, const std::string& plain, const std::string& context);

// The plain text; nothing for a wrong key or context, or a damaged value.
std::optional<std::string> open_sealed(const std::string& key, const std::string& sealed, const std::string& context);

// Overwrites a secret's bytes before the memory is given back.
void wipe(std::string& secret);

}  // namespace tavelon
