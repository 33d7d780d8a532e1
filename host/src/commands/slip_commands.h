// Host commands of slip checking: QR codes on pictures, and the slip-verification
// service with the user's own key, which stays sealed in the host.
#pragma once

#include <string>

#include "bridge/command_table.h"
#include "commands/slip_key_store.h"
#include "util/serial_worker.h"

namespace tavelon {

struct SlipCommandSetup {
  SlipKeyStore& keys;
  std::string service_url;        // base address of the slip-verification service
  SerialWorker& picture_worker;   // decodes pictures
  SerialWorker& service_worker;   // the key and the service's requests, one at a time
  long request_timeout_s = 60;
};

// Everything in `setup` must outlive the table.
void register_slip_commands(CommandTable& table, const SlipCommandSetup& setup);

// The program's: the key sealed under `profile_dir`, its data key in the desktop's
// secret store or, without one, in a file of the user's there.
void register_slip_commands(CommandTable& table, const std::string& service_url, const std::string& profile_dir);

}  // namespace tavelon
