// Quitting after the page's last write: the page is asked first while it can answer.
#include <nlohmann/json.hpp>

#include "shell/gtk/app_internal.h"

namespace shell {

namespace {

constexpr const char* QUIT_REQUESTED = "quit-requested";

gboolean quit_when_idle(gpointer data) {
  quit_now(*static_cast<App*>(data));
  return G_SOURCE_REMOVE;
}

}  // namespace

bool ask_page_before_quitting(App& app) {
  if (!app.window || !has_listener(app.events, QUIT_REQUESTED)) return false;
  // A page whose web process has stopped answering would never call back; WebKit reports it
  // after a few seconds without an answer, and then the program quits without it.
  if (!webkit_web_view_get_is_web_process_responsive(app.window->view)) return false;
  return emit(app, QUIT_REQUESTED, nlohmann::json(nullptr)).has_value();
}

void quit_now(App& app) {
  // Quitting keeps the window's state, as closing it by hand does.
  if (app.window) save_window_state(*app.window);
  g_application_quit(G_APPLICATION(app.gtk));
}

void quit_after_reply(App& app) { g_idle_add(quit_when_idle, &app); }

}  // namespace shell
