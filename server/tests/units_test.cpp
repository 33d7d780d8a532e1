// The pieces without a database: sealing, signatures, Base64, link messages, the
// configuration file, the rate limiter.
#include <gtest/gtest.h>

#include "config.h"
#include "crypto.h"
#include "rate_limiter.h"
#include "webhook.h"

namespace cloud {
namespace {

const std::string kKey(32, 'k');

// The context string is bound into the sealed value: the same key with another context, or another
// key, gives nullopt.
TEST(Sealing, OpensOnlyWithTheSameKeyAndContext) {
  std::string sealed = seal(kKey, "token-123", "account 1");
  EXPECT_EQ(sealed.find("token-123"), std::string::npos);
  EXPECT_EQ(unseal(kKey, sealed, "account 1"), "token-123");
  EXPECT_EQ(unseal(kKey, sealed, "account 2"), std::nullopt);
  EXPECT_EQ(unseal(std::string(32, 'x'), sealed, "account 1"), std::nullopt);
  std::string tampered = sealed;
  // Flipping one bit of byte 14 must make unseal refuse rather than return altered text.
  tampered[14] ^= 1;
  EXPECT_EQ(unseal(kKey, tampered, "account 1"), std::nullopt);
  EXPECT_NE(seal(kKey, "token-123", "account 1"), sealed);  // fresh nonce each time
}

TEST(LineSignature, IsBase64OfHmacSha256OfTheBody) {
  // Worked example: HMAC-SHA256("secret", "body") in Base64.
  const std::string body = R"({"destination":"U1","events":[]})";
  std::string sig = base64_encode(hmac_sha256("0123456789abcdef0123456789abcdef", body));
  // Valid only for the exact secret and exact bytes: one changed letter in the secret, a trailing
  // space on the body or an empty signature all fail.
  EXPECT_TRUE(line_signature_valid("0123456789abcdef0123456789abcdef", body, sig));
  EXPECT_FALSE(line_signature_valid("0123456789abcdef0123456789abcdeF", body, sig));
  EXPECT_FALSE(line_signature_valid("0123456789abcdef0123456789abcdef", body + " ", sig));
  EXPECT_FALSE(line_signature_valid("0123456789abcdef0123456789abcdef", body, ""));
  // Pins HMAC and Base64 together to one fixed digest, padding included.
  EXPECT_EQ(base64_encode(hmac_sha256("key", "The quick brown fox jumps over the lazy dog")),
            "97yD9DBThCSxMpjmqm+xQ+9NWaFJRhdZl0edvC0aPNg=");
}

TEST(Base64, DecodesStrictly) {
  EXPECT_EQ(base64_decode("aGVsbG8="), "hello");
  EXPECT_EQ(base64_decode(""), "");
  // Strict: whitespace inside, anything after the padding and a data-URL prefix all give nullopt.
  EXPECT_EQ(base64_decode("aGVs bG8="), std::nullopt);
  EXPECT_EQ(base64_decode("aGVsbG8=x"), std::nullopt);
  EXPECT_EQ(base64_decode("data:image/jpeg;base64,aGVsbG8="), std::nullopt);
  // Decoding then encoding gives back the same text.
  EXPECT_EQ(base64_encode(*base64_decode("/9j/4AAQ")), "/9j/4AAQ");
}

// The keyword must be followed by whitespace of any kind or amount and then only the code, which
// is uppercased; another word before or after it, or a hyphen, rejects the message.
TEST(LinkMessage, FindsTheCode) {
  struct {
    const char* text;
    std::optional<std::string> code;
  } cases[] = {
      {"ผูก AB12CD", "AB12CD"}, {"  ผูก   ab12cd  ", "AB12CD"}, {"ผูก\tAB12CD", "AB12CD"},
      {"ผูกAB12CD", std::nullopt}, {"ผูก", std::nullopt},      {"ผูก AB12CD ครับ", std::nullopt},
      {"ผูก AB-12", std::nullopt}, {"สวัสดี ผูก AB12CD", std::nullopt},
  };
  for (auto& c : cases) EXPECT_EQ(link_code_in(c.text), c.code) << c.text;
}

TEST(ConfigFile, ChecksTheServerKeyAndTypes) {
  const std::string key = std::string(64, 'a');
  // The 64-character server_key decodes to 32 bytes, the trailing slash of public_url is dropped,
  // and cors_origin takes its default when absent.
  Config c = parse_config(R"({"database":"dbname=x","server_key":")" + key +
                          R"(","public_url":"https://c.example/","central_bot":{"token":"t","secret":"s"}})");
  EXPECT_EQ(c.server_key.size(), 32u);
  EXPECT_EQ(c.public_url, "https://c.example");
  EXPECT_EQ(c.central_bot.token, "t");
  EXPECT_EQ(c.cors_origin, "tavelon://app");
  // A short key, a missing database, a port given as a string and text that isn't JSON all throw
  // runtime_error.
  EXPECT_THROW(parse_config(R"({"database":"dbname=x","server_key":"abc"})"), std::runtime_error);
  EXPECT_THROW(parse_config(R"({"server_key":")" + key + "\"}"), std::runtime_error);
  EXPECT_THROW(parse_config(R"({"database":"d","server_key":")" + key + R"(","port":"80"})"), std::runtime_error);
  EXPECT_THROW(parse_config("not json"), std::runtime_error);
}

TEST(RateLimiter, AllowsABurstThenRefillsWithTime) {
  RateLimiter limiter(2, 3);  // 2 per second, burst of 3
  auto t = RateLimiter::Clock::time_point{} + std::chrono::hours(1);
  // Three calls at the same instant use up the burst; key "b" still passes because each key has
  // its own bucket.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.allow("a", t));
  EXPECT_FALSE(limiter.allow("a", t));
  EXPECT_TRUE(limiter.allow("b", t));
  // Half a second at 2 per second refills one token, which the first call uses, so the second is
  // refused.
  EXPECT_TRUE(limiter.allow("a", t + std::chrono::milliseconds(500)));
  EXPECT_FALSE(limiter.allow("a", t + std::chrono::milliseconds(500)));
}

}  // namespace
}  // namespace cloud
