// A stand-in for LINE PC's main window, built as an executable named line.exe.
// It puts a search box, a first search result and a message box where LINE PC has
// them, relative to the window's outer frame, and appends what it receives to a log:
//   search <text>          the search box's text after every change
//   click result           the first result was clicked
//   click message          the message box was clicked
//   message image <w>x<h>  a picture was pasted into the message box
//   message text <text>    a text was pasted into the message box
//   message enter          Enter was pressed in the message box
//   state normal|iconified the window was restored or minimised
//   ready                  the widgets are in place
// Usage: line.exe LOG_FILE [--minimised]
#include <gtk/gtk.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

FILE* g_log_file = nullptr;
GtkWidget* g_window = nullptr;
GtkWidget* g_fixed = nullptr;
GtkWidget* g_search = nullptr;
GtkWidget* g_result = nullptr;
GtkWidget* g_message = nullptr;
bool g_ready = false;
bool g_start_minimised = false;

void log_line(const std::string& line) {
  std::fprintf(g_log_file, "%s\n", line.c_str());
  std::fflush(g_log_file);
}

// Places the widgets at the points LINE PC's automation clicks, which are measured
// from the outer frame: search (195, 82), first result (195, 150), message box near the bottom.
gboolean place_widgets(gpointer) {
  GdkWindow* gdk = gtk_widget_get_window(g_window);
  if (!gdk) return G_SOURCE_CONTINUE;
  GdkRectangle frame{};
  gdk_window_get_frame_extents(gdk, &frame);
  int x = 0, y = 0;
  gdk_window_get_origin(gdk, &x, &y);
  const int dx = x - frame.x, dy = y - frame.y;
  const int height = gtk_widget_get_allocated_height(g_window);
  const int width = gtk_widget_get_allocated_width(g_window);
  gtk_fixed_move(GTK_FIXED(g_fixed), g_search, 195 - dx - 150, 82 - dy - 16);
  gtk_fixed_move(GTK_FIXED(g_fixed), g_result, 195 - dx - 150, 150 - dy - 20);
  gtk_widget_set_size_request(g_message, width, 170);
  gtk_fixed_move(GTK_FIXED(g_fixed), g_message, 0, height - 170);
  // Ready once the window manager has framed the window.
  if (!g_ready && (dx > 0 || dy > 0)) {
    g_ready = true;
    log_line("layout " + std::to_string(dx) + "," + std::to_string(dy));
    if (g_start_minimised) {
      gtk_window_iconify(GTK_WINDOW(g_window));
    } else {
      log_line("ready");
    }
  }
  return G_SOURCE_CONTINUE;
}

gboolean on_state(GtkWidget*, GdkEventWindowState* e, gpointer) {
  if (!(e->changed_mask & GDK_WINDOW_STATE_ICONIFIED)) return FALSE;
  const bool iconified = e->new_window_state & GDK_WINDOW_STATE_ICONIFIED;
  log_line(iconified ? "state iconified" : "state normal");
  if (iconified && g_start_minimised) {
    g_start_minimised = false;
    log_line("ready");
  }
  return FALSE;
}

gboolean on_result_click(GtkWidget*, GdkEventButton* e, gpointer) {
  if (e->type == GDK_BUTTON_PRESS) log_line("click result");
  return TRUE;
}

gboolean on_message_click(GtkWidget* w, GdkEventButton* e, gpointer) {
  if (e->type != GDK_BUTTON_PRESS) return TRUE;
  gtk_widget_grab_focus(w);
  log_line("click message");
  return TRUE;
}

void on_pasted_text(GtkClipboard*, const gchar* text, gpointer) {
  log_line(text ? std::string("message text ") + text : "message nothing");
}

void on_pasted_image(GtkClipboard* clipboard, GdkPixbuf* pixbuf, gpointer) {
  if (pixbuf) {
    log_line("message image " + std::to_string(gdk_pixbuf_get_width(pixbuf)) + "x" +
             std::to_string(gdk_pixbuf_get_height(pixbuf)));
  } else {
    gtk_clipboard_request_text(clipboard, on_pasted_text, nullptr);
  }
}

gboolean on_message_key(GtkWidget*, GdkEventKey* e, gpointer) {
  const guint key = gdk_keyval_to_lower(e->keyval);
  if ((e->state & GDK_CONTROL_MASK) && key == GDK_KEY_v) {
    gtk_clipboard_request_image(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), on_pasted_image, nullptr);
    return TRUE;
  }
  if (key == GDK_KEY_Return || key == GDK_KEY_KP_Enter) {
    log_line("message enter");
    return TRUE;
  }
  return FALSE;
}

void on_search_changed(GtkEditable* e, gpointer) { log_line(std::string("search ") + gtk_entry_get_text(GTK_ENTRY(e))); }

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: line.exe LOG_FILE [--minimised]\n");
    return 2;
  }
  g_log_file = std::fopen(argv[1], "a");
  if (!g_log_file) return 1;
  g_start_minimised = argc > 2 && std::strcmp(argv[2], "--minimised") == 0;

  GtkCssProvider* css = gtk_css_provider_new();
  gtk_css_provider_load_from_data(css, "window { background: #ff00ff; } #message { background: #ffffff; }", -1, nullptr);
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);

  g_window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(g_window), "LINE");
  gtk_window_set_default_size(GTK_WINDOW(g_window), 900, 640);
  gtk_window_move(GTK_WINDOW(g_window), 120, 90);
  g_signal_connect(g_window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  g_signal_connect(g_window, "window-state-event", G_CALLBACK(on_state), nullptr);

  g_fixed = gtk_fixed_new();
  gtk_container_add(GTK_CONTAINER(g_window), g_fixed);

  g_search = gtk_entry_new();
  gtk_entry_set_text(GTK_ENTRY(g_search), "old search");
  gtk_widget_set_size_request(g_search, 300, 32);
  g_signal_connect(g_search, "changed", G_CALLBACK(on_search_changed), nullptr);
  gtk_fixed_put(GTK_FIXED(g_fixed), g_search, 0, 0);

  g_result = gtk_event_box_new();
  gtk_container_add(GTK_CONTAINER(g_result), gtk_label_new("first result"));
  gtk_widget_set_size_request(g_result, 300, 40);
  g_signal_connect(g_result, "button-press-event", G_CALLBACK(on_result_click), nullptr);
  gtk_fixed_put(GTK_FIXED(g_fixed), g_result, 0, 60);

  g_message = gtk_event_box_new();
  gtk_widget_set_name(g_message, "message");
  gtk_container_add(GTK_CONTAINER(g_message), gtk_label_new("message box"));
  gtk_widget_set_can_focus(g_message, TRUE);
  gtk_widget_add_events(g_message, GDK_KEY_PRESS_MASK | GDK_BUTTON_PRESS_MASK);
  g_signal_connect(g_message, "button-press-event", G_CALLBACK(on_message_click), nullptr);
  g_signal_connect(g_message, "key-press-event", G_CALLBACK(on_message_key), nullptr);
  gtk_fixed_put(GTK_FIXED(g_fixed), g_message, 0, 400);

  gtk_widget_show_all(g_window);
  g_timeout_add(50, place_widgets, nullptr);
  gtk_main();
  std::fclose(g_log_file);
  return 0;
}
