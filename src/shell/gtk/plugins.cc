// The shell commands that the grant lets the page call: events, dialogs, text files, the
// system opener and the launcher badge. Each finishes its reply exactly once.
#include <charconv>
#include <nlohmann/json.hpp>

#include "shell/core/text_file.h"
#include "shell/gtk/app_internal.h"
#include "text/utf8.h"

namespace shell {

namespace {

using nlohmann::json;
using Outcome = std::expected<std::string, std::string>;  // reply JSON text, or error

// Returns a pointer into args, valid as long as args is. It is null when args is not an object,
// lacks the key, or holds a non-string there.
const json* string_arg(const json& args, const char* key) {
  if (!args.is_object()) return nullptr;
  auto it = args.find(key);
  return it != args.end() && it->is_string() ? &*it : nullptr;
}

// For example, ("plugin:fs|read_text_file", "path") gives "plugin:fs|read_text_file: missing text
// argument path".
std::string missing_arg(std::string_view command, std::string_view key) {
  return std::string(command) + ": missing text argument " + std::string(key);
}

// A path as reply JSON, or an error when it is not UTF-8 (the page could not name it).
Outcome path_reply(const char* path) {
  // When there is no path, the page receives JSON null.
  if (path == nullptr) return "null";
  if (!text::is_valid_utf8(path)) return std::unexpected("the chosen path is not UTF-8 text");
  return json(path).dump();
}

// Sends an Outcome's value as the JSON reply, or its error as the error message.
void finish(PageReply& pending, const Outcome& outcome) {
  if (outcome)
    finish_ok(pending, *outcome);
  else
    finish_error(pending, outcome.error());
}

// File work runs on a worker thread so that a slow disk does not stall the window.
struct FileJob {
  // Runs on the worker thread, so it must own everything it uses; the callers capture copies, not
  // references into args.
  std::function<Outcome()> work;
  // Written by the worker and read on the main thread only after the task completes.
  Outcome outcome;
  // Finished in file_job_done, never from the worker.
  PageReply pending;
};

// The boolean is only a completion signal; the real result sits in job->outcome.
void run_file_job(GTask* task, gpointer, gpointer data, GCancellable*) {
  auto* job = static_cast<FileJob*>(data);
  job->outcome = job->work();
  g_task_return_boolean(task, TRUE);
}

void file_job_done(GObject*, GAsyncResult*, gpointer data) {
  // Takes ownership here, so the job is freed once its reply is finished.
  std::unique_ptr<FileJob> job(static_cast<FileJob*>(data));
  finish(job->pending, job->outcome);
}

// The task data has no destroy function, because file_job_done frees the job. GTask runs that
// callback in the main context where the task was created, so the reply is finished there.
void start_file_job(PageReply pending, std::function<Outcome()> work) {
  auto* job = new FileJob{std::move(work), {}, pending};
  GTask* task = g_task_new(nullptr, nullptr, file_job_done, job);
  g_task_set_task_data(task, job, nullptr);
  g_task_run_in_thread(task, run_file_job);
  g_object_unref(task);
}

void listen_call(App& app, const json& args, PageReply pending) {
  const json* event = string_arg(args, "event");
  auto handler = args.is_object() ? args.find("handler") : args.end();
  if (event == nullptr || handler == args.end() || !handler->is_number_integer()) {
    finish_error(pending, "plugin:event|listen needs an event name and a handler");
    return;
  }
  // The handler is the page's integer id for its callback.
  auto listened = listen(app.events, event->get<std::string>(), handler->get<std::int64_t>());
  if (!listened) {
    finish_error(pending, listened.error());
    return;
  }
  // The reply carrying the listener id goes out before any delivery that listen released, so the
  // page learns of its listener first.
  finish_ok(pending, std::to_string(listened->id));
  for (const EventDelivery& delivery : listened->released) deliver(app, delivery);
}

void unlisten_call(App& app, const json& args, PageReply pending) {
  const json* event = string_arg(args, "event");
  auto id = args.is_object() ? args.find("eventId") : args.end();
  if (event == nullptr || id == args.end() || !id->is_number_integer()) {
    finish_error(pending, "plugin:event|unlisten needs an event name and an event id");
    return;
  }
  unlisten(app.events, event->get<std::string>(), id->get<std::int64_t>());
  finish_ok(pending, "null");
}

// "csv" -> "*.[cC][sS][vV]", since the chooser's patterns are case-sensitive.
std::string any_case_pattern(std::string_view extension) {
  // Characters with no case, such as digits, are kept as they are: "mp3" gives "*.[mM][pP]3".
  std::string pattern = "*.";
  for (const char c : extension) {
    const auto lower = static_cast<char>(g_ascii_tolower(c));
    const auto upper = static_cast<char>(g_ascii_toupper(c));
    if (lower == upper)
      pattern += c;
    else
      pattern += std::string("[") + lower + upper + "]";
  }
  return pattern;
}

// Entries that are not objects are skipped. Each object entry adds one filter, named if "name" is
// text, and non-string extensions are ignored.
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

// Freed in on_dialog_response, which also finishes the reply.
struct DialogJob {
  App* app = nullptr;
  PageReply pending;
};

void on_dialog_response(GtkNativeDialog* dialog, gint response, gpointer data) {
  std::unique_ptr<DialogJob> job(static_cast<DialogJob*>(data));
  // Cancel, close or any response other than accept replies null.
  Outcome outcome = "null";
  if (response == GTK_RESPONSE_ACCEPT) {
    gchar* path = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog));
    outcome = path_reply(path);
    // The user chose this file: the page may read and write it for the rest of the run.
    if (path != nullptr && outcome) add_picked_path(job->app->scopes, path);
    g_free(path);
  }
  finish(job->pending, outcome);
  // Releases the reference from gtk_file_chooser_native_new, once the answer has been read.
  g_object_unref(dialog);
}

