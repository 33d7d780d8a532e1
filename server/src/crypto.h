// Sealing of stored secrets (AES-256-GCM), keyed hashes, LINE's webhook signature,
// random names and Base64.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace cloud {

std::string hmac_sha256(std::string_view key, std::string_view data);  // raw 32 bytes
std::string to_hex(std::string_view bytes);
std::optional<std::string> from_hex(std::string_view hex);
std::string base64_encode(std::string_view bytes);
std::optional<std::string> base64_decode(std::string_view text);  // strict: no stray characters
std::string random_bytes(size_t n);
std::string random_name();  // 256 bits, URL-safe
bool equal_constant_time(std::string_view a, std::string_view b);

// LINE's X-Line-Signature: Base64 of HMAC-SHA256 of the body under the channel secret.
bool line_signature_valid(std::string_view channel_secret, std::string_view body, std::string_view signature);

// AES-256-GCM with a 32-byte key. The sealed form is nonce (12) | ciphertext | tag (16);
// `context` is bound in as associated data, so a sealed value moved to another row fails.
std::string seal(std::string_view key, std::string_view plain, std::string_view context);
std::optional<std::string> unseal(std::string_view key, std::string_view sealed, std::string_view context);

}  // namespace cloud
