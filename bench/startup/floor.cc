// The floor the start-up benchmark compares against: a bare WebKitGTK window whose one-line
// page, served from a custom scheme, sends one message. It reports that message's arrival
// as its first command.
#include "floor_window.h"

namespace {

constexpr const char PAGE[] =
    "<!doctype html><script>webkit.messageHandlers.floor.postMessage('ready')</script>";

void on_request(WebKitURISchemeRequest* request, gpointer) {
  GInputStream* stream = g_memory_input_stream_new_from_data(PAGE, sizeof PAGE - 1, nullptr);
  webkit_uri_scheme_request_finish(request, stream, sizeof PAGE - 1, "text/html");
  g_object_unref(stream);
}

}  // namespace

int main() { return bench::run_floor_window({on_request}); }
