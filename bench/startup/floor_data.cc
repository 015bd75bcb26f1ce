// What the engine alone costs for the program's data: the bare floor window, whose page also
// asks for the seeded store's snapshot through a script message with a reply, gets it as the
// shell answers it (one string made in a script context of its own) and parses it. Built
// twice: with the one-line page, and with STATIC_VIEW, where the page is a static copy of
// the program's own first view of that store (its elements, styles and fonts, no script),
// read from the folder named by STARTUP_STATIC_VIEW.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "db/bootstrap.h"
#include "floor_window.h"
#include "models/snapshot_json.h"
#include "shell/core/content_type.h"

namespace {

namespace fs = std::filesystem;

// Sent first, then the data is asked for and parsed; kept on the window so it stays alive.
constexpr const char SCRIPT[] =
    "<script>webkit.messageHandlers.floor.postMessage('ready');"
    "webkit.messageHandlers.load.postMessage('load_all')"
    ".then((text) => { window.snapshot = JSON.parse(text); });</script>";

// Read on a thread of its own while the window starts, as the program reads it.
std::thread reader;
std::string snapshot;
fs::path view_dir;  // empty: the one-line page

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void on_request(WebKitURISchemeRequest* request, gpointer) {
  const std::string path = webkit_uri_scheme_request_get_path(request);
  std::string body;
  std::string type = "text/html";
  if (view_dir.empty()) {
    body = std::string("<!doctype html>") + SCRIPT;
  } else {
    const fs::path file = view_dir / fs::path(path).relative_path();
    body = read_file(file);
    type = shell::content_type_for(file.string());
    if (path == "/index.html") {
      const std::size_t end = body.rfind("</body>");
      body.insert(end == std::string::npos ? body.size() : end, SCRIPT);
    }
  }
  const std::size_t size = body.size();
  GInputStream* stream = g_memory_input_stream_new_from_data(g_memdup2(body.data(), size),
                                                             static_cast<gssize>(size), g_free);
  webkit_uri_scheme_request_finish(request, stream, static_cast<gint64>(size), type.c_str());
  g_object_unref(stream);
}

gboolean on_load(WebKitUserContentManager*, JSCValue*, WebKitScriptMessageReply* reply, gpointer) {
  if (reader.joinable()) reader.join();
  JSCContext* context = jsc_context_new();
  GBytes* bytes = g_bytes_new_static(snapshot.data(), snapshot.size());
  JSCValue* value = jsc_value_new_string_from_bytes(context, bytes);
  g_bytes_unref(bytes);
  webkit_script_message_reply_return_value(reply, value);
  g_object_unref(value);
  g_object_unref(context);
  return TRUE;
}

// The program's own view draws its page in software, and asks for its data the same way.
void prepare(WebKitUserContentManager* content, WebKitWebView* view) {
  webkit_user_content_manager_register_script_message_handler_with_reply(content, "load", nullptr);
  g_signal_connect(content, "script-message-with-reply-received::load", G_CALLBACK(on_load),
                   nullptr);
  webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(view),
                                                   WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
}

}  // namespace

int main() {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  if (data_home == nullptr) return std::fprintf(stderr, "XDG_DATA_HOME is not set\n"), 2;
  const fs::path db_path = fs::path(data_home) / "com.quillmore" / db::DATABASE_FILE_NAME;
#ifdef STATIC_VIEW
  const char* dir = std::getenv("STARTUP_STATIC_VIEW");
  if (dir == nullptr) return std::fprintf(stderr, "STARTUP_STATIC_VIEW is not set\n"), 2;
  view_dir = dir;
#endif
  reader = std::thread([db_path] {
    auto conn = db::init_database_file(db_path, db::report_nothing);
    auto json = conn ? models::read_snapshot_json(*conn) : std::unexpected(conn.error());
    if (!json) {
      std::fprintf(stderr, "no snapshot: %s\n", json.error().c_str());
      std::exit(1);
    }
    snapshot = std::move(json->text);
  });
  const int status = bench::run_floor_window({on_request, prepare});
  if (reader.joinable()) reader.join();
  return status;
}
