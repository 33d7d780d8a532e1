// Host commands of the slip reader: text recognition of a slip picture on the worker
// thread, its progress, and the picture on the system clipboard.
#pragma once

#include "bridge/command_table.h"
#include "ocr/ocr_worker.h"
#include "platform/clipboard_reader.h"

namespace tavelon {

// `worker` and `clipboard` must outlive the table.
void register_ocr_commands(CommandTable& table, OcrWorker& worker, ClipboardReader& clipboard);

// The program's own worker and this desktop's clipboard.
void register_ocr_commands(CommandTable& table);

}  // namespace tavelon
