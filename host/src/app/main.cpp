// Start-up: configuration, dialog support, command table, main window, main loop.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>

#include "app/batch_cli.h"
#include "app/child_views.h"
#include "app/config.h"
#include "app/render_mode.h"
#include "app/downloads.h"
#include "app/shell_commands.h"
#include "app/thai_locale.h"
#include "app/web_process_memory.h"
#include "app/webview.h"
#include "app/window_icon.h"
#include "bridge/command_table.h"
#include "commands/host_commands.h"
#include "commands/ocr_commands.h"
#include "commands/slip_commands.h"

using namespace tavelon;

int main(int argc, char** argv) {
  keep_large_buffers_returnable();
  if (is_batch_command(argc, argv)) return run_batch_cli(argc, argv);
  use_thai_locale();
  const Options options = parse_options(argc, argv);
  // Answered before anything needs a display, so scripts and packages can ask.
  if (options.show_version) {
    std::printf("%s %s\n", kProductName, TAVELON_VERSION);
    return 0;
  }
  choose_render_mode();
  const AppConfig config = build_config_on_big_stack(options);

  // Window search, input and screen capture speak X11; on Wayland desktops the
  // program runs through XWayland.
  gdk_set_allowed_backends("x11");
  if (!gtk_init_check(&argc, &argv)) fatal("cannot open the display");
  g_set_prgname("tavelon");
  g_set_application_name(kProductName);
  prefer_dark_theme();

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), kWindowTitle);
  gtk_window_set_default_size(GTK_WINDOW(window), kWindowWidth, kWindowHeight);
  GdkGeometry hints{};
  hints.min_width = kMinWidth;
  hints.min_height = kMinHeight;
  gtk_window_set_geometry_hints(GTK_WINDOW(window), nullptr, &hints, GDK_HINT_MIN_SIZE);
  gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
  set_window_icon(GTK_WINDOW(window));
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

  CommandTable table;
  register_shell_commands(table, config, GTK_WINDOW(window));
  register_host_commands(table);
  register_download_commands(table);
  register_ocr_commands(table);
  register_slip_commands(table, config.slip_url, config.options.profile_dir);

  // The chat services' child views lie over the main view in an overlay that fills
  // the client area, so their positions are the pages' own coordinates.
  GtkWidget* overlay = gtk_overlay_new();
  gtk_container_add(GTK_CONTAINER(window), overlay);
  HostEvents events;
  GtkChildViews child_views(config, GTK_WINDOW(window), GTK_OVERLAY(overlay), events);
  register_child_view_commands(table, child_views, events,
                               {config.chat_line_url, config.chat_whatsapp_url, config.chat_messenger_url});
  watch_window_events(GTK_WINDOW(window), events);

  WebKitWebView* view = create_main_web_view(config, table, GTK_WINDOW(window));
  if (!view) fatal("cannot create the web view");
  gtk_container_add(GTK_CONTAINER(overlay), GTK_WIDGET(view));
  child_views.set_main_view(GTK_WIDGET(view));
  gtk_widget_show_all(window);
  gtk_window_present(GTK_WINDOW(window));
  gtk_widget_grab_focus(GTK_WIDGET(view));

  gtk_main();
  return 0;
}
