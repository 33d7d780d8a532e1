// Who and where the program runs: the login name and a device identifier that is
// stable for this computer and user but reveals nothing about the machine.
#pragma once

#include <string>

namespace tavelon {

std::string login_name();

// Keyed hash (HMAC-SHA256) of the machine id and the login name, as 32 hex digits.
// `machine_id_text` is the content of /etc/machine-id (or a fallback).
std::string device_id_from(const std::string& machine_id_text, const std::string& user);

std::string device_id();

}  // namespace tavelon
