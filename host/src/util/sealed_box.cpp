/*
 * Seals and opens small secrets with OpenSSL's AES-256-GCM. seal draws a fresh 12-byte nonce for
 * each call and feeds the context in as additional authenticated data. It lays out nonce, cipher
 * text and 16-byte tag in one string. open_sealed splits that layout apart again and returns plain
 * text only when the tag checks out.
 */
#include "util/sealed_box.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace tavelon {

namespace {

constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* bytes(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }
unsigned char* bytes(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }

}  // namespace

std::string random_bytes(size_t count) {
  std::string out(count, '\0');
  if (RAND_bytes(bytes(out), static_cast<int>(count)) != 1) return {};
  return out;
}

std::optional<std::string> seal(const std::string& key, const std::string& plain, const std::string& context) {
  if (key.size() != kSealKeyBytes) return std::nullopt;
  const std::string nonce = random_bytes(kNonceBytes);
  if (nonce.empty()) return std::nullopt;
  CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  // The output size is fixed before encrypting: a 5-byte secret gives 12 + 5 + 16 = 33 bytes, with
  // the tag written after the cipher text.
  std::string out = nonce + std::string(plain.size() + kTagBytes, '\0');
  unsigned char* cipher = bytes(out) + kNonceBytes;
  int n = 0, tail = 0;
  // Each step must succeed in order. The first update has a null output, so the context is only
  // authenticated and never encrypted. GCM writes no bytes in the final step, because it encrypts
  // as a stream.
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, bytes(key), bytes(nonce)) != 1 ||
      EVP_EncryptUpdate(ctx.get(), nullptr, &n, bytes(context), static_cast<int>(context.size())) != 1 ||
      EVP_EncryptUpdate(ctx.get(), cipher, &n, bytes(plain), static_cast<int>(plain.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), cipher + n, &tail) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, cipher + plain.size()) != 1)
    return std::nullopt;
  return out;
}

std::optional<std::string> open_sealed(const std::string& key, const std::string& sealed, const std::string& context) {
  if (key.size() != kSealKeyBytes || sealed.size() < size_t{kNonceBytes + kTagBytes}) return std::nullopt;
  // For a 33-byte sealed value, length is 5 and the tag is the last 16 bytes.
  const size_t length = sealed.size() - kNonceBytes - kTagBytes;
  const unsigned char* nonce = bytes(sealed);
  const unsigned char* cipher = nonce + kNonceBytes;
  std::string tag = sealed.substr(kNonceBytes + length);
  CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  std::string plain(length, '\0');
  int n = 0, tail = 0;
  // The tag must be set before DecryptFinal_ex, which is the step where a wrong key, a wrong
  // context or a changed byte shows up as a failure.
  const bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, bytes(key), nonce) == 1 &&
                  EVP_DecryptUpdate(ctx.get(), nullptr, &n, bytes(context), static_cast<int>(context.size())) == 1 &&
                  EVP_DecryptUpdate(ctx.get(), bytes(plain), &n, cipher, static_cast<int>(length)) == 1 &&
                  EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, bytes(tag)) == 1 &&
                  EVP_DecryptFinal_ex(ctx.get(), bytes(plain) + n, &tail) == 1;
  if (!ok) {
    wipe(plain);
    return std::nullopt;
  }
  return plain;
}

void wipe(std::string& secret) {
  if (!secret.empty()) OPENSSL_cleanse(secret.data(), secret.size());
  secret.clear();
}

}  // namespace tavelon
