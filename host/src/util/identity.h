// Who and where the program runs: the login name and a device identifier that is
// stable for this computer and user but reveals nothing about the machine.
#pragma once

#include <string>
#include <vector>

namespace tavelon {

std::string login_name();

// Keyed hash (HMAC-SHA256) of the machine id and the login name, as 32 hex digits.
// `machine_id_text` is the content of /etc/machine-id (or a fallback).
std::string device_id_from(const std::string& machine_id_text, const std::string& user);

// The machine id from `machine_id_files` (the first that is not empty), or else a
// random id kept in `kept_id_file` (made on first use), so that two computers never
// share an identifier the way they could share a host name.
std::string machine_identity(const std::vector<std::string>& machine_id_files, const std::string& kept_id_file);

// The device identifier of this computer and user; `profile_dir` keeps the random id.
std::string device_id(const std::string& profile_dir);

}  // namespace tavelon
