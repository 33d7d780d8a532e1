// The program speaks Thai: GTK's own texts (dialog buttons, the folder chooser) and the
// web view's number and date fields follow the Thai locale when the system has it.
#pragma once

namespace tavelon {

// Before gtk_init: switches the process (and the web processes it starts) to
// th_TH.UTF-8 when that locale is installed; otherwise keeps the user's locale
// without a word. Answers whether Thai is in use.
bool use_thai_locale();

// After gtk_init: GTK's dark theme variant, matching the pages' dark look.
void prefer_dark_theme();

}  // namespace tavelon
