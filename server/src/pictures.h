// Pictures LINE fetches by address: stored under random names until they expire.
#pragma once
#include <optional>
#include <string>

#include "db.h"
#include "service.h"

namespace cloud {

struct StoredPicture {
  std::string content_type;
  std::string data;
};

// Stores the picture and gives its name (256 random bits, URL-safe).
std::string store_picture(Service& svc, Connection& db, const std::string& data, const std::string& content_type);
std::optional<StoredPicture> find_picture(Service& svc, Connection& db, const std::string& name);
void delete_picture(Connection& db, const std::string& name);
// The public address of a stored picture.
std::string picture_url(const Service& svc, const std::string& name);
bool is_picture_name(const std::string& name);

}  // namespace cloud
