// The operator's commands: top-ups, group slots, the offered version.
#pragma once
#include <string>
#include <vector>

#include "db.h"

namespace cloud {

// Runs one command (args after "admin"); prints what it did; returns the exit code.
int run_admin(Connection& db, const std::vector<std::string>& args);

}  // namespace cloud
