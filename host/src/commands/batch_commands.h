// Writing a batch of sheets: the dated folder inside the folder the user chose,
// then one picture file after another into it.
#pragma once

#include <string>

#include "bridge/command_table.h"

namespace tavelon {

// Makes (or finds) the folder `name` inside `dir`, a full path to an existing folder
// the program may write into; answers the new folder's path. Errors start with
// "bad_name", "bad_dir", "no_folder" (dir is missing or not a folder),
// "no_permission" (dir cannot be written) or "mkdir" (the folder could not be made).
Outcome make_batch_folder(const std::string& dir, const std::string& name);

// Writes the picture given as standard padded base64 to `dir`/`name`, creating or
// replacing the file in one step (the rules of `save_png`); answers the path.
Outcome write_batch_file(const std::string& dir, const std::string& name, const std::string& base64);

// `batch_folder` {dir, name} and `batch_write` {dir, name, data}; writes run on a
// thread of their own, so the window stays responsive while the disk works. Also
// `write_token`, for writes posted to the program's own scheme.
void register_batch_commands(CommandTable& table);

}  // namespace tavelon
