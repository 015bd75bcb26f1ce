// plugin:dialog: the open and save file choosers. A chosen file joins the grant's scope.
#include "shell/gtk/plugins/plugin_call.h"
#include "text/utf8.h"

namespace shell::plugins {

using nlohmann::json;

namespace {

// A path as reply JSON, or an error when it is not UTF-8 (the page could not name it).
Outcome path_reply(const char* path) {
  // A null path becomes JSON null. Checking UTF-8 first also matters because the JSON library's
  // dump throws on invalid UTF-8 by default.
  if (path == nullptr) return "null";
  if (!text::is_valid_utf8(path)) return std::unexpected("the chosen path is not UTF-8 text");
  return json(path).dump();
}

// "csv" -> "*.[cC][sS][vV]", since the chooser's patterns are case-sensitive.
std::string any_case_pattern(std::string_view extension) {
  std::string pattern = "*.";
  for (const char c : extension) {
    const auto lower = static_cast<char>(g_ascii_tolower(c));
    const auto upper = static_cast<char>(g_ascii_toupper(c));
    // Characters without case, such as digits, are copied as they are: "7z" gives "*.7[zZ]", and
    // an empty extension gives "*.".
    if (lower == upper)
      pattern += c;
    else
      pattern += std::string("[") + lower + upper + "]";
  }
  return pattern;
}

// Any entry that is not an object is skipped. An entry without text extensions still adds a
// filter, just one with no patterns.
void add_filters(GtkFileChooser* chooser, const json& options) {
  auto filters = options.find("filters");
  if (filters == options.end() || !filters->is_array()) return;
  for (const json& entry : *filters) {
    if (!entry.is_object()) continue;
    GtkFileFilter* filter = gtk_file_filter_new();
    if (const json* name = string_arg(entry, "name")) {
      gtk_file_filter_set_name(filter, name->get_ref<const std::string&>().c_str());
    }
    if (auto extensions = entry.find("extensions");
        extensions != entry.end() && extensions->is_array()) {
      for (const json& extension : *extensions) {
        if (extension.is_string()) {
          gtk_file_filter_add_pattern(filter,
                                      any_case_pattern(extension.get<std::string>()).c_str());
        }
      }
    }
    gtk_file_chooser_add_filter(chooser, filter);
  }
}

// Carries the app and the pending reply from dialog_call to the response handler, which owns and
// deletes it.
struct DialogJob {
  App* app = nullptr;
  PageReply pending;
};

void on_dialog_response(GtkNativeDialog* dialog, gint response, gpointer data) {
  // Taking ownership here frees the job on every path out of the handler.
  std::unique_ptr<DialogJob> job(static_cast<DialogJob*>(data));
  Outcome outcome = "null";
  if (response == GTK_RESPONSE_ACCEPT) {
    gchar* path = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog));
    outcome = path_reply(path);
    // The user chose this file: the page may read and write it for the rest of the run.
    if (path != nullptr && outcome) add_picked_path(job->app->scopes, path);
    g_free(path);
  }
  finish(job->pending, outcome);
  // Releases the reference from gtk_file_chooser_native_new; the dialog lives until its response.
  g_object_unref(dialog);
}

void dialog_call(App& app, bool save, const json& args, PageReply pending) {
  // Missing or non-object options become an empty object, so the lookups below need no further
  // checks.
  const json options = args.is_object() && args.contains("options") && args["options"].is_object()
                           ? args["options"]
                           : json::object();
  GtkWindow* parent = app.window ? app.window->gtk_window : nullptr;
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
      save ? "Save" : "Open", parent,
      save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN, save ? "_Save" : "_Open",
      "_Cancel");
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  add_filters(chooser, options);
  if (save) {
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    if (const json* default_path = string_arg(options, "defaultPath")) {
      const std::filesystem::path path(default_path->get<std::string>());
      // "/home/a/notes.txt" opens /home/a with the name notes.txt. A bare "notes.txt" only sets
      // the suggested name and keeps the chooser's folder.
      if (path.is_absolute() && path.has_parent_path()) {
        gtk_file_chooser_set_current_folder(chooser, path.parent_path().c_str());
      }
      gtk_file_chooser_set_current_name(chooser, path.filename().c_str());
    }
  }
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  // Freed in on_dialog_response; until then the job is owned by nothing but this signal's data
  // pointer.
  auto* job = new DialogJob{&app, pending};
  g_signal_connect(dialog, "response", G_CALLBACK(on_dialog_response), job);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

}  // namespace

// Opening skips the overwrite confirmation and the default path, which only the save branch sets.
void open_dialog_call(App& app, const json& args, PageReply pending) {
  dialog_call(app, false, args, pending);
}

void save_dialog_call(App& app, const json& args, PageReply pending) {
  dialog_call(app, true, args, pending);
}

}  // namespace shell::plugins
