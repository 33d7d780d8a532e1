/*
 * Builds the service's cryptographic helpers on OpenSSL: keyed hashes, hex and Base64 text forms,
 * random bytes and names, a constant-time comparison, and authenticated sealing.
 * line_signature_valid chains hmac_sha256 into base64_encode and compares the result with
 * equal_constant_time, and random_name chains random_bytes into base64_encode. seal and unseal
 * share the nonce | ciphertext | tag layout fixed by kNonce and kTag, so a sealed value opens only
 * through unseal with the same key and context.
 */
#include "crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace cloud {

std::string hmac_sha256(std::string_view key, std::string_view data) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  // For SHA-256 the length written to len is 32, well within the EVP_MAX_MD_SIZE buffer.
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
       data.size(), out, &len);
  return std::string(reinterpret_cast<char*>(out), len);
}

std::string to_hex(std::string_view bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    // High nibble first, so byte 0xA7 becomes "a7" and the output is always twice the input
    // length.
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

static int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> from_hex(std::string_view hex) {
  // An odd length cannot pair into whole bytes, so "abc" is refused before any digit is read.
  if (hex.size() % 2) return std::nullopt;
  std::string out;
  for (size_t i = 0; i < hex.size(); i += 2) {
    // Both letter cases are accepted, so "A7" and "a7" both decode to the byte 0xA7.
    int hi = hex_value(hex[i]), lo = hex_value(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(static_cast<char>(hi * 16 + lo));
  }
  return out;
}

std::string base64_encode(std::string_view bytes) {
  // Sized for the padded output: 4 input bytes give (4+2)/3 = 2 groups, which is 8 characters.
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  // Trims the string to the character count the encoder reports.
  out.resize(n);
  return out;
}

std::optional<std::string> base64_decode(std::string_view text) {
  // Built once; every byte outside the 64-letter alphabet maps to -1, so whitespace and the
  // URL-safe '-' or '_' are refused.
  static const auto table = [] {
    std::array<int, 256> t{};
    t.fill(-1);
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(alphabet[i])] = i;
    return t;
  }();
  std::string out;
  out.reserve(text.size() / 4 * 3);
  unsigned buffer = 0;
  int bits = 0;
  size_t padding = 0;
  for (char c : text) {
    if (c == '=') {
      ++padding;
      continue;
    }
    if (padding) return std::nullopt;  // data after padding
    int v = table[static_cast<unsigned char>(c)];
    if (v < 0) return std::nullopt;
    // Six bits accumulate per character, and whenever eight or more are pending the top eight
    // leave as one byte. For "TWE=", the letters T, W and E give 18 bits, which yields two bytes
    // with 2 bits left over.
    buffer = (buffer << 6) | static_cast<unsigned>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((buffer >> bits) & 0xff));
    }
  }
  // More than two '=', or six or more leftover bits (a lone trailing character), reject the text.
  // Padding is not checked against length, so "TWE" without '=' is also accepted.
  if (padding > 2 || bits >= 6) return std::nullopt;
  return out;
}

std::string random_bytes(size_t n) {
  std::string out(n, '\0');
  // Throws rather than returning bytes the random source did not fill.
  if (RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(n)) != 1)
    throw std::runtime_error("random source failed");
  return out;
}

std::string random_name() {
  // 32 bytes give 44 Base64 characters ending in one '='; after the swaps and the trim, 43
  // URL-safe characters remain.
  std::string b = base64_encode(random_bytes(32));
  for (auto& c : b) {
    if (c == '+') c = '-';
    if (c == '/') c = '_';
  }
  while (!b.empty() && b.back() == '=') b.pop_back();
  return b;
}

bool equal_constant_time(std::string_view a, std::string_view b) {
  // Lengths are compared openly; only the content comparison takes time independent of where the
  // bytes differ.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool line_signature_valid(std::string_view channel_secret, std::string_view body, std::string_view signature) {
  // An unset secret or an absent header is refused before any hashing.
  if (channel_secret.empty() || signature.empty()) return false;
  return equal_constant_time(base64_encode(hmac_sha256(channel_secret, body)), signature);
}

namespace {
// Owns one cipher context and frees it on every exit path, including the throw in seal.
struct CipherCtx {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  ~CipherCtx() { EVP_CIPHER_CTX_free(ctx); }
};
constexpr size_t kNonce = 12, kTag = 16;
}  // namespace

std::string seal(std::string_view key, std::string_view plain, std::string_view context) {
  if (key.size() != 32) throw std::invalid_argument("sealing key must be 32 bytes");
  // A fresh random nonce is made for each call and stored in front of the ciphertext, so unseal
  // can read it back.
  std::string nonce = random_bytes(kNonce);
  std::string out = nonce;
  // Leaves room for the nonce, a ciphertext the same length as the plaintext (GCM adds no
  // padding), and the tag.
  out.resize(kNonce + plain.size() + kTag);
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  CipherCtx c;
  int len = 0, total = 0;
  // The context goes in as associated data (no output buffer) before the plaintext, so it is
  // authenticated but never stored in the sealed form.
  bool ok = EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                               reinterpret_cast<const unsigned char*>(nonce.data())) == 1 &&
            EVP_EncryptUpdate(c.ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(context.data()),
                              static_cast<int>(context.size())) == 1 &&
            EVP_EncryptUpdate(c.ctx, dst + kNonce, &len, reinterpret_cast<const unsigned char*>(plain.data()),
                              static_cast<int>(plain.size())) == 1;
  total = len;
  // GCM's final step writes no further ciphertext here; it completes the tag computation.
  ok = ok && EVP_EncryptFinal_ex(c.ctx, dst + kNonce + total, &len) == 1;
  // The tag is placed right after the ciphertext, at offset kNonce + plain.size().
  ok = ok && EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, kTag, dst + kNonce + plain.size()) == 1;
  if (!ok) throw std::runtime_error("sealing failed");
  return out;
}

std::optional<std::string> unseal(std::string_view key, std::string_view sealed, std::string_view context) {
  // Anything shorter than 28 bytes cannot hold a nonce and a tag; an empty plaintext seals to
  // exactly 28 bytes.
  if (key.size() != 32 || sealed.size() < kNonce + kTag) return std::nullopt;
  size_t n = sealed.size() - kNonce - kTag;
  std::string plain(n, '\0');
  auto* src = reinterpret_cast<const unsigned char*>(sealed.data());
  // Copied into its own string because the tag ctrl call takes a non-const pointer.
  std::string tag(sealed.substr(kNonce + n));
  CipherCtx c;
  int len = 0;
  // The tag must be set before DecryptFinal_ex, which fails on any mismatch of key, nonce,
  // context, ciphertext or tag.
  bool ok = EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                               src) == 1 &&
            EVP_DecryptUpdate(c.ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(context.data()),
                              static_cast<int>(context.size())) == 1 &&
            EVP_DecryptUpdate(c.ctx, reinterpret_cast<unsigned char*>(plain.data()), &len, src + kNonce,
                              static_cast<int>(n)) == 1 &&
            EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, kTag, tag.data()) == 1 &&
            EVP_DecryptFinal_ex(c.ctx, reinterpret_cast<unsigned char*>(plain.data()) + len, &len) == 1;
  // On failure the partly decrypted plaintext is discarded, never returned.
  if (!ok) return std::nullopt;
  return plain;
}

}  // namespace cloud