void dialog_call(App& app, bool save, const json& args, PageReply pending) {
  // A copy of options, or an empty object when args has no object "options", so later lookups
  // never meet a non-object.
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
    // For example, "/home/u/data.csv" opens in "/home/u" with "data.csv" as the name. A relative
    // "out/data.csv" sets only the name "data.csv".
    if (const json* default_path = string_arg(options, "defaultPath")) {
      const std::filesystem::path path(default_path->get<std::string>());
      if (path.is_absolute() && path.has_parent_path()) {
        gtk_file_chooser_set_current_folder(chooser, path.parent_path().c_str());
      }
      gtk_file_chooser_set_current_name(chooser, path.filename().c_str());
    }
  }
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  // The job takes a copy of pending and is freed by the response handler.
  auto* job = new DialogJob{&app, pending};
  g_signal_connect(dialog, "response", G_CALLBACK(on_dialog_response), job);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

void read_call(App& app, const json& args, PageReply pending) {
  const json* path = string_arg(args, "path");
  if (path == nullptr)
    return finish_error(pending, missing_arg("plugin:fs|read_text_file", "path"));
  // check_path decides against the scopes, which include the paths the user picked in a dialog.
  // Its value is the file the worker reads.
  auto allowed = check_path(app.scopes, Access::read, path->get<std::string>());
  if (!allowed) return finish_error(pending, allowed.error());
  start_file_job(pending, [file = *allowed]() -> Outcome {
    auto text = read_text_file(file);
    if (!text) return std::unexpected(text.error());
    return json(*text).dump();
  });
}

void write_call(App& app, const json& args, PageReply pending) {
  const json* path = string_arg(args, "path");
  const json* contents = string_arg(args, "contents");
  if (path == nullptr || contents == nullptr) {
    return finish_error(pending, missing_arg("plugin:fs|write_text_file", "path or contents"));
  }
  auto allowed = check_path(app.scopes, Access::write, path->get<std::string>());
  if (!allowed) return finish_error(pending, allowed.error());
  // The contents are copied into the lambda because args is gone by the time the worker runs.
  start_file_job(pending, [file = *allowed, text = contents->get<std::string>()]() -> Outcome {
    auto written = write_text_file(file, text);
    if (!written) return std::unexpected(written.error());
    return "null";
  });
}

