/*
 * Builds the state request handlers share, once, from the configuration. It derives two keys from
 * server_key by HMAC-SHA256 with different fixed labels: one hashes machine ids into device
 * hashes, the other seals and unseals channel credentials. remove_expired is the sweep over
 * pictures and link codes.
 */
#include "service.h"

#include "crypto.h"

namespace cloud {

// Members initialize in declaration order with config_ first, so the later initializers read
// config_, not the moved-from parameter.
Service::Service(Config config)
    : config_(std::move(config)),
      pool_(config_.database, static_cast<size_t>(config_.db_pool)),
      line_(config_.line_api, config_.outgoing_timeout_seconds),
      limiter_(config_.rate_per_second, config_.rate_burst),
      // Separate keys for separate jobs, both derived from the one configured key.
      device_key_(hmac_sha256(config_.server_key, "tavelon device id")),
      sealing_key_(hmac_sha256(config_.server_key, "tavelon channel secrets")) {}

std::string Service::device_hash(const std::string& machine_id) const {
  return to_hex(hmac_sha256(device_key_, machine_id));
}

std::string Service::seal(const std::string& plain, const std::string& context) const {
  return cloud::seal(sealing_key_, plain, context);
}

std::optional<std::string> Service::unseal(const std::string& sealed, const std::string& context) const {
  return cloud::unseal(sealing_key_, sealed, context);
}

void Service::remove_expired() {
  auto db = pool_.acquire();
  db->exec("DELETE FROM pictures WHERE expires_at <= to_timestamp($1)", {epoch_param(now())});
  // Link codes stay one day past their expiry before deletion; both cutoffs use now(), which
  // follows a clock set through set_clock.
  db->exec("DELETE FROM link_codes WHERE expires_at <= to_timestamp($1) - interval '1 day'", {epoch_param(now())});
}

}  // namespace cloud
