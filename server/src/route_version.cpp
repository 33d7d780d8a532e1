// The update offer the operator sets with "tavelon-cloud admin set-version".
#include "routes.h"

namespace cloud {

json version_offer(Connection& db) {
  Result r = db.exec("SELECT key, value FROM service_settings WHERE key IN ('version', 'version_url', 'version_notes')");
  json offer = {{"version", "0"}};
  for (int i = 0; i < r.rows(); ++i) {
    std::string key = r.text(i, 0);
    if (key == "version") offer["version"] = r.text(i, 1);
    if (key == "version_url") offer["url"] = r.text(i, 1);
    if (key == "version_notes") offer["notes"] = r.text(i, 1);
  }
  return offer;
}

}  // namespace cloud
