#include "app/thai_locale.h"

#include <glib.h>
#include <gtk/gtk.h>

#include <clocale>
#include <initializer_list>

namespace tavelon {

namespace {
constexpr const char* kThai = "th_TH.UTF-8";

// The locale the user's session asked for (LC_ALL, then LC_CTYPE, then LANG).
bool session_locale_is_thai() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"})
    if (const char* v = g_getenv(name); v && *v) return g_str_has_prefix(v, "th");
  return false;
}
}  // namespace

bool use_thai_locale() {
  const bool thai_session = session_locale_is_thai();
  if (!std::setlocale(LC_ALL, kThai)) {
    std::setlocale(LC_ALL, "");
    return false;
  }
  // GTK picks its input method by locale. Switching to Thai must not change how the
  // keyboard types (GTK's Thai method also garbles synthetic typing), so a session
  // that did not choose Thai, or an input method, keeps the plain one.
  if (!thai_session && !g_getenv("GTK_IM_MODULE")) g_setenv("GTK_IM_MODULE", "gtk-im-context-simple", TRUE);
  // gtk_init and the web processes read the locale from the environment.
  g_setenv("LC_ALL", kThai, TRUE);
  g_setenv("LANG", kThai, TRUE);
  g_setenv("LANGUAGE", "th", TRUE);
  return true;
}

void prefer_dark_theme() {
  if (GtkSettings* settings = gtk_settings_get_default())
    g_object_set(settings, "gtk-application-prefer-dark-theme", TRUE, nullptr);
}

}  // namespace tavelon
