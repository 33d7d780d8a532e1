// LINE's webhook calls for the central bot and for every connected own channel.
#pragma once
#include <string>

#include "service.h"

namespace cloud {

struct WebhookAnswer {
  int status;
  std::string code;  // empty when accepted
};

WebhookAnswer handle_webhook(Service& svc, const std::string& body, const std::string& signature);

// The link message "ผูก CODE" (any spacing, any letter case), or nullopt.
std::optional<std::string> link_code_in(const std::string& text);

}  // namespace cloud