void open_call(App& app, const json& args, PageReply pending) {
  const json* address = string_arg(args, "path");
  if (address == nullptr) return finish_error(pending, missing_arg("plugin:shell|open", "path"));
  const std::string text = address->get<std::string>();
  if (!is_openable_address(text)) {
    return finish_error(pending, "plugin:shell|open: address not allowed: " + text);
  }
  // pending is captured by value and the lambda is mutable, since finishing the reply resets the
  // captured PageReply.
  open_with_system(app, text, [pending](std::expected<void, std::string> opened) mutable {
    if (opened)
      finish_ok(pending, "null");
    else
      finish_error(pending, opened.error());
  });
}

// Holds the address for the error text and the callback until the launch finishes.
struct OpenJob {
  std::string address;
  std::function<void(std::expected<void, std::string>)> done;
};

void on_opened(GObject*, GAsyncResult* result, gpointer data) {
  std::unique_ptr<OpenJob> job(static_cast<OpenJob*>(data));
  GError* error = nullptr;
  // On failure the error is set; its message is copied into the text before the error is freed.
  if (g_app_info_launch_default_for_uri_finish(result, &error)) {
    job->done({});
    return;
  }
  std::string message = "cannot open " + job->address + ": " + error->message;
  g_error_free(error);
  job->done(std::unexpected(std::move(message)));
}

// The launcher-entry count of docks that show one; a value that is not a whole number
// clears it, since those docks show numbers only.
void badge_call(App& app, const json& args, PageReply pending) {
  // A known window label is required; the value itself is read only as text.
  const json* label = string_arg(args, "label");
  if (label == nullptr || !has_window(app, label->get<std::string>())) {
    return finish_error(pending, "plugin:window|set_badge_label: no such window");
  }
  std::optional<std::int64_t> count;
  if (const json* value = string_arg(args, "value")) {
    const std::string& text = value->get_ref<const std::string&>();
    std::int64_t number = 0;
    // The whole text must be a base-10 integer. "7" shows 7, while "7.5", "7 " or "" leave count
    // empty and hide the badge.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc() && end == text.data() + text.size()) count = number;
  }
  // Without a bus connection nothing is sent, but the call still replies null.
  if (GDBusConnection* bus = g_application_get_dbus_connection(G_APPLICATION(app.gtk))) {
    GVariantBuilder properties;
    g_variant_builder_init(&properties, G_VARIANT_TYPE("a{sv}"));
    // count-visible follows whether a number was parsed; a hidden badge sends a count of 0.
    g_variant_builder_add(&properties, "{sv}", "count", g_variant_new_int64(count.value_or(0)));
    g_variant_builder_add(&properties, "{sv}", "count-visible",
                          g_variant_new_boolean(count.has_value()));
    // The entry is named by the desktop file derived from the config identifier.
    const std::string app_uri = "application://" + app.config.identifier + ".desktop";
    g_dbus_connection_emit_signal(bus, nullptr, "/com/quillmore/LauncherEntry",
                                  "com.canonical.Unity.LauncherEntry", "Update",
                                  g_variant_new("(sa{sv})", app_uri.c_str(), &properties), nullptr);
  }
  finish_ok(pending, "null");
}

}  // namespace

void open_with_system(App&, std::string address,
                      std::function<void(std::expected<void, std::string>)> done) {
  // The address is copied into the job for the failure message; the App is not used.
  auto* job = new OpenJob{address, std::move(done)};
  g_app_info_launch_default_for_uri_async(address.c_str(), nullptr, nullptr, on_opened, job);
}

// Each known command hands pending to exactly one handler. Any other command is refused with an
// error that names it.
void handle_plugin_call(App& app, std::string_view command, const json& args, PageReply pending) {
  if (command == "plugin:event|listen") return listen_call(app, args, pending);
  if (command == "plugin:event|unlisten") return unlisten_call(app, args, pending);
  if (command == "plugin:dialog|open") return dialog_call(app, false, args, pending);
  if (command == "plugin:dialog|save") return dialog_call(app, true, args, pending);
  if (command == "plugin:fs|read_text_file") return read_call(app, args, pending);
  if (command == "plugin:fs|write_text_file") return write_call(app, args, pending);
  if (command == "plugin:shell|open") return open_call(app, args, pending);
  if (command == "plugin:window|set_badge_label") return badge_call(app, args, pending);
  finish_error(pending, std::string(command) + " is not available in this shell");
}

}  // namespace shell
