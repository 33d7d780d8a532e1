// A desktop secret store in memory, which can be made not to answer.
#pragma once

#include <map>

#include "platform/secret_store.h"

namespace tavelon::fakes {

class FakeSecretStore : public SecretStore {
 public:
  bool answering = true;
  std::map<std::string, std::string> secrets;

  std::optional<std::string> lookup(const std::string& name) override {
    if (!answering) return std::nullopt;
    const auto it = secrets.find(name);
    if (it == secrets.end()) return std::nullopt;
    return it->second;
  }
  bool store(const std::string& name, const std::string& secret) override {
    if (!answering) return false;
    secrets[name] = secret;
    return true;
  }
};

}  // namespace tavelon::fakes
