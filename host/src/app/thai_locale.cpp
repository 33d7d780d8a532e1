#include "app/thai_locale.h"

#include <glib.h>
#include <gtk/gtk.h>

#include <clocale>

namespace tavelon {

namespace {
constexpr const char* kThai = "th_TH.UTF-8";
}

bool use_thai_locale() {
  if (!std::setlocale(LC_ALL, kThai)) {
    std::setlocale(LC_ALL, "");
    return false;
  }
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
