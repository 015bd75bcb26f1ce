// Brings the page back when its web process stops on its own: the window would otherwise
// stay blank until the user restarts the program. Every change the page was answered for
// is already in the database, so a reload shows it again.
#include <cstdio>

#include "shell/gtk/app_internal.h"

namespace shell {

namespace {

const char* reason_text(WebKitWebProcessTerminationReason reason) {
  return reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT ? "it used too much memory"
                                                            : "it crashed";
}

void load_page(Window& window) {
  const App& app = *window.app;
  const std::string uri = app.origin + "/" + app.config.window.url;
  webkit_web_view_load_uri(window.view, uri.c_str());
}

void on_question_answered(GtkDialog* dialog, gint response, gpointer data) {
  Window& window = *static_cast<Window*>(data);
  window.reload_question = nullptr;
  gtk_widget_destroy(GTK_WIDGET(dialog));
  if (response == GTK_RESPONSE_CLOSE) {
    // As closing the window by hand: its state is kept and the program ends.
    gtk_window_close(window.gtk_window);
    return;
  }
  // Any other answer, Escape included, wants the program back.
  note_reload(window.recovery, RecoveryClock::now());
  load_page(window);
}

void ask_to_reload(Window& window) {
  if (window.reload_question != nullptr) return;
  GtkWidget* dialog = gtk_message_dialog_new(
      window.gtk_window,
      static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
      GTK_MESSAGE_WARNING, GTK_BUTTONS_NONE, "The page stopped unexpectedly again");
  gtk_message_dialog_format_secondary_text(
      GTK_MESSAGE_DIALOG(dialog),
      "It stopped twice within a short time. Your saved changes are kept; reload it to go on "
      "working, or quit.");
  const std::string title = "Reload " + window.app->config.product_name + "?";
  gtk_window_set_title(GTK_WINDOW(dialog), title.c_str());
  gtk_dialog_add_buttons(GTK_DIALOG(dialog), "_Quit", GTK_RESPONSE_CLOSE, "_Reload",
                         GTK_RESPONSE_ACCEPT, nullptr);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
  g_signal_connect(dialog, "response", G_CALLBACK(on_question_answered), &window);
  window.reload_question = dialog;
  gtk_widget_show_all(dialog);
}

void on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                               gpointer data) {
  Window& window = *static_cast<Window*>(data);
  // The program's own request to end the process is not a failure to recover from.
  if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
  std::fprintf(stderr, "the page stopped because %s\n", reason_text(reason));
  if (respond_to_page_stop(window.recovery, RecoveryClock::now()) == StopResponse::reload) {
    load_page(window);
  } else {
    ask_to_reload(window);
  }
}

}  // namespace

void connect_page_recovery(Window& window) {
  g_signal_connect(window.view, "web-process-terminated", G_CALLBACK(on_web_process_terminated),
                   &window);
}

}  // namespace shell
