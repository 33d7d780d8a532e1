// `tavelon batch`: the sheets of a template for chosen lotteries, written into the
// dated folder inside an output folder, with no window shown. The pages do the
// work in a window nobody sees; this side checks the arguments, finds a display,
// hands the job over and prints what the pages report.
#pragma once

namespace tavelon {

// True when the command line asks for a batch (`tavelon batch …`).
bool is_batch_command(int argc, char** argv);

// Runs the batch; answers the exit code: 0 all sheets written, 1 some failed,
// 2 the job could not start (arguments, template, folder), 3 the pages stopped.
int run_batch_cli(int argc, char** argv);

}  // namespace tavelon
