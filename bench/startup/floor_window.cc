#include "floor_window.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <ctime>

#include "shell/gtk/view_settings.h"

namespace bench {

namespace {

long long monotonic_ns() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

void on_message(WebKitUserContentManager*, WebKitJavascriptResult*, gpointer) {
  // Static, so only the first "floor" message is reported and any later post is ignored.
  static bool reported = false;
  if (reported) return;
  reported = true;
  std::fprintf(stderr, "first-command %lld\n", monotonic_ns());
  std::fflush(stderr);
}

void on_activate(GtkApplication* app, gpointer data) {
  const FloorWindow& floor = *static_cast<const FloorWindow*>(data);
  WebKitWebContext* context = webkit_web_context_new();
  shell::apply_context_settings(context);
  webkit_web_context_register_uri_scheme(context, "floor", floor.serve, nullptr, nullptr);
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  webkit_user_content_manager_register_script_message_handler(content, "floor");
  g_signal_connect(content, "script-message-received::floor", G_CALLBACK(on_message), nullptr);
  GtkWidget* view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                            "user-content-manager", content, nullptr));
  shell::apply_view_settings(WEBKIT_WEB_VIEW(view), false);
  if (floor.prepare) floor.prepare(content, WEBKIT_WEB_VIEW(view));
  GtkWidget* window = gtk_application_window_new(app);
  gtk_window_set_default_size(GTK_WINDOW(window), 1280, 800);
  gtk_container_add(GTK_CONTAINER(window), view);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "floor://app/index.html");
  gtk_widget_show_all(window);
}

}  // namespace

int run_floor_window(const FloorWindow& window) {
  GtkApplication* app = gtk_application_new("com.quillmore.floor", G_APPLICATION_NON_UNIQUE);
  // The window is passed as untyped user data and read back in on_activate; it stays valid because
  // g_application_run blocks until the application ends.
  g_signal_connect(app, "activate", G_CALLBACK(on_activate), const_cast<FloorWindow*>(&window));
  const int status = g_application_run(G_APPLICATION(app), 0, nullptr);
  g_object_unref(app);
  return status;
}

}  // namespace bench
