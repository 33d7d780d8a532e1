/*
 * Keeps pictures in the pictures table under random names, each expiring picture_ttl_minutes after
 * the service clock's now. Lookups skip expired rows, so a picture stops being served at its
 * expiry even before a sweep deletes it. picture_url gives the public .jpg address, and
 * is_picture_name screens requested names.
 */
#include "pictures.h"

#include <cctype>

#include "crypto.h"

namespace cloud {

std::string store_picture(Service& svc, Connection& db, const std::string& data, const std::string& content_type) {
  std::string name = random_name();
  auto expires = svc.now() + std::chrono::minutes(svc.config().picture_ttl_minutes);
  db.exec("INSERT INTO pictures (name, content_type, data, expires_at) VALUES ($1, $2, $3, to_timestamp($4))",
          {name, content_type, Param::bytes(data), epoch_param(expires)});
  return name;
}

std::optional<StoredPicture> find_picture(Service& svc, Connection& db, const std::string& name) {
  Result r = db.exec("SELECT content_type, data FROM pictures WHERE name = $1 AND expires_at > to_timestamp($2)",
                     {name, epoch_param(svc.now())}, true);
  if (r.empty()) return std::nullopt;
  return StoredPicture{r.text(0, 0), r.text(0, 1)};
}

void delete_picture(Connection& db, const std::string& name) {
  db.exec("DELETE FROM pictures WHERE name = $1", {name});
}

std::string picture_url(const Service& svc, const std::string& name) {
  return svc.config().public_url + "/pictures/" + name + ".jpg";
}

bool is_picture_name(const std::string& name) {
  // 256 random bits written 6 bits per URL-safe character need 43 characters, from letters,
  // digits, '-' and '_'.
  if (name.size() != 43) return false;
  for (unsigned char c : name)
    if (!std::isalnum(c) && c != '-' && c != '_') return false;
  return true;
}

}  // namespace cloud
