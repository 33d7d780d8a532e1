#include "assets/content_policy.h"

#include <gtest/gtest.h>

namespace tavelon {
namespace {

TEST(WebOrigin, KeepsSchemeHostAndPortOfWebAddressesOnly) {
  const std::pair<std::string, const char*> cases[] = {
      {"https://cloud.sarivet.app", "https://cloud.sarivet.app"},
      {"https://developer.easyslip.com/api/v1", "https://developer.easyslip.com"},
      {"http://127.0.0.1:9", "http://127.0.0.1:9"},
      {"http://[::1]:8080/x?y#z", "http://[::1]:8080"},
      {"ftp://files.example", nullptr},
      {"tavelon://app", nullptr},
      {"https://", nullptr},
      {"https://evil.example; script-src *", nullptr},
      {"https://a.example,https://b.example", nullptr},
      {"https://user@host.example", nullptr},
      {"cloud.sarivet.app", nullptr},
  };
  for (const auto& [address, origin] : cases) {
    const auto got = web_origin(address);
    if (origin) EXPECT_EQ(got.value_or("(none)"), origin) << address;
    else EXPECT_FALSE(got) << address << " -> " << *got;
  }
}

TEST(ContentSecurityPolicy, AllowsOnlyOurScriptsNoFramesAndTheNamedServices) {
  const std::string policy =
      content_security_policy({"https://cloud.sarivet.app/", "https://developer.easyslip.com/api", "bad; script-src *"});
  for (const char* part : {"default-src 'none'", "script-src 'self' 'wasm-unsafe-eval';", "frame-src 'none'",
                           "child-src 'none'", "object-src 'none'", "img-src 'self' data: blob:;",
                           "connect-src 'self' data: blob: https://cloud.sarivet.app https://developer.easyslip.com;"})
    EXPECT_NE(policy.find(part), std::string::npos) << part;
  EXPECT_EQ(policy.find("unsafe-eval'"), policy.find("wasm-unsafe-eval'") + 5);  // only the WebAssembly form
  EXPECT_EQ(policy.find("bad"), std::string::npos);
  EXPECT_EQ(policy.find("*"), std::string::npos);
}

}  // namespace
}  // namespace tavelon
