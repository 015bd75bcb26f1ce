// The dialog that tells a user who started the program from the desktop why it could not start;
// standard error alone is not seen there.
#include "shell/gtk/app_internal.h"

namespace shell {

void show_startup_failure(App& app, const std::string& report) {
  // The window is already up with its page loading; behind the dialog it would only show a
  // page without its store.
  if (app.window) gtk_widget_destroy(GTK_WIDGET(app.window->gtk_window));
  GtkWidget* dialog =
      gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_NONE, "%s",
                             (app.config.product_name + " could not start").c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), (app.config.product_name + " could not start").c_str());
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", report.c_str());
  // The report can be selected and copied, for a bug report or a search.
  GtkWidget* area = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog));
  GList* labels = gtk_container_get_children(GTK_CONTAINER(area));
  if (GList* last = g_list_last(labels); last != nullptr && GTK_IS_LABEL(last->data)) {
    gtk_label_set_selectable(GTK_LABEL(last->data), TRUE);
  }
  g_list_free(labels);
  gtk_dialog_add_button(GTK_DIALOG(dialog), "_Quit", GTK_RESPONSE_CLOSE);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_CLOSE);
  gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
  // Every way of closing it (the button, Enter, Escape, the window's close) ends the wait.
  gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
}

}  // namespace shell
